#include <gtest/gtest.h>

#include "ui/art/portrait.h"

using brelvano::Portrait;
using json = nlohmann::json;

TEST(PortraitKey, OnlySafeKeysOfExistingPicturesAreLookedUp) {
  const struct {
    json id;
    const char* key;
  } cases[] = {
      {"avatar_01", "avatar_01"},
      {"avatar_02", "avatar_02"},
      {"no_such_face", "avatar_01"},           // missing picture
      {"../icons/back", "avatar_01"},          // climbs out of the folder
      {"/etc/passwd", "avatar_01"},
      {"avatar_02.svg", "avatar_01"},          // a dot is not allowed
      {"avatar 02", "avatar_01"},
      {"avatar_02\n", "avatar_01"},
      {"avatár", "avatar_01"},
      {"", "avatar_01"},
      {nullptr, "avatar_01"},
      {json::object({{"a", 1}}), "avatar_01"},
      {7, "avatar_01"},                         // "7" is a safe key but has no picture
  };
  for (const auto& c : cases) EXPECT_EQ(Portrait::picture_key(c.id), c.key) << c.id.dump();
  EXPECT_EQ(Portrait::picture_file("avatar_01"), "assets/avatars/avatar_01.svg");
}
