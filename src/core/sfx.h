#pragma once
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/base/current.h"
#include "platform/base/object.h"

namespace brelvano {

class Settings;

struct SfxOptions {
  // The random draws (takes, pitches) start from this seed; 0 picks one at random.
  std::uint32_t seed = 0;
  // Where the sound files are; empty: the client's assets/audio.
  std::string folder;
};

// The sound service: the mixer's buses, interface sounds on a round robin of players,
// table sounds mixed once per frame on a pool of voices with stealing, the menu music
// and the club ambience. Volumes follow the settings store. Main thread only.
class Sfx : public bx::Object, public bx::Current<Sfx> {
 public:
  static constexpr std::array<std::string_view, 13> FILES{"click", "turn",  "tick",  "foul",   "coins",
                                                          "win",   "lose",  "invite", "buy",   "equip",
                                                          "reward", "select", "champion"};
  struct Family {
    std::string_view name;
    int takes;
  };
  static constexpr std::array<Family, 15> TABLE{{
      {"ball_soft", 4}, {"ball_mid", 4}, {"ball_hard", 4}, {"cue_soft", 3}, {"cue_mid", 3},
      {"cue_hard", 3}, {"rail_soft", 3}, {"rail_hard", 3}, {"railcue_soft", 3}, {"railcue_hard", 3},
      {"jaw_soft", 2}, {"jaw_hard", 2}, {"pocket_soft", 3}, {"pocket_hard", 3}, {"cluster", 3},
  }};
  static constexpr int VOICES = 12;
  static constexpr int INTERFACE_PLAYERS = 8;
  static constexpr int PER_FRAME = 3;
  static constexpr std::array<std::string_view, 3> SIDES{"SfxLeft", "Sfx", "SfxRight"};
  static constexpr double PREVIEW_SECONDS = 2.5;

  using Options = SfxOptions;

  // Builds the buses, loads the sounds and applies the volumes of `settings`, which it
  // then follows. Mixes at the end of every frame of the current loop, when there is one.
  Sfx(bx::Mixer& mixer, Settings& settings, Options options = {});
  ~Sfx() override;

  // An interface sound of FILES; strength 0.03..1 sets its level, spread its random pitch.
  void play(std::string_view name, double strength = 1.0, double pitch_spread = 0.0);
  // Queues a table sound of a kind ("cue", "ball", "rail", "jaw", "pocket") for the end
  // of this frame; x is along the table's long axis, in table units.
  void hit(std::string_view kind, double speed, double x = 0.0, bool cue_ball = false);
  // Table-hit voices sounding now.
  int sounding() const;
  void music(bool on);
  void preview_music();

  // The frame's end: the music preview counts down, then the queued hits are mixed.
  // The loop calls it; tests without a loop call it themselves.
  void end_frame(double dt);
  double preview_left() const { return _preview; }

 private:
  struct Hit {
    double speed, x;
    bool cue_ball;
  };
  struct Batch {
    std::string kind;
    std::vector<Hit> hits;
  };
  struct Voice {
    bx::PlayerId player = -1;
    double strength = 0;
  };

  void apply_volumes();
  void mix();
  void play_hit(std::string_view kind, const Hit& h);
  void start_voice(std::size_t family, double strength, double x, double pitch_factor);
  double random_unit();
  std::string file(std::string_view name) const;

  bx::Mixer& _mixer;
  bx::Weak<Settings> _settings;
  std::string _folder;
  std::mt19937 _rng;

  bx::BusId _master = 0, _music_bus = -1, _sfx_bus = -1, _ambience_bus = -1;
  std::array<bx::BusId, 3> _sides{};
  std::array<bx::SampleId, FILES.size()> _files{};
  std::array<std::vector<bx::SampleId>, TABLE.size()> _takes;
  std::array<int, TABLE.size()> _last_take{};
  std::array<Voice, VOICES> _voices{};
  std::array<bx::PlayerId, INTERFACE_PLAYERS> _interface{};
  int _next_interface = 0;
  bx::PlayerId _music_player = -1, _ambience_player = -1;
  double _preview = 0;

  std::vector<Batch> _batch;
};

}  // namespace brelvano
