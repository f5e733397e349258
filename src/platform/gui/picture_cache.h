#pragma once
#include <memory>
#include <string>

#include "platform/base/math.h"

namespace bx {

class Picture;

// Loads pictures from files by resource path ("assets/icons/back.svg") and keeps them
// for the run, keyed by path and pixel size. SVG is rasterised at the size asked
// (fitted inside it, aspect kept); PNG and WebP come at their own size. A file that is
// missing or does not decode gives nullptr: callers choose the fallback.
class PictureCache {
 public:
  // size {0, 0}: the file's own size.
  static std::shared_ptr<Picture> load(const std::string& path, ivec2 size = {0, 0});
  // The size an SVG has of its own (0 when unknown), for choosing the pixel size.
  static ivec2 natural_size(const std::string& path);
  static void clear();
  static std::size_t count();
};

}  // namespace bx
