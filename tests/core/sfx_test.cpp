#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>

#include "core/settings.h"
#include "core/sfx.h"
#include "core/sfx_fake_mixer.h"
#include "platform/base/loop.h"
#include "platform/io/user_data.h"

using brelvano::Settings;
using brelvano::Sfx;
using test::FakeMixer;

namespace {

struct Take {
  std::string family;
  int n;
};
Take take_of(const std::string& sound) {
  auto cut = sound.rfind('_');
  return {sound.substr(0, cut), std::stoi(sound.substr(cut + 1))};
}

class SfxTest : public ::testing::Test {
 protected:
  void SetUp() override { make(); }

  void make(std::set<std::string> missing = {}) {
    sfx.reset();
    mixer = std::make_unique<FakeMixer>();
    mixer->missing = std::move(missing);
    if (!settings) {
      std::string profile = std::string("sfx_") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
      std::filesystem::remove(bx::user_data_path(profile + "_settings.cfg"));
      settings = std::make_unique<Settings>(std::vector<std::string>{"--profile=" + profile});
    }
    sfx = std::make_unique<Sfx>(*mixer, *settings, brelvano::SfxOptions{.seed = 12345, .folder = {}});
  }

  // One frame of the loop: the queued hits are mixed at its end.
  std::vector<FakeMixer::Start> frame() {
    mixer->take_starts();
    loop.step(1.0 / 60.0);
    return mixer->take_starts();
  }
  std::vector<FakeMixer::Start> one_hit(std::string_view kind, double speed, double x = 0, bool cue = false) {
    mixer->finish();
    sfx->hit(kind, speed, x, cue);
    return frame();
  }

