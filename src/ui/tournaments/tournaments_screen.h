#pragma once
#include "ui/shell/screen.h"

namespace brelvano {

// The tournament categories and their rooms.
class TournamentsScreen : public Screen {
 public:
  TournamentsScreen();
};

}  // namespace brelvano
