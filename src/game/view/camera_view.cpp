/*
 * Finds camera values by key in one table of limits and member pointers, through which take writes
 * the settings it is given.
 */
#include "game/view/camera_view.h"

#include <algorithm>
#include <cmath>

namespace brelvano {

const std::array<CameraView::Limit, 4> CameraView::VIEW{{
    {"cam_height", -1.0f, 1.0f, &CameraView::cam_height},
    {"cam_tilt", 36.0f, 90.0f, &CameraView::cam_tilt},
    {"cam_yaw", -180.0f, 180.0f, &CameraView::cam_yaw},
    {"cam_zoom", 0.75f, 1.5f, &CameraView::cam_zoom},
}};

const CameraView::Limit* CameraView::limit(std::string_view key) {
  for (const Limit& l : VIEW)
    if (l.key == key) return &l;
  return nullptr;
}

float CameraView::wrap_yaw(double degrees) {
  if (!std::isfinite(degrees)) return 0.0f;
  // 190 gives 370, then 10, then -170; fmod keeps the sign, so -190 gives -10 and needs the added
  // turn to reach 170.
  double w = std::fmod(degrees + 180.0, 360.0);
  if (w < 0) w += 360.0;
  return static_cast<float>(w - 180.0);
}

void CameraView::take(const std::map<std::string, double>& values) {
  for (const auto& [key, value] : values) {
    const Limit* l = limit(key);
    if (!l) continue;
    // A yaw that is not finite becomes 0, while the other values keep what they had.
    if (l->member == &CameraView::cam_yaw) {
      cam_yaw = wrap_yaw(value);
    } else if (std::isfinite(value)) {
      this->*(l->member) = std::clamp(static_cast<float>(value), l->low, l->high);
    }
  }
}

}  // namespace brelvano
