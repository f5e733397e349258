/*
 * Runs the audio device against SDL drivers chosen through environment variables: one that does
 * not exist, the dummy one, and the one that writes to a file. The device pulls sound from the
 * mixer by itself, so the tests wait on its count of rendered frames instead of calling render.
 * The capture test follows one click from the sound service through the mixer into the file and
 * compares it value by value.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/settings.h"
#include "core/sfx.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/sample_mixer.h"
#include "platform/audio/wav.h"
#include "platform/base/resources.h"
#include "platform/io/user_data.h"

namespace {

// Sets an environment variable for one test and puts the old value back.
class EnvVar {
 public:
  // The old value is copied before setenv runs, because setenv may invalidate the pointer that
  // getenv returned.
  EnvVar(const char* name, const std::string& value) : _name(name) {
    if (const char* old = std::getenv(name)) _old = old;
    _had = std::getenv(name) != nullptr;
    setenv(name, value.c_str(), 1);
  }
  // An unset variable and one set to empty text are different states, and _had tells which of them
  // to restore.
  ~EnvVar() {
    if (_had)
      setenv(_name, _old.c_str(), 1);
    else
      unsetenv(_name);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object. The string literals used here
  // do.
  const char* _name;
  std::string _old;
  bool _had = false;
};

// Polls every millisecond and gives up after ten seconds, so a stalled device fails the test
// instead of hanging it.
bool wait_for(const std::function<bool()>& done) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Removes the profile's saved file first, so volumes left by an earlier run cannot change the
// expected levels.
std::unique_ptr<brelvano::Settings> fresh_settings(const std::string& profile) {
  std::filesystem::remove(bx::user_data_path(profile + "_settings.cfg"));
  return std::make_unique<brelvano::Settings>(std::vector<std::string>{"--profile=" + profile});
}

TEST(AudioDevice, WithoutAUsableOutputTheClientRunsSilent) {
  EnvVar driver("SDL_AUDIODRIVER", "no_such_driver");
  bx::SampleMixer mixer;
  std::string error;
  EXPECT_EQ(bx::AudioDevice::open(mixer, &error), nullptr);
  EXPECT_FALSE(error.empty());

  // The sound service works on regardless; nothing is heard and nothing grows without bound.
  auto settings = fresh_settings("silent");
  brelvano::Sfx sfx(mixer, *settings);
  // No device takes the commands here, so the 5000 rounds pile them up until the mixer's own bound
  // has to hold.
  for (int i = 0; i < 5000; ++i) {
    sfx.play("click");
    sfx.hit("ball", 2.0);
    sfx.end_frame(1.0 / 60);
  }
  EXPECT_LE(mixer.backlog(), 8192u);
}

TEST(AudioDevice, TheDummyOutputPullsTheMix) {
  EnvVar driver("SDL_AUDIODRIVER", "dummy");
  // Declared before the device and therefore destroyed after it, since the device reads from the
  // mixer for as long as it is open.
  bx::SampleMixer mixer;
  std::string error;
  auto dev = bx::AudioDevice::open(mixer, &error);
  ASSERT_NE(dev, nullptr) << error;
  EXPECT_EQ(dev->rate(), bx::MIX_RATE);
  EXPECT_TRUE(wait_for([&] { return dev->frames_rendered() > 0; }));
}

TEST(AudioDevice, AnInterfaceSoundReachesTheCapturedOutput) {
  const std::string file = ::testing::TempDir() + "brelvano_capture.raw";
  std::filesystem::remove(file);
  EnvVar driver("SDL_AUDIODRIVER", "disk");
  EnvVar out("SDL_DISKAUDIOFILE", file);
  // A delay of 0 makes the disk driver write without pauses, so the capture does not run in real
  // time.
  EnvVar delay("SDL_DISKAUDIODELAY", "0");

  auto click = bx::load_wav(bx::resource_path("assets/audio/click.wav"));
  ASSERT_TRUE(click) << "the build makes assets/audio";

  bx::SampleMixer mixer;
  auto settings = fresh_settings("capture");
  brelvano::Sfx sfx(mixer, *settings);
  std::string error;
  auto dev = bx::AudioDevice::open(mixer, &error);
  ASSERT_NE(dev, nullptr) << error;
  ASSERT_TRUE(wait_for([&] { return dev->frames_rendered() >= 2048; }));  // silence before the sound
  sfx.play("click");
  // Read after play, so the wait below spans the whole click and 4096 further frames, leaving a
  // silent tail to check.
  long long after = dev->frames_rendered();
  ASSERT_TRUE(wait_for([&] { return dev->frames_rendered() > after + click->frames() + 4096; }));
  dev.reset();  // closes the file

  // The file is raw floats with left and right interleaved, so two entries make one frame.
  std::vector<float> pcm(static_cast<std::size_t>(std::filesystem::file_size(file)) / sizeof(float));
  {
    std::ifstream raw(file, std::ios::binary);
    raw.read(reinterpret_cast<char*>(pcm.data()), static_cast<std::streamsize>(pcm.size() * sizeof(float)));
  }
  std::filesystem::remove(file);

  // Returns a frame and not an index: a first non-zero value at index 4097 is in frame 2048. For
  // pure silence it returns the frame count, which the check below catches.
  auto first_sound = [](const std::vector<float>& v) {
    std::size_t i = 0;
    while (i < v.size() && v[i] == 0.0f) ++i;
    return i / 2;
  };
  std::size_t onset = first_sound(pcm);
  ASSERT_LT(onset * 2, pcm.size()) << "the capture is silent";
  EXPECT_GE(onset, 2048u) << "sound before it was played";

  // The click as mixed: through "Sfx" (0.9) and "Master" (0.9) at full strength, in both channels.
  const float gain = 0.9f * 0.9f;
  // The click itself may open with silent frames, which cannot be seen in the capture. Subtracting
  // them gives its true start: an onset at frame 3000 with 5 silent frames means 2995.
  std::size_t click_onset = 0;
  while (static_cast<int>(click_onset) < click->frames() && click->at(static_cast<int>(click_onset), 0) == 0.0f &&
         click->at(static_cast<int>(click_onset), 1) == 0.0f)
    ++click_onset;
  const std::size_t start = onset - click_onset;
  float worst = 0;
  for (int f = 0; f < click->frames(); ++f) {
    std::size_t at = (start + static_cast<std::size_t>(f)) * 2;
    // Checks the right channel's index, the higher of the two, before either is read.
    ASSERT_LT(at + 1, pcm.size());
    for (std::size_t ch = 0; ch < 2; ++ch)
      worst = std::max(worst, std::fabs(pcm[at + ch] - click->at(f, static_cast<int>(ch)) * gain));
  }
  EXPECT_LT(worst, 1e-5f);
  // And nothing after it.
  for (std::size_t i = (start + static_cast<std::size_t>(click->frames())) * 2; i < pcm.size(); ++i)
    ASSERT_EQ(pcm[i], 0.0f) << i;
}

}  // namespace
