#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/base/loop.h"
#include "platform/gui/canvas.h"
#include "platform/gui/canvas_renderer.h"
#include "platform/gui/color_rect.h"
#include "platform/gui/shader_rect.h"
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/string_cast.hpp>
#include "platform/gui/gui_root.h"
#include "platform/gui/label.h"
#include "platform/gui/panel_box.h"
#include "platform/gui/picture.h"
#include "platform/gui/picture_cache.h"
#include "platform/gui/picture_rect.h"
#include "platform/gui/style_box_flat.h"
#include "platform/os/window.h"
#include "render_support.h"

using namespace bx;
using glm::ivec3;

TEST(Pictures, SvgAtTheRequestedPixelSizeCachedByNameAndSize) {
  auto a = PictureCache::load("tests/fixtures/gui/halves.svg", {64, 64});
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->size(), ivec2(64, 64));
  EXPECT_EQ(PictureCache::load("tests/fixtures/gui/halves.svg", {64, 64}), a);
  auto big = PictureCache::load("tests/fixtures/gui/halves.svg", {256, 256});
  EXPECT_EQ(big->size(), ivec2(256, 256));
  Color left = big->pixel(20, 128), right = big->pixel(230, 128);
  EXPECT_GT(left.g, 0.9f);
  EXPECT_LT(left.b, 0.1f);
  EXPECT_GT(right.b, 0.9f);
  // Fitted inside the box asked for, its shape kept.
  auto wide = PictureCache::load("tests/fixtures/gui/wide.svg", {100, 100});
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(wide->size(), ivec2(100, 50));
  EXPECT_EQ(PictureCache::natural_size("tests/fixtures/gui/wide.svg"), ivec2(200, 100));
  // Missing or broken files are values, not crashes.
  EXPECT_EQ(PictureCache::load("assets/icons/no_such_icon.svg", {32, 32}), nullptr);
  EXPECT_EQ(PictureCache::load("assets/textures/none.png"), nullptr);
  EXPECT_EQ(PictureCache::load("tests/fixtures/gui/halves.svg.webp"), nullptr);
  EXPECT_EQ(PictureCache::load("../../etc/passwd"), nullptr);
}

TEST(RenderCheck, PanelLabelAndIconPutTheirColoursWhereExpected) {
  gtest_render::GlWindow gl(640, 360);  // half of the base size: one unit is half a pixel
  ASSERT_TRUE(gl.ok()) << gl.error;
  Loop loop;
  auto* root = loop.root().make<GuiRoot>();
  root->set_window_size({640, 360});

  auto* panel = root->make<PanelBox>();
  panel->set_rect({{100, 100}, {600, 400}});
  auto style = std::make_shared<StyleBoxFlat>(Color::rgb8(0xc03030), 80, 20, Color::rgb8(0xffffff), 8);
  panel->set_style_override("panel", style);
  auto* label = root->make<Label>("HOLA", 120, Color(1, 1, 1));
  label->set_rect({{760, 100}, {460, 200}});
  auto* icon = root->make<PictureRect>(std::string("tests/fixtures/gui/halves.svg"));
  icon->set_rect({{800, 400}, {200, 200}});
  root->layout();

  CanvasRenderer::clear(0, 0, 0, 1);
  root->render(0);
  auto px = CanvasRenderer::read_pixels({640, 360});
  gl.save("render_check", px, {640, 360});
  auto at = [&](vec2 unit) {
    ivec2 p = ivec2(unit * 0.5f);
    const std::uint8_t* c = &px[(static_cast<size_t>(p.y) * 640 + p.x) * 4];
    return Color(c[0] / 255.f, c[1] / 255.f, c[2] / 255.f);
  };
  auto near = [](Color a, Color b) {
    return std::abs(a.r - b.r) < 0.06f && std::abs(a.g - b.g) < 0.06f && std::abs(a.b - b.b) < 0.06f;
  };
  Color red = Color::rgb8(0xc03030);
  EXPECT_TRUE(near(at({400, 300}), red)) << at({400, 300}).to_hex();            // the fill
  EXPECT_TRUE(near(at({104, 300}), Color(1, 1, 1))) << at({104, 300}).to_hex();  // the 8-unit border
  EXPECT_TRUE(near(at({106, 106}), Color(0, 0, 0))) << "the rounded corner leaves the corner clear";
  EXPECT_TRUE(near(at({90, 300}), Color(0, 0, 0)));
  // The label: white pixels inside its box, none outside.
  int white = 0;
  for (int y = 100; y < 300; y += 2)
    for (int x = 760; x < 1220; x += 2) white += at({float(x), float(y)}).r > 0.9f;
  EXPECT_GT(white, 200);
  // The icon, both halves in their colours.
  EXPECT_TRUE(near(at({840, 500}), Color(0, 1, 0))) << at({840, 500}).to_hex();
  EXPECT_TRUE(near(at({960, 500}), Color(0, 0, 1))) << at({960, 500}).to_hex();
  EXPECT_TRUE(near(at({1100, 500}), Color(0, 0, 0)));
  EXPECT_LE(root->last_draw_calls(), 4u);
}

