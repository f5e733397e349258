#pragma once
#include <string>
#include <string_view>

namespace bx {

using BusId = int;     // -1: no such bus
using PlayerId = int;  // -1: no such player
using SampleId = int;  // 0: no sound (missing or unreadable file)

// What a sound service asks of the mixer: named buses that send into other buses,
// with volume in decibels, mute and effects; loaded samples; players that play one
// sample each on a bus. Main thread only. Bus 0 is "Master", which feeds the output.
class Mixer {
 public:
  virtual ~Mixer() = default;

  // A new bus sending into `send` (by name; "Master" when unknown). The name of an
  // existing bus gives that bus. -1 once the mixer's buses are used up.
  virtual BusId add_bus(std::string_view name, std::string_view send = "Master") = 0;
  virtual BusId bus(std::string_view name) const = 0;
  virtual void set_bus_volume_db(BusId bus, float db) = 0;
  virtual void set_bus_mute(BusId bus, bool mute) = 0;
  // Constant-power stereo panner, -1 (left) .. 1 (right).
  virtual void add_panner(BusId bus, float pan) = 0;
  // Hard limiter: the bus's peaks never exceed `ceiling_db` (dBFS).
  virtual void add_limiter(BusId bus, float ceiling_db) = 0;

  // A WAV file; 0 when it is missing or unreadable (playing 0 is silence).
  virtual SampleId load(const std::string& path, bool looping = false) = 0;

  // -1 once the mixer's players are used up.
  virtual PlayerId add_player() = 0;
  // Replaces the player's sample; whatever it was playing stops.
  virtual void set_sample(PlayerId player, SampleId sample) = 0;
  virtual void set_volume_db(PlayerId player, float db) = 0;
  // Playback speed: 2.0 plays an octave up in half the time.
  virtual void set_pitch(PlayerId player, float scale) = 0;
  virtual void set_bus(PlayerId player, BusId bus) = 0;
  // Starts the sample from its beginning (again, when it is playing).
  virtual void play(PlayerId player) = 0;
  virtual void stop(PlayerId player) = 0;
  // True from play() until stop(), a new sample, or the end of a sample that does not loop.
  virtual bool is_playing(PlayerId player) const = 0;
};

}  // namespace bx
