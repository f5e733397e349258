#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/immediate_mesh_node.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_node.h"
#include "platform/render/multi_mesh_node.h"
#include "platform/render/primitives.h"
#include "platform/render/renderer.h"
#include "platform/render/surface_builder.h"
#include "platform/render/viewport.h"
#include "render_fixture.h"

using namespace bx;

namespace {

class Nodes : public test::RenderTest {};

Camera* front_camera(Node3D& root, float z = 10) {
  auto* cam = root.make<Camera>();
  cam->set_fov(60);
  cam->set_position({0, 0, z});
  return cam;
}

TEST(Transforms, ChildrenFollowParentsAndHiddenParentsHideSubtrees) {
  Node3D root;
  auto* a = root.make<Node3D>();
  a->set_position({1, 0, 0});
  a->set_rotation_euler({0, PI / 2, 0});
  auto* plain = a->make<Node>();  // plain nodes pass the frame through
  auto* b = plain->make<Node3D>();
  b->set_position({0, 0, -1});
  vec3 g = b->global_position();
  EXPECT_NEAR(g.x, 0.0f, 1e-5);
  EXPECT_NEAR(g.z, 0.0f, 1e-5);
  b->set_global_position({5, 2, 3});
  EXPECT_NEAR(glm::length(b->global_position() - vec3(5, 2, 3)), 0.0f, 1e-4);
  a->set_visible(false);
  EXPECT_FALSE(b->visible_in_tree());
  EXPECT_TRUE(b->visible());

  // look_at points -z at the target.
  auto* c = root.make<Node3D>();
  c->set_position({0, 3, 0});
  c->look_at({4, 3, 0});
  vec3 fwd = -vec3(c->global_transform()[2]);
  EXPECT_NEAR(fwd.x, 1.0f, 1e-4);
}

TEST(Transforms, CameraProjectsAndCastsRaysConsistently) {
  Node3D root;
  Camera* cam = root.make<Camera>();
  cam->set_position({2, 5, 8});
  cam->look_at({0, 0, 0});
  cam->set_frustum_offset({0.2f, -0.1f});
  ivec2 size(800, 450);
  vec3 target(0.5f, 0.2f, -0.7f);
  vec3 s = cam->project(target, size);
  auto ray = cam->ray(vec2(s), size);
  vec3 toward = glm::normalize(target - ray.origin);
  EXPECT_GT(glm::dot(toward, ray.direction), 0.99999f);
  EXPECT_FALSE(cam->is_behind(target));
  EXPECT_TRUE(cam->is_behind({4, 10, 16}));
}

TEST(Meshes, BuilderMergesEqualVerticesAndPrimitivesFaceOutward) {
  SurfaceBuilder b;
  b.set_normal({0, 0, 1});
  for (vec3 p : {vec3(0, 0, 0), vec3(0, 1, 0), vec3(1, 0, 0), vec3(1, 0, 0), vec3(0, 1, 0), vec3(1, 1, 0)}) {
    b.set_uv(vec2(p));
    b.add_vertex(p);
  }
  b.index();
  MeshData d = b.commit();
  EXPECT_EQ(d.vertex_count(), 4u);
  EXPECT_EQ(d.triangle_count(), 2u);

  // Every primitive's triangles wind clockwise seen from where their normals point.
  for (const MeshData& m : {Primitives::box({1, 2, 3}), Primitives::sphere(1, 12, 6), Primitives::cylinder(0.5f, 1, 2, 10),
                            Primitives::cylinder(0, 1, 2, 10), Primitives::torus(1, 2, 12, 6), Primitives::plane({2, 2}, 2),
                            Primitives::quad({1, 1})}) {
    ASSERT_FALSE(m.empty());
    for (size_t t = 0; t < m.indices.size(); t += 3) {
      vec3 a = m.positions[m.indices[t]], bb = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
      vec3 n = m.normals[m.indices[t]] + m.normals[m.indices[t + 1]] + m.normals[m.indices[t + 2]];
      EXPECT_LE(glm::dot(glm::cross(bb - a, c - a), n), 1e-6f);
    }
    for (vec2 uv : m.uvs) {
      EXPECT_GE(uv.x, 0.0f);
      EXPECT_LE(uv.x, 1.0f);
    }
  }
  EXPECT_EQ(Mesh::hash(Primitives::box({1, 1, 1})), Mesh::hash(Primitives::box({1, 1, 1})));
  EXPECT_NE(Mesh::hash(Primitives::box({1, 1, 1})), Mesh::hash(Primitives::box({1, 1, 2})));
}

TEST_F(Nodes, MultiMeshDrawsAllInstancesInOneCall) {
  Node3D root;
  auto m = Material::standard();
  m->set_unshaded(true);
  auto* mm = root.make<MultiMeshNode>(Mesh::make(Primitives::box({0.8f, 0.8f, 0.8f})), m);
  mm->set_instance_count(100);
  for (int i = 0; i < 100; ++i) {
    mm->set_instance_transform(i, glm::translate(mat4(1), vec3((i % 10) - 4.5f, (i / 10) - 4.5f, 0)));
    mm->set_instance_color(i, i == 0 ? Color::hex("00ff00") : Color::hex("ff0000"));
  }
  Camera* cam = front_camera(root, 9);
  Viewport vp({200, 200});
  vp.set_scene(&root);
  vp.render(0);
  EXPECT_EQ(vp.stats().objects, 1);
  // One instanced draw, plus the final picture pass.
  EXPECT_EQ(vp.stats().draw_calls, 2);
  EXPECT_EQ(vp.stats().primitives, 100 * 12);
  Image img = vp.read_pixels();
  vec3 p0 = cam->project({-4.5f, -4.5f, 0.4f}, vp.size());
  vec3 p1 = cam->project({4.5f, 4.5f, 0.4f}, vp.size());
  EXPECT_EQ(img.rgba8(int(p0.x), int(p0.y)), 0x00ff00ffu);
  EXPECT_EQ(img.rgba8(int(p1.x), int(p1.y)), 0xff0000ffu);

  mm->set_visible_instance_count(10);
  vp.render(0);
  EXPECT_EQ(vp.stats().primitives, 10 * 12);
}

TEST_F(Nodes, ImmediateMeshShowsVertexColoursAndRebuilds) {
  Node3D root;
  auto m = Material::standard();
  m->set_unshaded(true);
  m->set_two_sided(true);
  auto* im = root.make<ImmediateMeshNode>(m);
  auto tri = [&](Color c, float x) {
    im->begin();
    im->set_color(c);
    im->add_vertex({x - 1, -1, 0});
    im->add_vertex({x + 1, -1, 0});
    im->add_vertex({x, 1, 0});
    im->end();
  };
  tri(Color::hex("0000ff"), 0);
  front_camera(root, 4);
  Viewport vp({64, 64});
  vp.set_scene(&root);
  vp.render(0);
  EXPECT_EQ(vp.read_pixels().rgba8(32, 40), 0x0000ffffu);
  tri(Color::hex("ffff00"), 0);
  vp.render(0);
  EXPECT_EQ(vp.read_pixels().rgba8(32, 40), 0xffff00ffu);
  im->clear();
  vp.render(0);
  EXPECT_EQ(vp.stats().objects, 0);
}

TEST_F(Nodes, HiddenNodesAndCulledNodesAreNotDrawn) {
  Node3D root;
  auto mesh = Mesh::make(Primitives::box({1, 1, 1}));
  auto* seen = root.make<MeshNode>(mesh);
  auto* hidden_parent = root.make<Node3D>();
  hidden_parent->make<MeshNode>(mesh);
  hidden_parent->set_visible(false);
  auto* behind = root.make<MeshNode>(mesh);
  behind->set_position({0, 0, 30});
  front_camera(root, 5);
  Viewport vp({32, 32});
  vp.set_scene(&root);
  vp.render(0);
  EXPECT_EQ(vp.stats().objects, 2);      // the hidden subtree is skipped
  EXPECT_EQ(vp.stats().draw_calls, 2);   // the one behind the camera is culled
  EXPECT_EQ(seen->kind(), "MeshNode");
  EXPECT_EQ(seen->mesh()->triangle_count(), 12u);
  EXPECT_EQ(seen->mesh()->content_hash(), Mesh::hash(Primitives::box({1, 1, 1})));
}

// A node with coarser stand-ins draws the first that suits its width on screen: the finest
// when it is wide, when it is near enough to hold the camera, or when the scale is unknown.
TEST_F(Nodes, MeshesSmallOnScreenDrawTheirCoarserStandIns) {
  auto fine = Mesh::make(Primitives::sphere(1, 64, 32));
  auto mid = Mesh::make(Primitives::sphere(1, 24, 12));
  auto coarse = Mesh::make(Primitives::sphere(1, 12, 6));
  MeshNode node(fine);
  node.set_lods({{20, coarse}, {60, mid}});
  // A unit sphere's bounds reach sqrt(3) from its centre: at 100 pixels per unit and
  // distance 1, its width is about 346 pixels, at distance d 346 / d.
  struct Case {
    float distance, pixel_scale;
    const Mesh* drawn;
  };
  const Case cases[] = {
      {2, 100, fine.get()},    {10, 100, mid.get()},  {30, 100, coarse.get()},
      {30, 0, fine.get()},     {1.5f, 1e4f, fine.get()},  // the camera within the bounds
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "distance " << c.distance << ", scale " << c.pixel_scale);
    DrawList list;
    GatherContext ctx;
    ctx.camera_pos = {0, 0, c.distance};
    ctx.pixel_scale = c.pixel_scale;
    node.gather(list, mat4(1.0f), ctx);
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0].mesh, c.drawn);
    EXPECT_NEAR(list.items[0].radius, std::sqrt(3.0f), 1e-3f);  // culling keeps the mesh's own size
  }
  // Through the viewport: the scale comes from the camera and the picture's height.
  Node3D root;
  auto* far = root.make<MeshNode>(fine);
  far->set_lods({{20, coarse}});
  auto* cam = front_camera(root, 200);
  Viewport vp({64, 64});
  vp.set_scene(&root);
  vp.render(0);
  EXPECT_EQ(vp.stats().primitives, coarse->triangle_count());
  cam->set_position({0, 0, 6});
  vp.render(0);
  EXPECT_EQ(vp.stats().primitives, fine->triangle_count());
}