TEST(Pictures, PngComesAtItsOwnSize) {
  auto p = PictureCache::load("tests/fixtures/gui/halves.png", {64, 64});
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->size(), ivec2(4, 2));
  EXPECT_EQ(p->pixel(0, 0), Color(1, 0, 0, 1));
  EXPECT_NEAR(p->pixel(3, 1).a, 128 / 255.0f, 1e-6f);
}

TEST(RenderCheck, ShaderRectsCodePicturesAndShapeClips) {
  gtest_render::GlWindow gl(1280, 720);
  ASSERT_TRUE(gl.ok()) << gl.error;
  Loop loop;
  auto* root = loop.root().make<GuiRoot>();
  root->set_window_size({1280, 720});
  // A shader-drawn rectangle, 400 x 100 (aspect 4), with a float colour and an int input.
  auto* sr = root->make<ShaderRect>("tests/fixtures/gui/gradient.glsl");
  sr->set_rect({{0, 0}, {400, 100}});
  sr->set_param("tint", Color(0, 0.5f, 0, 1));
  sr->set_param("bands", 4);
  // A picture computed in code: a checker of two colours.
  auto checker = Picture::generate(2, 2, [](int x, int y) {
    return (x + y) % 2 ? Color(1, 1, 0) : Color(0, 1, 1);
  });
  auto* pic = root->make<PictureRect>(checker);
  pic->set_fit(PictureRect::Fit::STRETCH);
  pic->set_rect({{500, 0}, {200, 200}});
  // A disc-shaped parent clipping a square child to its shape.
  struct Disc : Control {
    void draw(Canvas& cv) override { cv.disc(size() * 0.5f, size().x * 0.5f, Color(0.2f, 0.2f, 0.2f)); }
  };
  auto* disc = root->make<Disc>();
  disc->set_rect({{800, 100}, {200, 200}});
  disc->set_clip(ClipMode::SHAPE);
  auto* inside = disc->make<ColorRect>(Color(1, 0, 1));
  inside->set_rect({{0, 0}, {200, 200}});
  auto* after = root->make<ColorRect>(Color(0, 1, 0));  // drawn after the clip ends
  after->set_rect({{1100, 100}, {100, 100}});
  root->layout();

  CanvasRenderer::clear(0, 0, 0, 1);
  root->render(0);
  auto px = CanvasRenderer::read_pixels({1280, 720});
  gl.save("shader_picture_mask", px, {1280, 720});
  auto at = [&](int x, int y) {
    const std::uint8_t* c = &px[(static_cast<size_t>(y) * 1280 + x) * 4];
    return ivec3(c[0], c[1], c[2]);
  };
  auto close = [](ivec3 a, ivec3 b) { return glm::all(glm::lessThanEqual(glm::abs(a - b), ivec3(6))); };
  // Shader: red follows UV.x, green the colour input, blue the aspect and the int bands.
  EXPECT_TRUE(close(at(50, 50), ivec3(32, 128, 0))) << glm::to_string(at(50, 50));
  EXPECT_TRUE(close(at(150, 50), ivec3(96, 128, 255))) << glm::to_string(at(150, 50));
  EXPECT_GT(at(390, 50).x, 240);
  // The code-made picture, stretched with linear filtering: corners keep their colours.
  EXPECT_TRUE(close(at(505, 5), ivec3(0, 255, 255))) << glm::to_string(at(505, 5));
  EXPECT_TRUE(close(at(695, 5), ivec3(255, 255, 0))) << glm::to_string(at(695, 5));
  // The clip: the child shows only inside the disc.
  EXPECT_TRUE(close(at(900, 200), ivec3(255, 0, 255)));
  EXPECT_TRUE(close(at(805, 105), ivec3(0, 0, 0))) << "outside the disc";
  EXPECT_TRUE(close(at(1150, 150), ivec3(0, 255, 0))) << "later controls are not clipped";
  // A missing program draws nothing and does not fail the frame.
  sr->shader().set("tint", Color(1, 1, 1, 1));
  auto* broken = root->make<ShaderRect>("no_such_program");
  broken->set_rect({{0, 600}, {100, 100}});
  CanvasRenderer::clear(0, 0, 0, 1);
  root->render(0);
  px = CanvasRenderer::read_pixels({1280, 720});
  EXPECT_TRUE(close(at(50, 650), ivec3(0, 0, 0)));
  EXPECT_TRUE(close(at(1150, 150), ivec3(0, 255, 0)));
}
