#pragma once
#include <string>

#include "ui/shell/screen.h"

namespace brelvano {

// One online match over the shared table, made with the room the server sent the player
// into; the practice table is one too (room "practice").
class MatchScreen : public Screen {
 public:
  explicit MatchScreen(std::string room);

  std::string room_id;
  // The practice table: not counted as a match by the shell.
  bool practice = false;
  // The final result is on screen (the practice table is settled from the start).
  bool settled = false;
  // A shot is playing, a press is held on the table or the power is being pulled.
  virtual bool is_moving() const { return false; }
};

}  // namespace brelvano
