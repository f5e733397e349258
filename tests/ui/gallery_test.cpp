/*
 * Builds one large page of interface pieces, renders it once into a hidden window, saves the
 * picture and then probes single pixels of it. Positions are written in interface units, and Shot
 * turns them into pixel indexes with the scale reported by the root. The checks rely on the
 * coordinates used while building, so moving a piece means moving its probe too. Layout has to run
 * before the render, and the pixels are read back before any check looks at them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/loop.h"
#include "platform/gui/box.h"
#include "platform/gui/button.h"
#include "platform/gui/canvas.h"
#include "platform/gui/canvas_renderer.h"
#include "platform/gui/gui_root.h"
#include "platform/gui/label.h"
#include "platform/gui/option_list.h"
#include "platform/gui/progress_bar.h"
#include "platform/gui/slider.h"
#include "platform/gui/text_field.h"
#include "platform/gui/panel_box.h"
#include "platform/gui/picture_rect.h"
#include "platform/gui/shader_rect.h"
#include "platform/gui/theme.h"
#include "platform/os/window.h"
#include "support/hidden_window.h"
#include "support/save_png.h"
#include "ui/plate.h"
#include "ui/art/portrait.h"
#include "ui/smooth_scroll.h"
#include "ui/ui.h"

using brelvano::Plate;
using brelvano::Ui;
using bx::Color;
using bx::vec2;

namespace {

// Draws a stack of style boxes over its rectangle (a button state shown still).
struct Swatch : bx::Control {
  // Painted in order, each over the one before, so a focus ring has to come after its face.
  std::vector<std::shared_ptr<bx::StyleBox>> boxes;
  void draw(bx::Canvas& c) override {
    for (auto& b : boxes) c.style(*b, {{0, 0}, size()});
  }
};

constexpr int W = 1600, H = 1400;  // 1.25 pixels per unit: 1280 x 1120 units

// A picture read back as four bytes per pixel, with row 0 at the top, addressed in interface
// units.
struct Shot {
  std::vector<std::uint8_t> px;
  float scale;
  Color at(vec2 unit) const {
    const int x = static_cast<int>(unit.x * scale), y = static_cast<int>(unit.y * scale);
    // The point must lie inside the picture, as nothing here checks it. At scale 1.25, unit (640,
    // 500) is pixel (800, 625), which starts at byte (625 * 1600 + 800) * 4 = 4003200. The fourth
    // byte, alpha, is ignored.
    const std::uint8_t* c = &px[(static_cast<size_t>(y) * W + x) * 4];
    return Color(c[0] / 255.f, c[1] / 255.f, c[2] / 255.f);
  }
};

// Sum of the three channel differences, from 0 for equal colours to 3 for black against white.
// Black against the magenta clear colour gives 2.
float distance(Color a, Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

}  // namespace

// Every button kind and state, plates, headings, each backdrop and avatars, drawn on
// real GL and saved for a person to look at; a few pixels are checked as well.
TEST(Gallery, ToolkitPiecesOnRealGl) {
  std::string error;
  // Declared before the loop, so it is destroyed after it and the GL context outlives the
  // controls.
  auto window = test::open_hidden_window(W, H, &error);
  ASSERT_TRUE(window) << error;

  bx::Loop loop;
  auto* root = loop.root().make<bx::GuiRoot>();
  root->set_window_size({W, H});
  root->set_theme(Ui::theme());

  // Added first, so the pieces that follow are drawn over it.
  auto* page = root->add(Ui::backdrop(0));
  page->set_preset(bx::Preset::FULL_RECT);

  // Buttons: a row per kind, a column per state.
  const char* kinds[] = {"primary", "secondary", "danger", "quiet"};
  const char* states[] = {"normal", "hover", "pressed", "disabled", "focus"};
  for (int k = 0; k < 4; ++k) {
    for (int s = 0; s < 5; ++s) {
      const std::string state = states[s];
      // The pixel checks further down repeat this grid: the hover column starts at x = 240, the
      // pressed one at 440, and the danger row at y = 208.
      const vec2 at{40.0f + s * 200.0f, 40.0f + k * 84.0f};
      auto* sw = root->make<Swatch>();
      sw->set_rect({at, {180, 60}});
      sw->boxes.push_back(Ui::skin(kinds[k], state == "focus" ? "normal" : state));
      // The focus skin goes over the normal face and does not replace it.
      if (state == "focus") sw->boxes.push_back(Ui::skin(kinds[k], "focus"));
      const bool dark = std::string(kinds[k]) == "primary" && state != "disabled";
      auto* text = root->add(Ui::label(state == "disabled" ? "NO" : "JUGAR", 25,
                                       state == "disabled" ? Ui::CREAM.with_alpha(0.42f) : (dark ? Ui::INK : Ui::CREAM),
                                       Ui::FONT_HEAD));
      text->set_align(bx::HAlign::CENTER);
      text->set_rect({at, {180, 60}});
    }
  }
  // Real buttons with icons, as a screen makes them.
  auto* tools = root->add(Ui::row(12));
  tools->set_rect({{1060, 40}, {200, 60}});
  tools->add(Ui::button("", {}, "secondary", "back"));
  tools->add(Ui::button("", {}, "quiet", "settings"));
  auto* with_icon = root->add(Ui::button("REINTENTAR", {}, "primary", "refresh"));
  with_icon->set_rect({{1060, 124}, {200, 60}});
  auto* danger = root->add(Ui::button("SALIR", {}, "danger", "close"));
  danger->set_rect({{1060, 208}, {200, 60}});

  // Plates: the standard panel, a glowing skewed tag, a glossy pill, oversized corners.
  const vec2 plate_row{40, 400};
  std::vector<std::shared_ptr<Plate>> plates = {
      Ui::plate(),
      Plate::make(Ui::AMBER, Ui::AMBER.darkened(0.12f), Ui::AMBER.lightened(0.3f), 8),
      Plate::make(Color::hex("#17233f", Ui::PANEL).with_alpha(0.92f), Color::hex("#0a1126", Ui::WELL).with_alpha(0.92f),
                  Ui::GREEN.with_alpha(0.6f), 9),
      Plate::make(Ui::PANEL_HI, Ui::PANEL, Ui::CYAN, 10, 40),
  };
  // Changes the plates in place by parameter name, while plates[0] keeps its defaults. The last
  // radius, 200, is far more than half of the 90 unit height, so the picture shows how oversized
  // corners are handled.
  plates[1]->with({{"skew", 0.25f}, {"glow", Ui::AMBER.with_alpha(0.5f)}, {"glow_size", 12.0f}, {"radius", 8.0f}});
  plates[2]->with({{"radius", 24.0f}, {"gloss", 0.25f}});
  plates[3]->with({{"radius", 200.0f}});
  for (size_t i = 0; i < plates.size(); ++i) {
    auto* sw = root->make<Swatch>();
    sw->set_rect({plate_row + vec2(i * 250.0f, 0), {220, 90}});
    sw->boxes.push_back(plates[i]);
  }

  // Text.
  auto* texts = root->add(Ui::column(4));
  texts->set_rect({{1060, 300}, {200, 200}});
  texts->add(Ui::heading("TORNEOS", 34));
  texts->add(Ui::label("Partida rápida", 22, Ui::AMBER, Ui::FONT_LOGO));
  texts->add(Ui::label("Saldo: " + Ui::money(1234567, "COINS"), 18, Ui::CREAM, Ui::FONT_BOLD));
  texts->add(Ui::paragraph("Se juega con pesos de tu saldo real; el premio también llega en pesos.", 16));

  // Every backdrop kind, 0 to 20.
  std::vector<bx::ShaderRect*> backs;
  for (int kind = 0; kind <= 20; ++kind) {
    auto* b = root->add(Ui::backdrop(kind));
    // Zero anchors tie the backdrop to the top left corner, so the rectangle set next keeps its
    // size and does not stretch with the root.
    b->set_anchors(0, 0, 0, 0);
    b->set_rect({{40.0f + (kind % 7) * 150.0f, 520.0f + (kind / 7) * 100.0f}, {140, 90}});
    // Kept in order of kind, because the check below compares each one with its predecessor. Kind
    // 9, for example, sits in column 2 of row 1, at (340, 620).
    backs.push_back(b);
  }
  // The sheen, caught mid-sweep at t = 0.45 s.
  auto* shiny = root->make<Swatch>();
  shiny->set_rect({{1100, 520}, {140, 90}});
  shiny->boxes.push_back(Ui::plate(Ui::PANEL_HI, 10, Ui::RARITY[4].color));
  Ui::sheen(shiny, 5.0f, 0.8f);
  // Relies on the sheen having been added as the first child of the swatch and being a ShaderRect.
  // With no offset, the sweep depends on the time passed to render().
  static_cast<bx::ShaderRect*>(shiny->child(0))->set_param("offset", 0.0f);

  // Avatars and icons.
  auto* faces = root->add(Ui::row(16));
  faces->set_rect({{40, 840}, {600, 100}});
  faces->add(Ui::avatar("avatar_01", 80));
  faces->add(Ui::avatar("avatar_02", 80));
  faces->add(Ui::avatar("../secret", 56));
  auto* icons = root->add(Ui::row(14));
  icons->set_rect({{440, 860}, {800, 60}});
  for (const char* name : {"back", "next", "close", "check", "refresh", "eye", "eye_off", "play", "settings", "gift"})
    icons->add(Ui::icon(name, 32));
  icons->add(Ui::icon("coin", 32, Color(1, 1, 1, 1)));
  icons->add(Ui::icon("cash", 32, Color(1, 1, 1, 1)));

  // Stock controls under the theme, and a scrolling page with its bar.
  auto* form = root->add(Ui::column(14));
  form->set_rect({{40, 970}, {520, 130}});
  auto* name = form->make<bx::TextField>();
  name->set_placeholder("Usuario o correo");
  auto* volume = form->make<bx::Slider>(0.0, 1.0);
  volume->set_value(0.6);
  volume->set_min_size({0, 34});
  auto* fills = root->add(Ui::column(14));
  fills->set_rect({{600, 970}, {300, 130}});
  auto* progress = fills->make<bx::ProgressBar>();
  progress->set_value(0.4);
  progress->set_min_size({0, 18});
  auto* quality = fills->make<bx::OptionList>();
  for (const char* q : {"Baja", "Media", "Alta"}) quality->add_item(q);
  quality->select(1);
  // Built on its own and then moved into the scroll box, so the variable must not be used
  // afterwards. Twelve lines of size 18 need more than the 150 units of height, which gives the
  // bar something to scroll.
  auto lines = Ui::column(6);
  for (int i = 0; i < 12; ++i) lines->add(Ui::label("Partida " + std::to_string(i + 1) + " · " + Ui::money(500 * (i + 1), "COP"), 18));
  auto* page_list = root->add(Ui::scroll(std::move(lines)));
  page_list->set_rect({{940, 960}, {300, 150}});

  // Places the nested controls. The probes below read their positions back, so this has to come
  // first.
  root->layout();
  bx::CanvasRenderer::clear(1, 0, 1, 1);  // magenta shows anything left undrawn
  root->render(0.45);
  Shot shot{bx::CanvasRenderer::read_pixels({W, H}), root->ui_scale()};
  // Saved ahead of the pixel checks, so a failed run still leaves a picture to look at.
  test::save_png(shot.px, {W, H}, "toolkit_gallery");
  // Stops the test here if the size is wrong, since Shot::at() indexes the buffer directly.
  ASSERT_EQ(shot.px.size(), static_cast<size_t>(W) * H * 4);

  // The page background is dark and drawn everywhere (no magenta left).
  const Color bg = shot.at({640, 500});
  EXPECT_LT(bg.luminance(), 0.15f) << bg.to_hex();
  EXPECT_GT(distance(bg, Color(1, 0, 1)), 1.0f);
  // Button faces: amber primary, blue secondary, red danger; hover lighter than pressed.
  const Color primary = shot.at({40 + 90, 40 + 45});
  EXPECT_GT(primary.r, 0.8f) << primary.to_hex();
  EXPECT_GT(primary.g, 0.55f);
  EXPECT_LT(primary.b, 0.5f);
  const Color secondary = shot.at({40 + 90, 124 + 45});
  EXPECT_GT(secondary.b, secondary.r) << secondary.to_hex();
  const Color danger_face = shot.at({40 + 90, 208 + 45});
  EXPECT_GT(danger_face.r, danger_face.b) << danger_face.to_hex();
  EXPECT_GT(shot.at({240 + 90, 40 + 45}).luminance(), shot.at({440 + 90, 40 + 45}).luminance());
  // Each backdrop kind draws something of its own: neighbours differ.
  std::vector<Color> centres;
  // Half way across the 140 unit tile and a third of the way down. The tiles are direct children
  // of the root, so position() is already in page units.
  for (auto* b : backs) centres.push_back(shot.at(b->position() + vec2(70, 30)));
  for (size_t i = 0; i < centres.size(); ++i) {
    EXPECT_GT(distance(centres[i], Color(1, 0, 1)), 0.9f) << "kind " << i << " not drawn";
    if (i > 0) {
      // One step of an 8-bit channel is about 0.0039, so 0.01 asks for at least three steps of
      // difference over the channels together.
      EXPECT_GT(distance(centres[i], centres[i - 1]), 0.01f) << "kinds " << i - 1 << " and " << i;
    }
  }
  // The avatar's face is drawn inside its disc, over the well.
  brelvano::Portrait* first = static_cast<brelvano::Portrait*>(faces->child(0));
  // The portrait sits inside a row, so its own position would be relative to that row; the global
  // rectangle gives page units.
  const vec2 centre = first->global_rect().center();
  EXPECT_GT(distance(shot.at(centre), Ui::WELL), 0.3f) << shot.at(centre).to_hex();
}
