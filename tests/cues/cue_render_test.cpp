// Every cue drawn on real GL under a plain three-light rig, saved for a person to look at:
// build/test-output/cue_<model>.png (the whole cue, then its forearm and its rear close up)
// and cue_sheet.png (every butt, one row per model, in catalogue order).
#include <cstring>
#include <set>

#include "cue_fixture.h"
#include "platform/render/camera.h"
#include "platform/render/environment.h"
#include "platform/render/image.h"
#include "platform/render/light.h"
#include "platform/render/shader_library.h"
#include "platform/render/surface_shader.h"
#include "platform/render/viewport.h"
#include "support/save_png.h"

using cuetest::CueModel;
using cuetest::CueTest;
using cuetest::design;

namespace {

const bx::Color BACKGROUND = bx::Color::rgb8(0x474d59);

// A cue laid along world +x (tip at the origin, butt to the right), its angle 0 toward the
// camera, under a key, a fill and a rim light, with a soft studio sky for reflections.
struct Rig {
  // The root is held by value and owns the nodes made through it; `holder` and `camera` are plain
  // pointers into it and live no longer than the rig.
  bx::Node3D root;
  bx::Node3D* holder;
  bx::Camera* camera;
  std::shared_ptr<bx::Material> sky;

  Rig() {
    holder = root.make<bx::Node3D>("holder");
    // The right-hand turn applies first. It swings the cue's angle 0 from +x to +z, where the
    // camera stands, and leaves the long axis alone; the left-hand turn then lays that axis from
    // +y onto +x.
    holder->set_rotation(glm::angleAxis(-bx::PI / 2, bx::vec3(0, 0, 1)) *
                         glm::angleAxis(-bx::PI / 2, bx::vec3(0, 1, 0)));
    auto* key = root.make<bx::DirectionalLight>("key");
    key->set_energy(1.7f);
    key->set_color(bx::Color::rgb8(0xfff2e0));
    key->look_at(bx::vec3(0.35f, -1.0f, -0.7f));
    auto* fill = root.make<bx::DirectionalLight>("fill");
    fill->set_energy(0.7f);
    fill->set_color(bx::Color::rgb8(0xdbe6ff));
    fill->look_at(bx::vec3(-0.6f, -0.2f, -1.0f));
    auto* rim = root.make<bx::DirectionalLight>("rim");
    rim->set_energy(1.4f);
    // The rim light points toward +z, against the camera's view, so it catches the cue's edges
    // from behind, while the key and fill point away from the camera.
    rim->look_at(bx::vec3(0.1f, -0.5f, 1.0f));
    camera = root.make<bx::Camera>("camera");
    camera->set_fov(18.0f);
    camera->set_far(500.0f);
    sky = bx::Material::make(bx::ShaderLibrary::get().program("room_sky"));
    sky->set("room", bx::Color::rgb8(0x555b66));
    sky->set("lamp", bx::Color::rgb8(0xfff0dc));
    sky->set("accent", bx::Color::rgb8(0x6a7890));
    sky->set("walls", 0.6f);
  }

  // These settings belong to a viewport, not to the scene, so all viewports must be dressed alike
  // for their pictures to match.
  void dress(bx::Viewport& vp) {
    vp.set_scene(&root);
    vp.set_camera(camera);
    vp.set_msaa(4);
    bx::Environment& env = vp.environment();
    env.background_color = BACKGROUND;
    env.sky = sky;
    env.ambient_energy = 0.6f;
    env.glow = true;
    env.glow_threshold = 1.6f;
    env.glow_intensity = 0.5f;
    env.glow_levels = 3;
    env.tonemap = bx::Environment::ToneMap::AGX;
  }

  // Frames the stations s0 .. s1 across the whole width, seen a little from above.
  void frame(bx::ivec2 size, float s0, float s1) {
    // Stations times S give world units, and the factor 1.03 leaves a small margin at the sides.
    // The height follows from the picture's shape, and the distance is what makes that height fill
    // the field of view: at 18 degrees, d is about 3.16 times h.
    const float w = (s1 - s0) * CueModel::S * 1.03f;
    const float h = w * static_cast<float>(size.y) / static_cast<float>(size.x);
    const float d = h / 2 / std::tan(glm::radians(camera->fov()) / 2);
    const bx::vec3 centre((s0 + s1) / 2 * CueModel::S, 0, 0);
    // The direction is normalised, so raising the camera by about 16 degrees does not change its
    // distance or the framing.
    camera->set_position(centre + d * glm::normalize(bx::vec3(0, 0.28f, 1)));
    camera->look_at(centre);
  }
};

// Copies `part` into `sheet` with its top-left corner at row `top`.
void paste(bx::Image& sheet, const bx::Image& part, int top) {
  // Copies whole rows at four bytes a pixel. Nothing is clipped, so the part must fit the sheet in
  // both width and height below `top`.
  for (int y = 0; y < part.height(); ++y)
    std::memcpy(sheet.data() + static_cast<std::size_t>(top + y) * sheet.width() * 4,
                part.data() + static_cast<std::size_t>(y) * part.width() * 4,
                static_cast<std::size_t>(part.width()) * 4);
}

// Compares red, green and blue and ignores alpha, which sits in the lowest byte. A difference of 6
// in a channel still matches; 7 does not.
bool near(std::uint32_t a, std::uint32_t b) {
  for (int shift : {24, 16, 8})
    if (std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)) > 6) return false;
  return true;
}

