#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_node.h"
#include "platform/render/primitives.h"
#include "platform/render/shader_library.h"
#include "platform/render/shadow_atlas.h"
#include "platform/render/viewport.h"
#include "render_fixture.h"

using namespace bx;

namespace {

struct BoxScene {
  Node3D root;
  Camera* camera;
  DirectionalLight* sun;
  MeshNode* box;
  MeshNode* floor;
  BoxScene() {
    floor = root.make<MeshNode>(Mesh::make(Primitives::plane({20, 20})), Material::standard(Color::hex("c8c8c8"), 0.9f));
    box = root.make<MeshNode>(Mesh::make(Primitives::box({2, 2, 2})), Material::standard(Color::hex("d04030"), 0.6f));
    box->set_position({0, 1, 0});
    sun = root.make<DirectionalLight>();
    // Light comes from +x, high up, slightly toward the camera.
    sun->look_at(vec3(-1.0f, -1.4f, -0.3f));
    sun->set_shadow(true);
    sun->set_energy(2.5f);
    camera = root.make<Camera>();
    camera->set_fov(50);
    camera->set_position({0, 5, 9});
    camera->look_at({0, 0.8f, 0});
  }
};

class SceneRender : public test::RenderTest {};

TEST_F(SceneRender, LitBoxCastsShadowOnFloor) {
  BoxScene s;
  Viewport vp({320, 180});
  vp.set_scene(&s.root);
  vp.set_shadow_atlas(2048, 32);
  vp.environment().background_color = Color::hex("203050");
  vp.environment().ambient_color = Color::hex("303030");
  vp.render(0);
  Image img = vp.read_pixels();
  test::save_png(img, "box_shadow");

  auto at = [&](vec3 world) {
    vec3 p = s.camera->project(world, vp.size());
    return ivec2(int(p.x), int(p.y));
  };
  // The top faces the light; the front (+z) turns away from it. (The +x side, lit as well, is
  // out of this camera's sight.)
  ivec2 top = at({0.3f, 2.0f, 0.0f});
  ivec2 front = at({0.0f, 0.8f, 1.0f});
  ivec2 shadow = at({-2.2f, 0.0f, 0.2f});
  ivec2 floor_lit = at({3.0f, 0.0f, 2.0f});
  EXPECT_GT(test::luma(img, top.x, top.y), test::luma(img, front.x, front.y));
  EXPECT_LT(test::luma(img, shadow.x, shadow.y), test::luma(img, floor_lit.x, floor_lit.y) * 0.7f);
  // The background keeps its colour.
  EXPECT_EQ(img.rgba8(2, 2), 0x203050ffu);

  vp.render(0);
  Image again = vp.read_pixels();
  EXPECT_EQ(std::memcmp(img.data(), again.data(), size_t(img.width()) * img.height() * 4), 0);
}

// A surface that discards casts no shadow where it is cut, also when only a define keeps
// its discard.
TEST_F(SceneRender, ACutSurfaceCastsNoShadowWhereItIsCut) {
  const char* text = R"(
uniform vec3 albedo; // color = #d04030
void surface(inout Surface s) {
#ifdef CUT
  discard;
#endif
  s.albedo = albedo;
}
)";
  auto& lib = ShaderLibrary::get();
  struct Case {
    const char* what;
    std::vector<std::string> defines;
    bool shadow;
  } cases[] = {{"whole", {}, true}, {"cut", {"CUT"}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoxScene s;
    s.box->set_material_override(Material::make(lib.from_source("maybe_cut_box", text, c.defines)));
    Viewport vp({320, 180});
    vp.set_scene(&s.root);
    vp.set_shadow_atlas(1024, 32);
    vp.environment().ambient_color = Color::hex("303030");
    vp.render(0);
    Image img = vp.read_pixels();
    auto luma_at = [&](vec3 world) {
      vec3 p = s.camera->project(world, vp.size());
      return test::luma(img, int(p.x), int(p.y));
    };
    const float shade = luma_at({-2.2f, 0.0f, 0.2f}), lit = luma_at({3.0f, 0.0f, 2.0f});
    if (c.shadow) EXPECT_LT(shade, lit * 0.7f);
    else EXPECT_GT(shade, lit * 0.9f);
  }
}

// A still scene keeps the shadow maps it drew; moving a caster, the light or the camera (which
// the sun's map follows) draws them again, and the shadow moves with the caster.
TEST_F(SceneRender, ShadowMapsAreDrawnAgainOnlyWhenSomethingChanged) {
  BoxScene s;
  Viewport vp({320, 180});
  vp.set_scene(&s.root);
  vp.set_shadow_atlas(1024, 32);
  const ShadowAtlas& atlas = vp.shadow_atlas();
  auto at = [&](vec3 world) {
    vec3 p = s.camera->project(world, vp.size());
    return ivec2(int(p.x), int(p.y));
  };
  vp.render(0);
  const Image first = vp.read_pixels();
  EXPECT_EQ(atlas.drawn_frames, 1);
  vp.render(0);
  vp.render(0);
  EXPECT_EQ(atlas.drawn_frames, 1);
  EXPECT_EQ(atlas.kept_frames, 2);
  const Image kept = vp.read_pixels();
  EXPECT_EQ(std::memcmp(first.data(), kept.data(), size_t(first.width()) * first.height() * 4), 0);

  const ivec2 old_shadow = at({-2.2f, 0.0f, 0.2f});
  s.box->set_position({0, 1, -5});  // far behind: its old shadow spot is lit now
  vp.render(0);
  EXPECT_EQ(atlas.drawn_frames, 2);
  const Image moved = vp.read_pixels();
  EXPECT_GT(test::luma(moved, old_shadow.x, old_shadow.y), test::luma(first, old_shadow.x, old_shadow.y) * 1.3f);

  s.sun->look_at(vec3(1.0f, -1.4f, -0.3f));
  vp.render(0);
  EXPECT_EQ(atlas.drawn_frames, 3);
  s.camera->set_position({1, 5, 9});
  vp.render(0);
  EXPECT_EQ(atlas.drawn_frames, 4);
  s.box->material_override()->set("roughness", 0.2f);
  vp.render(0);
  EXPECT_EQ(atlas.drawn_frames, 5);
  s.box->set_visible(false);
  vp.render(0);
  EXPECT_EQ(atlas.drawn_frames, 6);
}

}  // namespace

