// Pocket bursts, in-shot effects and the effect demo, on a stepped clock.
#include <gtest/gtest.h>

#include "balls_fixture.h"
#include "game/effects/ball_fx.h"
#include "game/effects/effect_demo.h"
#include "game/effects/effect_stage.h"
#include "game/effects/pocket_effect.h"
#include "game/table_geometry.h"
#include "platform/os/device.h"
#include "platform/render/light.h"
#include "platform/render/particle_emitter.h"

using namespace brelvano;
using bx::Color;
using bx::vec2;
using bx::vec3;

namespace {

// The quaternion takes w first, so this is the identity: a ball placed with it is moved without
// being turned.
const bx::quat ID(1, 0, 0, 0);

// Returns a copy, so a reading taken before a step does not change with it. std::get throws if the
// parameter holds another type than Color.
Color albedo(const bx::Material& m) { return std::get<Color>(*m.get("albedo")); }

// Builds on the hand-stepped loop: nothing ages until a test steps it, so every time below is the
// exact sum of its steps.
class Effects : public gametest::BallsTest {
 protected:
  // The set's in-shot effects for `key`, woken by a strike.
  BallFx& fx(const char* key) {
    // The key has to be set first, since it decides which effect object the set hands out. Use a
    // key with in-shot effects here, as the pointer is dereferenced right after the check.
    set->set_pocket_effect(key);
    BallFx* f = set->fx();
    EXPECT_NE(f, nullptr) << key;
    // Seeded before the first hit so that random choices come out alike on each run.
    f->set_seed(7);
    // The strike is what starts a shot. An effect that has gone to sleep ignores other hits until
    // it gets one.
    f->hit(HitKind::STRIKE, set->ball(0).pos, 3.0f);
    return *f;
  }
  // The burst is made in the loop's tree, which is why step() moves its age, rings and hide.
  PocketEffect* burst(const char* key) { return loop.root().make<PocketEffect>(key); }
};

}  // namespace

TEST(EffectCatalogue, KeysLookupsAndVictoryShows) {
  // Adding or removing a catalogue entry changes this count, and the in-shot count below if the
  // entry has in-shot effects.
  EXPECT_EQ(PocketEffect::ALL().size(), 23u);
  struct Case {
    const char* model;
    const char* win;
    bool in_shot;
  };
  // The two lookups are independent: frost has a victory show but no in-shot effects. An empty or
  // unknown key gives an empty show and false, not an error.
  const Case cases[] = {{"gold_sparks", "coin_rain", false}, {"", "", false},         {"no_such", "", false},
                        {"comet", "fireworks", true},       {"thunder", "lightning", true}, {"frost", "petals", false},
                        {"black_hole", "fireworks", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    EXPECT_EQ(PocketEffect::celebration(c.model), c.win);
    EXPECT_EQ(BallFx::needed(c.model), c.in_shot);
  }
  int in_shot = 0;
  for (const auto& [key, e] : PocketEffect::ALL()) in_shot += e.in_shot() ? 1 : 0;
  EXPECT_EQ(in_shot, 15);
  // An unknown key falls back to the entry with the empty key, so callers get a usable entry: one
  // ring of 0.5, no particles and no seal.
  const EffectEntry& house = PocketEffect::of("no_such");
  EXPECT_EQ(house.key, "");
  EXPECT_EQ(house.rings, 1);
  EXPECT_FLOAT_EQ(house.ring, 0.5f);
  EXPECT_EQ(house.count, 0);
  EXPECT_FALSE(house.seal_picture().has_value());
}

TEST_F(Effects, AShockwaveRingsFourTimesInAlternatingColours) {
  PocketEffect* p = burst("shockwave");
  // Asserted, not just expected, because the loop and the later checks index up to ring 3.
  ASSERT_EQ(p->rings().size(), 4u);
  EXPECT_EQ(p->particles(), nullptr);
  const EffectEntry& e = p->entry();
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // The rings start at 0, 0.09, 0.18 and 0.27 s.
    EXPECT_NEAR(p->rings()[i].delay, 0.09 * static_cast<double>(i), 1e-12);
    const Color c = albedo(*p->rings()[i].material);
    // Alpha is set to 1 before comparing because it carries the fade; only the hue tells the
    // primary from the secondary rings.
    EXPECT_EQ(c.with_alpha(1), i % 2 ? e.secondary : e.primary);
  }
  p->fire(vec3(1, 0.6f, 2));
  EXPECT_TRUE(p->visible());
  EXPECT_FLOAT_EQ(albedo(*p->rings()[0].material).a, 0.85f);
  EXPECT_FLOAT_EQ(albedo(*p->rings()[3].material).a, 0.0f);  // waits for its delay
  // Five steps of 0.05 s bring ring 0 to half of its 0.5 s life. The cubic ease-out is then 1 -
  // 0.5^3 = 0.875, so the scale is 0.9 + 2.5 * 0.875 = 3.0875.
  step(0.25, 0.05);
  // Ring 0 is halfway: scale along the cubic ease-out, alpha linearly down.
  EXPECT_NEAR(p->rings()[0].node->scale().x, 0.9f + (1 + 2.4f - 0.9f) * (1 - 0.125f), 1e-3f);
  // Half of the starting alpha: 0.85 * 0.5 = 0.425. Ring 3 is still 0.02 s short of its delay.
  EXPECT_NEAR(albedo(*p->rings()[0].material).a, 0.425f, 1e-3f);
  EXPECT_FLOAT_EQ(albedo(*p->rings()[3].material).a, 0.0f);
  // At 0.35 s the clock is past ring 3's delay of 0.27 s, so it must have begun to show.
  step(0.1, 0.05);
  EXPECT_GT(albedo(*p->rings()[3].material).a, 0.0f);
}