bool is_magenta(std::uint32_t px) {
  const int r = px >> 24, g = (px >> 16) & 255, b = (px >> 8) & 255;
  return r > 200 && b > 200 && g < 60;
}

}  // namespace

TEST_F(CueTest, EveryCueDrawsAcrossItsPictureWithCompiledPrograms) {
  constexpr int W = 1200;
  // Declared before the viewports so that it is destroyed after them, since they are given
  // pointers to its scene and camera.
  Rig rig;
  // All three viewports use the rig's single camera, so frame() has to run with the right size
  // before a render.
  bx::Viewport whole({W, 120}), close({W, 300}), row({W, 90});
  for (bx::Viewport* vp : {&whole, &close, &row}) rig.dress(*vp);
  bx::Image sheet(W, row.size().y * static_cast<int>(CueModel::ALL.size()));
  int sheet_row = 0;
  for (const auto& e : CueModel::ALL) {
    const std::string key(e.key);
    SCOPED_TRACE(key);
    auto* cue = rig.holder->make<CueModel>(design({{"model", key}}));
    bx::Image picture(W, whole.size().y + 2 * close.size().y);

    rig.frame(whole.size(), -0.01f, CueModel::LENGTH + 0.01f);
    whole.render(0);
    const bx::Image strip = whole.read_pixels();
    paste(picture, strip, 0);
    // The cue runs the strip's width through its middle row, and leaves its top rows empty.
    const int mid = strip.height() / 2;
    // The background is sampled from the picture itself, because the drawn colour need not equal
    // BACKGROUND after tone mapping.
    const std::uint32_t back = strip.rgba8(2, 2);
    int covered = 0, magenta = 0;
    for (int x = 40; x < W - 40; x += 20) {
      // Either of two rows may show the cue, so one pixel that happens to resemble the background
      // does not count as a gap.
      covered += !near(strip.rgba8(x, mid), back) || !near(strip.rgba8(x, mid + 2), back);
      EXPECT_TRUE(near(strip.rgba8(x, 2), back)) << x;
    }
    // The loop takes 56 samples, from x = 40 to 1140, and 55 must hit the cue, so a single miss is
    // tolerated.
    EXPECT_GE(covered, (W - 80) / 20 - 1);

    rig.frame(close.size(), 0.77f, 1.095f);
    close.render(0);
    const bx::Image forearm = close.read_pixels();
    paste(picture, forearm, strip.height());
    // This view starts at 1.07, before the forearm view ends at 1.095, so the two close-ups
    // overlap and skip no station.
    rig.frame(close.size(), 1.07f, CueModel::LENGTH + 0.004f);
    close.render(0);
    const bx::Image rear = close.read_pixels();
    paste(picture, rear, strip.height() + forearm.height());
    // Samples one pixel in nine, over the whole-cue strip and both close-ups.
    for (int y = 0; y < picture.height(); y += 3)
      for (int x = 0; x < W; x += 3) magenta += is_magenta(picture.rgba8(x, y));
    EXPECT_EQ(magenta, 0);
    test::save_png(picture, "cue_" + key);

    rig.frame(row.size(), 0.76f, CueModel::LENGTH + 0.004f);
    row.render(0);
    paste(sheet, row.read_pixels(), row.size().y * sheet_row++);
    // Without this the next model would be drawn in the same place as this one.
    rig.holder->remove_child(cue);
  }
  test::save_png(sheet, "cue_sheet");
}

TEST_F(CueTest, EveryCuesProgramsCompileAtLowQualityAndOnTheCompatibilityRenderer) {
  struct Case {
    const char* name;
    int level;
    bool shared;
  };
  const Case cases[] = {{"full", 2, false}, {"low", 0, false}, {"compatibility", 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both settings are made before the cues are built, so that the finishes are created under
    // them.
    brelvano::Finish::shared = c.shared;
    brelvano::Finish::set_level(c.level);
    // Starts empty for each case, so a material key seen under one setting is checked again under
    // the next, but only once within a case.
    std::set<std::string> checked;
    for (const auto& e : CueModel::ALL) {
      CueModel cue(design({{"model", std::string(e.key)}}));
      for (const cuetest::Part& p : cuetest::parts(cue)) {
        if (!checked.insert(p.material->key()).second) continue;
        EXPECT_TRUE(p.material->shader()->ok()) << e.key << " " << p.material->key() << ": "
                                                << p.material->shader()->error();
        // Checked apart from ok(), so a program that draws through a fallback in its colour pass
        // fails here too.
        EXPECT_FALSE(p.material->shader()->fallback(bx::SurfaceShader::Pass::COLOR))
            << e.key << " " << p.material->key();
      }
    }
  }
}
