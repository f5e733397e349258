/*
 * Shapes progress with one ease-in curve per Trans; ease() clamps the input and builds the other
 * directions by mirroring that curve.
 */
#include "platform/base/ease.h"

#include <algorithm>
#include <cmath>

namespace bx {
namespace {
constexpr double PI = 3.14159265358979323846;

double ease_in(double t, Trans trans) {
  switch (trans) {
    case Trans::LINEAR: return t;
    case Trans::SINE: return 1.0 - std::cos(t * PI / 2.0);
    case Trans::QUAD: return t * t;
    case Trans::CUBIC: return t * t * t;
    case Trans::QUART: return t * t * t * t;
    // The formula alone would start at about 0.001 instead of 0.
    case Trans::EXPO: return t <= 0 ? 0.0 : std::pow(2.0, 10.0 * (t - 1.0));
    case Trans::BACK: {
      constexpr double s = 1.70158;
      // Dips to about -0.1 before rising.
      return t * t * ((s + 1.0) * t - s);
    }
    case Trans::ELASTIC: {
      if (t <= 0 || t >= 1) return t;
      return -std::pow(2.0, 10.0 * (t - 1.0)) * std::sin((t - 1.075) * (2.0 * PI) / 0.3);
    }
  }
  return t;
}
}  // namespace

double ease(double t, Trans trans, EaseDir dir) {
  t = std::clamp(t, 0.0, 1.0);
  switch (dir) {
    case EaseDir::IN: return ease_in(t, trans);
    case EaseDir::OUT: return 1.0 - ease_in(1.0 - t, trans);
    case EaseDir::IN_OUT:
      // Two half-size copies meet at 0.5: QUAD gives 0.125 at 0.25 and 0.875 at 0.75.
      return t < 0.5 ? ease_in(t * 2.0, trans) / 2.0 : 1.0 - ease_in((1.0 - t) * 2.0, trans) / 2.0;
  }
  return t;
}

}  // namespace bx
