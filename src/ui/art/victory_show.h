#pragma once
#include <array>
#include <string>
#include <string_view>

#include "platform/base/color.h"
#include "platform/gui/control.h"

namespace brelvano {

// The winner's six-second victory show: a full-screen animation drawn in code over the
// darkened match and under the result card. It fills its parent and lets the pointer through;
// its clock runs only while it is visible; it fades out over the last 0.9 s and frees itself
// once 6 s have passed. Sizes follow the screen's height and counts the quality level.
// The caller adds it only when ALL holds its key (else it shows its own burst).
class VictoryShow : public bx::Control {
 public:
  struct Show {
    std::string_view key;
    std::string_view name;
  };
  static constexpr std::array<Show, 8> ALL = {{{"coin_rain", "Lluvia de monedas"},
                                               {"fireworks", "Fuegos artificiales"},
                                               {"finale", "Noche de final"},
                                               {"neon_rings", "Anillos de neón"},
                                               {"petals", "Pétalos"},
                                               {"lasers", "Show de láser"},
                                               {"lightning", "Tormenta"},
                                               {"phoenix", "Fénix"}}};
  static bool has(std::string_view key);

  static constexpr double LENGTH = 6.0;
  static constexpr double FADE = 0.9;
  static constexpr bx::Color GOLD = bx::Color::rgb8(0xf2c14e);
  static constexpr std::array<bx::Color, 4> PAPERS = {bx::Color::rgb8(0xf2c14e), bx::Color::rgb8(0x2f7bff),
                                                      bx::Color::rgb8(0xf3f6ff), bx::Color::rgb8(0xff6474)};
  // Full counts of the counted elements.
  static constexpr int COINS = 54, SPARKS = 26, CONFETTI = 80, PETALS = 70, BOLT_SPARKS = 12, EMBERS = 46;
  static constexpr int ROCKETS = 9;
  static constexpr double ROCKET_STEP = 0.52, ROCKET_RISE = 0.35, ROCKET_LIFE = 1.7;

  explicit VictoryShow(std::string key);

  const std::string& key() const { return _key; }
  double time() const { return _t; }

  // ---- per frame ----
  // The size scale for a screen this high.
  static float k_for(float height);
  // Alpha of everything at time t: 1 until 5.1 s, then linearly to 0 at 6 s.
  static float fade_at(double t);
  // The share of each count drawn at a quality level.
  static float amount(int level);
  // A full count at a level, the fraction cut off.
  static int count(int full, int level);

  // Draws the frame of `key` at time t into an area of `size`, at the quality level.
  static void paint(bx::Canvas& on, std::string_view key, bx::vec2 size, double t, int level);
  static void coin_rain(bx::Canvas& on, bx::vec2 size, double t, int count, float k, float fade);
  static void fireworks(bx::Canvas& on, bx::vec2 size, double t, int sparks, float k, float fade);
  static void finale(bx::Canvas& on, bx::vec2 size, double t, int count, float k, float fade);

  void draw(bx::Canvas& canvas) override;

 protected:
  void process(double dt) override;

 private:
  std::string _key;
  double _t = 0;
};

}  // namespace brelvano