// A sphere's stand-ins grow finer with the width they serve and stop short of the sphere's own
// cut; a sphere already as coarse as the coarsest has none.
TEST_F(Nodes, SphereStandInsStopShortOfTheSpheresOwnCut) {
  const auto lods = sphere_stand_ins(0.5f, 40);
  ASSERT_FALSE(lods.empty());
  float pixels = 0;
  std::uint32_t triangles = 0;
  for (const auto& lod : lods) {
    EXPECT_GT(lod.max_pixels, pixels);
    EXPECT_GT(lod.mesh->triangle_count(), triangles);
    EXPECT_NEAR(lod.mesh->bounds().radius(), std::sqrt(3.0f) * 0.5f, 1e-3f);
    pixels = lod.max_pixels;
    triangles = lod.mesh->triangle_count();
  }
  EXPECT_LT(triangles, Mesh::make(Primitives::sphere(0.5f, 40, 20))->triangle_count());
  EXPECT_TRUE(sphere_stand_ins(0.5f, 12).empty());
}

TEST_F(Nodes, WindowRendererDrawsTheViewThenPassesInLayerOrder) {
  Node3D root;
  auto m = Material::standard(Color::hex("ffffff"));
  m->set_unshaded(true);
  root.make<MeshNode>(Mesh::make(Primitives::quad({100, 100})), m);
  front_camera(root, 2);
  Renderer r(*window());
  r.set_scene(&root);
  std::vector<int> order;
  r.add_pass(0, [&](ivec2) { order.push_back(0); });
  int gone = r.add_pass(5, [&](ivec2) { order.push_back(5); });
  r.add_pass(-1, [&](ivec2 size) {
    order.push_back(-1);
    EXPECT_EQ(size, window()->size_pixels());
  });
  r.remove_pass(gone);
  r.view().set_render_scale(0.5f);
  r.draw_frame();
  EXPECT_EQ(order, (std::vector<int>{-1, 0}));
  EXPECT_EQ(r.view().render_size(), window()->size_pixels() / 2);
  Image img = r.read_pixels();
  EXPECT_EQ(img.rgba8(img.width() - 1, img.height() - 1), 0xffffffffu);
  EXPECT_GT(r.stats().draw_calls, 0);
  EXPECT_GT(r.stats().video_memory, 0);
}

}  // namespace

namespace {

// Caches kept for the run (programs, the white texture, the sky's cube) start over in a new
// context, and objects of the old one are not freed into it.
TEST_F(Nodes, ANewWindowStartsTheCachesOver) {
  auto draw = [] {
    Node3D root;
    auto m = Material::glow(Color::hex("ff8000"), Texture::white());
    root.make<MeshNode>(Mesh::make(Primitives::quad({10, 10})), m);
    front_camera(root, 2);
    Viewport vp({16, 16});
    vp.set_scene(&root);
    vp.environment().sky = Material::standard(Color::hex("2040ff"));
    vp.render(0);
    return vp.read_pixels().rgba8(8, 8);
  };
  const std::uint32_t before = draw();
  EXPECT_EQ(before, 0xff8000ffu);
  auto stale = Texture::from_image(Image(4, 4, Color(1, 0, 0, 1)));
  window().reset();
  std::string err;
  window() = test::open_hidden_window(320, 180, &err);
  ASSERT_TRUE(window()) << err;
  stale.reset();  // made in the old context: must not free an object of the new one
  EXPECT_EQ(draw(), before);
}

}  // namespace
