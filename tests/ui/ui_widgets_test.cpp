/*
 * Checks the look and behaviour of the widgets that Ui builds: its styles and theme entries first,
 * then live controls under a root. The plain tests ask Ui for a style or theme and read its fields
 * without any root. The UiTest ones hand a widget to add, call layout where sizes or input matter,
 * then send pointer input and step frames before reading state back. Animations advance with those
 * frames, so the counts and times passed to frame and frames are part of what is being checked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "core/settings.h"
#include "core/sfx.h"
#include "core/sfx_fake_mixer.h"
#include "platform/io/user_data.h"

#include "platform/base/tween.h"
#include "platform/gui/box.h"
#include "platform/gui/button.h"
#include "platform/gui/label.h"
#include "platform/gui/margin_box.h"
#include "platform/gui/panel_box.h"
#include "platform/gui/picture.h"
#include "platform/gui/picture_rect.h"
#include "platform/gui/shader_rect.h"
#include "platform/gui/style_box_flat.h"
#include "platform/gui/theme.h"
#include "ui/plate.h"
#include "ui/art/portrait.h"
#include "ui/smooth_scroll.h"
#include "ui/ui.h"
#include "ui_fixture.h"

using brelvano::Plate;
using brelvano::Ui;
using bx::Color;
using uitest::UiTest;

namespace {
// Compares channel by channel with a strict limit. The default of 1e-4 absorbs float rounding from
// lightened and darkened, yet is far below one 8-bit step (1/255, about 0.0039), so a colour off
// by a single step still fails.
bool near(Color a, Color b, float eps = 1e-4f) {
  return std::abs(a.r - b.r) < eps && std::abs(a.g - b.g) < eps && std::abs(a.b - b.b) < eps &&
         std::abs(a.a - b.a) < eps;
}
// Yields null when the style is some other StyleBox, such as the StyleBoxFlat that quiet buttons
// use for their normal state. The result shares ownership, so a style returned as a temporary
// stays alive while a test reads it.
std::shared_ptr<Plate> as_plate(const std::shared_ptr<bx::StyleBox>& s) { return std::dynamic_pointer_cast<Plate>(s); }
}  // namespace

TEST(UiSkin, ButtonKindsAndStates) {
  // Each row is one kind and state with the values expected of it. Hover lightens the kind's base
  // colour by 0.12 and raises the glow to 14; pressed darkens it by 0.2, drops the glow to 4 and
  // removes the gloss.
  struct Case {
    const char* kind;
    const char* state;
    Color top;
    float glow_size, gloss;
  };
  const Color primary = Color::rgb8(0xffe6a0), secondary = Color::rgb8(0x2b4684), danger = Color::rgb8(0xa5344a);
  const Case cases[] = {
      {"primary", "normal", primary, 5, 0.22f},
      {"primary", "hover", primary.lightened(0.12f), 14, 0.22f},
      {"primary", "pressed", primary.darkened(0.2f), 4, 0},
      {"secondary", "normal", secondary, 0, 0.07f},
      {"secondary", "hover", secondary.lightened(0.12f), 14, 0.07f},
      {"danger", "normal", danger, 0, 0.07f},
      {"danger", "pressed", danger.darkened(0.2f), 4, 0},
  };
  for (const auto& c : cases) {
    auto p = as_plate(Ui::skin(c.kind, c.state));
    // Stops the test on a null plate, since the checks below dereference it; the streamed kind and
    // state tell which row failed.
    ASSERT_TRUE(p) << c.kind << " " << c.state;
    EXPECT_TRUE(near(p->top, c.top)) << c.kind << " " << c.state;
    EXPECT_EQ(p->glow_size, c.glow_size) << c.kind << " " << c.state;
    EXPECT_FLOAT_EQ(p->gloss, c.gloss) << c.kind << " " << c.state;
    EXPECT_EQ(p->cut, 12);
    EXPECT_EQ(p->margins(), bx::vec4(10));
  }
  EXPECT_TRUE(near(as_plate(Ui::skin("danger", "hover"))->glow, Ui::CORAL.with_alpha(0.35f)));
  EXPECT_TRUE(near(as_plate(Ui::skin("primary", "normal"))->edge_top, Color::rgb8(0xfff3cf)));

  // Disabled: one muted plate for the three solid kinds.
  auto off = as_plate(Ui::skin("primary", "disabled"));
  ASSERT_TRUE(off);
  EXPECT_TRUE(near(off->top, Color::rgb8(0x1b2440, 0.75f)));
  EXPECT_EQ(off->glow_size, 0);

  // Focus: a 2 px cream ring over the button, square-cornered for quiet buttons.
  for (const char* kind : {"primary", "quiet"}) {
    auto f = as_plate(Ui::skin(kind, "focus"));
    ASSERT_TRUE(f);
    // Zero alpha at the top keeps the button visible beneath the ring, which is drawn over it.
    EXPECT_EQ(f->top.a, 0);
    EXPECT_EQ(f->edge_bottom, Ui::CREAM);
    EXPECT_EQ(f->width, 2);
    // The kind is wrapped in std::string because comparing two const char pointers with == would
    // compare addresses, not text.
    EXPECT_EQ(f->cut, std::string(kind) == "quiet" ? 0 : 12);
  }

  // Quiet: a faint cyan wash.
  const std::pair<const char*, float> quiet[] = {{"normal", 0}, {"hover", 0.1f}, {"pressed", 0.18f}, {"disabled", 0}};
  for (auto [state, alpha] : quiet) {
    // Quiet states are flat boxes rather than plates, so the cast differs from the one used above.
    // Normal and disabled expect alpha 0, which leaves the wash invisible.
    auto b = std::dynamic_pointer_cast<bx::StyleBoxFlat>(Ui::skin("quiet", state));
    ASSERT_TRUE(b) << state;
    EXPECT_TRUE(near(b->bg, Ui::CYAN.with_alpha(alpha))) << state;
    EXPECT_EQ(b->radius, bx::vec4(8));
  }
}

TEST(UiStyle, PlateAndBox) {
  auto p = Ui::plate();
  EXPECT_TRUE(near(p->top, Ui::PANEL.lightened(0.07f)));
  EXPECT_TRUE(near(p->bottom, Ui::PANEL.darkened(0.28f)));
  EXPECT_EQ(p->cut, 14);
  EXPECT_EQ(p->margins(), bx::vec4(20));
  // A see-through panel's edge is as see-through as it is.
  auto glass = Ui::plate(Ui::PANEL.with_alpha(0.5f), 8);
  EXPECT_FLOAT_EQ(glass->edge_top.a, 0.5f);
  EXPECT_FLOAT_EQ(glass->top.a, 0.5f);

  // The arguments are, in order, background, corner radius, margin, border colour and border
  // width. Distinct numbers (6, 9, 2) make a swapped pair show up in the checks.
  auto b = Ui::box(Ui::WELL, 6, 9, Ui::LINE, 2);
  EXPECT_EQ(b->bg, Ui::WELL);
  EXPECT_EQ(b->radius, bx::vec4(6));
  EXPECT_EQ(b->margins(), bx::vec4(9));
  EXPECT_EQ(b->border_width, bx::vec4(2));
  EXPECT_FLOAT_EQ(b->aa, 0.7f);
}

TEST(UiTheme, EntriesOfTheTable) {
  auto th = Ui::theme();
  ASSERT_TRUE(th->default_font);
  EXPECT_EQ(th->default_font_size, 20);
  EXPECT_EQ(*th->color("label", "font_color"), Ui::CREAM);
  auto field = std::dynamic_pointer_cast<bx::StyleBoxFlat>(*th->style("text_field", "normal"));
  ASSERT_TRUE(field);
  EXPECT_EQ(field->bg, Ui::WELL);
  EXPECT_EQ(field->border, Ui::LINE);
  EXPECT_EQ(field->margins(), bx::vec4(14));
  EXPECT_EQ(*th->color("text_field", "caret_color"), Ui::AMBER);
  EXPECT_TRUE(near(*th->color("text_field", "font_placeholder_color"), Ui::MUTED.with_alpha(0.75f)));
  auto focus = std::dynamic_pointer_cast<bx::StyleBoxFlat>(*th->style("option_list", "focus"));
  ASSERT_TRUE(focus);
  EXPECT_EQ(focus->border, Ui::AMBER);
  EXPECT_EQ(focus->radius, bx::vec4(6));
  auto fill = as_plate(*th->style("progress_bar", "fill"));
  ASSERT_TRUE(fill);
  EXPECT_EQ(fill->glow_size, 4);
  EXPECT_EQ(fill->radius, 5);
  EXPECT_EQ(*th->constant("popup_menu", "v_separation"), 18);
  // The slider knob: a 34 px cream disc, soft at its edge, clear in the corners.
  auto knob = *th->picture("slider", "knob");
  ASSERT_TRUE(knob);
  EXPECT_EQ(knob->size(), bx::ivec2(34, 34));
  // Pixel (17, 17) lies at the middle of the 34 px picture and must be opaque cream, while (0, 0)
  // lies outside the disc and must be clear. The tolerance of 1e-2 leaves room for 8-bit rounding.
  EXPECT_NEAR(knob->pixel(17, 17).a, 1.0f, 1e-2);
  EXPECT_NEAR(knob->pixel(0, 0).a, 0.0f, 1e-2);
  EXPECT_NEAR(knob->pixel(17, 17).r, Ui::CREAM.r, 1e-2);
}

TEST_F(UiTest, ButtonSizesMarginsAndColours) {
  auto* text = add(Ui::button("JUGAR", {}, "primary"));
  auto* icon_only = add(Ui::button("", {}, "secondary", "back"));
  auto* both = add(Ui::button("VOLVER", {}, "secondary", "back"));
  layout();
  EXPECT_EQ(text->min_size(), bx::vec2(64, 60));
  EXPECT_EQ(icon_only->min_size(), bx::vec2(64, 60));
  // With both text and icon the set minimum width is 0, so the content decides the width; the
  // other two buttons have a floor of 64. The combined size checked next also takes the content
  // into account.
  EXPECT_EQ(both->min_size(), bx::vec2(0, 60));
  EXPECT_GE(icon_only->combined_min_size().x, 64);
  EXPECT_GE(both->combined_min_size().y, 60);
  // Side margins depend on the content: 24 around text, 14 when there is just an icon.
  EXPECT_EQ(text->theme_style("normal")->margin_left(), 24);
  EXPECT_EQ(icon_only->theme_style("hover")->margin_right(), 14);
  EXPECT_EQ(text->theme_color("font_color"), Ui::INK);
  EXPECT_EQ(both->theme_color("font_hover_color"), Ui::CREAM);
  EXPECT_TRUE(near(text->theme_color("font_disabled_color"), Ui::CREAM.with_alpha(0.42f)));
  EXPECT_EQ(text->theme_font_size(), 25);
}

TEST_F(UiTest, ButtonRunsItsActionOnPress) {
  int ran = 0;
  auto* b = add(Ui::button("JUGAR", [&] { ++ran; }));
  b->set_rect({{100, 100}, {200, 60}});
  layout();
  click({150, 130});
  EXPECT_EQ(ran, 1);
  // The second click lands on the same spot, so a count still at 1 shows that disabling alone
  // blocked the action.
  b->set_disabled(true);
  click({150, 130});
  EXPECT_EQ(ran, 1);
}

TEST_F(UiTest, APressClicksBeforeTheAction) {
  test::FakeMixer mixer;
  const std::string profile = "ui_click";
  // Done before Settings is built, so that values saved under this profile by an earlier run
  // cannot change the volume expected below. The file name has to match the profile passed to
  // Settings.
  std::filesystem::remove(bx::user_data_path(profile + "_settings.cfg"));
  brelvano::Settings settings({"--profile=" + profile});
  brelvano::Sfx sfx(mixer, settings);
  // Discards sounds started during setup, so that the count below covers the click alone.
  mixer.take_starts();
  std::vector<test::FakeMixer::Start> heard;
  // The action itself collects the starts, which captures what had played at the moment it ran. A
  // click sounded after the action would leave heard empty and fail the size check.
  auto* b = add(Ui::button("", [&] { heard = mixer.take_starts(); }, "quiet", "close"));
  b->set_rect({{100, 100}, {64, 60}});
  layout();
  click({130, 130});
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].sound, "click");
  // A linear gain of 0.6 is 20 * log10(0.6), about -4.44 dB.
  EXPECT_NEAR(heard[0].db, 20 * std::log10(0.6f), 0.01f);
}

TEST_F(UiTest, LivelyButtonsSwellAndDip) {
  auto* b = add(Ui::button("JUGAR", {}));
  b->set_rect({{100, 100}, {200, 60}});
  auto* quiet = add(Ui::button("Más", {}, "quiet"));
  quiet->set_rect({{400, 100}, {200, 60}});
  layout();
  move({150, 130});
  // Twenty frames let the hover ease settle before the scale is read. The pivot is in the button's
  // own coordinates: half of 200 x 60 is (100, 30).
  frames(20);
  EXPECT_NEAR(b->scale().x, 1.035f, 1e-3);
  EXPECT_EQ(b->pivot(), bx::vec2(100, 30));  // about its centre
  press({150, 130});
  frames(6);
  EXPECT_NEAR(b->scale().x, 0.965f, 1e-3);
  release({150, 130});
  // The pointer is still over the button here, yet the scale is expected back at 1.0, not at the
  // hover size of 1.035.
  frames(15);
  EXPECT_NEAR(b->scale().x, 1.0f, 1e-3);
  move({700, 500});
  frames(15);
  EXPECT_NEAR(b->scale().x, 1.0f, 1e-3);

  // Quiet buttons keep still; a disabled button never swells.
  move({450, 130});
  frames(20);
  EXPECT_EQ(quiet->scale(), bx::vec2(1));
  b->set_disabled(true);
  move({150, 130});
  // The scale is read after every frame, so a brief swell that had faded by the last frame would
  // still be caught. Just the upper bound matters.
  for (int i = 0; i < 20; ++i) {
    frame();
    EXPECT_LE(b->scale().x, 1.0f + 1e-4);
  }
}

TEST_F(UiTest, EnterFadesInTurn) {
  std::vector<bx::Control*> items;
  for (int i = 0; i < 15; ++i) items.push_back(add(Ui::label("fila")));
  Ui::enter(items, 0.05f);
  for (auto* c : items) EXPECT_EQ(c->alpha(), 0);
  // With 0.05 s between items, item 5 starts at 5 * 0.05 = 0.25 s and is still clear at 0.21 s, by
  // which time item 0 has finished its fade.
  frame(0.21);
  EXPECT_NEAR(items[0]->alpha(), 1.0f, 1e-3);
  EXPECT_EQ(items[5]->alpha(), 0);
  // Brings the clock to 0.605 s, just past the start of item 12 at 12 * 0.05 = 0.6 s. Without the
  // limit item 14 would start at 0.7 s and still be at zero, so the two alphas would differ.
  frame(0.6 - 0.21 + 0.005);  // the thirteenth and later all start at 12 steps
  EXPECT_GT(items[12]->alpha(), 0);
  EXPECT_NEAR(items[12]->alpha(), items[14]->alpha(), 1e-4);
  frame(0.25);
  EXPECT_NEAR(items[14]->alpha(), 1.0f, 1e-3);
}

TEST_F(UiTest, BackdropAndSheen) {
  auto* back = add(Ui::backdrop(0));
  auto* card = add(Ui::backdrop(7));
  layout();
  EXPECT_EQ(back->shader().program(), "ui_back");
  EXPECT_EQ(card->shader().program(), "card_back");
  EXPECT_EQ(std::get<int>(card->shader().params().at("kind")), 7);
  EXPECT_EQ(back->mouse_filter(), bx::MouseFilter::IGNORE);
  EXPECT_NEAR(std::get<float>(back->shader().params().at("aspect")), 1280.0f / 720.0f, 1e-4);
  back->set_anchors(0, 0, 0, 0);
  back->set_rect({{0, 0}, {300, 0}});  // a zero height must not divide by zero
  // 300 is the width over a height counted as 1. It is read without another layout or frame, so
  // the aspect must follow the resize itself.
  EXPECT_EQ(std::get<float>(back->shader().params().at("aspect")), 300.0f);

  auto* host = add(Ui::label("LEGENDARIO"));
  Ui::sheen(host, 4.0f, 0.3f);
  ASSERT_EQ(host->child_count(), 1);
  auto* shine = dynamic_cast<bx::ShaderRect*>(host->child(0));
  ASSERT_TRUE(shine);
  EXPECT_EQ(shine->shader().program(), "ui_sheen");
  EXPECT_EQ(shine->mouse_filter(), bx::MouseFilter::IGNORE);
  const auto& params = shine->shader().params();
  EXPECT_EQ(std::get<float>(params.at("every")), 4.0f);
  EXPECT_EQ(std::get<float>(params.at("strength")), 0.3f);
  const float offset = std::get<float>(params.at("offset"));
  // The offset is not a fixed value, so the check is on its range: from 0 up to, but not
  // including, the period of 4.0 passed as every.
  EXPECT_TRUE(offset >= 0 && offset < 4.0f) << offset;
  EXPECT_EQ(std::get<Color>(params.at("tint")), Color::rgb8(0xfff2cc));
}

TEST_F(UiTest, FactoriesAndClear) {
  auto* para = add(Ui::paragraph("Se juega con pesos de tu saldo real."));
  EXPECT_TRUE(para->wrap());
  EXPECT_EQ(para->h_flags(), unsigned(bx::SIZE_EXPAND_FILL));
  EXPECT_EQ(para->color(), Ui::MUTED);
  auto* head = add(Ui::heading("PERFIL"));
  EXPECT_EQ(head->theme_font(), Ui::face(Ui::FONT_HEAD));
  EXPECT_EQ(head->theme_font_size(), 28);

  auto* ic = add(Ui::icon("coin", 24, Ui::AMBER));
  EXPECT_EQ(ic->path(), "assets/icons/coin.svg");
  EXPECT_EQ(ic->min_size(), bx::vec2(24, 24));
  EXPECT_EQ(ic->tint(), Ui::AMBER);
  EXPECT_EQ(ic->mouse_filter(), bx::MouseFilter::IGNORE);

  // An id shaped like a path must fall back to the default key instead of reaching the file
  // system. The control asks for 58 units where 50 was passed, 8 more than the given size.
  auto* face = add(Ui::avatar("../../etc/passwd", 50));
  EXPECT_EQ(face->key(), "avatar_01");
  EXPECT_NEAR(face->min_size().x, 58.0f, 1e-4);
  EXPECT_EQ(face->mouse_filter(), bx::MouseFilter::IGNORE);

  auto* pan = add(Ui::panel(Ui::label("dentro"), Ui::PANEL_HI, 10));
  auto plate = as_plate(pan->theme_style("panel"));
  ASSERT_TRUE(plate);
  EXPECT_TRUE(near(plate->top, Ui::PANEL_HI.lightened(0.07f)));
  EXPECT_EQ(plate->margins(), bx::vec4(10));
  EXPECT_EQ(pan->child_count(), 1);

  // grow returns the control it was given, which lets it wrap the add call.
  auto* grown = Ui::grow(add(Ui::label("ancho")), 2.0f);
  EXPECT_EQ(grown->h_flags(), unsigned(bx::SIZE_EXPAND_FILL));
  EXPECT_EQ(grown->stretch(), 2.0f);

  auto content = Ui::column(8);
  // Set before the column is moved into scroll, because the margin box wrapped around it is
  // expected to take over these vertical flags. Horizontally the content is made to expand and
  // fill instead.
  content->set_v_flags(bx::SIZE_SHRINK_BEGIN);
  auto* scroll = add(Ui::scroll(std::move(content)));
  EXPECT_TRUE(scroll->vertical());
  // The wrapper is looked up as the last child, so a child placed after it would make this cast
  // fail.
  auto* margin = dynamic_cast<bx::MarginBox*>(scroll->child(scroll->child_count() - 1));
  ASSERT_TRUE(margin);
  EXPECT_EQ(margin->margins(), bx::vec4(6, 0, 16, 0));
  EXPECT_EQ(margin->v_flags(), unsigned(bx::SIZE_SHRINK_BEGIN));
  EXPECT_EQ(dynamic_cast<bx::Control*>(margin->child(0))->h_flags(), unsigned(bx::SIZE_EXPAND_FILL));

  // Clear: gone from the tree at once, freed on the next frame.
  auto* list = add(Ui::column());
  // A weak handle does not keep the label alive and can be tested after it is freed, which a raw
  // pointer could not.
  bx::Weak<bx::Control> first(list->add(Ui::label("a")));
  list->add(Ui::label("b"));
  Ui::clear(list);
  EXPECT_EQ(list->child_count(), 0);
  frame();
  EXPECT_FALSE(first);
}
