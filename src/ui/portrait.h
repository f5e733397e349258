#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "platform/gui/control.h"

namespace brelvano {

// The round avatar picture of a player: the face inside a disc on a dark well, with a
// thin ring around it (or, later, a profile frame). Ignores the pointer.
class Portrait : public bx::Control {
 public:
  static constexpr const char* FALLBACK = "avatar_01";
  static constexpr float DISC = 0.38f;  // disc radius per unit of the smaller side

  // id: the avatar key, any value; frame: a frame model, "" for none; size: side in units.
  explicit Portrait(const nlohmann::json& id, std::string frame = {}, float size = 96);

  const std::string& key() const { return _key; }
  const std::string& frame() const { return _frame; }
  void draw(bx::Canvas& canvas) override;

  // The avatar picture to show for an id from the server: the id as text when it is made
  // only of ASCII letters, digits, "_" and "-" and its picture exists, else FALLBACK.
  // Keeps a server value from steering the file path.
  static std::string picture_key(const nlohmann::json& id);
  // "assets/avatars/<key>.svg" for a key that picture_key gave.
  static std::string picture_file(const std::string& key);

 private:
  std::string _key;
  std::string _frame;
};

}  // namespace brelvano
