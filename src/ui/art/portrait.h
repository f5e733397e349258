#pragma once
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/base/color.h"
#include "platform/gui/control.h"

namespace bx {
class Picture;
}

namespace brelvano {

// A player's round avatar picture in the player's profile frame. The control ignores the
// pointer and redraws by itself only while its avatar or frame is animated (every
// FrameArt::EVERY-th frame, while visible). Its drawing is also offered as static painters
// so widgets that draw themselves can put a portrait on their own canvas.
class Portrait : public bx::Control {
 public:
  static constexpr const char* FALLBACK = "avatar_01";
  static constexpr float DISC = 0.38f;  // disc radius per unit of the smaller side
  static constexpr bx::Color GOLD = bx::Color::rgb8(0xf2c14e);

  // id: the avatar id as sent (any value); frame: a frame key, "" for none.
  explicit Portrait(const nlohmann::json& id, std::string frame = {}, float size = 96);

  // Shows another player in place; redrawing follows whether the new one moves.
  void show_person(const nlohmann::json& id, std::string frame);
  const nlohmann::json& avatar() const { return _avatar; }
  const std::string& frame() const { return _frame; }
  // The avatar id as text, once made safe (FALLBACK for anything else).
  std::string key() const { return picture_key(_avatar); }

  void draw(bx::Canvas& canvas) override;
  void process(double dt) override;

  // ---- painters ----
  // The avatar picture for an id, loaded once per id for the run; ids that are not safe
  // or name no picture share the FALLBACK picture; nullptr when even that is missing.
  static std::shared_ptr<bx::Picture> texture(const nlohmann::json& id);
  // A whole portrait: well, picture, overlay (only at dim 1), then the frame. dim fades the
  // well, the picture and the plain ring; frames are always drawn at full strength.
  static void paint(bx::Canvas& on, bx::vec2 c, float r, const bx::Picture* picture, std::string_view frame,
                    float dim = 1.0f, const nlohmann::json& id = "");
  // A five-pointed star with a point facing up at turn 0.
  static void star(bx::Canvas& on, bx::vec2 at, float r, bx::Color colour, float turn = 0);
  // A shaded metal ring of radius r, w wide, with three bright places per turn.
  static void _metal(bx::Canvas& on, bx::vec2 c, float r, float w, bx::Color lit, bx::Color dark);
  // One laurel leaf from its base along way.
  static void _leaf(bx::Canvas& on, bx::vec2 at, bx::vec2 way, bx::Color colour);
  // Whether a key is one of the static frames drawn here.
  static bool static_frame(std::string_view frame);

  // The avatar id as text when it is made only of ASCII letters, digits and "_" and its
  // picture exists, else FALLBACK. Keeps a server value from steering the file path.
  static std::string picture_key(const nlohmann::json& id);
  // "assets/avatars/<key>.svg" for a key that picture_key gave.
  static std::string picture_file(const std::string& key);

 private:
  nlohmann::json _avatar;
  std::string _frame;
};

}  // namespace brelvano
