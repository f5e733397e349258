#pragma once
#include "ui/shell/screen.h"

namespace bx {
class Label;
}

namespace brelvano {

// The home screen over the shared table: the root of the stack once the player is in.
class MenuScreen : public Screen {
 public:
  MenuScreen();

  void resumed() override;

 protected:
  void entered_tree() override;

 private:
  bx::Label* _name = nullptr;
};

}  // namespace brelvano
