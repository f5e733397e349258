/*
 * Drives the sample mixer by hand: synthetic samples go in, render is called on the test's own
 * thread, and the returned floats are compared with values worked out beforehand. Commands such as
 * play or a volume change are queued and take effect at a later render, so the order of calls
 * before it matters. The helpers at the top make the signals and measure peaks and lengths. The
 * last tests cover bad handles, fixed limits and a queue that nobody empties.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/sample_mixer.h"

namespace {

using bx::MIX_RATE;
using bx::Sample;
using bx::SampleMixer;

// Two values are stored for each frame, left then right, hence the doubled size.
Sample constant(float value, int frames, bool looping = false) {
  return Sample::stereo(std::vector<float>(static_cast<std::size_t>(frames) * 2, value), looping);
}

Sample sine(double hz, int frames, float amp, bool looping = false) {
  std::vector<float> lr;
  for (int i = 0; i < frames; ++i) {
    float v = amp * static_cast<float>(std::sin(2 * M_PI * hz * i / MIX_RATE));
    lr.push_back(v);
    lr.push_back(v);
  }
  return Sample::stereo(lr, looping);
}

// Deterministic full-scale noise.
Sample noise(int frames, unsigned seed) {
  // An xorshift generator, so a seed gives the same noise in every run. A state of 0 would stay 0
  // for ever, and the + 1 keeps seed 0 away from it.
  std::vector<float> lr;
  unsigned x = seed * 2654435761u + 1;
  for (int i = 0; i < frames; ++i) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    // The low 16 bits divided by 32768 give 0 up to just under 2, so v lies from -1 up to just
    // under 1.
    float v = (static_cast<float>(x & 0xFFFF) / 32768.0f) - 1.0f;
    lr.push_back(v);
    // The right channel is the inverse of the left, so the two differ but are equally loud.
    lr.push_back(-v);
  }
  return Sample::stereo(lr);
}

// The sample's values as the mixer reads them, interleaved stereo.
std::vector<float> values(const Sample& s) {
  // Samples are held as 16-bit integers, so exact comparisons need these stored values and not the
  // floats that went in.
  std::vector<float> lr;
  for (int f = 0; f < s.frames(); ++f) {
    lr.push_back(s.at(f, 0));
    lr.push_back(s.at(f, 1));
  }
  return lr;
}

std::vector<float> render(SampleMixer& m, int frames) {
  std::vector<float> out(static_cast<std::size_t>(frames) * 2);
  m.render(out.data(), frames);
  return out;
}

// The start is an index into interleaved values, not a frame: 600 means frame 300.
float peak(const std::vector<float>& v, std::size_t from = 0) {
  float p = 0;
  for (std::size_t i = from; i < v.size(); ++i) p = std::max(p, std::fabs(v[i]));
  return p;
}

// Frames with any non-zero channel.
int sounding_frames(const std::vector<float>& v) {
  int n = 0;
  for (std::size_t i = 0; i + 1 < v.size(); i += 2) n += (v[i] != 0.0f || v[i + 1] != 0.0f) ? 1 : 0;
  return n;
}

// The sample must be set before play, because setting one stops the player. Bus 0 is "Master".
bx::PlayerId start(SampleMixer& m, bx::SampleId s, bx::BusId bus, float db = 0, float pitch = 1) {
  auto p = m.add_player();
  m.set_sample(p, s);
  m.set_bus(p, bus);
  m.set_volume_db(p, db);
  m.set_pitch(p, pitch);
  m.play(p);
  return p;
}

TEST(Mixer, AMonoSampleSoundsAsItsStereoCopyInBothChannels) {
  Sample mono;
  mono.channels = 1;
  mono.looping = true;
  // The sum reaches at most 20000 + 1800 = 21800, within 16 bits. The small sawtooth makes
  // neighbouring values uneven, so reading a wrong neighbour would show.
  for (int i = 0; i < 1000; ++i) mono.pcm.push_back(static_cast<std::int16_t>(20000 * std::sin(i * 0.037) + 300 * (i % 7)));
  Sample stereo;
  stereo.looping = true;
  for (std::int16_t v : mono.pcm) stereo.pcm.insert(stereo.pcm.end(), {v, v});
  // Between frames, past the loop's seam, at a pitch that lands between values.
  for (float pitch : {1.0f, 0.73f, 1.9f}) {
    SCOPED_TRACE(pitch);
    SampleMixer a, b;
    start(a, a.add_sample(mono), 0, -3.0f, pitch);
    start(b, b.add_sample(stereo), 0, -3.0f, pitch);
    // 2400 output frames pass the end of the 1000-frame loop even at the slowest pitch, which
    // reads 2400 * 0.73 = 1752 frames.
    const std::vector<float> heard = render(a, 2400), want = render(b, 2400);
    // Keeps two silent mixers from passing as equal. 20000 / 32768 at -3 dB is about 0.43.
    EXPECT_GT(peak(want), 0.4f);
    for (std::size_t i = 0; i < want.size(); ++i) ASSERT_EQ(heard[i], want[i]) << i;
  }
  // A sample of another shape is refused rather than read wrongly.
  Sample odd = mono;
  odd.channels = 3;
  SampleMixer m;
  // 0 is the handle for no sample, which players treat as nothing to play.
  EXPECT_EQ(m.add_sample(odd), 0);
}

TEST(Mixer, BusVolumesMultiplyAlongTheirSends) {
  struct Case {
    float parent_db, child_db;
    bool parent_mute, child_mute;
    float expect;
  };
  // The tone is 0.5 and -6.0206 dB is a factor of one half, so halving on both buses gives 0.5 *
  // 0.5 * 0.5 = 0.125. -40 dB is a factor of 0.01, hence 0.005.
  const Case cases[] = {
      {0, 0, false, false, 0.5f},      {-6.0206f, 0, false, false, 0.25f},
      {0, -6.0206f, false, false, 0.25f}, {-6.0206f, -6.0206f, false, false, 0.125f},
      {0, 0, true, false, 0.0f},       {0, 0, false, true, 0.0f},
      {-40, 0, false, false, 0.005f},
  };
  for (const auto& c : cases) {
    SampleMixer m;
    auto parent = m.add_bus("Sfx");
    auto child = m.add_bus("SfxLeft", "Sfx");
    m.set_bus_volume_db(parent, c.parent_db);
    m.set_bus_volume_db(child, c.child_db);
    m.set_bus_mute(parent, c.parent_mute);
    m.set_bus_mute(child, c.child_mute);
    start(m, m.add_sample(constant(0.5f, 4800, true)), child);
    auto out = render(m, 2048);
    // Checked from the very first value, so levels set before the first render must apply at once
    // and not glide in from full volume.
    for (float v : out) ASSERT_NEAR(v, c.expect, 1e-4f) << c.parent_db << " " << c.child_db;
  }
}

TEST(Mixer, MinusSixDecibelsHalvesAndMuteSilencesOnlyItsBus) {
  SampleMixer m;
  auto quiet = m.add_bus("Quiet");
  auto muted = m.add_bus("Muted");
  m.set_bus_volume_db(quiet, -6.0f);
  m.set_bus_mute(muted, true);
  auto tone = m.add_sample(sine(440, 9600, 0.8f));
  auto p = start(m, tone, quiet);
  float loud = peak(values(sine(440, 9600, 0.8f)));
  float heard = peak(render(m, 4800));
  // -6 dB is 10^(-6/20), about 0.501, and not exactly one half.
  EXPECT_NEAR(heard / loud, 0.501f, 0.005f);

  // The first player still has sound left and would spoil the check for silence that follows.
  m.stop(p);
  start(m, tone, muted);
  EXPECT_EQ(peak(render(m, 4800)), 0.0f);

  // Unmuting brings it back, gliding in over one block rather than jumping.
  m.set_bus_mute(muted, false);
  auto back = render(m, 1024);
  EXPECT_LT(std::fabs(back[0]), 0.01f);
  EXPECT_NEAR(peak(back, 600), 0.8f, 0.01f);
}

TEST(Mixer, LimiterHoldsTwelveLoudVoicesUnderTheCeiling) {
  SampleMixer m;
  auto sfx = m.add_bus("Sfx");
  m.add_limiter(sfx, -1.0f);
  // A different seed for each voice keeps the twelve from being copies, while their sum still goes
  // far beyond full scale.
  for (unsigned i = 0; i < 12; ++i) start(m, m.add_sample(noise(MIX_RATE, i + 1)), sfx);
  auto out = render(m, MIX_RATE);
  // -1 dB is about 0.891 of full scale.
  const float ceiling = std::pow(10.0f, -1.0f / 20.0f);
  EXPECT_LE(peak(out), ceiling);
  EXPECT_GT(peak(out), ceiling * 0.98f);  // it limits; it does not just turn everything down
}

TEST(Mixer, LimiterLeavesQuietSoundUntouched) {
  SampleMixer m;
  auto sfx = m.add_bus("Sfx");
  m.add_limiter(sfx, -1.0f);
  Sample s = sine(1000, 4800, 0.5f);
  start(m, m.add_sample(s), sfx);
  auto out = render(m, 4800);
  const std::vector<float> want = values(s);
  // Exact equality means that below the ceiling the limiter changes no value and adds no delay.
  for (std::size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], want[i]);
}

TEST(Mixer, PannerMovesEnergyAndKeepsItsSum) {
  // Returns the sum of squares per channel, which measures power and so can be added across left
  // and right. Without the panner it gives the reference.
  auto energies = [](float pan, bool panned) {
    SampleMixer m;
    auto sfx = m.add_bus("Sfx");
    auto side = m.add_bus("Side", "Sfx");
    if (panned) m.add_panner(side, pan);
    start(m, m.add_sample(sine(300, 9600, 0.4f)), side);
    auto out = render(m, 9600);
    double l = 0, r = 0;
    for (std::size_t i = 0; i < out.size(); i += 2) {
      l += out[i] * out[i];
      r += out[i + 1] * out[i + 1];
    }
    (void)sfx;
    return std::pair{l, r};
  };
  auto [l0, r0] = energies(0, false);
  auto [ll, lr] = energies(-0.4f, true);
  auto [rl, rr] = energies(0.4f, true);
  EXPECT_GT(ll, 2 * lr);
  EXPECT_GT(rr, 2 * rl);
  // Equal pans to either side must mirror each other, so the louder channel carries the same
  // energy both times.
  EXPECT_NEAR(ll, rr, 1e-6 * ll);
  EXPECT_NEAR(ll + lr, l0 + r0, 1e-3 * (l0 + r0));  // constant power
  auto [cl, cr] = energies(0.0f, true);
  EXPECT_NEAR(cl, l0, 1e-3 * l0);  // a centred panner changes nothing
  EXPECT_NEAR(cr, r0, 1e-3 * r0);
}

TEST(Mixer, PitchScalesDuration) {
  const int frames = 4800;
  for (float pitch : {1.0f, 2.0f, 0.5f}) {
    SampleMixer m;
    auto p = start(m, m.add_sample(constant(0.25f, frames)), 0, 0, pitch);
    EXPECT_TRUE(m.is_playing(p));
    // The slowest case lasts 4800 / 0.5 = 9600 frames, so 14400 are enough for every pitch to
    // reach its end.
    auto out = render(m, 3 * frames);
    // The sample is constant and not zero, so counting sounding frames measures the played length:
    // 2400 at pitch 2.
    EXPECT_NEAR(sounding_frames(out), frames / pitch, 1.0) << pitch;
    EXPECT_FALSE(m.is_playing(p)) << pitch;
  }
}

TEST(Mixer, PitchTwoPlaysTheSampleAnOctaveUp) {
  SampleMixer m;
  Sample s = sine(500, 4800, 0.5f);
  start(m, m.add_sample(s), 0, 0, 2.0f);
  // At pitch 2 the 4800 source frames are used up in 2400 output frames, and 500 Hz is heard as
  // 1000 Hz.
  auto out = render(m, 2400);
  Sample ref = sine(1000, 2400, 0.5f);
  const std::vector<float> want = values(ref);
  for (std::size_t i = 0; i < out.size(); ++i) ASSERT_NEAR(out[i], want[i], 1e-4f);
}

TEST(Mixer, LoopPlaysSeamlesslyPastItsEnd) {
  // 1000 Hz over 4800 frames: exactly 100 periods, so the ideal continuation is known.
  SampleMixer m;
  Sample s = sine(1000, 4800, 0.5f, true);
  auto p = start(m, m.add_sample(s), 0);
  // 12000 frames are two and a half rounds, so the seam is crossed twice.
  const int frames = 4800 * 5 / 2;
  auto out = render(m, frames);
  for (int i = 0; i < frames; ++i) {
    float want = s.at(i % 4800, 0);
    ASSERT_NEAR(out[static_cast<std::size_t>(i) * 2], want, 1e-6f) << i;
  }
  EXPECT_TRUE(m.is_playing(p));

  // Played slower it still wraps smoothly: no step bigger than the sine's own.
  m.set_pitch(p, 0.73f);
  auto slow = render(m, 4800 * 3);
  float max_step = 0;
  for (std::size_t i = 2; i < slow.size(); i += 2) max_step = std::max(max_step, std::fabs(slow[i] - slow[i - 2]));
  // A sine's steepest step per frame is amplitude * 2 * pi * frequency / rate. At pitch 0.73 that
  // is about 0.048, with one percent allowed for interpolation. A click at the seam would exceed
  // it.
  EXPECT_LT(max_step, 0.5f * 2 * M_PI * 1000 * 0.73 / MIX_RATE * 1.01);
}

TEST(Mixer, PlayersStartStopAndReplaceTheirSample) {
  SampleMixer m;
  // Both samples are far longer than the frames rendered here, so a player falls silent only
  // because it was told to.
  auto a = m.add_sample(constant(0.5f, 48000));
  auto b = m.add_sample(constant(0.25f, 48000));
  auto p = start(m, a, 0);
  EXPECT_NEAR(render(m, 64)[0], 0.5f, 1e-6f);

  m.stop(p);
  EXPECT_FALSE(m.is_playing(p));
  // Silence is required from the first frame, so stopping has no fade-out.
  EXPECT_EQ(peak(render(m, 64)), 0.0f);

  m.play(p);  // from the beginning again
  EXPECT_TRUE(m.is_playing(p));
  EXPECT_NEAR(render(m, 64)[0], 0.5f, 1e-6f);

  m.set_sample(p, b);  // cuts what it played
  EXPECT_FALSE(m.is_playing(p));
  EXPECT_EQ(peak(render(m, 64)), 0.0f);
  m.play(p);
  EXPECT_NEAR(render(m, 64)[0], 0.25f, 1e-6f);

  m.set_volume_db(p, -6.0206f);
  // A player's volume applies from the next frame rendered: 0.25 halved is 0.125 at index 0, with
  // no glide such as unmuting a bus has.
  EXPECT_NEAR(render(m, 64)[0], 0.125f, 1e-5f);
}

TEST(Mixer, MissingFilesAndBadHandlesAreSilent) {
  SampleMixer m;
  // A failed load gives handle 0, which can be passed on like any other and simply does not play.
  EXPECT_EQ(m.load("/nonexistent/click.wav"), 0);
  auto p = m.add_player();
  m.set_sample(p, 0);
  m.play(p);
  EXPECT_FALSE(m.is_playing(p));
  m.set_sample(p, 999);
  m.play(p);
  EXPECT_FALSE(m.is_playing(p));
  // Unknown players and buses are ignored.
  m.play(-1);
  m.play(500);
  m.set_bus_volume_db(77, -3);
  // The player has nothing to play at this point, so the check below shows that stray handles
  // bring no sound and leave render working.
  m.set_bus(p, 77);
  EXPECT_FALSE(m.is_playing(500));
  EXPECT_EQ(peak(render(m, 512)), 0.0f);
}

TEST(Mixer, BusesAndPlayersAreBounded) {
  SampleMixer m;
  EXPECT_EQ(m.bus("Master"), 0);
  auto sfx = m.add_bus("Sfx");
  // Adding a name that exists returns the existing bus and uses up no place.
  EXPECT_EQ(m.add_bus("Sfx"), sfx);
  EXPECT_EQ(m.bus("Nope"), -1);
  // Starts at 2 because "Master" and "Sfx" already count towards the limit. The loop ends at the
  // first negative handle.
  int made = 2;
  while (m.add_bus("b" + std::to_string(made)) >= 0) ++made;
  EXPECT_EQ(made, SampleMixer::MAX_BUSES);
  int players = 0;
  while (m.add_player() >= 0) ++players;
  EXPECT_EQ(players, SampleMixer::MAX_PLAYERS);
}

TEST(Mixer, CommandsSentWhileNobodyRendersArriveInOrder) {
  SampleMixer m;
  auto p = m.add_player();
  m.set_sample(p, m.add_sample(constant(1.0f, 48000)));
  // More commands than the ring holds; the last volume must win.
  for (int i = 0; i < 3000; ++i) m.set_volume_db(p, -40.0f + static_cast<float>(i % 7));
  // The volumes above lie between -40 and -34 dB, at most about 0.02 of full scale. A lost or
  // reordered command would therefore land far from the 0.5 expected at the end.
  m.set_volume_db(p, -6.0206f);
  m.play(p);
  EXPECT_GT(m.backlog(), 0u);
  // Each render takes what the ring holds; the next command pushes held ones on.
  std::vector<float> out;
  for (int i = 0; i < 10 && m.backlog() > 0; ++i) {
    out = render(m, 64);
    // Sent only to move held commands into the ring; pitch 1 leaves the sound as it was. The limit
    // of ten rounds ends the loop even if the backlog does not shrink.
    m.set_pitch(p, 1.0f);
  }
  EXPECT_EQ(m.backlog(), 0u);
  out = render(m, 64);
  EXPECT_TRUE(m.is_playing(p));
  // Full scale is stored as 32767 / 32768.
  EXPECT_NEAR(out.back(), 0.5f, 2e-5f);
}

TEST(Mixer, WithoutARendererTheBacklogStaysBounded) {
  SampleMixer m;
  auto p = m.add_player();
  for (int i = 0; i < 100000; ++i) m.set_volume_db(p, -1.0f);
  // 100000 commands with no render in between must not be stored one by one, so memory stays
  // limited when there is no output.
  EXPECT_LE(m.backlog(), 8192u);
}

}  // namespace
