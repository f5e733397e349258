/*
 * Exercises the small widgets one at a time in a bare tree: text fields, the switch row, tabs, the
 * refresh button, the burst of pieces and the logo. Input goes through simulated typing and
 * clicks, which need focus and a finished layout first. Signals are collected in local lists or
 * counters to tell a user's action from a change made by code. Animated widgets are stepped by a
 * known number of frames, so their times can be checked on both sides of a limit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/base/task.h"
#include "platform/gui/button.h"
#include "platform/gui/center_box.h"
#include "platform/gui/color_rect.h"
#include "platform/gui/label.h"
#include "platform/gui/picture_rect.h"
#include "platform/gui/text_field.h"
#include "platform/os/device.h"
#include "ui/smooth_scroll.h"
#include "ui/widgets/burst.h"
#include "ui/widgets/field.h"
#include "ui/widgets/logo_mark.h"
#include "ui/widgets/refresh_button.h"
#include "ui/widgets/switch_row.h"
#include "ui/widgets/tabs.h"
#include "widget_fixture.h"

using brelvano::Burst;
using brelvano::Field;
using brelvano::LogoMark;
using brelvano::RefreshButton;
using brelvano::SwitchRow;
using brelvano::Tabs;
using widgettest::WidgetTest;

namespace {

struct FieldTest : WidgetTest {
  // Returns a field that is laid out and focused, ready for the typing helper. The tree owns it,
  // so the pointer lasts as long as it stays there.
  Field* field(Field::Options options = {}, std::string value = {}) {
    auto* f = add(std::make_unique<Field>("Usuario", std::move(value), std::move(options)));
    f->set_rect({{100, 100}, {500, 140}});
    layout();
    f->input()->grab_focus();
    return f;
  }
};

}  // namespace

TEST_F(FieldTest, MaximumCountsCharactersAndRefusesTheOneTooMany) {
  Field* f = field(Field::Options().with_max(6));
  // Six letters fit although each ñ takes two bytes in UTF-8, so the limit cannot be a byte count;
  // the x is the seventh and is refused.
  type({"a", "ñ", "o", "ñ", "o", "s", "x"});
  EXPECT_EQ(f->input()->text(), "añoños");
  EXPECT_EQ(f->input()->length(), 6);

  // Without a maximum a field takes 150 characters.
  Field* plain = add(std::make_unique<Field>("Correo"));
  // Focus has to move here, as the first field still holds it.
  plain->input()->grab_focus();
  // An insertion that is too long is cut, not refused whole: after 149 characters the b becomes
  // number 150 and the c is dropped.
  type({std::string(149, 'a'), "bc"});
  EXPECT_EQ(plain->input()->length(), 150);
}

TEST_F(FieldTest, DigitsFieldKeepsDigitsWithTheCaretAtTheEnd) {
  Field* f = field(Field::Options().only_digits());
  type({"1", "2", "a", "3"});
  EXPECT_EQ(f->input()->text(), "123");
  // The refused letter must not leave the caret one place too far.
  EXPECT_EQ(f->input()->caret(), 3);
  // Text inserted in one piece is filtered like single keys; this one has no digits, so nothing
  // changes.
  f->input()->insert("sin números");
  EXPECT_EQ(f->input()->text(), "123");
  f->input()->set_text("");
  f->input()->insert("abc-");
  EXPECT_EQ(f->input()->text(), "");
  // A first value is cleaned too.
  Field* seeded = add(std::make_unique<Field>("Código", "12 34", Field::Options().only_digits()));
  EXPECT_EQ(seeded->input()->text(), "1234");
}

TEST_F(FieldTest, ValueTrimsAndAnEditClearsTheError) {
  Field* f = field({}, "  ana  ");
  // Trimming applies to the value read out and leaves the text being edited as it is.
  EXPECT_EQ(f->value(), "ana");
  EXPECT_EQ(f->input()->text(), "  ana  ");

  EXPECT_TRUE(f->fail("Escribe tu usuario o correo."));
  EXPECT_TRUE(f->failing());
  EXPECT_EQ(f->error(), "Escribe tu usuario o correo.");
  type({"x"});
  EXPECT_FALSE(f->failing());

  EXPECT_TRUE(f->fail("Otro error"));
  // The result says whether the field is now failing, so an empty message clears the error and
  // returns false.
  EXPECT_FALSE(f->fail(""));
  EXPECT_FALSE(f->failing());
}

TEST_F(FieldTest, EnterSubmits) {
  Field* f = field();
  int submitted = 0;
  f->submitted.connect([&] { ++submitted; });
  type({"ana"});
  key(bx::Key::ENTER);
  EXPECT_EQ(submitted, 1);
}

TEST_F(FieldTest, TheEyeTogglesMaskingTooltipAndIcon) {
  Field* f = field(Field::Options().with_max(72).password());
  ASSERT_NE(f->eye(), nullptr);
  // A field without the password option has no eye, and callers get null.
  EXPECT_EQ(Field("Usuario").eye(), nullptr);
  EXPECT_TRUE(f->masked());
  EXPECT_EQ(f->input()->keyboard(), bx::KeyboardHint::PASSWORD);
  EXPECT_EQ(f->eye()->tooltip(), Field::SHOW);
  EXPECT_GE(f->eye()->combined_min_size().x, 60);

  f->input()->set_text("Secreta1");
  // The click below aims at the centre of the eye, so positions must be up to date.
  layout();
  struct Step {
    bool masked;
    const char* tooltip;
  };
  // Starting masked, three clicks show, hide and show the text again, which proves the toggle
  // works in both directions more than once.
  for (const Step& s : {Step{false, Field::HIDE}, Step{true, Field::SHOW}, Step{false, Field::HIDE}}) {
    click(centre(f->eye()));
    EXPECT_EQ(f->masked(), s.masked);
    EXPECT_EQ(f->eye()->tooltip(), s.tooltip);
    // Only the displayed text changes with masking; the real text is compared after the loop.
    EXPECT_EQ(f->input()->display_text() == "Secreta1", !s.masked);
  }
  EXPECT_EQ(f->input()->text(), "Secreta1");
}

TEST_F(FieldTest, KeyboardKinds) {
  using K = Field::Options::Keyboard;
  struct Case {
    K asked;
    bool web;
    bx::KeyboardHint got;
  };
  // The e-mail keyboard is the one whose result depends on the platform here: in the browser it
  // becomes the plain one.
  for (const Case& c : {Case{K::PLAIN, false, bx::KeyboardHint::PLAIN}, Case{K::EMAIL, false, bx::KeyboardHint::EMAIL},
                        Case{K::EMAIL, true, bx::KeyboardHint::PLAIN}, Case{K::NUMBER, true, bx::KeyboardHint::NUMBER},
                        Case{K::PHONE, false, bx::KeyboardHint::PHONE}}) {
    SCOPED_TRACE(static_cast<int>(c.asked));
    bx::os::DeviceFlags flags;
    flags.web = c.web;
    // Set before the field is built, so that the field is created under the platform being tested.
    bx::os::override_flags(flags);
    Field f("Correo", "", Field::Options().with_keyboard(c.asked));
    EXPECT_EQ(f.input()->keyboard(), c.got);
  }
  // The override outlives the loop, and without this later tests would run with the last case's
  // flags.
  bx::os::reset_flags();
}

TEST_F(WidgetTest, SwitchRowStartsQuietlyAndAnnouncesEachToggle) {
  auto* row = add(std::make_unique<SwitchRow>("Sonido", true));
  row->set_rect({{100, 100}, {400, 56}});
  layout();
  std::vector<bool> heard;
  row->switched.connect([&](bool on) { heard.push_back(on); });
  EXPECT_TRUE(row->on());
  EXPECT_EQ(row->accessible_name(), "Sonido");
  click(centre(row));
  click(centre(row));
  // The row starts on, so the first click reports false and the second true.
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
  // A state set by code changes the row without a signal, which is why the list still has two
  // entries.
  row->set_state(false);
  EXPECT_FALSE(row->on());
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(WidgetTest, TabsAnnounceEveryPressButNotAFirstSelection) {
  auto* tabs = add(std::make_unique<Tabs>(std::vector<std::string>{"Baja", "Media", "Alta", "Automática"}));
  tabs->set_rect({{40, 40}, {900, 54}});
  tabs->set_index(2);  // before connecting, as callers do
  std::vector<int> heard;
  tabs->chosen.connect([&](int i) { heard.push_back(i); });
  layout();
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(tabs->index(), 2);

  click(centre(tabs->tab(2)));
  click(centre(tabs->tab(2)));
  click(centre(tabs->tab(0)));
  // Pressing the tab already chosen is announced again: two presses on tab 2 give two entries.
  EXPECT_EQ(heard, (std::vector<int>{2, 2, 0}));
  EXPECT_EQ(tabs->index(), 0);

  // The chosen tab is cream on its plate; the others muted on nothing.
  for (int i = 0; i < tabs->count(); ++i) {
    SCOPED_TRACE(i);
    const bx::Color want = i == 0 ? brelvano::Ui::CREAM : brelvano::Ui::MUTED;
    EXPECT_EQ(tabs->tab(i)->theme_color("font_hover_color"), want);
    // The margin is the same for the chosen tab and the others, so choosing one does not shift its
    // text sideways.
    EXPECT_EQ(tabs->tab(i)->theme_style("normal")->margin_left(), 20);
  }
  tabs->rename(1, "Media (2)");
  EXPECT_EQ(tabs->tab(1)->text(), "Media (2)");
  tabs->rename(9, "nada");  // out of range: ignored
}

TEST_F(WidgetTest, SlidingTabsBringTheChosenTabIntoViewAFrameLater) {
  std::vector<std::string> names;
  for (int i = 0; i < 12; ++i) names.push_back("Categoría " + std::to_string(i + 1));
  auto tabs = std::make_unique<Tabs>(names);
  // Ownership moves into the sliding strip below; this pointer is the way to reach the tabs
  // afterwards.
  Tabs* raw = tabs.get();
  raw->set_index(10);
  auto* strip = add(Tabs::sliding(std::move(tabs)));
  strip->set_rect({{0, 0}, {600, 54}});
  EXPECT_FALSE(strip->follow_keys);
  layout();
  // Layout alone does not scroll; the move to the chosen tab comes with the frames that follow.
  EXPECT_EQ(strip->scroll().x, 0);
  frame();
  frame();
  const float shown = strip->scroll().x;
  EXPECT_GT(shown, 0);
  const bx::Rect2 r = raw->tab(10)->global_rect();
  // The strip is 600 wide and starts at 0, so the tab's right edge must lie within it, with half a
  // pixel for rounding.
  EXPECT_LE(r.pos.x + r.size.x, 600.5f);

  raw->select(0);
  EXPECT_EQ(strip->scroll().x, shown);  // not yet
  frame();
  frame();
  EXPECT_EQ(strip->scroll().x, 0);
}

namespace {
// A job that answers when told, counting its runs.
struct Job {
  int runs = 0;
  bool answer = true;
  bool immediate = true;
  bx::Signal<> go;
  // The returned function keeps a pointer to this object, so the job has to outlive each button
  // and task that uses it.
  RefreshButton::Job fn() {
    return [this]() -> bx::Task<bool> { return run(); };
  }
  bx::Task<bool> run() {
    // Counted before any waiting, so a job that has started but not answered is included.
    ++runs;
    if (!immediate) co_await bx::wait_for(go);
    co_return answer;
  }
};
}  // namespace

TEST_F(WidgetTest, RefreshButtonSpinsAtLeastItsLeastTimeAndIgnoresASecondPress) {
  // This job answers at once, so what keeps the button running is its least time alone.
  Job job;
  auto* b = add(std::make_unique<RefreshButton>(job.fn(), "Actualizar saldos", "No se pudo."));
  b->set_rect({{100, 100}, {50, 50}});
  layout();
  EXPECT_EQ(b->tooltip(), "Actualizar saldos");
  click(centre(b));
  EXPECT_EQ(job.runs, 1);
  EXPECT_TRUE(b->running());
  EXPECT_TRUE(b->disabled());
  frames(10);
  // Calling the method and clicking are separate ways in, and both must be ignored while a job
  // runs.
  b->run();
  click(centre(b));
  EXPECT_EQ(job.runs, 1);
  EXPECT_TRUE(b->running());
  EXPECT_NE(b->spinner()->rotation(), 0.0f);
  frames(16);  // 26 frames: still short of 0.5 s
  EXPECT_TRUE(b->running());
  // 32 frames in total, about 0.53 s, which is past the 0.5 s limit.
  frames(6);
  EXPECT_FALSE(b->running());
  EXPECT_FALSE(b->disabled());
  EXPECT_EQ(b->spinner()->rotation(), 0.0f);
}

TEST_F(WidgetTest, RefreshButtonSpinsAtItsRate) {
  Job job;
  job.immediate = false;
  auto* b = add(std::make_unique<RefreshButton>(job.fn(), "", ""));
  b->run();
  frames(3, 0.1);
  const double turn = 2 * 3.14159265358979;
  // The rate is 1.1 turns a second, so 0.3 s gives 0.33 of a turn, about 2.07 radians. The
  // remainder keeps the expected angle within one turn.
  EXPECT_NEAR(b->spinner()->rotation(), std::fmod(0.3 * turn * 1.1, turn), 1e-3);
  job.go.emit();
  // Brings the total to 0.6 s, so both conditions for stopping are met: the job has answered and
  // the least time is over.
  frames(3, 0.1);
  EXPECT_FALSE(b->running());
}

TEST_F(WidgetTest, RefreshButtonOutOfTheTreeDoesNotWaitOutItsLeastTime) {
  Job job;
  job.immediate = false;
  auto* b = add(std::make_unique<RefreshButton>(job.fn(), "", ""));
  b->run();
  frame();
  std::unique_ptr<bx::Node> kept = root->remove_child(b);
  job.go.emit();
  // Only one frame has passed, far less than the least time, yet the button stops as soon as its
  // job answers because it is out of the tree.
  EXPECT_FALSE(b->running());
  EXPECT_FALSE(b->disabled());

  // Freed while its job runs: the job still ends, nothing touches the button.
  auto* c = add(std::make_unique<RefreshButton>(job.fn(), "", ""));
  c->run();
  // Resetting the returned pointer destroys the button while its job still waits for the signal.
  root->remove_child(c).reset();
  job.go.emit();
  frames(40);
  // One run came from each button; the signal ends the waiting job without starting another.
  EXPECT_EQ(job.runs, 2);
}

TEST_F(WidgetTest, BurstSlipsUnderTheCardAndHidesAfterItsLife) {
  auto* dialog = root->make<bx::Control>();
  dialog->set_preset(bx::Preset::FULL_RECT);
  dialog->make<bx::ColorRect>(bx::Color(0, 0, 0, 0.8f));
  auto* centre_box = dialog->make<bx::CenterBox>();
  auto* burst = dialog->add(std::make_unique<Burst>(brelvano::Ui::AMBER, true, 90));
  EXPECT_EQ(burst->pieces().size(), 90u);
  EXPECT_EQ(burst->mouse_filter(), bx::MouseFilter::IGNORE);
  frame();
  // The burst was added last, at index 2. The first frame moves it to 1, above the dark backdrop
  // and beneath the centring box that holds the card.
  EXPECT_EQ(burst->index(), 1);
  EXPECT_EQ(centre_box->index(), 2);
  EXPECT_TRUE(burst->visible());
  frames(150);  // 2.5 s
  EXPECT_TRUE(burst->visible());
  // 151 frames, about 2.52 s, were still within its life; 159, about 2.65 s, are beyond it.
  frames(8);
  EXPECT_FALSE(burst->visible());
  EXPECT_FALSE(burst->processing());

  // Without a centring container it stays where it was added.
  auto* overlay = root->make<bx::Control>();
  overlay->make<bx::ColorRect>(bx::Color(0, 0, 0, 0.8f));
  auto* plain = overlay->add(std::make_unique<Burst>(brelvano::Ui::CYAN, false));
  overlay->make<bx::Label>("¡Ganaste!");
  frame();
  // It stays between the backdrop at 0 and the label at 2.
  EXPECT_EQ(plain->index(), 1);
  EXPECT_EQ(plain->pieces().size(), 46u);
}

TEST_F(WidgetTest, BurstPiecesFollowTheirRecipe) {
  Burst b(brelvano::Ui::GREEN);
  const bx::Color colors[4] = {brelvano::Ui::GREEN, brelvano::Ui::GREEN.lightened(0.5f), brelvano::Ui::AMBER,
                               brelvano::Ui::CREAM};
  for (size_t i = 0; i < b.pieces().size(); ++i) {
    SCOPED_TRACE(i);
    const auto& p = b.pieces()[i];
    // Colours repeat in steps of four, so piece 5 gets the lightened green at index 1.
    EXPECT_EQ(p.color, colors[i % 4]);
    // Each launch is an outward push plus a fixed lift of 260 upwards. Taking the lift away leaves
    // the push, whose length must lie between 260 and 760, with a little room for rounding.
    const bx::vec2 out = p.launch - bx::vec2(0, -260);
    EXPECT_GE(glm::length(out), 259.9f);
    EXPECT_LE(glm::length(out), 760.1f);
    EXPECT_GE(p.half, 4);
    EXPECT_LE(p.half, 9);
    EXPECT_LE(std::abs(p.spin), 9);
  }
}

TEST_F(WidgetTest, LogoGapsScaleWithItsSize) {
  struct Case {
    int size;
    float gap;
  };
  for (const Case& c : {Case{96, 13}, Case{72, 10}, Case{50, 7}}) {
    SCOPED_TRACE(c.size);
    auto* logo = add(std::make_unique<LogoMark>(c.size));
    layout();
    // Checked first because the casts below take the children by position: strokes, then the two
    // halves of the name.
    ASSERT_EQ(logo->child_count(), 3);
    auto* strokes = static_cast<bx::Control*>(logo->child(0));
    auto* brel = static_cast<bx::Control*>(logo->child(1));
    auto* vano = static_cast<bx::Control*>(logo->child(2));
    // A gap runs from the right edge of one part to the left edge of the next, and both gaps must
    // be equal.
    EXPECT_FLOAT_EQ(brel->position().x - (strokes->position().x + strokes->size().x), c.gap);
    EXPECT_FLOAT_EQ(vano->position().x - (brel->position().x + brel->size().x), c.gap);
    // The strokes' width follows the size directly: a logo of 50 needs 31.
    EXPECT_FLOAT_EQ(strokes->min_size().x, c.size * 0.62f);
    EXPECT_EQ(static_cast<bx::Label*>(brel)->text(), "BREL");
    EXPECT_EQ(static_cast<bx::Label*>(vano)->color(), brelvano::Ui::AMBER);
  }
}
