#include "ui/match/camera_screen.h"

namespace brelvano {

CameraScreen::CameraScreen() : Screen("camera_screen") {
  shows_table = true;
  layout("Cámara", false);
}

}  // namespace brelvano