  bx::Loop loop;
  std::unique_ptr<Settings> settings;
  std::unique_ptr<FakeMixer> mixer;
  std::unique_ptr<Sfx> sfx;
};

TEST_F(SfxTest, BuildsTheBusesAndLoadsEverySound) {
  const std::vector<std::string> order = {"Master", "Music", "Sfx", "Ambience", "SfxLeft", "SfxRight"};
  ASSERT_EQ(mixer->buses.size(), order.size());
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(mixer->buses[i].name, order[i]);
  EXPECT_EQ(mixer->bus_named("Music").send, "Master");
  EXPECT_EQ(mixer->bus_named("Ambience").send, "Master");
  EXPECT_EQ(mixer->bus_named("SfxLeft").send, "Sfx");
  EXPECT_EQ(mixer->bus_named("SfxRight").send, "Sfx");
  EXPECT_FLOAT_EQ(*mixer->bus_named("SfxLeft").pan, -0.4f);
  EXPECT_FLOAT_EQ(*mixer->bus_named("SfxRight").pan, 0.4f);
  EXPECT_FLOAT_EQ(*mixer->bus_named("Sfx").ceiling, -1.0f);
  EXPECT_FALSE(mixer->bus_named("Master").ceiling);

  // 13 interface sounds, 46 takes, 2 loops; only the loops loop.
  ASSERT_EQ(mixer->sounds.size(), 13u + 46u + 2u);
  std::map<std::string, int> takes;
  for (std::size_t i = 0; i < mixer->sounds.size(); ++i) {
    const auto& s = mixer->sounds[i];
    EXPECT_EQ(mixer->looping[i], s == "menu_loop" || s == "ambience") << s;
    if (s.find_last_of("0123456789") == s.size() - 1) ++takes[take_of(s).family];
  }
  for (const auto& f : Sfx::TABLE) EXPECT_EQ(takes[std::string(f.name)], f.takes) << f.name;
  EXPECT_EQ(mixer->players.size(), 12u + 8u + 2u);
}

TEST_F(SfxTest, EachKindPicksItsFamilyLevelAndPitchBySpeed) {
  struct Case {
    const char* kind;
    double speed;
    bool cue;
    const char* family;
    double db;
    double pitch;
  };
  const Case cases[] = {
      {"cue", 0.1, false, "cue_soft", -13.1515, 1.0},   // strength floor 0.22
      {"cue", 1.0, false, "cue_soft", -9.7550, 1.0},
      {"cue", 2.0, false, "cue_mid", -6.1426, 1.0},
      {"cue", 5.0, false, "cue_hard", -1.3673, 1.0},
      {"cue", 20.0, false, "cue_hard", 0.0, 1.0},
      {"ball", 0.5, false, "ball_soft", -14.3136, 1.0},
      {"ball", 1.0, true, "ball_mid", -9.7982, 0.965},
      {"ball", 3.0, false, "ball_hard", -2.6414, 1.0},
      {"rail", 1.0, false, "rail_soft", -12.3896, 1.0},
      {"rail", 1.0, true, "railcue_soft", -12.3896, 1.0},
      {"rail", 2.0, false, "rail_hard", -7.5731, 1.0},
      {"rail", 2.0, true, "railcue_hard", -7.5731, 1.0},
      {"rail", 50.0, false, "rail_hard", -1.4116, 1.0},  // strength ceiling 0.85
      {"jaw", 0.05, false, "jaw_soft", -27.9588, 1.0},   // strength floor 0.04
      {"jaw", 1.0, false, "jaw_soft", -11.5712, 1.0},
      {"jaw", 2.0, true, "jaw_hard", -6.7547, 1.0},
      {"pocket", 1.0, false, "pocket_soft", -5.9891, 1.0},
      {"pocket", 2.0, true, "pocket_hard", -3.3035, 0.94},
  };
  for (const auto& c : cases) {
    auto s = one_hit(c.kind, c.speed, 0, c.cue);
    ASSERT_EQ(s.size(), 1u) << c.kind << " " << c.speed;
    EXPECT_EQ(take_of(s[0].sound).family, c.family) << c.kind << " " << c.speed;
    EXPECT_NEAR(s[0].db, c.db, 1e-3) << c.kind << " " << c.speed;
    EXPECT_GE(s[0].pitch, c.pitch * 0.97 - 1e-6);
    EXPECT_LE(s[0].pitch, c.pitch * 1.03 + 1e-6);
  }
  EXPECT_TRUE(one_hit("spin", 2.0).empty());
  // Too soft to hear, or not a number at all.
  EXPECT_TRUE(one_hit("ball", 0.02).empty());
  EXPECT_TRUE(one_hit("ball", std::nan("")).empty());
  EXPECT_TRUE(one_hit("ball", -1.0).empty());
  EXPECT_EQ(one_hit("ball", 0.03).size(), 1u);
}

TEST_F(SfxTest, AFamilyNeverRepeatsATakeTwiceInARow) {
  struct Case {
    const char* kind;
    double speed;
    const char* family;
    int takes;
  } cases[] = {{"ball", 3.0, "ball_hard", 4}, {"cue", 2.0, "cue_mid", 3}, {"jaw", 2.0, "jaw_hard", 2}};
  for (const auto& c : cases) {
    int last = 0;
    std::set<int> seen;
    for (int i = 0; i < 60; ++i) {
      auto s = one_hit(c.kind, c.speed);
      ASSERT_EQ(s.size(), 1u);
      Take t = take_of(s[0].sound);
      EXPECT_EQ(t.family, c.family);
      EXPECT_GE(t.n, 1);
      EXPECT_LE(t.n, c.takes);
      EXPECT_NE(t.n, last) << c.family << " play " << i;
      if (c.takes == 2 && last) {
        EXPECT_EQ(t.n, 3 - last);
      }
      last = t.n;
      seen.insert(t.n);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), c.takes) << c.family;
  }
}

TEST_F(SfxTest, HitsGoToTheSideOfTheTableTheyHappenOn) {
  const std::pair<double, const char*> cases[] = {
      {-0.5, "SfxLeft"}, {-0.35, "Sfx"}, {0.2, "Sfx"}, {0.35, "Sfx"}, {0.9, "SfxRight"}, {-1.12, "SfxLeft"}};
  for (auto [x, bus] : cases) {
    auto s = one_hit("rail", 2.0, x);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].bus, bus) << x;
  }
  // A voice's bus is set at each start, not kept from its last sound.
  mixer->finish();
  EXPECT_EQ(one_hit("rail", 2.0, 0.0)[0].bus, "Sfx");
}