TEST_F(Effects, ParticleCountsAndTheLightFollowTheQualityLevel) {
  struct Case {
    const char* key;
    int level;
    int amount;
  };
  // Level 2 gives the full count, level 1 three quarters and level 0 half. Gold sparks at level 1
  // come to 34.5 and end up as 34.
  const Case cases[] = {{"neon_pulse", 0, 8},  {"gold_sparks", 0, 23}, {"neon_pulse", 1, 12},
                        {"gold_sparks", 1, 34}, {"neon_pulse", 2, 16}, {"gold_sparks", 2, 46}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " at " + std::to_string(c.level));
    // The level is shared state, not a property of a burst, so it is set before the burst is
    // built.
    Finish::set_level(c.level);
    PocketEffect p(c.key);
    ASSERT_NE(p.particles(), nullptr);
    EXPECT_EQ(p.particles()->amount, c.amount);
    EXPECT_EQ(p.light() != nullptr, c.level == 2);
  }
  // Back at the level that gives a light, so that only the web flag can be the reason it is
  // absent.
  Finish::set_level(2);
  bx::os::DeviceFlags web;
  web.web = true;
  bx::os::override_flags(web);
  EXPECT_EQ(PocketEffect("gold_sparks").light(), nullptr);
  // The override outlives the objects built under it, so it is undone here or later tests would
  // run as if on the web.
  bx::os::reset_flags();
}

TEST_F(Effects, FiringAgainRestartsTheBurstAndItsHide) {
  PocketEffect* p = burst("gold_sparks");
  p->fire(vec3(0));
  step(1.0, 0.05);
  p->fire(vec3(0));
  EXPECT_DOUBLE_EQ(p->age(), 0.0);
  EXPECT_FLOAT_EQ(albedo(*p->rings()[0].material).a, 0.85f);
  // Now 2.2 s after the first firing but 1.2 s after the second. A hide still timed from the first
  // would already have struck.
  step(1.2, 0.05);  // past the first firing's hide
  EXPECT_TRUE(p->visible());
  // At 1.35 s after the second firing the burst is hidden, so its hide falls between 1.2 and 1.35
  // s.
  step(0.15, 0.05);
  EXPECT_FALSE(p->visible());
}

