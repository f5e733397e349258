#pragma once
#include <algorithm>
#include <cmath>

namespace bx {

// A value kept between a minimum and a maximum, on steps counted from the minimum.
struct Range {
  double min = 0, max = 1, step = 0;  // step 0: any value
  double fit(double v) const {
    double lo = std::min(min, max), hi = std::max(min, max);
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (step > 0) {
      v = lo + std::round((v - lo) / step) * step;
      if (v > hi + 1e-9) v -= step;
      v = std::clamp(v, lo, hi);
    }
    return v;
  }
  double ratio(double v) const { return max > min ? (v - min) / (max - min) : 0; }
};

}  // namespace bx
