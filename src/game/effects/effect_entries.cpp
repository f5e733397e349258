// The shot-effect catalogue.
#include "game/effects/pocket_effect.h"

namespace brelvano {

namespace {

using Form = EffectEntry::Form;
using Trail = EffectEntry::Trail;
using Hit = EffectEntry::Hit;

// The rows below are filled by position, so a field added or moved here must be matched in every
// one of them.
struct Burst {
  const char* key;
  std::uint32_t primary, secondary;
  int count;
  float ring;
  int rings;
  float up, gravity, size, life;
  Form form;
  bool swirl;
  std::optional<Picture> seal;
  const char* win;
};

// The part that plays during the shot. It is a separate table because many effects have none, and
// build() joins the two by key.
struct InShot {
  const char* key;
  Trail trail;
  float trail_life;
  // Multiplied by the ball radius when drawn: 1.0 makes a fresh ribbon reach one radius to each
  // side, 0.22 a thin line. For a twin trail it is the distance of each thread from the path.
  float trail_wide;
  bool twin;
  Hit hit;
  // A stamp picks one of these at random; when the list is empty it uses the primary colour.
  std::vector<std::uint32_t> inks;
};

// Fills the motion, size and life columns of rows whose count is 0, so that the unused numbers
// stand out from real ones.
constexpr float NO = 0.0f;

// Works in two passes: the first makes one entry per burst row, the second adds the in-shot fields
// to entries that already exist. An effect without an in-shot row keeps the defaults of
// EffectEntry for those fields.
std::map<std::string, EffectEntry> build() {
  // The first row is the fallback that of() returns for an unknown name, so it must stay. Keys
  // must be unique, since emplace() ignores a second row with the same key.
  const Burst bursts[] = {
      {"", 0xffe9b8, 0x8fb8ff, 0, 0.5f, 1, NO, NO, NO, NO, Form::DOTS, false, {}, ""},
      {"gold_sparks", 0xffc229, 0xff7a00, 46, 0.9f, 1, 5.2f, -11.0f, 0.04f, 0.75f, Form::DOTS, false, {}, "coin_rain"},
      {"neon_pulse", 0x00d9ff, 0x0a4dff, 16, 1.6f, 3, 2.2f, 0.0f, 0.045f, 0.6f, Form::DOTS, false, {}, "neon_rings"},
      {"flames", 0xffa310, 0xe01500, 70, 0.8f, 1, 2.8f, 4.5f, 0.15f, 0.6f, Form::DOTS, false, {}, "phoenix"},
      {"frost", 0xeafaff, 0x3fc4ff, 42, 1.1f, 1, 2.6f, -2.2f, 0.085f, 0.95f, Form::FLAKES, false, {}, "petals"},
      {"stardust", 0xe9d8ff, 0x7a4dff, 54, 1.0f, 2, 2.4f, 1.2f, 0.032f, 1.0f, Form::DOTS, false, {}, "fireworks"},
      {"confetti", 0xffd45a, 0x2f7bff, 60, 0.9f, 1, 5.4f, -8.0f, 0.12f, 1.0f, Form::PAPER, false, {}, "finale"},
      {"comet", 0x38b6ff, 0x1230ff, 40, 1.2f, 1, 3.4f, -2.0f, 0.05f, 0.8f, Form::DOTS, false, {}, "fireworks"},
      {"embers", 0xff9a10, 0xe02000, 60, 0.7f, 1, 3.6f, 1.5f, 0.05f, 1.0f, Form::DOTS, false, {}, "phoenix"},
      {"shockwave", 0x6fd0ff, 0x1a6bff, 0, 2.4f, 4, NO, NO, NO, NO, Form::DOTS, false, {}, "neon_rings"},
      {"thunder", 0x35a8ff, 0x7a3cff, 34, 1.3f, 1, 6.5f, -14.0f, 0.035f, 0.5f, Form::DOTS, false, {}, "lightning"},
      {"ion_trail", 0x00ffc0, 0x1a50ff, 20, 1.3f, 2, 2.4f, 0.0f, 0.045f, 0.7f, Form::DOTS, false, {}, "lasers"},
      {"vortex", 0x8a3dff, 0x00b4ff, 40, 0.8f, 1, 1.4f, -3.0f, 0.04f, 0.9f, Form::DOTS, true, {}, "neon_rings"},
      {"hologram", 0x00e6ff, 0xff20c0, 0, 1.0f, 2, NO, NO, NO, NO, Form::DOTS, false, Picture::GRID, "lasers"},
      {"supernova", 0xffb020, 0xff1a5a, 80, 2.6f, 3, 5.0f, -1.0f, 0.05f, 1.1f, Form::DOTS, false, Picture::BURST,
       "fireworks"},
      {"chalk_dust", 0xa9d6ff, 0x2f6fc0, 46, 0.5f, 1, 2.2f, -1.2f, 0.11f, 1.1f, Form::DOTS, false, {}, "petals"},
      {"clean_line", 0xffffff, 0x8fc4ff, 0, 0.7f, 2, NO, NO, NO, NO, Form::DOTS, false, {}, "neon_rings"},
      {"goal", 0x2fd06a, 0xffffff, 64, 1.4f, 1, 6.0f, -9.0f, 0.11f, 1.1f, Form::PAPER, false, Picture::BURST, "finale"},
      {"spray", 0xff3d8a, 0xffc21a, 40, 0.4f, 1, 3.2f, -9.0f, 0.05f, 0.7f, Form::DOTS, false, Picture::SPLAT, "finale"},
      {"sakura", 0xffd3e2, 0xff7fae, 44, 0.7f, 1, 2.6f, -1.6f, 0.1f, 1.2f, Form::PETAL, false, {}, "petals"},
      {"laser", 0xff2a5a, 0x2affd0, 18, 1.8f, 3, 4.0f, 0.0f, 0.03f, 0.5f, Form::DOTS, false, Picture::GRID, "lasers"},
      {"champagne", 0xfff0b8, 0xe8a83a, 70, 0.8f, 1, 4.2f, 1.8f, 0.035f, 1.2f, Form::BUBBLE, false, {}, "coin_rain"},
      {"black_hole", 0xff9a3c, 0x7a2cff, 46, 1.6f, 2, 1.2f, -3.5f, 0.035f, 0.9f, Form::DOTS, true, Picture::HOLE,
       "fireworks"},
  };
  // Rows with Trail::NONE still carry a life and width, but no trail is recorded or drawn for
  // them. For Trail::EMBERS the life limits how long the cue ball's points are kept, although no
  // ribbon is shown.
  const InShot in_shot[] = {
      {"comet", Trail::CUE, 0.5f, 1.0f, false, Hit::NONE, {}},
      {"embers", Trail::EMBERS, 0.4f, 0.9f, false, Hit::NONE, {}},
      {"shockwave", Trail::NONE, 0.4f, 0.9f, false, Hit::WAVE, {}},
      {"thunder", Trail::NONE, 0.4f, 0.9f, false, Hit::BOLT, {}},
      {"ion_trail", Trail::ALL, 0.7f, 0.6f, false, Hit::NONE, {}},
      {"hologram", Trail::NONE, 0.4f, 0.9f, false, Hit::GRID, {}},
      {"supernova", Trail::CUE, 0.35f, 0.8f, false, Hit::BURST, {}},
      {"chalk_dust", Trail::NONE, 0.4f, 0.9f, false, Hit::PUFF, {}},
      {"clean_line", Trail::CUE, 1.0f, 0.22f, false, Hit::NONE, {}},
      {"goal", Trail::NONE, 0.4f, 0.9f, false, Hit::WAVE, {}},
      {"spray", Trail::NONE, 0.4f, 0.9f, false, Hit::SPLAT, {0xff3d8a, 0xffc21a, 0x20c8ff, 0x5dff7a, 0xa05cff}},
      {"sakura", Trail::CUE, 0.45f, 0.5f, false, Hit::NONE, {}},
      {"laser", Trail::CUE, 0.6f, 0.95f, true, Hit::GRID, {}},
      {"champagne", Trail::NONE, 0.4f, 0.9f, false, Hit::BUBBLES, {}},
      {"black_hole", Trail::CUE, 0.55f, 1.1f, false, Hit::NONE, {}},
  };
  std::map<std::string, EffectEntry> all;
  for (const Burst& b : bursts) {
    EffectEntry e;
    e.key = b.key;
    e.primary = bx::Color::rgb8(b.primary);
    e.secondary = bx::Color::rgb8(b.secondary);
    e.count = b.count;
    e.ring = b.ring;
    e.rings = b.rings;
    e.up = b.up;
    e.gravity = b.gravity;
    e.size = b.size;
    e.life = b.life;
    e.form = b.form;
    e.swirl = b.swirl;
    e.seal = b.seal;
    e.win = b.win;
    // The entry is copied into the map under its own key, so looking it up and reading e.key
    // agree.
    all.emplace(e.key, e);
  }
  for (const InShot& s : in_shot) {
    // Uses at() so that a key missing from the burst table throws std::out_of_range on first use
    // instead of quietly creating an entry without colours.
    EffectEntry& e = all.at(s.key);
    e.trail = s.trail;
    e.trail_life = s.trail_life;
    e.trail_wide = s.trail_wide;
    e.twin = s.twin;
    e.hit = s.hit;
    // Order and repeats matter little here: the pick is uniform over the list, so each of the five
    // spray inks has a chance of one in five.
    for (std::uint32_t ink : s.inks) e.inks.push_back(bx::Color::rgb8(ink));
  }
  return all;
}

}  // namespace

// Built on the first call and kept until the program ends. References and pointers to entries
// therefore stay valid, and BallFx relies on this by storing one. A function-local static is also
// ready for callers that run during start-up.
const std::map<std::string, EffectEntry>& PocketEffect::ALL() {
  static const std::map<std::string, EffectEntry> all = build();
  return all;
}

// Does not fail on an unknown model but hands out the fallback row, so callers need no check. The
// name is copied into a std::string because the map is keyed by that type.
const EffectEntry& PocketEffect::of(std::string_view model) {
  const auto& all = ALL();
  auto it = all.find(std::string(model));
  return it == all.end() ? all.at("") : it->second;
}

// The returned reference points into the static catalogue and can be kept. An unknown model gives
// the value of the fallback row.
const std::string& PocketEffect::celebration(std::string_view model) { return of(model).win; }

}  // namespace brelvano
