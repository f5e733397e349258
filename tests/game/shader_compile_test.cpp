// Every program variant the finish factory can ask for compiles on real GL.
#include <gtest/gtest.h>

#include "game/finish.h"
#include "game/table_designs.h"
#include "gl_fixture.h"
#include "platform/render/shader_library.h"

using brelvano::Finish;
using brelvano::Kind;

namespace {
class ShaderCompile : public gametest::GlTest {};

// A null shader ends this helper alone, because ASSERT_TRUE returns from the function it stands
// in. The caller's loop goes on to the next variant, and the lines below never dereference null.
void expect_compiles(const std::shared_ptr<bx::SurfaceShader>& s) {
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->ok()) << s->key() << ": " << s->error();
  EXPECT_FALSE(s->fallback(bx::SurfaceShader::Pass::COLOR)) << s->key() << ": " << s->error();
  EXPECT_FALSE(s->fallback(bx::SurfaceShader::Pass::DEPTH)) << s->key() << ": " << s->error();
}
}  // namespace

TEST_F(ShaderCompile, EveryFinishAndClothVariant) {
  std::vector<std::pair<std::string, std::vector<std::string>>> lists;
  // Each kind adds two lists, bare and with its full set of defines. With the 4 single defines and
  // 10 patterns below that makes 48 lists.
  for (int k = 0; k <= 16; ++k) {
    const std::string kind = "KIND " + std::to_string(k);
    lists.push_back({"finish", {kind}});
    std::vector<std::string> all = {kind, "CUT", "WASH", "FADE", "COAT"};
    // RELIEF is requested for raised kinds alone, so a flat kind is never asked to compile with
    // it.
    if (Finish::raised(static_cast<Kind>(k))) all.push_back("RELIEF");
    lists.push_back({"finish", all});
  }
  for (const char* d : {"CUT", "WASH", "FADE", "COAT"}) lists.push_back({"finish", {"KIND 0", d}});
  for (int p = 0; p <= 9; ++p) lists.push_back({"cloth", {"PATTERN " + std::to_string(p)}});
  for (bool shared : {false, true})
    for (int level : {2, 0}) {
      // Both settings are static and must be in place before Finish::shader() is called. They
      // outlast the test, so each test that depends on them sets its own.
      Finish::shared = shared;
      Finish::set_level(level);
      for (const auto& [family, defines] : lists) {
        if (shared && family == "cloth" && defines[0] != "PATTERN 0") continue;  // one cloth program there
        expect_compiles(Finish::shader(family, defines, {})->shader());
      }
    }
}

TEST_F(ShaderCompile, EveryVariantOfTheTableCatalogue) {
  for (bool shared : {false, true})
    for (int level : {2, 1, 0}) {
      Finish::shared = shared;
      Finish::set_level(level);
      for (const auto& [id, record] : brelvano::TableDesigns::ALL()) {
        SCOPED_TRACE(id);
        const brelvano::MaterialSet set = brelvano::TableDesigns::materials(id);
        // These single parts may be null and are then skipped. Trims and skirts get no such check,
        // so each one listed must carry a material.
        for (const auto& m : {set.frame, set.cabinet, set.legs, set.leg_light, set.sights, set.plates, set.emblem,
                              set.rivets, set.tufts})
          if (m) expect_compiles(m->shader());
        for (const auto& t : set.trims) expect_compiles(t.material->shader());
        for (const auto& s : set.skirts) expect_compiles(s.material->shader());
        expect_compiles(brelvano::TableDesigns::rim(record.rims)->shader());
        expect_compiles(brelvano::TableDesigns::liner(record.rims)->shader());
        expect_compiles(Finish::shader("cloth", {"PATTERN " + std::to_string(record.pattern)}, {})->shader());
      }
    }
}

TEST_F(ShaderCompile, RoomSkyDrawsAsASky) {
  auto sky = bx::ShaderLibrary::get().program("room_sky");
  ASSERT_TRUE(sky);
  EXPECT_TRUE(sky->ok()) << sky->error();
  EXPECT_FALSE(sky->fallback(bx::SurfaceShader::Pass::SKY)) << sky->error();
  for (const char* input : {"room", "lamp", "accent", "walls"}) EXPECT_NE(sky->input(input), nullptr) << input;
}

// The match's warm-up builds what the menu made but never drew.
TEST_F(ShaderCompile, PreparingBuildsTheColourPassOfFinishesNotDrawnYet) {
  // Set again here because the tests above leave other values behind, the last being shared on and
  // level 0.
  Finish::shared = false;
  Finish::set_level(2);
  auto m = Finish::shader("finish", {"KIND 13", "FADE", "WASH"}, {});
  const auto& s = m->shader();
  // This holds only while no earlier step has built this exact set of defines. The first test asks
  // for KIND 13 bare and with all its defines, never with just these two.
  ASSERT_FALSE(s->built(bx::SurfaceShader::Pass::COLOR)) << "made here first, nothing drew it";
  Finish::prepare();
  EXPECT_TRUE(s->built(bx::SurfaceShader::Pass::COLOR));
}