TEST_F(Effects, SealsShowTheirPictures) {
  PocketEffect* hole = burst("black_hole");
  ASSERT_NE(hole->seal(), nullptr);
  // The hole's picture brings its own colours, so its tint is plain white. The vortex below tints
  // its picture violet instead.
  EXPECT_EQ(albedo(*hole->seal()->material()).with_alpha(1), Color(1, 1, 1, 1));
  // This compares pointers, so the seal has to share the cached texture; an equal copy would fail.
  EXPECT_EQ(std::get<std::shared_ptr<bx::Texture>>(*hole->seal()->material()->get("albedo_map")),
            BallFx::_picture(Picture::HOLE));
  PocketEffect* vortex = burst("vortex");
  ASSERT_NE(vortex->seal(), nullptr);
  EXPECT_EQ(albedo(*vortex->seal()->material()).with_alpha(1), Color::rgb8(0x8a3dff));
  EXPECT_EQ(std::get<std::shared_ptr<bx::Texture>>(*vortex->seal()->material()->get("albedo_map")),
            BallFx::_picture(Picture::SWIRL));
  // The swirl shrinks and turns clockwise seen from above.
  vortex->fire(vec3(0));
  step(0.5, 0.05);
  EXPECT_LT(vortex->seal()->scale().x, 1.5f);
  EXPECT_LT(glm::angle(vortex->seal()->rotation()), bx::PI * 2);
  EXPECT_EQ(burst("gold_sparks")->seal(), nullptr);
}

TEST_F(Effects, ShowcasesPickTheDemoOrTheStage) {
  // Both keys have in-shot effects, which need moving balls to show. Frost has none and gets the
  // stage, which only repeats the burst.
  for (const char* key : {"comet", "thunder"}) {
    SCOPED_TRACE(key);
    auto node = PocketEffect::showcase(key);
    EXPECT_NE(dynamic_cast<EffectDemo*>(node.get()), nullptr);
  }
  // The stage must be in the tree to be stepped; the raw pointer from add() is kept to query it
  // afterwards.
  auto* stage = dynamic_cast<EffectStage*>(loop.root().add(PocketEffect::showcase("frost")));
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->fired(), 0);
  loop.step(0.01);  // fires at the end of its first frame
  EXPECT_EQ(stage->fired(), 1);
  EXPECT_TRUE(stage->burst()->playing());
  // Each further 1.5 s brings exactly one more firing.
  step(1.5, 0.05);
  EXPECT_EQ(stage->fired(), 2);
  step(1.5, 0.05);
  EXPECT_EQ(stage->fired(), 3);
}

TEST_F(Effects, HalosAreCachedAndFollowTheirStops) {
  const std::vector<float> at = {0.0f, 0.5f, 1.0f}, alpha = {1.0f, 0.2f, 0.6f};
  // Equal stops must return the same texture, and a change in a single alpha, as in the next
  // check, a different one.
  EXPECT_EQ(PocketEffect::halo(at, alpha), PocketEffect::halo(at, alpha));
  EXPECT_NE(PocketEffect::halo(at, alpha), PocketEffect::halo(at, {1.0f, 0.2f, 0.5f}));
  const bx::Image img = PocketEffect::halo_image(at, alpha);
  ASSERT_EQ(img.width(), 64);
  // Centre pixel: offset 0.022; edge middle: 0.984; corner: beyond 1, the last stop.
  const float centre_d = std::sqrt(2.0f) * 0.5f / 32.0f;
  // Between the stops at 0 and 0.5 alpha falls by 0.8, so at distance 0.022 it is 1 - 0.8 * 0.022
  // / 0.5, about 0.965. The tolerance is one step of an 8-bit channel.
  EXPECT_NEAR(img.pixel(32, 32).a, 1.0f - 0.8f * centre_d / 0.5f, 1.0f / 255);
  // Distance 0.9845 lies between the last two stops: 0.2 + 0.4 * 0.969, about 0.588.
  EXPECT_NEAR(img.pixel(63, 31).a, 0.2f + 0.4f * ((std::sqrt(0.984375f * 0.984375f + 0.015625f * 0.015625f) - 0.5f) / 0.5f),
              1.0f / 255);
  EXPECT_NEAR(img.pixel(0, 0).a, 0.6f, 1.0f / 255);
  EXPECT_EQ(img.pixel(10, 20).r, 1.0f);
}

