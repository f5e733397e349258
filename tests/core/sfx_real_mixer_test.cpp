/*
 * Checks the sound files on disk and then plays them through the real mixer, where the other sound
 * tests use a fake one. The file tests load each WAV directly and measure length, peak and edges.
 * The mixer tests follow one path: a hit is queued, the end of the frame starts it, and rendering
 * both produces the samples and lets the voice run out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "core/settings.h"
#include "core/sfx.h"
#include "platform/audio/sample_mixer.h"
#include "platform/audio/wav.h"
#include "platform/base/resources.h"
#include "platform/io/user_data.h"

using brelvano::Sfx;

namespace {

std::optional<bx::Sample> sound(const std::string& name) {
  return bx::load_wav(bx::resource_path("assets/audio/" + name + ".wav"));
}

float peak(const std::vector<float>& v) {
  float p = 0;
  for (float x : v) p = std::max(p, std::fabs(x));
  return p;
}

float peak(const bx::Sample& s) {
  float p = 0;
  for (int f = 0; f < s.frames(); ++f) p = std::max({p, std::fabs(s.at(f, 0)), std::fabs(s.at(f, 1))});
  return p;
}

TEST(SfxFiles, EverySoundTheServiceNamesIsBuilt) {
  std::vector<std::string> names(Sfx::FILES.begin(), Sfx::FILES.end());
  // Takes are numbered from 1, so a family with 4 takes adds the names ending in _1 to _4.
  for (const auto& f : Sfx::TABLE)
    for (int n = 1; n <= f.takes; ++n) names.push_back(std::string(f.name) + "_" + std::to_string(n));
  for (const auto& name : names) {
    auto s = sound(name);
    ASSERT_TRUE(s) << name;
    // A hundredth of the mix rate is 10 ms of frames.
    EXPECT_GT(s->frames(), bx::MIX_RATE / 100) << name;
    EXPECT_LT(s->seconds(), 3.0) << name;
    EXPECT_GT(peak(*s), 0.3f) << name;
    // Starts and ends quietly: no click of its own at either end.
    EXPECT_LT(std::fabs(s->at(0, 0)), 0.01f) << name;
    EXPECT_LT(std::fabs(s->at(s->frames() - 1, 1)), 0.01f) << name;
  }
}

TEST(SfxFiles, TheLoopsHaveNoSeam) {
  for (const char* name : {"menu_loop", "ambience"}) {
    auto s = sound(name);
    ASSERT_TRUE(s) << name;
    EXPECT_GT(s->seconds(), 4.0) << name;
    const int n = s->frames();
    for (int ch = 0; ch < 2; ++ch) {
      float biggest = 0;
      for (int f = 1; f < n; ++f) biggest = std::max(biggest, std::fabs(s->at(f, ch) - s->at(f - 1, ch)));
      // Wrapping from the last frame to the first is a step like any other.
      EXPECT_LE(std::fabs(s->at(0, ch) - s->at(n - 1, ch)), biggest) << name;
    }
  }
}

TEST(SfxRealMixer, ATableHitSoundsAndItsVoiceComesFree) {
  // Settings left by an earlier run must go before Settings is built, or they could change the
  // levels measured here.
  std::filesystem::remove(bx::user_data_path("sfx_real_settings.cfg"));
  brelvano::Settings settings({"--profile=sfx_real"});
  bx::SampleMixer mixer;
  Sfx sfx(mixer, settings, {.seed = 3, .folder = {}});
  // Interleaved stereo: 4800 frames of two samples, left first.
  std::vector<float> out(2 * 4800);

  sfx.hit("ball", 3.0, -0.9);
  sfx.end_frame(1.0 / 60);
  EXPECT_EQ(sfx.sounding(), 1);
  mixer.render(out.data(), 4800);
  // Left of the table: more in the left channel.
  double l = 0, r = 0;
  for (std::size_t i = 0; i < out.size(); i += 2) {
    l += out[i] * out[i];
    r += out[i + 1] * out[i + 1];
  }
  // The sums are of squares, so twice as much means the left is at least about 3 dB stronger.
  EXPECT_GT(l, 2 * r);
  EXPECT_GT(r, 0.0);
  EXPECT_EQ(sfx.sounding(), 0);  // a 90 ms take is over after 100 ms

  // Sound off: the same hit is silent (after the master's one-block glide down).
  settings.write("sound", false);
  mixer.render(out.data(), bx::SampleMixer::BLOCK);
  sfx.hit("ball", 3.0);
  sfx.end_frame(1.0 / 60);
  // This render must replace the whole buffer, since samples left from the first hit or the glide
  // would make the peak nonzero.
  mixer.render(out.data(), 4800);
  EXPECT_EQ(peak(out), 0.0f);
}

TEST(SfxRealMixer, AnEmptyFolderLeavesEverythingSilent) {
  std::filesystem::remove(bx::user_data_path("sfx_empty_settings.cfg"));
  brelvano::Settings settings({"--profile=sfx_empty"});
  bx::SampleMixer mixer;
  Sfx sfx(mixer, settings, {.seed = 3, .folder = ::testing::TempDir() + "no_sounds_here"});
  // Music, an interface sound and a table hit each take their own way to the mixer, so all three
  // are tried.
  sfx.music(true);
  sfx.play("win");
  sfx.hit("pocket", 2.0);
  sfx.end_frame(1.0 / 60);
  // A hit whose take could not be loaded must not occupy a voice.
  EXPECT_EQ(sfx.sounding(), 0);
  std::vector<float> out(2 * 1024);
  mixer.render(out.data(), 1024);
  EXPECT_EQ(peak(out), 0.0f);
}

}  // namespace
