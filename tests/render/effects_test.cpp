/*
 * Renders small scenes off screen through Viewport and judges the effects by the pixels read back:
 * fog, glow, blur, depth of field, render scale, multisampling, sky light and text labels. A test
 * builds a node tree with a camera, gives its root to a viewport, sets the environment and
 * renders. Most then change one setting and render again, so that the difference can only come
 * from that setting. Camera::project() tells where in the image a node should be.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/resources.h"
#include "platform/render/camera.h"
#include "platform/render/framebuffer.h"
#include "platform/render/gl.h"
#include "platform/render/gpu_memory.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_node.h"
#include "platform/render/primitives.h"
#include "platform/render/renderer.h"
#include "platform/render/shader_library.h"
#include "platform/render/shader_program.h"
#include "platform/render/text_label.h"
#include "platform/render/texture.h"
#include "platform/render/viewport.h"
#include "render_fixture.h"

using namespace bx;

namespace {

class Effects : public test::RenderTest {};

// Unshaded, so that no light alters the colour and a test can compare pixels with it exactly.
std::shared_ptr<Material> flat(Color c) {
  auto m = Material::standard(c);
  m->set_unshaded(true);
  return m;
}

// The root owns the camera, and the pointer returned is good only as long as the root lives.
Camera* camera_at(Node3D& root, vec3 pos, vec3 target, float fov = 60) {
  auto* cam = root.make<Camera>();
  cam->set_fov(fov);
  cam->set_position(pos);
  cam->look_at(target);
  return cam;
}

// How far a pixel's colour lies from a reference, summed over the channels.
float distance(Color a, Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

TEST_F(Effects, FogPullsFarPixelsTowardItsColourMoreThanNearOnes) {
  Node3D root;
  auto white = flat(Color::hex("ffffff"));
  auto quad = Mesh::make(Primitives::quad({1, 1}));
  auto* near_q = root.make<MeshNode>(quad, white);
  near_q->set_position({-0.6f, 0, -3});
  auto* far_q = root.make<MeshNode>(quad, white);
  far_q->set_position({6, 0, -30});
  // Ten times as far, as large and as far to the side: 6/30 mirrors -0.6/3 and both quads look
  // equally big, so only the fog tells them apart.
  far_q->set_scale(10.0f);
  Camera* cam = camera_at(root, {0, 0, 0}, {0, 0, -1}, 40);
  Viewport vp({160, 90});
  vp.set_scene(&root);
  Environment& env = vp.environment();
  env.fog = true;
  env.fog_color = Color::hex("ff0000");
  env.fog_density = 0.05f;
  vp.render(0);
  Image img = vp.read_pixels();
  vec3 pn = cam->project(near_q->global_position(), vp.size());
  vec3 pf = cam->project(far_q->global_position(), vp.size());
  Color fog = env.fog_color;
  float dn = distance(img.pixel(int(pn.x), int(pn.y)), fog);
  float df = distance(img.pixel(int(pf.x), int(pf.y)), fog);
  // Unfogged white is 2.0 away from the red fog, 1 each in green and blue. The more fog a pixel
  // takes on, the closer it gets to 0.
  EXPECT_LT(df, dn - 0.3f);
  // Without fog both are white.
  env.fog = false;
  vp.render(0);
  img = vp.read_pixels();
  EXPECT_EQ(img.rgba8(int(pf.x), int(pf.y)), 0xffffffffu);
}

TEST_F(Effects, GlowSpreadsOnlyFromSpotsAboveTheThreshold) {
  // Builds a new scene for each energy and returns the red found beside the spot.
  auto bright_ring = [&](float energy) {
    Node3D root;
    auto m = Material::standard(Color(0, 0, 0, 1));
    m->set_unshaded(true);
    // With black albedo, the emission energy alone decides whether the spot passes the threshold
    // of 1.0: 8.0 does, 0.8 doesn't.
    m->set("emission", Color(1, 1, 1, 1));
    m->set("emission_energy", energy);
    root.make<MeshNode>(Mesh::make(Primitives::quad({0.2f, 0.2f})), m);
    camera_at(root, {0, 0, 5}, {0, 0, 0}, 30);
    Viewport vp({96, 96});
    vp.set_scene(&root);
    Environment& env = vp.environment();
    env.background_color = Color(0, 0, 0, 1);
    env.glow = true;
    env.glow_threshold = 1.0f;
    env.glow_intensity = 1.0f;
    env.glow_levels = 3;
    vp.render(0);
    Image img = vp.read_pixels();
    // A ring some pixels out from the spot's edge.
    return img.pixel(48 + 12, 48).r + img.pixel(48, 48 - 12).r;
  };
  EXPECT_GT(bright_ring(8.0f), 0.05f);
  EXPECT_LT(bright_ring(0.8f), 0.004f);
}

// The glow's blur reads five filtered taps where the general one reads nine: at one-texel
// steps both give the same picture, at the edges too, along either axis.
TEST_F(Effects, FiveTapBlurMatchesTheNineTapOneAtOneTexelSteps) {
  const ivec2 size(37, 19);
  Image noise(size.x, size.y);
  // A fixed seed makes the same noise on every run, and the unsigned product wraps by definition.
  std::uint32_t seed = 12345;
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) {
      seed = seed * 1664525u + 1013904223u;
      // The lowest bits of such a generator repeat quickly, so they are shifted out and the upper
      // 24 become the colour.
      noise.set_pixel(x, y, Color::rgb8(seed >> 8));
    }
  }
  Texture::Options o;
  o.mipmaps = false;
  auto source = Texture::from_image(noise, o);
  auto blurred = [&](const char* fragment, vec2 step) {
    std::string vertex, text;
    read_resource("shaders/render/post_vertex.glsl", vertex);
    read_resource(fragment, text);
    std::string error;
    auto program = ShaderProgram::build(vertex, text, &error);
    EXPECT_TRUE(program) << error;
    Framebuffer::Layout l;
    l.size = size;
    l.depth = std::nullopt;
    Framebuffer out(l);
    out.bind();
    // Blending and depth testing may still be on from earlier drawing and would alter what is
    // written.
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    program->use();
    source->bind(0);
    ShaderProgram::set(program->location("u_source"), 0);
    // The step is given in texels and the shader takes texture coordinates, so (1, 0) becomes 1/37
    // across.
    ShaderProgram::set(program->location("u_direction"), step / vec2(size));
    // The triangle takes no vertex attributes, but core OpenGL still wants a vertex array bound to
    // draw.
    glBindVertexArray(empty_vao());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    std::vector<std::uint8_t> px(static_cast<std::size_t>(size.x * size.y * 4));
    // Four bytes a pixel keep each row a multiple of four, so the default pack alignment adds no
    // padding.
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return px;
  };
  for (vec2 step : {vec2(1, 0), vec2(0, 1)}) {
    SCOPED_TRACE(testing::Message() << "step " << step.x << "," << step.y);
    const auto nine = blurred("shaders/render/post_blur.glsl", step);
    const auto five = blurred("shaders/render/post_blur_fine.glsl", step);
    int worst = 0;
    for (std::size_t i = 0; i < nine.size(); ++i) worst = std::max(worst, std::abs(int(nine[i]) - int(five[i])));
    // One step out of 255 is allowed for rounding.
    EXPECT_LE(worst, 1);
    EXPECT_NE(nine, std::vector<std::uint8_t>(nine.size(), nine[0]));  // the noise was blurred, not lost
  }
}

TEST_F(Effects, FarDepthOfFieldBlursFarAndKeepsNearSharp) {
  Image checker(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) checker.set_pixel(x, y, ((x + y) % 2) ? Color(1, 1, 1, 1) : Color(0, 0, 0, 1));
  Texture::Options o;
  // Without mipmaps or filtering the squares keep hard edges, so any softness comes from the depth
  // of field.
  o.mipmaps = false;
  o.filter = false;
  auto tex = Texture::from_image(checker, o);
  auto board = [&](float z, float size) {
    auto m = flat(Color(1, 1, 1, 1));
    m->set("albedo_map", tex);
    m->set("use_map", 1);
    auto* n = new MeshNode(Mesh::make(Primitives::quad({size, size})), m);
    n->set_position({0, 0, z});
    // Handed over as a unique_ptr: root.add() takes ownership and gives back the plain pointer
    // used for placing the board.
    return std::unique_ptr<MeshNode>(n);
  };
  // Contrast between neighbouring pixels, over a window around a point.
  auto contrast = [](const Image& img, int cx, int cy) {
    float sum = 0;
    for (int y = cy - 4; y < cy + 4; ++y)
      for (int x = cx - 4; x < cx + 4; ++x) sum += std::abs(img.pixel(x, y).r - img.pixel(x + 1, y).r);
    // Adds up 64 neighbour differences. With squares 4 px wide, about two in each row of eight
    // cross an edge, so a sharp board gives around 16 and an even grey one 0.
    return sum;
  };
  auto shoot = [&](bool dof, int msaa) {
    Node3D root;
    // Both boards fill the same share of the view: 64 px wide, 4 px per square.
    MeshNode* near_b = root.add(board(-15, 15 * std::tan(glm::radians(30.0f)) * 2 * 64 / 160.0f));
    // The view is 2 * 15 * tan(30°) = 17.3 high at this distance, so 64/160 of it makes a board of
    // 6.9. The sideways shifts of -4.5/15 and 18/60 put the boards some 42 px either side of the
    // centre, where they don't overlap.
    near_b->set_position({-4.5f, 0, -15});
    MeshNode* far_b = root.add(board(-60, 60 * std::tan(glm::radians(30.0f)) * 2 * 64 / 160.0f));
    far_b->set_position({18, 0, -60});
    Camera* cam = camera_at(root, {0, 0, 0}, {0, 0, -1}, 60);
    cam->dof().far_enabled = dof;
    // The near board at 15 lies before this distance, and the far one at 60 is well past 20 + 10.
    cam->dof().far_distance = 20;
    cam->dof().far_transition = 10;
    cam->dof().amount = 0.2f;
    Viewport vp({160, 160});
    vp.set_msaa(msaa);
    vp.set_scene(&root);
    vp.render(0);
    Image img = vp.read_pixels();
    if (msaa > 0 && dof) {
      // The resolved copy keeps its depth only while the blur reads it.
      const std::int64_t before = GpuMemory::bytes();
      // The render with the blur off is what gives the memory back: 160 * 160 pixels at 4 bytes,
      // 102400 in all. The image was read before this, so the contrasts below are still those of
      // the blurred picture.
      cam->dof().far_enabled = false;
      vp.render(0);
      EXPECT_EQ(before - GpuMemory::bytes(), 160 * 160 * 4);
      cam->dof().far_enabled = true;
    }
    vec3 pn = cam->project(near_b->global_position(), vp.size());
    vec3 pf = cam->project(far_b->global_position(), vp.size());
    return std::pair(contrast(img, int(pn.x), int(pn.y)), contrast(img, int(pf.x), int(pf.y)));
  };
  for (int msaa : {0, 4}) {
    SCOPED_TRACE(testing::Message() << msaa << " samples");
    auto [near_sharp, far_sharp] = shoot(false, msaa);
    auto [near_dof, far_dof] = shoot(true, msaa);
    EXPECT_GT(far_sharp, 10.0f);
    // The far board must lose over 70% of its contrast, while the near one may change by 5% at
    // most.
    EXPECT_LT(far_dof, far_sharp * 0.3f);
    EXPECT_NEAR(near_dof, near_sharp, near_sharp * 0.05f);
  }
}

TEST_F(Effects, RenderScaleDrawsSmallerAndStillFillsThePicture) {
  Node3D root;
  root.make<MeshNode>(Mesh::make(Primitives::quad({50, 50})), flat(Color::hex("00ff00")));
  camera_at(root, {0, 0, 2}, {0, 0, 0});
  Viewport vp({200, 100});
  vp.set_scene(&root);
  vp.set_render_scale(0.5f);
  vp.render(0);
  EXPECT_EQ(vp.render_size(), ivec2(100, 50));
  Image img = vp.read_pixels();
  EXPECT_EQ(img.width(), 200);
  // Three corners and the centre: a half-size picture that was not stretched would leave some of
  // them unpainted.
  for (ivec2 p : {ivec2(0, 0), ivec2(199, 99), ivec2(100, 50), ivec2(199, 0)}) EXPECT_EQ(img.rgba8(p.x, p.y), 0x00ff00ffu);
  vp.set_render_scale(1.0f);
  vp.render(0);
  EXPECT_EQ(vp.render_size(), ivec2(200, 100));
}

TEST_F(Effects, MsaaSmoothsEdgesAndCanChangeWhileRunning) {
  Node3D root;
  auto* q = root.make<MeshNode>(Mesh::make(Primitives::quad({1, 1})), flat(Color::hex("ffffff")));
  // Tilted, so that its edges cut through pixels. Edges lying along the pixel grid could leave
  // nothing to smooth.
  q->set_rotation_euler({0, 0, 0.3f});
  camera_at(root, {0, 0, 2}, {0, 0, 0});
  Viewport vp({64, 64});
  vp.set_scene(&root);
  vp.environment().background_color = Color(0, 0, 0, 1);
  // Counts pixels that are neither black nor white. In this scene only a partly covered edge pixel
  // can be grey.
  auto partial = [&] {
    Image img = vp.read_pixels();
    int n = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        float r = img.pixel(x, y).r;
        if (r > 0.05f && r < 0.95f) ++n;
      }
    return n;
  };
  vp.render(0);
  int hard = partial();
  vp.set_msaa(4);
  vp.render(0);
  int soft = partial();
  EXPECT_EQ(hard, 0);
  EXPECT_GT(soft, 40);
  // The same viewport goes from no samples to 4 and then to 2, so its targets have to follow the
  // setting between renders.
  vp.set_msaa(2);
  vp.render(0);
  EXPECT_GT(partial(), 20);
}

TEST_F(Effects, SkyLightsAndReflectsOnMaterials) {
  // This sky glows blue above the horizon and is black below it, so light from it has both a
  // colour and a direction to test.
  auto sky = Material::make(ShaderLibrary::get().from_source("test_sky", R"(
void surface(inout Surface s) { s.albedo = vec3(0.0); s.emission = v_normal.y > 0.0 ? vec3(0.1, 0.2, 1.0) : vec3(0.0); }
)"));
  Node3D root;
  auto* ball = root.make<MeshNode>(Mesh::make(Primitives::sphere(1, 24, 12)), Material::standard(Color::hex("ffffff"), 0.9f));
  camera_at(root, {0, 0, 4}, {0, 0, 0}, 40);
  Viewport vp({64, 64});
  vp.set_scene(&root);
  Environment& env = vp.environment();
  env.background_color = Color(0, 0, 0, 1);
  // With no lamp in the scene and ambient and background black, the sky is the only thing that can
  // light the ball.
  env.ambient_color = Color(0, 0, 0, 1);
  vp.render(0);
  Color top_dark = vp.read_pixels().pixel(32, 22);
  env.sky = sky;
  vp.render(0);
  Image img = vp.read_pixels();
  // The ball covers roughly rows 9 to 55, so these two points lie on its upper and lower half, and
  // the corner pixel read below is off it.
  Color top = img.pixel(32, 22), bottom = img.pixel(32, 44);
  EXPECT_LT(top_dark.b, 0.02f);
  EXPECT_GT(top.b, top.r + 0.1f);  // lit blue from above
  EXPECT_GT(top.b, bottom.b);
  EXPECT_EQ(img.rgba8(1, 1), 0x000000ffu);  // a colour background stays
  test::save_png(img, "sky_light");
  // Setting env.sky gave light only. The sky is drawn behind the scene once the background mode
  // asks for it.
  env.background = Environment::Background::SKY;
  vp.render(0);
  EXPECT_GT(vp.read_pixels().pixel(2, 2).b, 0.5f);  // the upper corners see the sky
  (void)ball;
}

TEST_F(Effects, LabelPutsTextColouredPixelsWhereItStands) {
  Node3D root;
  auto* label = root.make<TextLabel>("BRELVANO");
  label->set_font_file("assets/fonts/BarlowCondensed-ExtraBoldItalic.ttf");
  label->set_font_size(64);
  label->set_pixel_size(0.01f);
  label->set_color(Color::hex("ffcc00"));
  label->set_position({0.5f, 0.2f, 0});
  Camera* cam = camera_at(root, {0, 0, 3}, {0, 0, 0}, 50);
  Viewport vp({200, 120});
  vp.set_scene(&root);
  vp.environment().background_color = Color(0, 0, 0, 1);
  vp.render(0);
  Image img = vp.read_pixels();
  test::save_png(img, "label");
  vec2 size = label->world_size();
  EXPECT_GT(size.x, 1.0f);
  // Pixels of the text's colour lie within the label's box around its position, none outside.
  vec3 lo = cam->project(label->global_position() - vec3(size.x / 2, size.y / 2, 0), vp.size());
  vec3 hi = cam->project(label->global_position() + vec3(size.x / 2, size.y / 2, 0), vp.size());
  int inside = 0, outside = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      Color c = img.pixel(x, y);
      // A window around ffcc00, which is 1.0, 0.8, 0.0. Edge pixels blended with the black
      // background fall outside it and are not counted.
      bool text = c.r > 0.9f && c.g > 0.7f && c.g < 0.9f && c.b < 0.1f;
      // Image rows run downward, so the box's lower corner lo has the larger y. One pixel of slack
      // on each side takes up rounding.
      bool in = x >= lo.x - 1 && x <= hi.x + 1 && y >= hi.y - 1 && y <= lo.y + 1;
      // The conditional picks which of the two counters is raised.
      if (text) (in ? inside : outside)++;
    }
  EXPECT_GT(inside, 100);
  EXPECT_EQ(outside, 0);

  // An outline widens what is drawn, in its own colour.
  label->set_outline(6, Color::hex("0000ff"));
  vp.render(0);
  Image ringed = vp.read_pixels();
  int blue = 0;
  // Neither the yellow text nor the black background has any blue, so each pixel counted belongs
  // to the outline.
  for (int y = 0; y < ringed.height(); ++y)
    for (int x = 0; x < ringed.width(); ++x) blue += ringed.pixel(x, y).b > 0.5f;
  EXPECT_GT(blue, 50);
}

}  // namespace
