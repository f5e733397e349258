/*
 * Keeps buses, samples and players in plain vectors and logs what is played, so tests can check
 * the calls made to a mixer without any sound. Ids come from vector positions: buses and players
 * count from 0, samples from 1, because sample 0 means none. The methods never remove a bus,
 * sample or player, so an id stays valid, and an unknown one throws through at().
 */
#pragma once
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/mixer.h"

namespace test {

// Records what the sound service asks of a mixer. Sounds "play" until finish() says otherwise.
class FakeMixer : public bx::Mixer {
 public:
  struct Bus {
    std::string name;
    std::string send;
    float db = 0;
    bool mute = false;
    // Empty until a panner is added, which tells "no panner" apart from a pan of 0.
    std::optional<float> pan;
    std::optional<float> ceiling;
  };
  struct Player {
    bx::SampleId sample = 0;
    float db = 0;
    float pitch = 1;
    bx::BusId bus = 0;
    bool playing = false;
  };
  // One play() call, with the player's settings at that moment.
  struct Start {
    bx::PlayerId player;
    std::string sound;  // the file's name without folder and ".wav"
    float db;
    float pitch;
    std::string bus;
  };

  // Master sits at index 0, the default bus of a Player, so a player that was never given a bus
  // plays on it.
  std::vector<Bus> buses{{"Master", "", 0, false, {}, {}}};
  std::vector<std::string> sounds;  // by sample id - 1
  std::vector<bool> looping;
  // Holds bare names such as "hit", not paths, and has to be filled before load() is called.
  std::set<std::string> missing;  // sounds whose files fail to load
  std::vector<Player> players;
  std::vector<Start> starts;

  bx::BusId add_bus(std::string_view name, std::string_view send) override {
    // A known name returns its existing bus and leaves that bus's send as it was.
    if (auto b = bus(name); b >= 0) return b;
    buses.push_back({std::string(name), std::string(send), 0, false, {}, {}});
    return static_cast<bx::BusId>(buses.size() - 1);
  }
  bx::BusId bus(std::string_view name) const override {
    for (std::size_t i = 0; i < buses.size(); ++i)
      if (buses[i].name == name) return static_cast<bx::BusId>(i);
    return -1;
  }
  void set_bus_volume_db(bx::BusId b, float db) override { buses.at(static_cast<std::size_t>(b)).db = db; }
  void set_bus_mute(bx::BusId b, bool m) override { buses.at(static_cast<std::size_t>(b)).mute = m; }
  void add_panner(bx::BusId b, float pan) override { buses.at(static_cast<std::size_t>(b)).pan = pan; }
  void add_limiter(bx::BusId b, float c) override { buses.at(static_cast<std::size_t>(b)).ceiling = c; }

  bx::SampleId load(const std::string& path, bool loop) override {
    std::string stem = std::filesystem::path(path).stem().string();
    if (missing.count(stem)) return 0;
    sounds.push_back(stem);
    looping.push_back(loop);
    // Taken after the push, so the first sound gets id 1 and sits at index 0. Loading the same
    // path twice gives two ids.
    return static_cast<bx::SampleId>(sounds.size());
  }

  bx::PlayerId add_player() override {
    players.emplace_back();
    return static_cast<bx::PlayerId>(players.size() - 1);
  }
  // Changing the sample also stops the player; it needs a new play() to be heard.
  void set_sample(bx::PlayerId p, bx::SampleId s) override {
    at(p).sample = s;
    at(p).playing = false;
  }
  void set_volume_db(bx::PlayerId p, float db) override { at(p).db = db; }
  void set_pitch(bx::PlayerId p, float pitch) override { at(p).pitch = pitch; }
  void set_bus(bx::PlayerId p, bx::BusId b) override { at(p).bus = b; }
  void play(bx::PlayerId p) override {
    Player& pl = at(p);
    // A player without a sample does not start and leaves no entry in the log.
    if (pl.sample == 0) return;
    pl.playing = true;
    // Names and levels are copied, so later changes to the player do not alter the entry.
    starts.push_back({p, sounds.at(static_cast<std::size_t>(pl.sample - 1)), pl.db, pl.pitch,
                      buses.at(static_cast<std::size_t>(pl.bus)).name});
  }
  void stop(bx::PlayerId p) override { at(p).playing = false; }
  bool is_playing(bx::PlayerId p) const override { return players.at(static_cast<std::size_t>(p)).playing; }

  // An unknown name gives -1, which the cast turns into a huge index, so at() throws.
  const Bus& bus_named(const std::string& name) const { return buses.at(static_cast<std::size_t>(bus(name))); }
  // Every sound comes to its end.
  void finish() {
    for (auto& p : players) p.playing = false;
  }
  std::vector<Start> take_starts() {
    auto s = std::move(starts);
    // A moved-from vector has no guaranteed content; clearing it makes sure the next call returns
    // only newer starts.
    starts.clear();
    return s;
  }

 private:
  Player& at(bx::PlayerId p) { return players.at(static_cast<std::size_t>(p)); }
};

}  // namespace test