TEST_F(Effects, PicturesFollowTheirFormulas) {
  // Pixel (64, 64) sits at p = (0.0078, 0.0078); (120, 64) at d = 0.883 on the x axis.
  struct Case {
    Picture picture;
    int x, y;
    float alpha;
  };
  // The alpha column is not used for GRID and SPLAT; their branches below work out their own bound
  // and skip the general check.
  const Case cases[] = {
      {Picture::BURST, 64, 64, 1.0f},   // the bright core
      {Picture::HOLE, 64, 64, 1.0f},    // the black core, opaque
      {Picture::SWIRL, 64, 64, 0.0f},   // empty at the centre
      {Picture::SWIRL, 0, 0, 0.0f},     // and beyond the rim
      {Picture::GRID, 64 + 57, 64, 0.0f},
      {Picture::SPLAT, 64, 64, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.picture));
    const bx::Image img = BallFx::picture_image(c.picture);
    ASSERT_EQ(img.width(), 128);
    if (c.picture == Picture::GRID) {
      // On the outline ring at d = 0.9 the alpha is 1; just inside the fade it is the cell pattern's.
      const float px = (121 + 0.5f) / 64 - 1, py = (64 + 0.5f) / 64 - 1;
      // Pixel 121 gives d = 0.8985, only 0.0015 from the outline's radius. That is inside the flat
      // 0.015 band, so ring is 1 and its smoothstep is 1 too.
      const float d = std::sqrt(px * px + py * py);
      const float ring = 1 - std::clamp((std::abs(d - 0.9f) - 0.015f) / 0.025f, 0.0f, 1.0f);
      // A lower bound, since the cell pattern may add to the outline but not dim it.
      EXPECT_GE(img.pixel(c.x, c.y).a + 1.5f / 255, ring * ring * (3 - 2 * ring) - 1e-3f);
      continue;
    }
    if (c.picture == Picture::SPLAT) {
      // Inside the paint: alpha = 0.8 + 0.2 * cloud(9p), at least 0.8.
      EXPECT_GE(img.pixel(c.x, c.y).a, 0.8f - 1.0f / 255);
      continue;
    }
    EXPECT_NEAR(img.pixel(c.x, c.y).a, c.alpha, 1.5f / 255);
  }
  const bx::Image hole = BallFx::picture_image(Picture::HOLE);
  EXPECT_EQ(hole.pixel(64, 64).r, 0.0f);  // black core
  const Color rim = hole.pixel(64 + 45, 64);  // d ~ 0.71: toward violet
  EXPECT_GT(rim.b, rim.g);
  EXPECT_EQ(BallFx::_picture(Picture::PUFF), BallFx::_picture(Picture::PUFF));
  EXPECT_EQ(BallFx::picture_named("bubbles"), Picture::BUBBLES);
  EXPECT_FALSE(BallFx::picture_named("nope").has_value());
}