namespace {

// Each kind of light darkens the floor behind the box only while it casts shadows.
TEST_F(SceneRender, EveryLightKindCastsShadowsFromTheAtlas) {
  struct Case {
    const char* name;
    Light::Type type;
    int bits;
  };
  for (const Case& c : {Case{"directional", Light::Type::DIRECTIONAL, 32}, Case{"directional16", Light::Type::DIRECTIONAL, 16}, Case{"spot", Light::Type::SPOT, 32},
                        Case{"omni", Light::Type::OMNI, 32}}) {
    SCOPED_TRACE(c.name);
    Node3D root;
    root.make<MeshNode>(Mesh::make(Primitives::plane({30, 30})), Material::standard(Color::hex("c8c8c8"), 0.9f));
    auto* box = root.make<MeshNode>(Mesh::make(Primitives::box({1, 1, 1})), Material::standard(Color::hex("d04030")));
    box->set_position({0, 3, 0});
    Light* light = nullptr;
    if (c.type == Light::Type::DIRECTIONAL) light = root.make<DirectionalLight>();
    if (c.type == Light::Type::SPOT) {
      auto* s = root.make<SpotLight>();
      s->set_angle(50);
      light = s;
    }
    if (c.type == Light::Type::OMNI) light = root.make<OmniLight>();
    light->set_position({0, 6, 0});
    light->look_at({0, 0, 0.001f});
    light->set_range(20);
    light->set_energy(3);
    light->set_shadow(true);
    auto* cam = root.make<Camera>();
    cam->set_position({0, 8, 8});
    cam->look_at({0, 0, 0});
    Viewport vp({160, 120});
    vp.set_scene(&root);
    vp.set_shadow_atlas(1024, c.bits);
    vp.environment().ambient_color = Color::hex("202020");
    // The floor just off the box's foot: in the shadow, and lit beside it at the same distance.
    vec3 under = cam->project({0.3f, 0, 0}, vp.size());
    vec3 beside = cam->project({3.0f, 0, 0}, vp.size());
    auto shade = [&] {
      vp.render(0);
      Image img = vp.read_pixels();
      return test::luma(img, int(under.x), int(under.y)) / test::luma(img, int(beside.x), int(beside.y));
    };
    EXPECT_LT(shade(), 0.6f);
    light->set_shadow(false);
    EXPECT_GT(shade(), 0.8f);
  }
}

}  // namespace

