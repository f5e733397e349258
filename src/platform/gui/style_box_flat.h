#pragma once
#include "platform/base/color.h"
#include "platform/gui/style_box.h"

namespace bx {

// A filled rectangle with rounded corners and an optional border on each side.
class StyleBoxFlat : public StyleBox {
 public:
  StyleBoxFlat() = default;
  explicit StyleBoxFlat(Color bg, float radius = 0, float margin = 0, Color border = Color(0, 0, 0, 0),
                        float border_width = 0);

  Color bg{0.6f, 0.6f, 0.6f, 1};
  Color border{0, 0, 0, 0};
  vec4 border_width{0, 0, 0, 0};  // left, top, right, bottom
  vec4 radius{0, 0, 0, 0};        // top-left, top-right, bottom-right, bottom-left
  float aa = 0.7f;                // width of the soft edge, in units
  int corner_detail = 8;          // points per corner arc

  void set_radius(float r) { radius = vec4(r); }
  void set_border_width(float w) { border_width = vec4(w); }

  void draw(Canvas& canvas, Rect2 rect) const override;
};

}  // namespace bx
