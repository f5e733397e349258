// Render checks on real GL: pocket cuts, the fade, and pictures of every table.
#include <gtest/gtest.h>

#include "game/finish.h"
#include "game/shapes.h"
#include "game/table_geometry.h"
#include "game/table_mesh.h"
#include "gl_fixture.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/shader_library.h"
#include "platform/render/viewport.h"
#include "support/save_png.h"

using brelvano::Finish;
using brelvano::Kind;
using brelvano::TableGeometry;
using brelvano::TableMesh;
using bx::Color;
using bx::vec2;
using bx::vec3;

namespace {

constexpr std::uint32_t BACKGROUND = 0x2040c0ffu;  // a blue no table part has

// A scene with a light, a camera and whatever the test adds.
struct Stage {
  bx::Node3D root;
  bx::Camera* camera;
  bx::Viewport vp;
  explicit Stage(bx::ivec2 size) : vp(size) {
    auto* sun = root.make<bx::DirectionalLight>();
    sun->look_at(vec3(-0.3f, -1.0f, -0.4f));
    sun->set_energy(2.0f);
    camera = root.make<bx::Camera>();
    vp.set_scene(&root);
    vp.environment().background_color = Color::rgb8(BACKGROUND >> 8);
    vp.environment().ambient_color = Color::rgb8(0x505050);
  }
  // Straight down onto the table from `height` world units.
  void top_down(float height, float fov) {
    camera->set_fov(fov);
    camera->set_position(vec3(0, height, 0));
    camera->look_at(vec3(0), vec3(0, 0, -1));
  }
  bx::Image shot() {
    vp.render(0);
    return vp.read_pixels();
  }
  std::uint32_t at(const bx::Image& img, vec3 world) const {
    const vec3 p = camera->project(world, vp.size());
    return img.rgba8(static_cast<int>(p.x), static_cast<int>(p.y));
  }
};

class TableRender : public gametest::GlTest {};

// The background's blue, give or take the rounding of the scene's colour target.
bool background(std::uint32_t px) {
  for (int shift : {24, 16, 8})
    if (std::abs(int((px >> shift) & 255) - int((BACKGROUND >> shift) & 255)) > 3) return false;
  return true;
}

bool greenish(std::uint32_t px) {
  const int r = px >> 24, g = (px >> 16) & 255, b = (px >> 8) & 255;
  return g > r + 8 && g > b;
}

}  // namespace

TEST_F(TableRender, PocketCutsLeaveTheSixCirclesOpen) {
  // The cloth bed always cuts; a finish cuts only with its cut option.
  struct Case {
    const char* name;
    brelvano::MaterialPtr material;
    bool cut;
  };
  const Case cases[] = {
      {"cloth", Finish::shader("cloth", {"PATTERN 0"}, {{"color", Color::rgb8(0x10a040)}, {"markings", 0.0f}}), true},
      {"cut finish", Finish::make(Kind::LACQUER, Color::rgb8(0x20c040), Color::rgb8(0), 0.5f, 0.0f, {{"cut_pockets", true}}),
       true},
      {"whole finish", Finish::make(Kind::LACQUER, Color::rgb8(0x20c040), Color::rgb8(0), 0.5f, 0.0f), false},
  };
  for (bool shared : {false, true}) {
    Finish::shared = shared;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (shared ? " (compatibility)" : ""));
      brelvano::MaterialPtr material = c.material;
      if (shared) {  // the same recipe on the compatibility renderer's one program
        material = std::string(c.name) == "cloth"
                       ? Finish::shader("cloth", {"PATTERN 0"}, {{"color", Color::rgb8(0x10a040)}, {"markings", 0.0f}})
                       : Finish::shader("finish", c.cut ? std::vector<std::string>{"KIND 0", "CUT"} : std::vector<std::string>{"KIND 0"},
                                        {{"color_a", Color::rgb8(0x20c040)}});
      }
      Stage s({400, 220});
      s.top_down(30.0f, 28.0f);
      s.root.make<bx::MeshNode>(bx::Mesh::make(TableMesh::_cloth()), material);
      const bx::Image img = s.shot();
      for (int i = 0; i < 6; ++i) {
        const vec2 p = TableGeometry::POCKETS[static_cast<std::size_t>(i)];
        const float r = TableGeometry::hole_radius(i);
        // Just inside the circle and just outside it, toward the table's centre.
        const vec2 toward = glm::normalize(-p);
        const std::uint32_t inside = s.at(img, TableGeometry::to_world(p + toward * (r * 0.7f)));
        const std::uint32_t outside = s.at(img, TableGeometry::to_world(p + toward * (r * 1.4f)));
        EXPECT_EQ(background(inside), c.cut) << "pocket " << i << " " << std::hex << inside;
        EXPECT_TRUE(greenish(outside)) << "pocket " << i << " " << std::hex << outside;
      }
      if (!shared) test::save_png(img, std::string("cut_") + (c.name[0] == 'c' ? c.name[1] == 'l' ? "cloth" : "finish" : "whole"));
    }
  }
}