TEST_F(SfxTest, NewVoicesAreQuieterTheMoreAreSounding) {
  // Each frame adds voices that keep sounding; the newest is lowered 0.6 dB per other, 6 dB at most.
  const double rail2 = -7.5731;
  int sounding = 0;
  for (int frame_no = 0; frame_no < 4; ++frame_no) {
    for (int i = 0; i < 3; ++i) sfx->hit("rail", 2.0);
    auto s = frame();
    ASSERT_EQ(s.size(), 3u);
    for (const auto& st : s) {
      EXPECT_NEAR(st.db, rail2 - std::min(6.0, 0.6 * sounding), 1e-3) << sounding;
      ++sounding;
    }
  }
  EXPECT_EQ(sfx->sounding(), 12);
}

TEST_F(SfxTest, HitsOfAFrameAreMixedTogetherAtItsEnd) {
  sfx->hit("rail", 1.0);
  sfx->hit("ball", 2.0);
  sfx->hit("rail", 3.0);
  sfx->hit("rail", 2.0);
  sfx->hit("rail", 4.0);
  sfx->hit("pocket", 1.0);
  EXPECT_TRUE(mixer->starts.empty());  // nothing before the frame ends
  auto s = frame();
  // Kinds in the order first queued; at most three per kind, fastest first.
  std::vector<std::string> families;
  for (const auto& st : s) families.push_back(take_of(st.sound).family);
  EXPECT_EQ(families, (std::vector<std::string>{"rail_hard", "rail_hard", "rail_hard", "ball_mid", "pocket_soft"}));
  EXPECT_GT(s[0].db, s[1].db + 0.6);
  EXPECT_GT(s[1].db, s[2].db + 0.6);
  EXPECT_EQ(sfx->sounding(), 5);
  EXPECT_TRUE(frame().empty());  // the batch was used up
}

TEST_F(SfxTest, ManyBallContactsBecomeOneClusterAndTheSecondFastest) {
  for (double v : {1.0, 3.0, 0.8, 2.0, 1.5}) sfx->hit("ball", v, v == 3.0 ? -0.9 : 0.0);
  auto s = frame();
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(take_of(s[0].sound).family, "cluster");
  EXPECT_NEAR(s[0].db, 20 * std::log10(0.75), 1e-3);  // 3.0 / 5 + 5 * 0.03
  EXPECT_EQ(s[0].bus, "SfxLeft");                       // at the fastest contact
  EXPECT_GE(s[0].pitch, 0.97f);
  EXPECT_LE(s[0].pitch, 1.03f);
  EXPECT_EQ(take_of(s[1].sound).family, "ball_mid");  // the 2.0 contact
  EXPECT_NEAR(s[1].db, 20 * std::log10(std::pow(2.0 / 4.5, 0.75)) - 0.6, 1e-3);

  // Four soft contacts (fastest 0.5): no cluster, the three fastest.
  mixer->finish();
  for (double v : {0.3, 0.5, 0.2, 0.4}) sfx->hit("ball", v);
  s = frame();
  ASSERT_EQ(s.size(), 3u);
  for (const auto& st : s) EXPECT_EQ(take_of(st.sound).family, "ball_soft");
  EXPECT_NEAR(s[0].db, 20 * std::log10(std::pow(0.5 / 4.5, 0.75)), 1e-3);

  // Three hard contacts are too few for a cluster.
  mixer->finish();
  for (double v : {3.0, 3.0, 3.0}) sfx->hit("ball", v);
  s = frame();
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(take_of(s[0].sound).family, "ball_hard");

  // The cluster's strength is held to 0.25..1.
  mixer->finish();
  for (int i = 0; i < 8; ++i) sfx->hit("ball", 9.0);
  EXPECT_NEAR(frame()[0].db, 0.0, 1e-4);
}

TEST_F(SfxTest, WithAllVoicesBusyAQuieterSoundIsDroppedALouderOneCutsTheQuietest) {
  // Twelve ball sounds at strengths 0.5 and up; voice 4 is the quietest, voice 7 equals it.
  for (int i = 0; i < 12; ++i) {
    double strength = (i == 4 || i == 7) ? 0.5 : 0.55 + 0.03 * i;
    sfx->hit("ball", 4.5 * std::pow(strength, 1.0 / 0.75));
    frame();
  }
  ASSERT_EQ(sfx->sounding(), 12);

  // A rail at strength 0.3 is quieter than all of them.
  double rail_03 = 4.5 * std::pow(0.3 / 0.8, 1.0 / 0.8);
  sfx->hit("rail", rail_03);
  EXPECT_TRUE(frame().empty());

  // One at 0.6 takes the quietest voice, the first of equals.
  double rail_06 = 4.5 * std::pow(0.6 / 0.8, 1.0 / 0.8);
  sfx->hit("rail", rail_06);
  auto s = frame();
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].player, 4);
  EXPECT_NEAR(s[0].db, 20 * std::log10(0.6) - 6.0, 1e-3);  // eleven others: the 6 dB floor
  EXPECT_EQ(sfx->sounding(), 12);

  // Equal strength is enough to cut: the next goes to voice 7.
  sfx->hit("ball", 4.5 * std::pow(0.5, 1.0 / 0.75));
  s = frame();
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].player, 7);
}

