/*
 * Plays interface sounds at once, but holds table hits until the frame's end, when they are
 * sorted, thinned out and handed to a fixed pool of voices. hit() only fills _batch; end_frame()
 * first runs the preview countdown, then mix() passes the hits through play_hit() and choose() to
 * start_voice(). The constructor makes the buses before it routes players to them, and hooks
 * end_frame() to the current loop if there is one. apply_volumes() sets the bus levels again
 * whenever the settings report a change.
 */
#include "core/sfx.h"

#include <algorithm>
#include <cmath>

#include "core/settings.h"
#include "platform/base/loop.h"
#include "platform/base/resources.h"

namespace brelvano {
namespace {

// Amplitude to decibels: 1 gives 0, 0.5 about -6 and 0.1 gives -20. Zero would give minus
// infinity, so callers keep their input above it.
double db(double linear) { return 20.0 * std::log10(linear); }

// Returns the table's size when the name is not found. start_voice() indexes with the result
// unchecked, so a family named in choose() needs a row in TABLE.
std::size_t family_index(std::string_view name) {
  for (std::size_t i = 0; i < Sfx::TABLE.size(); ++i)
    if (Sfx::TABLE[i].name == name) return i;
  return Sfx::TABLE.size();
}

// A table hit's family, strength and pitch factor, by the rule of its kind.
struct Choice {
  std::string_view family;
  double strength = 0;
  double pitch = 1.0;
};

// Returns false for an unknown kind, which play_hit() then drops. Exponents below 1 lift weak
// hits: a ball hit at speed 1 becomes "ball_mid" with strength (1 / 4.5)^0.75, about 0.32 instead
// of 0.22.
bool choose(std::string_view kind, double v, bool cue_ball, Choice& c) {
  if (kind == "cue") {
    c.family = v < 1.3 ? "cue_soft" : v < 3.6 ? "cue_mid" : "cue_hard";
    c.strength = std::clamp(std::pow(v / 6.5, 0.6), 0.22, 1.0);
  } else if (kind == "ball") {
    c.family = v < 0.7 ? "ball_soft" : v < 2.4 ? "ball_mid" : "ball_hard";
    c.strength = std::clamp(std::pow(v / 4.5, 0.75), 0.03, 1.0);
    c.pitch = cue_ball ? 0.965 : 1.0;
  } else if (kind == "rail") {
    bool soft = v < 1.4;
    c.family = cue_ball ? (soft ? "railcue_soft" : "railcue_hard") : (soft ? "rail_soft" : "rail_hard");
    c.strength = std::clamp(std::pow(v / 4.5, 0.8) * 0.8, 0.03, 0.85);
  } else if (kind == "jaw") {
    c.family = v < 1.2 ? "jaw_soft" : "jaw_hard";
    c.strength = std::clamp(std::pow(v / 4.0, 0.8) * 0.8, 0.04, 0.8);
  } else if (kind == "pocket") {
    c.family = v < 1.3 ? "pocket_soft" : "pocket_hard";
    // Linear with a high floor, so even a slow drop is heard; full strength comes at speed 3.74.
    c.strength = std::clamp(0.32 + v / 5.5, 0.32, 1.0);
    c.pitch = cue_ball ? 0.94 : 1.0;
  } else {
    return false;
  }
  return true;
}

}  // namespace

Sfx::Sfx(bx::Mixer& mixer, Settings& settings, Options options)
    : _mixer(mixer), _settings(&settings), _folder(std::move(options.folder)), _rng(options.seed ? options.seed : std::random_device{}()) {
  // 0 is a real take index, so -1 marks "none yet" and the first draw of a family is kept as
  // drawn.
  _last_take.fill(-1);

  _master = std::max(0, _mixer.bus("Master"));
  _music_bus = _mixer.add_bus("Music", "Master");
  _sfx_bus = _mixer.add_bus("Sfx", "Master");
  _ambience_bus = _mixer.add_bus("Ambience", "Master");
  for (std::size_t i = 0; i < FILES.size(); ++i) _files[i] = _mixer.load(file(FILES[i]));
  _sides[0] = _mixer.add_bus(SIDES[0], "Sfx");
  _mixer.add_panner(_sides[0], -0.4f);
  // The middle is the Sfx bus itself, without a panner; the two side buses are added under it.
  _sides[1] = _sfx_bus;
  _sides[2] = _mixer.add_bus(SIDES[2], "Sfx");
  _mixer.add_panner(_sides[2], 0.4f);
  _mixer.add_limiter(_sfx_bus, -1.0f);
  // File numbers start at 1 and indexes at 0: "ball_soft_1.wav" is _takes[0][0].
  for (std::size_t f = 0; f < TABLE.size(); ++f)
    for (int n = 1; n <= TABLE[f].takes; ++n)
      _takes[f].push_back(_mixer.load(file(std::string(TABLE[f].name) + "_" + std::to_string(n))));

  // Voices get no bus here because start_voice() picks one by position each time.
  for (auto& v : _voices) v.player = _mixer.add_player();
  for (auto& p : _interface) {
    p = _mixer.add_player();
    _mixer.set_bus(p, _sfx_bus);
  }

  _music_player = _mixer.add_player();
  _mixer.set_sample(_music_player, _mixer.load(file("menu_loop"), true));
  _mixer.set_bus(_music_player, _music_bus);
  _ambience_player = _mixer.add_player();
  _mixer.set_sample(_ambience_player, _mixer.load(file("ambience"), true));
  _mixer.set_bus(_ambience_player, _ambience_bus);

  // The signal reports changes only, so the stored levels need the direct call that follows.
  settings.changed.connect(this, [this](const std::string&) { apply_volumes(); });
  apply_volumes();

  if (auto* loop = bx::Loop::current_or_null())
    loop->add_hook(bx::Phase::LATE, [this](double dt) { end_frame(dt); }, this);
}

Sfx::~Sfx() {
  end_life();
}

std::string Sfx::file(std::string_view name) const {
  std::string rel = std::string(name) + ".wav";
  if (!_folder.empty()) return _folder + "/" + rel;
  return bx::resource_path("assets/audio/" + rel);
}

// The generator yields 32 bits, so dividing by 2^32 gives 0 up to, but not including, 1.
double Sfx::random_unit() { return static_cast<double>(_rng()) / 4294967296.0; }

void Sfx::apply_volumes() {
  Settings* s = _settings.get();
  if (!s) return;
  const std::pair<bx::BusId, std::string_view> pairs[] = {
      {_master, "volume_master"}, {_music_bus, "volume_music"}, {_sfx_bus, "volume_sfx"}, {_ambience_bus, "volume_ambience"}};
  for (const auto& [bus, key] : pairs) {
    double v = s->read(key).as_real();
    if (!std::isfinite(v)) v = 0;  // a broken value is silence, not noise
    // The "sound" switch mutes Master alone, so the other buses keep their own levels. Below 0.01
    // a bus is muted, and its level is floored at 0.01, or -40 dB, to keep the logarithm finite.
    bool mute = v < 0.01 || (bus == _master && !s->read("sound").as_bool());
    _mixer.set_bus_mute(bus, mute);
    _mixer.set_bus_volume_db(bus, static_cast<float>(db(std::max(v, 0.01))));
  }
}

void Sfx::play(std::string_view name, double strength, double pitch_spread) {
  auto it = std::find(FILES.begin(), FILES.end(), name);
  if (it == FILES.end()) return;
  bx::SampleId sample = _files[static_cast<std::size_t>(it - FILES.begin())];
  if (sample == 0) return;  // a missing file stays silent and cuts nothing
  if (!std::isfinite(strength)) strength = 1.0;
  if (!std::isfinite(pitch_spread)) pitch_spread = 0.0;
  // Players are taken in turn even while they sound, so a ninth quick sound reuses the first one's
  // player.
  bx::PlayerId p = _interface[static_cast<std::size_t>(_next_interface)];
  _next_interface = (_next_interface + 1) % INTERFACE_PLAYERS;
  _mixer.set_sample(p, sample);
  _mixer.set_volume_db(p, static_cast<float>(db(std::clamp(strength, 0.03, 1.0))));
  _mixer.set_pitch(p, static_cast<float>(1.0 + (random_unit() * 2.0 - 1.0) * pitch_spread));
  _mixer.play(p);
}

// Hits are grouped by kind in order of first arrival, and mix() serves the kinds in that order.
// The negated comparison also rejects a NaN speed.
void Sfx::hit(std::string_view kind, double speed, double x, bool cue_ball) {
  // Bad data from the stream must not reach the sort or the level maths.
  if (!(speed >= 0.03) || !std::isfinite(speed)) return;
  if (!std::isfinite(x)) x = 0;
  auto it = std::find_if(_batch.begin(), _batch.end(), [&](const Batch& b) { return b.kind == kind; });
  if (it == _batch.end()) {
    _batch.push_back({std::string(kind), {}});
    it = _batch.end() - 1;
  }
  it->hits.push_back({speed, x, cue_ball});
}

int Sfx::sounding() const {
  int n = 0;
  for (const auto& v : _voices) n += _mixer.is_playing(v.player) ? 1 : 0;
  return n;
}

void Sfx::music(bool on) {
  if (!_mixer.is_playing(_ambience_player)) _mixer.play(_ambience_player);
  // Ends a running preview's countdown, or end_frame() would later stop music that is now meant to
  // stay on.
  _preview = 0;
  if (!on) {
    _mixer.stop(_music_player);
  } else if (!_mixer.is_playing(_music_player)) {
    _mixer.play(_music_player);
  }
}

void Sfx::preview_music() {
  // The player already hears the music: the slider's new volume is enough.
  if (_mixer.is_playing(_music_player) && _preview <= 0) return;
  // A call during a preview starts the full time again.
  _preview = PREVIEW_SECONDS;
  if (!_mixer.is_playing(_music_player)) _mixer.play(_music_player);
}

void Sfx::end_frame(double dt) {
  if (_preview > 0) {
    _preview -= dt;
    if (_preview <= 0) {
      _preview = 0;
      _mixer.stop(_music_player);
    }
  }
  if (!_batch.empty()) mix();
}

void Sfx::mix() {
  std::vector<Batch> batch;
  // Empties the queue before any sound starts, so the next frame begins with a fresh one.
  batch.swap(_batch);
  for (auto& [kind, hits] : batch) {
    // Fastest first, so the PER_FRAME cut drops the weakest; equal speeds keep their arrival
    // order.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.speed > b.speed; });
    // Four or more ball hits in a frame become one "cluster" sound plus the second fastest hit.
    // With five hits led by speed 3, its strength is 0.6 + 0.15 = 0.75.
    if (kind == "ball" && hits.size() >= 4 && hits[0].speed > 0.6) {
      double strength = std::clamp(hits[0].speed / 5.0 + 0.03 * static_cast<double>(hits.size()), 0.25, 1.0);
      start_voice(family_index("cluster"), strength, hits[0].x, 1.0);
      hits = {hits[1]};
    }
    // The limit holds per kind: a frame with ball and rail hits may start three of each.
    for (std::size_t i = 0; i < hits.size() && i < static_cast<std::size_t>(PER_FRAME); ++i) play_hit(kind, hits[i]);
  }
}

void Sfx::play_hit(std::string_view kind, const Hit& h) {
  Choice c;
  if (!choose(kind, h.speed, h.cue_ball, c)) return;
  start_voice(family_index(c.family), c.strength, h.x, c.pitch);
}

void Sfx::start_voice(std::size_t family, double strength, double x, double pitch_factor) {
  const auto& takes = _takes[family];
  // Also true for an empty list, so count below is at least 1 and the modulo is valid.
  if (std::all_of(takes.begin(), takes.end(), [](bx::SampleId s) { return s == 0; })) return;

  int chosen = -1, quietest = -1;
  for (int i = 0; i < VOICES; ++i) {
    if (!_mixer.is_playing(_voices[static_cast<std::size_t>(i)].player)) {
      chosen = i;
      break;
    }
    if (quietest < 0 || _voices[static_cast<std::size_t>(i)].strength < _voices[static_cast<std::size_t>(quietest)].strength)
      quietest = i;
  }
  if (chosen < 0) {
    // A new sound quieter than everything sounding is dropped rather than cutting a louder one.
    if (_voices[static_cast<std::size_t>(quietest)].strength > strength) return;
    // An equally strong newcomer does take the voice, since only a strictly louder one holds it.
    chosen = quietest;
  }
  Voice& voice = _voices[static_cast<std::size_t>(chosen)];

  const int count = static_cast<int>(takes.size());
  int take = static_cast<int>(_rng() % static_cast<std::uint32_t>(count));
  // Avoids playing the same take twice running: with three takes, drawing 2 again gives 0.
  if (take == _last_take[family]) take = (take + 1) % count;
  _last_take[family] = take;

  int others = 0;
  for (int i = 0; i < VOICES; ++i)
    if (i != chosen && _mixer.is_playing(_voices[static_cast<std::size_t>(i)].player)) ++others;
  // Each other sounding voice takes off 0.6 dB, up to 6 dB at ten, so crowded moments do not pile
  // up. The stored strength stays undimmed, and stealing compares that.
  double volume = db(strength) - std::min(6.0, 0.6 * others);

  _mixer.set_sample(voice.player, takes[static_cast<std::size_t>(take)]);
  _mixer.set_volume_db(voice.player, static_cast<float>(volume));
  voice.strength = strength;
  _mixer.set_pitch(voice.player, static_cast<float>(pitch_factor * (0.97 + 0.06 * random_unit())));
  _mixer.set_bus(voice.player, x < -0.35 ? _sides[0] : x > 0.35 ? _sides[2] : _sides[1]);
  _mixer.play(voice.player);
}

}  // namespace brelvano
