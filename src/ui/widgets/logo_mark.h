#pragma once
#include "platform/gui/box.h"

namespace brelvano {

// The product logo: three amber speed strokes leaning like the italic letters, then
// "BREL" in cream and "VANO" in amber, all scaled to the font size.
class LogoMark : public bx::Box {
 public:
  // The stroke rows (fraction of the height) and where each stroke starts (fraction of the run).
  struct Stroke {
    float row, start;
  };
  static constexpr Stroke STROKES[3] = {{0.34f, 0.0f}, {0.52f, 0.3f}, {0.7f, 0.12f}};

  explicit LogoMark(int size = 72);
  int size() const { return _size; }

 private:
  int _size;
};

}  // namespace brelvano