TEST_F(Effects, TrailsFollowMovingBallsAndForgetJumps) {
  BallFx& f = fx("comet");
  vec2 p(-0.5f, 0.0f);
  // Steps of 0.01 count as rolling, and each frame adds one point, hence ten.
  for (int i = 0; i < 10; ++i) {
    p.x += 0.01f;
    set->place(0, p, ID, false);
    loop.step(1.0 / 60);
  }
  EXPECT_EQ(f.trail(0).size(), 10u);
  EXPECT_TRUE(f.has_surface());
  // From (-0.4, 0) this is a jump of about 0.95 in one frame. Joining the points would draw a
  // streak across the table.
  set->place(0, vec2(0.5f, 0.3f), ID, false);  // re-spotted far away
  loop.step(1.0 / 60);
  EXPECT_EQ(f.trail(0).size(), 1u);  // a new trail; one point draws nothing
  EXPECT_FALSE(f.has_surface());
  // Pocketed: no new points; the old ones fade within the trail's life.
  for (int i = 0; i < 5; ++i) {
    set->place(0, vec2(0.5f + 0.01f * static_cast<float>(i), 0.3f), ID, false);
    loop.step(1.0 / 60);
  }
  // The position jumps here as well, but a pocketed ball adds no point, so the count may only stay
  // or shrink.
  set->place(0, vec2(1.1f, 0.55f), ID, true);
  const std::size_t points = f.trail(0).size();
  loop.step(1.0 / 60);
  EXPECT_LE(f.trail(0).size(), points);
  // The wait is read from the entry, with 0.05 s to spare, so it follows a change of the trail's
  // life.
  step(f.entry().trail_life + 0.05);
  EXPECT_TRUE(f.trail(0).empty());
  EXPECT_FALSE(f.has_surface());
}

TEST_F(Effects, TheTrailAllInksEachBall) {
  // The cue ball and the eight have inks of their own; a stripe shares the ink of the solid seven
  // below it, as 9 with 1 and 15 with 7.
  EXPECT_EQ(BallFx::ink_of(0), Color::rgb8(0x22c4ff));
  EXPECT_EQ(BallFx::ink_of(8), Color::rgb8(0x8090b0));
  EXPECT_EQ(BallFx::ink_of(9), Color::rgb8(0xffb400));
  EXPECT_EQ(BallFx::ink_of(1), BallFx::ink_of(9));
  EXPECT_EQ(BallFx::ink_of(15), BallFx::ink_of(7));
  // Ball 8's ribbon is drawn in its ink at the centre line.
  BallFx& f = fx("ion_trail");
  for (int i = 0; i < 4; ++i) {
    set->place(8, vec2(0.1f + 0.02f * static_cast<float>(i), 0.0f), ID, false);
    loop.step(1.0 / 60);
  }
  // Ribbon colours are stored in linear space, so the ink is converted first. Only its red channel
  // is compared.
  const bx::vec4 ink = Color::rgb8(0x8090b0).to_linear().r * bx::vec4(1, 0, 0, 0);
  bool found = false;
  // An alpha above 0.5 leaves out the ribbon's faint vertices.
  for (const bx::vec4& c : f.drawing().colors) found |= std::abs(c.x - ink.x) < 1e-3f && c.w > 0.5f;
  EXPECT_TRUE(found);
}

TEST_F(Effects, StampsHaveThresholdsAndAPoolOfSix) {
  BallFx& wave = fx("shockwave");
  // Too slow for a ball contact at 1.1 and for a cushion at 0.5, so neither takes a slot. A
  // cushion hit at 1.2 does.
  wave.hit(HitKind::BALL, vec2(0), 1.1f);
  wave.hit(HitKind::CUSHION, vec2(0), 0.5f);
  EXPECT_EQ(wave.next_stamp(), 0);
  wave.hit(HitKind::CUSHION, vec2(0), 1.2f);
  EXPECT_EQ(wave.next_stamp(), 1);
  EXPECT_NEAR(wave.stamps()[0].reach, 0.9f, 1e-6f);  // 0.6 clamped up
  // Five more stamps fill slots 1 to 5, and the index wraps from 6 to 0.
  for (int i = 0; i < 5; ++i) wave.hit(HitKind::BALL, vec2(0.1f * static_cast<float>(i), 0), 5.0f);
  EXPECT_EQ(wave.next_stamp(), 0);
  step(0.2);
  // The seventh reuses the first slot and starts it over while it still shows.
  EXPECT_TRUE(wave.stamps()[0].running);
  wave.hit(HitKind::POCKET, vec2(0.3f, 0.3f), 5.0f);
  EXPECT_DOUBLE_EQ(wave.stamps()[0].age, 0.0);
  // Table x of 0.3 becomes 3.0 in the world, a scale of ten.
  EXPECT_NEAR(wave.stamps()[0].node->position().x, 3.0f, 1e-5f);

  // "burst" reacts to ball contacts only.
  BallFx& burst = fx("supernova");
  burst.hit(HitKind::CUSHION, vec2(0), 3.0f);
  EXPECT_EQ(burst.next_stamp(), 0);
  burst.hit(HitKind::BALL, vec2(0), 3.0f);
  EXPECT_EQ(burst.next_stamp(), 1);
}