TEST_F(TableRender, FadeGivesAlphaWithDistance) {
  Stage s({300, 300});
  s.top_down(60.0f, 90.0f);
  auto floor_mesh = [] {
    brelvano::MeshBuilder st;
    const vec3 up(0, 1, 0);
    brelvano::Shapes::quad(st, {vec3(-90, 0, 90), vec3(90, 0, 90), vec3(90, 0, -90), vec3(-90, 0, -90)},
                           {vec2(-90, 90), vec2(90, 90), vec2(90, -90), vec2(-90, -90)}, {up, up, up, up});
    return brelvano::Shapes::done(st);
  };
  s.root.make<bx::MeshNode>(bx::Mesh::make(floor_mesh()),
                            Finish::make(Kind::LACQUER, Color::rgb8(0xe0e0e0), Color::rgb8(0), 0.6f, 0.0f, {{"fade_start", 17.0f}}));
  const bx::Image img = s.shot();
  test::save_png(img, "fade");
  auto lum = [](std::uint32_t px) { return static_cast<int>(px >> 24) + static_cast<int>((px >> 16) & 255); };
  const std::uint32_t near = s.at(img, vec3(5, 0, 0)), mid = s.at(img, vec3(28, 0, 0)), far = s.at(img, vec3(50, 0, 0));
  EXPECT_FALSE(background(near));
  EXPECT_TRUE(background(far));  // faded out entirely
  // Partly faded between: between the floor's tone and the background's.
  EXPECT_LT(lum(mid), lum(near));
  EXPECT_GT(lum(mid), lum(far));
}

TEST_F(TableRender, PocketHolesShowTheCups) {
  Stage s({480, 270});
  // From far above with a narrow lens: rays through a hole stay inside it all the way down.
  s.top_down(320.0f, 2.8f);
  auto* table = s.root.make<TableMesh>("classic_club");
  bx::Node3D* cups = nullptr;
  for (const auto& c : table->children())
    if (c->name() == "cups") cups = static_cast<bx::Node3D*>(c.get());
  ASSERT_NE(cups, nullptr);
  const bx::Image with = s.shot();
  test::save_png(with, "pockets_top_down");
  cups->set_visible(false);
  const bx::Image without = s.shot();
  test::save_png(without, "pockets_without_cups");
  for (int i = 0; i < 6; ++i) {
    const vec3 centre = TableGeometry::to_world(TableGeometry::POCKETS[static_cast<std::size_t>(i)]);
    // Nothing but the cup fills the hole: without it, the background shows through.
    EXPECT_TRUE(background(s.at(without, centre))) << "pocket " << i;
    const std::uint32_t cup = s.at(with, centre);
    EXPECT_FALSE(background(cup)) << "pocket " << i;
    EXPECT_FALSE(greenish(cup)) << "pocket " << i;
  }
  // The cloth itself shows green between the pockets.
  EXPECT_TRUE(greenish(s.at(with, vec3(3, 0, 2))));
}

TEST_F(TableRender, PictureOfEveryDesignFromTheMenuSide) {
  auto sky = bx::Material::make(bx::ShaderLibrary::get().program("room_sky"));
  sky->set("room", Color::rgb8(0x2a2630));
  sky->set("lamp", Color::rgb8(0xffd9a0));
  sky->set("accent", Color::rgb8(0x4a6a9a));
  for (const auto& [id, record] : brelvano::TableDesigns::ALL()) {
    SCOPED_TRACE(id);
    Stage s({480, 270});
    s.vp.environment().sky = sky;
    s.vp.set_shadow_atlas(2048);
    s.camera->set_fov(40.0f);
    s.camera->set_position(vec3(0, 9.5f, 25.0f));
    s.camera->look_at(vec3(0, -2.5f, 0));
    s.root.make<TableMesh>(id);
    const bx::Image img = s.shot();
    test::save_png(img, "table_" + id);
    // The table fills the middle of the picture.
    EXPECT_FALSE(background(s.at(img, vec3(0, 0, 0))));
    EXPECT_FALSE(background(s.at(img, vec3(0, -1.0f, 7.1f))));
  }
}

TEST_F(TableRender, RoomSkyGlowsAboveAndDarkensBelow) {
  Stage s({160, 160});
  auto sky = bx::Material::make(bx::ShaderLibrary::get().program("room_sky"));
  sky->set("room", Color::rgb8(0x203048));
  sky->set("lamp", Color::rgb8(0xffc070));
  sky->set("accent", Color::rgb8(0x4080ff));
  s.vp.environment().sky = sky;
  s.vp.environment().background = bx::Environment::Background::SKY;
  s.camera->set_fov(100.0f);
  auto look = [&](vec3 dir) {
    s.camera->set_position(vec3(0));
    s.camera->look_at(dir, std::abs(dir.y) > 0.9f ? vec3(0, 0, -1) : vec3(0, 1, 0));
    const bx::Image img = s.shot();
    return img.pixel(80, 80);
  };
  const Color up = look(vec3(0, 1, 0)), side = look(vec3(0, 0, -1)), down = look(vec3(0, -1, 0));
  // The lamp warms the zenith; the floor below is the darkest part of the room.
  EXPECT_GT(up.r, up.b);
  EXPECT_GT(up.luminance(), side.luminance());
  EXPECT_GT(side.luminance(), down.luminance());
  EXPECT_GT(down.luminance(), 0.0f);
}
