#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/audio/sample.h"
#include "platform/audio/spsc_ring.h"

namespace bx {

// The software mixer: float stereo at MIX_RATE. The main thread sets it up and sends it
// commands; render() runs on the audio thread (the device's callback) or offline.
// render() never locks, waits or allocates: player changes reach it through a
// single-producer ring, bus settings through atomics, and buses and players live in
// fixed arrays made up front. Samples stay alive as long as the mixer.
class SampleMixer final : public Mixer {
 public:
  static constexpr int MAX_BUSES = 16;
  static constexpr int MAX_PLAYERS = 64;
  static constexpr int BLOCK = 256;  // frames mixed per pass

  SampleMixer();
  ~SampleMixer() override;
  SampleMixer(const SampleMixer&) = delete;
  SampleMixer& operator=(const SampleMixer&) = delete;

  BusId add_bus(std::string_view name, std::string_view send = "Master") override;
  BusId bus(std::string_view name) const override;
  void set_bus_volume_db(BusId bus, float db) override;
  void set_bus_mute(BusId bus, bool mute) override;
  void add_panner(BusId bus, float pan) override;
  void add_limiter(BusId bus, float ceiling_db) override;

  SampleId load(const std::string& path, bool looping = false) override;
  // A sample made in memory.
  SampleId add_sample(Sample sample);

  PlayerId add_player() override;
  void set_sample(PlayerId player, SampleId sample) override;
  void set_volume_db(PlayerId player, float db) override;
  void set_pitch(PlayerId player, float scale) override;
  void set_bus(PlayerId player, BusId bus) override;
  void play(PlayerId player) override;
  void stop(PlayerId player) override;
  bool is_playing(PlayerId player) const override;

  // Audio side: writes `frames` interleaved stereo frames to `out`.
  void render(float* out, int frames);

  // Commands held on the main thread because the ring was full (nobody rendering).
  std::size_t backlog() const { return _backlog.size(); }

 private:
  enum class Op : std::uint8_t { SET_SAMPLE, SET_VOLUME, SET_PITCH, SET_BUS, PLAY, STOP };
  struct Command {
    Op op = Op::STOP;
    std::int16_t player = 0;
    std::int16_t bus = 0;
    float value = 0;
    std::uint32_t serial = 0;
    const Sample* sample = nullptr;
  };
  // Written by the main thread, read by the audio thread.
  struct BusShared {
    std::atomic<float> gain{1.0f};
    std::atomic<bool> mute{false};
    std::atomic<bool> panned{false};
    std::atomic<float> pan{0.0f};
    std::atomic<bool> limited{false};
    std::atomic<float> ceiling{1.0f};
    int send = 0;  // fixed before the bus is published
  };
  // Audio thread only.
  struct BusState {
    std::array<float, BLOCK * 2> buf{};
    float gain = 1.0f;
    bool primed = false;
    float envelope = 1.0f;  // limiter gain
  };
  struct Voice {
    const Sample* sample = nullptr;
    double pos = 0;
    float gain = 1.0f;
    float pitch = 1.0f;
    int bus = 0;
    bool playing = false;
    std::uint32_t serial = 0;
  };
  // Main thread's view of a player.
  struct PlayerShadow {
    SampleId sample = 0;
    bool playing = false;
    std::uint32_t serial = 0;
  };

  bool valid_bus(BusId b) const { return b >= 0 && b < _bus_count.load(std::memory_order_relaxed); }
  bool valid_player(PlayerId p) const { return p >= 0 && p < _player_count; }
  void send(const Command& c);
  void apply(const Command& c);
  void mix_block(float* out, int frames);
  void mix_voice(Voice& v, int index, float* buf, int frames);
  template <int CHANNELS>
  void mix_frames(Voice& v, int index, float* buf, int frames);

  // Main thread.
  std::array<std::string, MAX_BUSES> _bus_names;
  std::vector<std::unique_ptr<Sample>> _samples;
  std::array<PlayerShadow, MAX_PLAYERS> _shadows{};
  int _player_count = 0;
  std::vector<Command> _backlog;

  // Shared.
  std::atomic<int> _bus_count{0};
  std::array<BusShared, MAX_BUSES> _bus_shared;
  std::array<std::atomic<std::uint32_t>, MAX_PLAYERS> _ended{};
  SpscRing<Command, 1024> _ring;

  // Audio thread.
  std::array<BusState, MAX_BUSES> _bus_state{};
  std::array<Voice, MAX_PLAYERS> _voices{};
};

}  // namespace bx
