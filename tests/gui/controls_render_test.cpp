/*
 * Draws one screen of controls on a real GL window and compares single pixels with the theme's
 * colours. The theme gives each state tested a distinct flat colour, so a pixel tells which style
 * was drawn. Two frames are rendered: input events and focus calls set the states, then clear,
 * render and read_pixels run in that order before the probes. Rects, pointer positions and probes
 * use the same 1280 by 720 coordinates.
 */
#include <gtest/gtest.h>

#include "platform/base/loop.h"
#include "platform/gui/button.h"
#include "platform/gui/canvas_renderer.h"
#include "platform/gui/gui_root.h"
#include "platform/gui/option_list.h"
#include "platform/gui/progress_bar.h"
#include "platform/gui/slider.h"
#include "platform/gui/spin_box.h"
#include "platform/gui/style_box_flat.h"
#include "platform/gui/text_field.h"
#include "platform/gui/theme.h"
#include "render_support.h"

using namespace bx;

namespace {
// Smoothing is off so that pixels near an edge keep the exact colour; the probes compare for
// equality, with no tolerance. The default border of 0 leaves the edge colour out of sight.
std::shared_ptr<StyleBoxFlat> flat(std::uint32_t rgb, float border = 0, std::uint32_t edge = 0) {
  auto s = std::make_shared<StyleBoxFlat>(Color::rgb8(rgb), 0, 6, Color::rgb8(edge), border);
  s->aa = 0;
  return s;
}
// The fill is fully transparent because the focus style is drawn together with the button's normal
// one: the body must still show through inside the 4 pixel border.
std::shared_ptr<StyleBoxFlat> outline(std::uint32_t edge) {
  auto s = std::make_shared<StyleBoxFlat>(Color(0, 0, 0, 0), 0, 6, Color::rgb8(edge), 4);
  s->aa = 0;
  return s;
}
}  // namespace

