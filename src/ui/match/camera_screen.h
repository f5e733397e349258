#pragma once
#include "ui/shell/screen.h"

namespace brelvano {

// Setting up the play camera over the shared table.
class CameraScreen : public Screen {
 public:
  CameraScreen();
};

}  // namespace brelvano