TEST_F(SfxTest, VolumesFollowEverySettingsChange) {
  auto db = [](double v) { return static_cast<float>(20 * std::log10(v)); };
  // The defaults, applied at start.
  EXPECT_NEAR(mixer->bus_named("Master").db, db(0.9), 1e-4);
  EXPECT_NEAR(mixer->bus_named("Music").db, db(0.35), 1e-4);
  EXPECT_NEAR(mixer->bus_named("Sfx").db, db(0.9), 1e-4);
  EXPECT_NEAR(mixer->bus_named("Ambience").db, db(0.3), 1e-4);
  for (const auto& b : mixer->buses) EXPECT_FALSE(b.mute) << b.name;

  struct Case {
    const char* key;
    double value;
    const char* bus;
    float want_db;
    bool mute;
  } cases[] = {
      {"volume_music", 0.0, "Music", -40.0f, true},
      {"volume_music", 0.005, "Music", -40.0f, true},
      {"volume_music", 0.01, "Music", -40.0f, false},
      {"volume_music", 0.5, "Music", -6.0206f, false},
      {"volume_sfx", 0.0, "Sfx", -40.0f, true},
      {"volume_sfx", 1.0, "Sfx", 0.0f, false},
      {"volume_ambience", 0.25, "Ambience", -12.0412f, false},
      {"volume_master", 0.005, "Master", -40.0f, true},
      {"volume_master", 0.5, "Master", -6.0206f, false},
  };
  for (const auto& c : cases) {
    settings->write(c.key, c.value);
    EXPECT_NEAR(mixer->bus_named(c.bus).db, c.want_db, 1e-3) << c.key << "=" << c.value;
    EXPECT_EQ(mixer->bus_named(c.bus).mute, c.mute) << c.key << "=" << c.value;
  }
  // "sound" off mutes Master whatever its volume, and only Master.
  settings->write("sound", false);
  EXPECT_TRUE(mixer->bus_named("Master").mute);
  EXPECT_NEAR(mixer->bus_named("Master").db, -6.0206f, 1e-3);
  EXPECT_FALSE(mixer->bus_named("Music").mute);
  settings->write("sound", true);
  EXPECT_FALSE(mixer->bus_named("Master").mute);
}

TEST_F(SfxTest, InterfaceSoundsTakeTheirPlayersInTurn) {
  for (int i = 0; i < 9; ++i) sfx->play("click", 0.6);
  auto s = mixer->take_starts();
  ASSERT_EQ(s.size(), 9u);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(s[static_cast<std::size_t>(i)].player, s[0].player + i);
  EXPECT_EQ(s[8].player, s[0].player);  // round and round; the first one's sound is cut
  for (const auto& st : s) {
    EXPECT_EQ(st.sound, "click");
    EXPECT_EQ(st.bus, "Sfx");
    EXPECT_NEAR(st.db, -4.4370, 1e-3);
    EXPECT_EQ(st.pitch, 1.0f);  // no spread, no change
  }

  const std::pair<double, float> levels[] = {{1.0, 0.0f}, {2.0, 0.0f}, {0.01, -30.4576f}, {0.0, -30.4576f}, {0.35, -9.1186f}};
  for (auto [strength, want] : levels) {
    sfx->play("select", strength);
    EXPECT_NEAR(mixer->take_starts().at(0).db, want, 1e-3) << strength;
  }

  float lo = 2, hi = 0;
  for (int i = 0; i < 200; ++i) {
    sfx->play("tick", 0.8, 0.1);
    float p = mixer->take_starts().at(0).pitch;
    lo = std::min(lo, p);
    hi = std::max(hi, p);
  }
  EXPECT_GE(lo, 0.9f);
  EXPECT_LE(hi, 1.1f);
  EXPECT_LT(lo, 0.93f);  // drawn over the whole range
  EXPECT_GT(hi, 1.07f);

  sfx->play("no_such_sound");
  EXPECT_TRUE(mixer->starts.empty());
  EXPECT_EQ(sfx->sounding(), 0);  // interface sounds are not table voices
}

