#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace brelvano {

// The round avatar picture of a player.
class Portrait {
 public:
  static constexpr const char* FALLBACK = "avatar_01";

  // The avatar picture to show for an id from the server: the id as text when it is made
  // only of ASCII letters, digits, "_" and "-" and its picture exists, else FALLBACK.
  // Keeps a server value from steering the file path.
  static std::string picture_key(const nlohmann::json& id);
  // "assets/avatars/<key>.svg" for a key that picture_key gave.
  static std::string picture_file(const std::string& key);
};

}  // namespace brelvano