TEST_F(Effects, ASplatGrowsFastAndFadesLate) {
  BallFx& f = fx("spray");
  f.hit(HitKind::BALL, vec2(0.2f, 0.1f), 1.0f);
  // A reference to the slot, so the checks below see its state after each step.
  const BallFx::Stamp& s = f.stamps()[0];
  const float reach = 0.8f;
  step(0.12, 0.01);
  EXPECT_NEAR(s.node->scale().x, reach, 1e-3f);
  step(0.6, 0.01);
  EXPECT_NEAR(albedo(*s.material).a, 0.9f, 1e-3f);  // 0.72 s: not fading yet
  // At 1.1 s the fade, which starts at 0.75 s and lasts 0.75 s, is 0.35 s in: 0.9 * (1 - 0.467) =
  // 0.48.
  step(0.38, 0.01);
  EXPECT_NEAR(albedo(*s.material).a, 0.9f * (1 - (1.1f - 0.75f) / 0.75f), 0.02f);
  // 1.55 s is past the splat's end at 1.5 s, so its node is hidden.
  step(0.45, 0.01);
  EXPECT_FALSE(s.node->visible());
  // The ink is one of the five.
  const Color c = albedo(*s.material).with_alpha(1);
  bool listed = false;
  for (const Color& ink : f.entry().inks) listed |= ink == c;
  EXPECT_TRUE(listed);
}

TEST_F(Effects, BoltsStrikeNeighboursButNeverTheBallsInContact) {
  BallFx& f = fx("thunder");
  // Fast enough for a ball contact to make bolts, yet a cushion or a pocket makes none.
  f.hit(HitKind::CUSHION, vec2(0.56f, 0), 3.0f);
  f.hit(HitKind::POCKET, vec2(0.56f, 0), 3.0f);
  EXPECT_TRUE(f.bolts().empty());
  // Balls 1 and 9 touch at the rack's apex; the nearest others are 2, 10, 8 (and more).
  f.hit(HitKind::BALL, set->ball(1).pos, 3.0f, 1, 9);
  // Three bolts to neighbours and three loose sparks.
  ASSERT_EQ(f.bolts().size(), 6u);
  for (const auto& b : f.bolts()) {
    EXPECT_NE(b.to, set->ball(1).pos);
    EXPECT_NE(b.to, set->ball(9).pos);
  }
  // Neighbours come nearest first, so the order of the list matters here.
  EXPECT_EQ(f.bolts()[0].to, set->ball(2).pos);
  // Far from every ball: three sparks only, each 0.1 to 0.2 long.
  for (int n = 1; n < 16; ++n) set->place(n, vec2(1.1f, 0.55f), ID, true);
  // Lets the six earlier bolts run out; otherwise they would be counted with the new sparks.
  step(0.35);
  // The cue ball is still on the table, but naming it as one of the balls in contact keeps it from
  // being a target.
  f.hit(HitKind::BALL, vec2(-0.2f, 0.3f), 3.0f, 0, 5);
  ASSERT_EQ(f.bolts().size(), 3u);
  for (const auto& b : f.bolts()) {
    const float len = glm::distance(b.from, b.to);
    EXPECT_GE(len, 0.1f - 1e-5f);
    EXPECT_LE(len, 0.2f + 1e-5f);
  }
  // Three sparks a hit would make 33 with those already there; the list is capped at 18.
  for (int i = 0; i < 10; ++i) f.hit(HitKind::BALL, vec2(-0.2f, 0.3f), 3.0f);
  EXPECT_EQ(f.bolts().size(), 18u);
}

