// Every room drawn around the house table through the table view on real GL, saved for a
// person to look at.
#include <set>

#include "game/table_designs.h"
#include "game/view/table_view.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/light.h"
#include "platform/render/shader_library.h"
#include "platform/render/text_label.h"
#include "platform/render/viewport.h"
#include "rooms_fixture.h"
#include "support/save_png.h"

using brelvano::Room;
using brelvano::RoomEntry;
using roomtest::RoomTest;

namespace {

std::vector<bx::Material*> materials(const bx::Node& root) {
  std::vector<bx::Material*> out;
  roomtest::each(root, [&](const bx::Node& n) {
    if (auto* m = dynamic_cast<const bx::MeshNode*>(&n)) out.push_back(m->material());
    if (auto* m = dynamic_cast<const bx::MultiMeshNode*>(&n)) out.push_back(m->material());
    if (auto* t = dynamic_cast<const bx::TextLabel*>(&n)) out.push_back(t->material());
  });
  return out;
}

int differing(const bx::Image& a, const bx::Image& b) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.rgba8(x, y) != b.rgba8(x, y);
  return n;
}

}  // namespace

TEST_F(RoomTest, EveryRoomsProgramsCompile) {
  std::set<std::string> checked;
  for (const RoomEntry& e : Room::ALL) {
    Room room(e.key);
    for (bx::Material* m : materials(room)) {
      ASSERT_TRUE(m) << e.key;
      if (!checked.insert(m->key()).second) continue;
      EXPECT_TRUE(m->shader()->ok()) << e.key << " " << m->key() << ": " << m->shader()->error();
      EXPECT_FALSE(m->shader()->fallback(bx::SurfaceShader::Pass::COLOR)) << e.key << " " << m->key();
    }
  }
  // The low variants too: the switch swaps programs on every live finish.
  {
    Room all_low("film_set");
    brelvano::Finish::set_level(0);
    for (bx::Material* m : materials(all_low))
      EXPECT_FALSE(m->shader()->fallback(bx::SurfaceShader::Pass::COLOR)) << m->key();
    brelvano::Finish::set_level(2);
  }
  // And on the compatibility renderer, where finishes share one program.
  brelvano::Finish::shared = true;
  for (const RoomEntry& e : Room::ALL) {
    Room room(e.key);
    for (bx::Material* m : materials(room))
      EXPECT_FALSE(m->shader()->fallback(bx::SurfaceShader::Pass::COLOR)) << e.key << " " << m->key();
  }
  brelvano::Finish::shared = false;
  auto sky = bx::ShaderLibrary::get().program("room_sky");
  EXPECT_FALSE(sky->fallback(bx::SurfaceShader::Pass::SKY)) << sky->error();
}

TEST_F(RoomTest, EveryRoomDrawsAroundTheHouseTable) {
  bx::Viewport vp({640, 360});
  brelvano::TableView view;
  view.set_viewport(&vp);
  view.set_quality(1);
  view.set_menu_mode(true);
  for (const RoomEntry& e : Room::ALL) {
    SCOPED_TRACE(e.key);
    view.dress(brelvano::TableDesigns::HOUSE, e.key);
    ASSERT_EQ(view.room()->id, e.key);
    vp.render(0);
    const bx::Image full = vp.read_pixels();
    test::save_png(full, "room_" + e.key);
    // Outside the menu the far part is hidden: the walls and sky give way to the background.
    view.room()->far->set_visible(false);
    vp.render(0);
    const bx::Image near = vp.read_pixels();
    test::save_png(near, "room_" + e.key + "_near");
    EXPECT_GT(differing(full, near), full.width() * full.height() / 4);
    // The top corners show the background once the far part is gone.
    const bx::Color bg = near.pixel(4, 4);
    EXPECT_NEAR(bg.r, e.back.r, 0.08f);
    EXPECT_NEAR(bg.b, e.back.b, 0.08f);
  }
}
