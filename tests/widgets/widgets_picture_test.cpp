/*
 * Builds a single page of small widgets in fixed states, draws it in a hidden window and saves the
 * frame as a picture. The wallet and mode records are set first, then each group is placed at
 * hand-picked positions in interface units. Frames are then run so that timed effects are under
 * way, and one final render is read back as RGBA bytes. Those bytes feed both the saved image and
 * the pixel checks at the end, which cover just two switch tracks; the rest of the page is left to
 * the eye.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/base/task.h"
#include "platform/gui/box.h"
#include "platform/gui/button.h"
#include "platform/gui/canvas_renderer.h"
#include "platform/gui/center_box.h"
#include "platform/gui/label.h"
#include "platform/gui/panel_box.h"
#include "platform/gui/shader_rect.h"
#include "platform/gui/text_field.h"
#include "platform/os/window.h"
#include "platform/render/image.h"
#include "support/hidden_window.h"
#include "support/save_png.h"
#include "ui/smooth_scroll.h"
#include "ui/widgets/balance_pill.h"
#include "ui/widgets/burst.h"
#include "ui/widgets/field.h"
#include "ui/widgets/logo_mark.h"
#include "ui/widgets/modality_tag.h"
#include "ui/widgets/mode_tag.h"
#include "ui/widgets/refresh_button.h"
#include "ui/widgets/switch_row.h"
#include "ui/widgets/tabs.h"
#include "widget_fixture.h"

using namespace brelvano;
using bx::vec2;
using nlohmann::json;

namespace {

// The pixel lookup at the end of the test repeats the 1.25 factor by hand, so a change of size
// here has to be carried over there.
constexpr int W = 1600, H = 1000;  // 1.25 pixels per unit: 1280 x 800 units

struct WidgetsPicture : widgettest::WidgetTest {
  template <class T>
  T* at(std::unique_ptr<T> c, bx::Rect2 r) {
    // The move hands over ownership, so callers keep only this plain pointer for later calls on
    // the widget.
    T* raw = add(std::move(c));
    raw->set_rect(r);
    return raw;
  }
  bx::Label* caption(const std::string& text, vec2 p) { return at(Ui::label(text, 15, Ui::MUTED), {p, {300, 18}}); }
};

// Suspends until the signal fires. The test does not emit it, so a refresh started with this task
// stays pending.
bx::Task<bool> never(bx::Signal<>& s) {
  co_await bx::wait_for(s);
  co_return true;
}

}  // namespace

// Every small widget in its states, on real GL, saved for a person to look at.
TEST_F(WidgetsPicture, EveryWidgetInItsStates) {
  std::string error;
  auto window = test::open_hidden_window(W, H, &error);
  // Stops the test here on failure, because the rendering below needs the window's GL context.
  ASSERT_TRUE(window) << error;
  root->set_window_size({W, H});
  auto* page = add(Ui::backdrop(0));
  page->set_preset(bx::Preset::FULL_RECT);
  wallet(12500, "48000");
  real_money(false, 1);

  // Fields: empty with its hint, filled, failing, secret hidden and shown, digits.
  const float fx = 30, fw = 380;
  caption("Field", {fx, 8});
  at(std::make_unique<Field>("Usuario", "", Field::Options().with_hint("3 a 20 letras o números")),
     {{fx, 28}, {fw, 100}});
  at(std::make_unique<Field>("Correo", "ana@brelvano.co"), {{fx, 122}, {fw, 100}});
  auto* failing = at(std::make_unique<Field>("Usuario o correo", "  "), {{fx, 216}, {fw, 130}});
  failing->fail("Escribe tu usuario o correo.");
  at(std::make_unique<Field>("Contraseña", "Secreta123", Field::Options().with_max(72).password()),
     {{fx, 330}, {fw, 100}});
  auto* shown = at(std::make_unique<Field>("Contraseña nueva", "Secreta123", Field::Options().with_max(72).password()),
                   {{fx, 424}, {fw, 100}});
  // Emitting the button's own signal takes the same path as a press; the last expectation checks
  // that the secret is off afterwards.
  shown->eye()->pressed.emit();
  // Five digits against a limit of six, so the picture shows a code still being typed.
  auto* code = at(std::make_unique<Field>("Código de 6 dígitos", "48213", Field::Options().with_max(6).only_digits()),
                  {{fx, 518}, {fw, 100}});

  // Switch rows: on, off, focused.
  const float sx = 440, sw = 380;
  caption("SwitchRow", {sx, 8});
  at(std::make_unique<SwitchRow>("Sonido", true), {{sx, 28}, {sw, 56}});
  at(std::make_unique<SwitchRow>("Acepto las condiciones del juego", false), {{sx, 88}, {sw, 56}});
  auto* focused = at(std::make_unique<SwitchRow>("Pantalla completa", true), {{sx, 148}, {sw, 56}});

  // Tabs, plain and in a sliding strip scrolled to its chosen tab.
  caption("Tabs", {sx, 214});
  auto* quality = at(std::make_unique<Tabs>(std::vector<std::string>{"Baja", "Media", "Alta", "Automática"}),
                     {{sx, 234}, {sw + 60, 54}});
  quality->set_index(3);
  std::vector<std::string> names;
  for (const char* n : {"Principiante", "Intermedio", "Avanzado", "Profesional", "Leyenda"}) names.push_back(n);
  auto strip_tabs = std::make_unique<Tabs>(names);
  // The tab is chosen before the move below, which leaves strip_tabs null.
  strip_tabs->set_index(3);
  at(Tabs::sliding(std::move(strip_tabs)), {{sx, 296}, {sw, 54}});

  // Refresh buttons: idle and spinning.
  caption("RefreshButton", {sx, 360});
  bx::Signal<> hold;
  at(std::make_unique<RefreshButton>([&hold] { return never(hold); }, "Actualizar", ""), {{sx, 380}, {50, 50}});
  auto* spinning = at(std::make_unique<RefreshButton>([&hold] { return never(hold); }, "Actualizar", ""),
                      {{sx + 70, 380}, {50, 50}});
  // Only this button is run; the one beside it has the same callback but stays idle.
  spinning->run();

  // The head row's tags: demo, pesos, coins, refresh.
  caption("ModeTag, BalancePill", {sx, 442});
  auto head = Ui::row(14);
  head->add(std::make_unique<ModeTag>());
  head->add(std::make_unique<BalancePill>("COP"));
  head->add(std::make_unique<BalancePill>());
  head->add(RefreshButton::balance());
  at(std::move(head), {{sx, 462}, {600, 60}});

  // Stake tags, small and big.
  caption("ModalityTag", {sx, 536});
  // Three cases: an amount with a currency, an amount without one, and zero.
  const char* stakes[] = {R"({"amount": 2000, "currency": "COP"})", R"({"amount": 500})", R"({"amount": 0})"};
  for (bool big : {false, true}) {
    auto line = Ui::row(10);
    for (const char* s : stakes) line->add(std::make_unique<ModalityTag>(Stake::from(json::parse(s)), big));
    // The small line spans 556 to 584, which leaves 6 units before the big one starts at 590.
    at(std::move(line), {{sx, big ? 590.0f : 556.0f}, {600, big ? 44.0f : 28.0f}});
  }
  auto facts = Ui::column(6);
  bx::Box* facts_raw = facts.get();
  ModalityTag::fact(facts_raw, "Entrada", Ui::price(2000, "COP"));
  ModalityTag::fact(facts_raw, "Premio para quien gana", Ui::money(3600, "COP"), Ui::AMBER);
  ModalityTag::fact(facts_raw, "Saldo que se usa", "Saldo real (pesos)", Ui::GREEN);
  at(Ui::panel(std::move(facts), Ui::WELL, 16), {{sx, 644}, {sw, 0}});

  // The logo and a burst over a small card.
  caption("LogoMark", {880, 8});
  at(std::make_unique<LogoMark>(72), {{880, 28}, {380, 80}});
  caption("Burst", {880, 130});
  auto* stage = at(std::make_unique<bx::Control>(), {{880, 150}, {380, 300}});
  // Burst pieces that fly past the 380 x 300 stage are cut off instead of covering nearby widgets.
  stage->set_clip_children(true);
  auto centre_box = std::make_unique<bx::CenterBox>();
  centre_box->set_preset(bx::Preset::FULL_RECT);
  centre_box->add(Ui::panel(Ui::heading("¡Campeón!", 34)));
  stage->add(std::move(centre_box));
  stage->add(std::make_unique<Burst>(Ui::AMBER, true, 90));

  frames(36);  // 0.6 s: the burst in flight, the spinner turned
  focused->grab_focus();
  // Focus visits the code field and returns, so the switch row is the one holding it when the
  // picture is drawn.
  code->input()->grab_focus();
  focused->grab_focus();
  layout();

  // Magenta shows up wherever the page fails to cover the window.
  bx::CanvasRenderer::clear(1, 0, 1, 1);
  root->render(0.6);
  auto px = bx::CanvasRenderer::read_pixels({W, H});
  // Guards the copy and the lookups below: 1600 x 1000 x 4 is 6,400,000 bytes.
  ASSERT_EQ(px.size(), static_cast<size_t>(W) * H * 4);
  bx::Image img(W, H);
  std::memcpy(img.data(), px.data(), px.size());
  // Saved ahead of the colour checks, so the picture is there to look at even when they fail.
  test::save_png(img, "widgets");

  // Turns interface units into a byte offset, truncating to whole pixels. Unit (766, 56) becomes
  // pixel (957, 70), which starts at byte (70 * 1600 + 957) * 4 = 451828.
  auto pixel = [&](vec2 unit) {
    const int x = static_cast<int>(unit.x * 1.25f), y = static_cast<int>(unit.y * 1.25f);
    const std::uint8_t* c = &px[(static_cast<size_t>(y) * W + x) * 4];
    return bx::Color(c[0] / 255.f, c[1] / 255.f, c[2] / 255.f);
  };
  // The "on" switch track is amber; the "off" one is the dark well.
  const vec2 on_track{sx + sw - 62 + 8, 28 + 28};
  // Both rows end at x = 820. The samples fall at 766 for the "on" row and 810 for the "off" row,
  // near opposite ends of the last 62 units, at half the 56-unit row height.
  const vec2 off_track{sx + sw - 62 + 52, 88 + 28};
  EXPECT_GT(pixel(on_track).r, 0.8f) << pixel(on_track).to_hex();
  EXPECT_LT(pixel(off_track).luminance(), 0.15f) << pixel(off_track).to_hex();
  EXPECT_TRUE(shown->input()->secret() == false);
}