namespace {

// Render states of a material, each seen in the pixel at the middle of the view.
TEST_F(SceneRender, MaterialStatesShowAsTheySay) {
  struct Case {
    const char* name;
    std::function<void(Material&)> set;
    bool turned;           // the front quad faces away from the camera
    std::uint32_t expect;  // the middle pixel
  };
  const Color red = Color::hex("ff0000");
  const std::vector<Case> cases = {
      {"opaque", [](Material&) {}, false, 0xff0000ffu},
      {"back face culled", [](Material&) {}, true, 0x0000ffffu},
      {"two-sided", [](Material& m) { m.set_two_sided(true); }, true, 0xff0000ffu},
      {"alpha blended",
       [&](Material& m) {
         m.set("albedo", red.with_alpha(0.5f));
         m.set_blend(Material::Blend::ALPHA);
       },
       false, 0xbc00bcffu},
      // Drawn behind the blue quad, yet over it without the depth test.
      {"no depth test", [](Material& m) { m.set_depth_test(false); }, false, 0xff0000ffu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node3D root;
    auto quad = Mesh::make(Primitives::quad({2, 2}));
    auto back = Material::standard(Color::hex("0000ff"));
    back->set_unshaded(true);
    auto front = Material::standard(red);
    front->set_unshaded(true);
    c.set(*front);
    bool behind = c.name == std::string("no depth test");
    root.make<MeshNode>(quad, back)->set_position({0, 0, behind ? 0.0f : -1.0f});
    auto* f = root.make<MeshNode>(quad, front);
    f->set_position({0, 0, behind ? -1.0f : 0.0f});
    if (c.turned) f->set_rotation_euler({0, PI, 0});
    auto* cam = root.make<Camera>();
    cam->set_position({0, 0, 3});
    Viewport vp({32, 32});
    vp.set_scene(&root);
    vp.render(0);
    EXPECT_EQ(vp.read_pixels().rgba8(16, 16), c.expect);
  }
}

// The depth pre-pass leaves the lit picture as it was, and takes only the draws wide on screen:
// the box and floor, not a pebble far off.
TEST_F(SceneRender, DepthPrepassKeepsThePictureAndLeavesOutSmallDraws) {
  BoxScene scene;
  auto* pebble = scene.root.make<MeshNode>(Mesh::make(Primitives::box({0.05f, 0.05f, 0.05f})),
                                           Material::standard(Color::hex("3050d0"), 0.5f));
  pebble->set_position({3, 0.5f, -6});
  Viewport vp({480, 360});  // the box some 140 pixels wide
  vp.set_scene(&scene.root);
  vp.render(0);
  const Image plain = vp.read_pixels();
  const int plain_calls = vp.stats().draw_calls;
  vp.set_depth_prepass(true);
  vp.render(0);
  const Image laid = vp.read_pixels();
  EXPECT_EQ(vp.stats().draw_calls - plain_calls, 2);
  ASSERT_EQ(plain.width(), laid.width());
  int differing = 0;
  for (int y = 0; y < plain.height(); ++y)
    for (int x = 0; x < plain.width(); ++x) differing += plain.rgba8(x, y) != laid.rgba8(x, y);
  EXPECT_EQ(differing, 0);
}

TEST_F(SceneRender, TransparentBackgroundStaysClear) {
  Node3D root;
  auto m = Material::standard(Color::hex("00ff00"));
  m->set_unshaded(true);
  root.make<MeshNode>(Mesh::make(Primitives::quad({1, 1})), m);
  root.make<Camera>()->set_position({0, 0, 3});
  Viewport vp({64, 64});
  vp.set_scene(&root);
  vp.set_transparent_background(true);
  vp.set_msaa(4);
  vp.render(0);
  Image img = vp.read_pixels();
  EXPECT_EQ(img.rgba8(1, 1) & 0xff, 0u);
  EXPECT_EQ(img.rgba8(32, 32), 0x00ff00ffu);
}

}  // namespace
