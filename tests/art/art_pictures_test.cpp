#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/loop.h"
#include "platform/gui/canvas_renderer.h"
#include "platform/gui/gui_root.h"
#include "platform/gui/label.h"
#include "platform/gui/shader_rect.h"
#include "platform/os/window.h"
#include "support/hidden_window.h"
#include "support/save_png.h"
#include "ui/art/frame_art.h"
#include "ui/art/level_badge.h"
#include "ui/art/portrait.h"
#include "ui/ui.h"

using brelvano::FrameArt;
using brelvano::LevelBadge;
using brelvano::Portrait;
using brelvano::Ui;
using bx::Color;
using bx::vec2;

namespace {

// A window and an interface root at exactly one pixel per unit (1280 wide, at least 720
// high), on the page backdrop.
struct Sheet {
  static constexpr int W = 1280;
  int w, h;
  std::unique_ptr<bx::Window> window;
  bx::Loop loop;
  bx::GuiRoot* root = nullptr;

  explicit Sheet(int height) : w(W), h(std::max(height, 720)) {
    std::string error;
    window = test::open_hidden_window(w, h, &error);
    if (!window) return;
    root = loop.root().make<bx::GuiRoot>();
    root->set_window_size({static_cast<float>(w), static_cast<float>(h)});
    root->set_theme(Ui::theme());
    root->add(Ui::backdrop(0))->set_preset(bx::Preset::FULL_RECT);
  }
  template <class T>
  T* place(std::unique_ptr<T> c, vec2 at, vec2 size) {
    auto* p = root->add(std::move(c));
    p->set_rect({at, size});
    return p;
  }
  void caption(const std::string& text, vec2 at, float width) {
    auto* l = place(Ui::label(text, 14, Ui::MUTED), at, {width, 18});
    l->set_align(bx::HAlign::CENTER);
  }
  // Steps the shared clock to t seconds, draws and saves the sheet.
  std::vector<std::uint8_t> shoot(double t, const std::string& name) {
    loop.step(t - loop.time());
    root->layout();
    bx::CanvasRenderer::clear(1, 0, 1, 1);
    root->render(0);
    auto px = bx::CanvasRenderer::read_pixels({w, h});
    test::save_png(px, {w, h}, name);
    return px;
  }
  Color at(const std::vector<std::uint8_t>& px, vec2 p) const {
    const std::uint8_t* c = &px[(static_cast<size_t>(p.y) * w + static_cast<size_t>(p.x)) * 4];
    return Color(c[0] / 255.f, c[1] / 255.f, c[2] / 255.f);
  }
};

std::vector<std::string> all_frames() {
  std::vector<std::string> keys = {"", "steel", "neon", "laurel", "royal", "circuit", "champion"};
  for (auto k : FrameArt::FRAMES) keys.emplace_back(k);
  return keys;
}

}  // namespace

// Every frame, static and animated, around one avatar at three sizes, for a person to judge.
TEST(ArtPictures, EveryFrameAroundOneAvatarAtThreeSizes) {
  const auto keys = all_frames();
  for (float side : {40.0f, 72.0f, 140.0f}) {
    SCOPED_TRACE(side);
    const float cell = side * 1.5f + 20;
    const int cols = std::min(8, static_cast<int>(Sheet::W / cell));
    const int rows = static_cast<int>((keys.size() + cols - 1) / cols);
    Sheet sheet(static_cast<int>(rows * (cell + 18)));
    ASSERT_TRUE(sheet.window);
    for (size_t i = 0; i < keys.size(); ++i) {
      const vec2 at{(i % cols) * cell, (i / cols) * (cell + 18)};
      sheet.place(std::make_unique<Portrait>("avatar_03", keys[i], side), at + vec2((cell - side) / 2),
                  {side, side});
      sheet.caption(keys[i].empty() ? "(sin marco)" : keys[i], at + vec2(0, cell - 4), cell);
    }
    const auto px = sheet.shoot(12.3, "art_frames_" + std::to_string(static_cast<int>(side)));
    // Nothing left undrawn, and each portrait shows its picture at the centre.
    for (size_t i = 0; i < keys.size(); ++i) {
      const vec2 centre = vec2((i % cols) * cell, (i / cols) * (cell + 18)) + vec2(cell / 2);
      const Color mid = sheet.at(px, centre);
      EXPECT_GT(mid.luminance(), 0.12f) << keys[i] << " " << mid.to_hex();
    }
  }
}

