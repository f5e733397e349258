#pragma once
#include <array>
#include <map>
#include <string>
#include <string_view>

namespace brelvano {

// The play camera's four values. The keys are also the camera keys of the local settings.
struct CameraView {
  float cam_height = 0.0f;  // rise, -1 .. 1 (1 = the view's RISE in world units)
  float cam_tilt = 58.0f;   // degrees below the horizontal, 90 straight down
  float cam_yaw = 0.0f;     // degrees about the vertical
  float cam_zoom = 1.0f;    // along the centre of the free area

  // One value's key, limits and place in the record.
  struct Limit {
    std::string_view key;
    float low, high;
    float CameraView::*member;
    float range() const { return high - low; }
  };
  static const std::array<Limit, 4> VIEW;
  static const Limit* limit(std::string_view key);

  // Sets each key that is a camera value (the yaw wrapped into -180 .. 180, the others
  // clamped to VIEW) and ignores every other key.
  void take(const std::map<std::string, double>& values);

  // The yaw wrapped into [-180, 180): 180 becomes -180.
  static float wrap_yaw(double degrees);

  bool operator==(const CameraView&) const = default;
};

}  // namespace brelvano