TEST_F(SfxTest, MusicAndAmbience) {
  auto plays_of = [](const std::vector<FakeMixer::Start>& s, const std::string& sound) {
    return std::count_if(s.begin(), s.end(), [&](const auto& st) { return st.sound == sound; });
  };
  const bx::PlayerId music = 20, ambience = 21;

  sfx->music(true);
  auto s = mixer->take_starts();
  EXPECT_EQ(plays_of(s, "ambience"), 1);
  EXPECT_EQ(plays_of(s, "menu_loop"), 1);
  EXPECT_EQ(mixer->buses.at(static_cast<std::size_t>(mixer->players[music].bus)).name, "Music");
  EXPECT_EQ(mixer->buses.at(static_cast<std::size_t>(mixer->players[ambience].bus)).name, "Ambience");

  sfx->music(true);  // already playing: not restarted
  EXPECT_TRUE(mixer->take_starts().empty());

  sfx->music(false);  // a match: the music stops, the room goes on
  EXPECT_FALSE(mixer->players[music].playing);
  EXPECT_TRUE(mixer->players[ambience].playing);
  EXPECT_TRUE(mixer->take_starts().empty());

  sfx->music(true);  // back home: from the beginning
  EXPECT_EQ(plays_of(mixer->take_starts(), "menu_loop"), 1);
}

TEST_F(SfxTest, MusicPreviewPlaysUntilTheSliderRests) {
  const bx::PlayerId music = 20;
  sfx->music(false);  // in a match
  sfx->preview_music();
  EXPECT_TRUE(mixer->players[music].playing);
  EXPECT_DOUBLE_EQ(sfx->preview_left(), 2.5);

  // The slider keeps moving for a second: each move restarts the count-down.
  for (int i = 0; i < 60; ++i) {
    frame();
    sfx->preview_music();
  }
  EXPECT_EQ(mixer->take_starts().size(), 0u);  // not restarted while it plays
  for (int i = 0; i < 140; ++i) frame();
  EXPECT_TRUE(mixer->players[music].playing);   // 2.33 s after the last move
  for (int i = 0; i < 12; ++i) frame();
  EXPECT_FALSE(mixer->players[music].playing);  // 2.53 s
  EXPECT_EQ(sfx->preview_left(), 0.0);

  // On the home screen the music already plays: a preview changes nothing.
  sfx->music(true);
  mixer->take_starts();
  sfx->preview_music();
  EXPECT_EQ(sfx->preview_left(), 0.0);
  for (int i = 0; i < 200; ++i) frame();
  EXPECT_TRUE(mixer->players[music].playing);

  // Leaving the match during a preview keeps the music: music() ends the preview.
  sfx->music(false);
  sfx->preview_music();
  sfx->music(true);
  for (int i = 0; i < 200; ++i) frame();
  EXPECT_TRUE(mixer->players[music].playing);
}

TEST_F(SfxTest, MissingFilesAreSilentAndCutNothing) {
  make({"click", "ball_hard_1", "ball_hard_2", "ball_hard_3", "ball_hard_4", "cue_mid_2", "menu_loop"});
  sfx->play("click");
  EXPECT_TRUE(mixer->take_starts().empty());
  sfx->play("select");  // the round robin did not move for the silent one
  EXPECT_EQ(mixer->take_starts().at(0).player, 12);

  EXPECT_TRUE(one_hit("ball", 3.0).empty());
  EXPECT_EQ(sfx->sounding(), 0);

  // A family with one take missing still plays the others; the missing one is silence.
  int heard = 0;
  for (int i = 0; i < 30; ++i) {
    auto s = one_hit("cue", 2.0);
    for (const auto& st : s) EXPECT_NE(st.sound, "cue_mid_2");
    heard += static_cast<int>(s.size());
  }
  EXPECT_GT(heard, 10);

  sfx->music(true);
  sfx->preview_music();
  for (int i = 0; i < 200; ++i) frame();
  EXPECT_EQ(sfx->preview_left(), 0.0);
}

}  // namespace
