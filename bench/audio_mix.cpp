// The audio callback's work with every player the sound service has sounding at once:
// 12 table-hit voices, 8 interface players, music and ambience, through its bus layout.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/sample_mixer.h"
#include "platform/base/resources.h"

namespace {

bx::SampleId sound(bx::SampleMixer& m, const std::string& name, int fallback_hz) {
  bx::SampleId id = m.load(bx::resource_path("assets/audio/" + name + ".wav"), true);
  if (id) return id;
  // Without the generated files, a tone of similar length keeps the work the same.
  std::vector<float> lr;
  for (int i = 0; i < bx::MIX_RATE / 4; ++i) {
    float v = 0.3f * static_cast<float>(std::sin(2 * M_PI * fallback_hz * i / bx::MIX_RATE));
    lr.push_back(v);
    lr.push_back(v);
  }
  return m.add_sample(bx::Sample::stereo(lr, true));
}

void BM_MixTenMilliseconds(benchmark::State& state) {
  bx::SampleMixer m;
  auto music = m.add_bus("Music");
  auto sfx = m.add_bus("Sfx");
  auto ambience = m.add_bus("Ambience");
  auto left = m.add_bus("SfxLeft", "Sfx");
  auto right = m.add_bus("SfxRight", "Sfx");
  m.add_panner(left, -0.4f);
  m.add_panner(right, 0.4f);
  m.add_limiter(sfx, -1.0f);
  m.set_bus_volume_db(music, -9.1f);
  m.set_bus_volume_db(ambience, -10.5f);

  const char* hits[] = {"ball_hard_1", "ball_mid_2", "cue_hard_1", "rail_hard_2", "railcue_soft_1", "jaw_hard_1",
                        "pocket_hard_3", "cluster_1", "ball_soft_4", "cue_mid_3", "rail_soft_1", "pocket_soft_2"};
  const bx::BusId sides[] = {left, sfx, right};
  int n = 0;
  auto start = [&](bx::SampleId s, bx::BusId bus, float pitch) {
    auto p = m.add_player();
    m.set_sample(p, s);
    m.set_bus(p, bus);
    m.set_volume_db(p, -6.0f);
    m.set_pitch(p, pitch);  // off the unit step, so every frame interpolates
    m.play(p);
    ++n;
  };
  for (int i = 0; i < 12; ++i) start(sound(m, hits[i], 3000), sides[i % 3], 0.97f + 0.005f * static_cast<float>(i));
  const char* ui[] = {"click", "select", "turn", "tick", "coins", "win", "invite", "reward"};
  for (int i = 0; i < 8; ++i) start(sound(m, ui[i], 880), sfx, 1.0f + 0.01f * static_cast<float>(i));
  start(sound(m, "menu_loop", 220), music, 1.0f);
  start(sound(m, "ambience", 110), ambience, 1.0f);

  const int frames = bx::MIX_RATE / 100;  // 10 ms
  std::vector<float> out(static_cast<std::size_t>(frames) * 2);
  for (auto _ : state) {
    m.render(out.data(), frames);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["voices"] = n;
  // Seconds of audio mixed per second of work: 100 means one hundredth of the time budget.
  state.counters["x_realtime"] =
      benchmark::Counter(0.01 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MixTenMilliseconds)->Unit(benchmark::kMicrosecond);

}  // namespace