TEST_F(Effects, AnIdleEffectFallsAsleepAndIgnoresTheRestOfTheShot) {
  BallFx& f = fx("shockwave");
  f.hit(HitKind::BALL, vec2(0), 0.5f);  // below the threshold: no activity
  // Nothing has happened since the strike that woke it, so 1.45 s is enough to put it to sleep.
  step(1.45);
  EXPECT_FALSE(f.awake());
  // Well above the threshold, as the same hit shows after the next strike; it leaves no stamp only
  // because the effect sleeps.
  f.hit(HitKind::BALL, vec2(0), 3.0f);
  EXPECT_EQ(f.next_stamp(), 0);
  f.hit(HitKind::STRIKE, vec2(0), 3.0f);  // the next shot starts afresh
  EXPECT_TRUE(f.awake());
  f.hit(HitKind::BALL, vec2(0), 3.0f);
  EXPECT_EQ(f.next_stamp(), 1);
}

TEST_F(Effects, EmbersStopWhenTheCueBallStops) {
  BallFx& f = fx("embers");
  ASSERT_NE(f.embers(), nullptr);
  vec2 p = set->ball(0).pos;
  for (int i = 0; i < 5; ++i) {
    p.x += 0.01f;
    set->place(0, p, ID, false);
    loop.step(1.0 / 60);
  }
  EXPECT_TRUE(f.embers()->emitting());
  // A short rest is tolerated: embers still flow after 0.1 s and have stopped by about 0.18 s, so
  // a brief pause does not make them flicker.
  step(0.1);
  EXPECT_TRUE(f.embers()->emitting());
  step(0.08);
  EXPECT_FALSE(f.embers()->emitting());
  p.x += 0.01f;
  set->place(0, p, ID, false);
  loop.step(1.0 / 60);
  EXPECT_TRUE(f.embers()->emitting());
  // Pocketing stops them at the next step, without that grace time.
  set->place(0, p, ID, true);
  loop.step(1.0 / 60);
  EXPECT_FALSE(f.embers()->emitting());
}

TEST_F(Effects, TheDemoLoopsItsMiniShot) {
  auto* demo = loop.root().make<EffectDemo>("comet");
  // The demo has a ball set of its own, apart from the fixture's.
  BallSet& balls = *demo->balls();
  EXPECT_FALSE(balls.ball(8).node->visible());
  double pocketed_at = -1;
  // The bound of 200 steps, about 3.3 s, ends the search if the ball never drops; pocketed_at then
  // stays -1 and fails the check below.
  for (int i = 0; i < 200 && pocketed_at < 0; ++i) {
    loop.step(1.0 / 60);
    if (balls.ball(3).pocketed) pocketed_at = demo->time();
  }
  // The drop is due at 0.51 s and can only be seen on a step, so it may be up to one frame late.
  EXPECT_GE(pocketed_at, 0.51);
  EXPECT_LT(pocketed_at, 0.51 + 1.0 / 60);
  EXPECT_TRUE(balls.ball(3).sinking);
  EXPECT_TRUE(balls.ball(2).node->visible());
  while (demo->stage() != 0) loop.step(1.0 / 60);
  // Stage 0 means the loop has come round; one more step is run before the reset is checked.
  loop.step(1.0 / 60);
  EXPECT_FALSE(balls.ball(3).pocketed);
  EXPECT_EQ(balls.ball(3).pos, EffectDemo::TARGET);
  EXPECT_NE(balls.fx(), nullptr);
  // Awake again in the new round, so the in-shot effect plays on every pass and not just the
  // first.
  EXPECT_TRUE(balls.fx()->awake());
}
