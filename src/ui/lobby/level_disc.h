#pragma once
#include <cstdint>
#include <string>

#include "platform/gui/control.h"

namespace brelvano {

// The player's level as a number in an amber ring, until the drawn level badges exist.
// Ignores the pointer.
class LevelDisc : public bx::Control {
 public:
  LevelDisc(std::int64_t level, float size);

  void show_level(std::int64_t level);
  const std::string& text() const { return _level; }
  void draw(bx::Canvas& canvas) override;

 private:
  std::string _level;
};

}  // namespace brelvano