// The steel ring is grey metal at its radius; the plain ring stays a thin line.
TEST(ArtPictures, StaticRingsSitWhereTheyAreDrawn) {
  Sheet sheet(200);
  ASSERT_TRUE(sheet.window);
  sheet.place(std::make_unique<Portrait>("avatar_01", "steel", 160), {20, 20}, {160, 160});
  sheet.place(std::make_unique<Portrait>("avatar_01", "", 160), {220, 20}, {160, 160});
  const auto px = sheet.shoot(1, "art_rings");
  const float r = Portrait::DISC * 160;
  const Color metal = sheet.at(px, vec2(100, 100) + vec2(0, -1.09f * r));
  EXPECT_GT(metal.luminance(), 0.25f) << metal.to_hex();
  EXPECT_LT(std::abs(metal.r - metal.b), 0.25f);
  const Color beyond = sheet.at(px, vec2(300, 100) + vec2(0, -1.12f * r));
  EXPECT_LT(beyond.luminance(), 0.15f) << beyond.to_hex();
}

// All avatars at two sizes: readable at 40 px, sharp at 128.
TEST(ArtPictures, EveryAvatar) {
  std::vector<std::string> ids;
  for (int i = 1; i <= 12; ++i) ids.push_back((i < 10 ? "avatar_0" : "avatar_") + std::to_string(i));
  for (auto id : FrameArt::FACES) ids.emplace_back(id);
  const float cell = 150;
  Sheet sheet(static_cast<int>(4 * cell));
  ASSERT_TRUE(sheet.window);
  for (size_t i = 0; i < ids.size(); ++i) {
    const vec2 at{(i % 8) * cell, (i / 8) * 2 * cell};
    sheet.place(std::make_unique<Portrait>(ids[i], "", 128), at + vec2(11, 4), {128, 128});
    sheet.place(std::make_unique<Portrait>(ids[i], "", 40), at + vec2(55, cell + 10), {40, 40});
    sheet.caption(ids[i], at + vec2(0, cell - 14), cell);
  }
  sheet.shoot(0.5, "art_avatars");
}

// The four animated overlays at two moments.
TEST(ArtPictures, OverlaysAtTwoTimes) {
  const float cell = 200;
  for (double t : {0.4, 1.7}) {
    Sheet sheet(static_cast<int>(cell));
    ASSERT_TRUE(sheet.window);
    for (size_t i = 0; i < FrameArt::FACES.size(); ++i)
      sheet.place(std::make_unique<Portrait>(std::string(FrameArt::FACES[i]), "", 180), {i * cell + 10, 10},
                  {180, 180});
    const auto px = sheet.shoot(t, t < 1 ? "art_overlays_a" : "art_overlays_b");
    // The visor glows cyan along its bar.
    const Color visor = sheet.at(px, vec2(10, 10) + vec2(90, 90) + vec2(0, -2) * (0.38f * 180 / 64));
    EXPECT_GT(visor.b, visor.r) << visor.to_hex();
  }
}

// Level badges 1 to 120, their metal changing every ten levels.
TEST(ArtPictures, LevelBadgesOneToOneHundredTwenty) {
  const float cell = 64;
  Sheet sheet(static_cast<int>(8 * cell));
  ASSERT_TRUE(sheet.window);
  for (int level = 1; level <= 120; ++level) {
    const int i = level - 1;
    sheet.place(std::make_unique<LevelBadge>(level, 54), {(i % 15) * cell + 5, (i / 15) * cell + 5}, {54, 54});
  }
  const auto px = sheet.shoot(0, "art_badges");
  // The outer rim of level 1 is the grey-blue metal, of level 120 the red one.
  const Color first = sheet.at(px, {5 + 27, 5 + 27 + 25});
  const Color last = sheet.at(px, {14 * cell + 5 + 27, 7 * cell + 5 + 27 + 25});
  EXPECT_GT(first.b, first.r) << first.to_hex();
  EXPECT_GT(last.r, last.b) << last.to_hex();
}
