#pragma once
#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/base/color.h"
#include "platform/base/math.h"

namespace bx {
class Canvas;
}

namespace brelvano {

// Everything about a portrait that moves: the animated profile frames and the overlays of
// the animated avatars. Constants and static painters only; each call draws from nothing
// as a function of c, r and the one shared clock, so any number of portraits with the
// same frame show the same phase and animating one is just drawing it again.
// Lengths are multiples of r unless written in px; angles grow clockwise on screen.
class FrameArt {
 public:
  FrameArt() = delete;

  using Color = bx::Color;
  using vec2 = bx::vec2;

  static constexpr Color GOLD = Color::rgb8(0xf2c14e);
  // Animated portraits redraw on every EVERY-th process frame.
  static constexpr int EVERY = 2;
  static constexpr std::array<std::string_view, 16> FRAMES = {
      "orbit",  "deco", "frost",  "blaze",    "hologram",  "wings",    "serpent", "podium",
      "walnut", "line", "stadium", "graffiti", "clockwork", "diamonds", "plasma",  "eclipse"};
  static constexpr std::array<std::string_view, 4> FACES = {"avatar_27", "avatar_28", "avatar_31", "avatar_33"};
  static constexpr std::array<Color, 5> INKS = {Color::rgb8(0xff3d6e), Color::rgb8(0xffd23c), Color::rgb8(0x20c8ff),
                                                Color::rgb8(0x5dff7a), Color::rgb8(0xa45cff)};

  // Whether a portrait of this avatar in this frame needs redrawing at all: the id is one
  // of FACES or the frame one of FRAMES (values as sent; anything else is no match).
  static bool moves(const nlohmann::json& id, const nlohmann::json& frame);
  static bool animated_frame(std::string_view frame);
  static bool animated_face(std::string_view id);

  // Seconds since the program started, from the loop's clock, wrapped to [0, 3600).
  static double clock();

  // Draws the animated frame of that key and answers true; any other key draws nothing.
  static bool paint(bx::Canvas& on, vec2 c, float r, std::string_view frame);
  // The same at an explicit clock reading (pictures and tests pick the moment).
  static bool paint_at(bx::Canvas& on, vec2 c, float r, std::string_view frame, double t);
  // The overlay of an animated avatar, in the picture's 128-unit design box; other ids draw nothing.
  static void face(bx::Canvas& on, vec2 c, float r, std::string_view id);
  static void face_at(bx::Canvas& on, vec2 c, float r, std::string_view id, double t);

  // A cross of light: a horizontal and a vertical line from -r to +r about the point.
  static void glint(bx::Canvas& on, vec2 at, float r, Color colour);
  static void _dot(bx::Canvas& on, vec2 at, float r, Color colour);
  static void _feather(bx::Canvas& on, vec2 at, vec2 way, Color colour);
  static void _gear(bx::Canvas& on, vec2 at, float s, int teeth, float spin, Color light, Color dark);

  // The motions that tests and other painters check against, as plain functions of t.
  // The clockwork second hand's angle: a tick a second, each in its first eighth.
  static double clockwork_hand(double t);
  // The plasma loops' jitter of point k of loop j: a new shape every twelfth of a second.
  static double plasma_jitter(int k, int j, double t);
  // Drip i of the graffiti frame, its length in r: grows from 0 to 0.17 and starts again.
  static double graffiti_drip(int i, double t);
  // The fixed jitter frac(a * sin(b * i + c)), from 0 up to 1.
  static double jitter(double a, double b, double c, int i);
};

}  // namespace brelvano