TEST(RenderCheck, EachControlDrawsItsStateWithItsThemeColours) {
  gtest_render::GlWindow gl(1280, 720);
  ASSERT_TRUE(gl.ok()) << gl.error;
  Loop loop;
  auto* root = loop.root().make<GuiRoot>();
  root->set_window_size({1280, 720});
  auto theme = std::make_shared<Theme>();
  theme->set_style("button", "normal", flat(0x202080));
  theme->set_style("button", "hover", flat(0x20a020));
  theme->set_style("button", "pressed", flat(0xa02020));
  theme->set_style("button", "disabled", flat(0x606060));
  theme->set_style("button", "focus", outline(0xffff00));
  theme->set_style("text_field", "normal", flat(0x101030));
  theme->set_style("text_field", "focus", flat(0x003030, 4, 0x00ffff));
  theme->set_style("text_field", "read_only", flat(0x303010));
  theme->set_style("slider", "track", flat(0x000040));
  theme->set_style("slider", "fill", flat(0x00c0ff));
  theme->set_style("progress_bar", "background", flat(0x400000));
  theme->set_style("progress_bar", "fill", flat(0xff8000));
  theme->set_style("option_list", "normal", flat(0x402040));
  theme->set_style("option_list", "hover", flat(0x804080));
  theme->set_style("spin_box", "normal", flat(0x204020));
  root->set_theme(theme);

  // Each button covers 160 by 80 from y 40, so its centre is at x + 80, 80. The button made at 440
  // is therefore hit at {520, 80}.
  auto make_button = [&](float x) {
    auto* b = root->make<Button>();
    b->set_rect({{x, 40}, {160, 80}});
    return b;
  };
  make_button(40);                      // normal
  make_button(240);                     // hovered below
  make_button(440);                     // pressed below
  make_button(640)->set_disabled(true);
  auto* focused = make_button(840);
  focused->grab_focus();
  auto* plain = root->make<TextField>();
  plain->set_rect({{40, 200}, {300, 60}});
  auto* typing = root->make<TextField>();
  typing->set_rect({{400, 200}, {300, 60}});
  auto* locked = root->make<TextField>();
  locked->set_rect({{760, 200}, {300, 60}});
  locked->set_editable(false);
  // With step 0 the value 0.5 is kept as it is. The fill then ends near the middle, x 340, which
  // puts the probe at 100 in the fill and the one at 600 on the bare track.
  auto* slider = root->make<Slider>(0, 1, 0);
  slider->set_rect({{40, 320}, {600, 40}});
  slider->set_value(0.5);
  auto* bar = root->make<ProgressBar>(0, 100);
  bar->set_rect({{40, 420}, {600, 30}});
  // A quarter of 600 is 150, so the fill ends at x 190, between the probes at 100 and 500.
  bar->set_value(25);
  auto* option = root->make<OptionList>();
  option->set_rect({{700, 320}, {300, 60}});
  auto* spin = root->make<SpinBox>(0, 10, 1);
  spin->set_rect({{700, 420}, {200, 60}});
  root->layout();

  auto ev = [](InputEvent::Type t, vec2 p, bool down = false) {
    InputEvent e;
    e.type = t;
    e.pos = p;
    e.button = MouseButton::LEFT;
    e.pressed = down;
    return e;
  };
  // The motion comes before the press so that the button is both hovered and held when the first
  // frame is drawn.
  root->push_input_units(ev(InputEvent::Type::MOUSE_MOTION, {520, 80}));
  root->push_input_units(ev(InputEvent::Type::MOUSE_BUTTON, {520, 80}, true));  // held
  focused->grab_focus();  // the press took the focus
  // One control holds the focus at a time: the field is drawn focused in the second frame.
  CanvasRenderer::clear(0, 0, 0, 1);
  root->render(0);
  auto px = CanvasRenderer::read_pixels({1280, 720});
  gl.save("controls_states", px, {1280, 720});
  // Rows run from the top, four bytes to a pixel. The alpha byte is dropped to give 0xRRGGBB, the
  // form the theme colours are written in.
  auto at = [&](std::vector<std::uint8_t>& p, int x, int y) {
    const std::uint8_t* c = &p[(static_cast<size_t>(y) * 1280 + x) * 4];
    return (std::uint32_t(c[0]) << 16) | (std::uint32_t(c[1]) << 8) | c[2];
  };
  // The outline probe at x 842 lies 2 pixels inside the button's left edge at 840, within the 4
  // pixel border; x 920 is the middle of the same button.
  struct Probe {
    const char* what;
    int x, y;
    std::uint32_t want;
  } probes[] = {
      {"button normal", 120, 80, 0x202080},    {"button pressed (held, hovered)", 520, 80, 0xa02020},
      {"button disabled", 720, 80, 0x606060},  {"focused button body", 920, 80, 0x202080},
      {"focused button outline", 842, 80, 0xffff00}, {"text field", 60, 230, 0x101030},
      {"read-only text field", 1040, 250, 0x303010}, {"slider fill", 100, 340, 0x00c0ff},
      {"slider track", 600, 340, 0x000040},    {"progress fill", 100, 435, 0xff8000},
      {"progress background", 500, 435, 0x400000}, {"option list", 720, 350, 0x402040},
      {"spin box", 704, 424, 0x204020},
  };
  for (auto& p : probes) EXPECT_EQ(at(px, p.x, p.y), p.want) << p.what;

  // Hover on the second button (the press released elsewhere), the field focused.
  root->push_input_units(ev(InputEvent::Type::MOUSE_BUTTON, {1200, 700}, false));
  // The second button spans x 240 to 400, so this hovers it and leaves the third, which was let go
  // while the pointer was elsewhere.
  root->push_input_units(ev(InputEvent::Type::MOUSE_MOTION, {320, 80}));
  typing->grab_focus();
  CanvasRenderer::clear(0, 0, 0, 1);
  root->render(0);
  px = CanvasRenderer::read_pixels({1280, 720});
  EXPECT_EQ(at(px, 320, 100), 0x20a020u) << "button hover";
  EXPECT_EQ(at(px, 520, 100), 0x202080u) << "released: normal again";
  // The field starts at x 400 and its border is 4 wide: 402 is border, while 690 is still fill,
  // short of the right border that begins at 696.
  EXPECT_EQ(at(px, 402, 230), 0x00ffffu) << "focused field border";
  EXPECT_EQ(at(px, 690, 250), 0x003030u) << "focused field fill";
  EXPECT_EQ(at(px, 842, 80), 0x202080u) << "the button lost the focus outline";
}
