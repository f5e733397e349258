#pragma once
#include <functional>

#include "platform/base/math.h"

namespace bx {

class Canvas;

// Draws a background into any rectangle and says how far content keeps from its edges.
// Subclasses draw flat boxes or anything else (custom look); the base draws nothing.
class StyleBox {
 public:
  virtual ~StyleBox() = default;
  virtual void draw(Canvas& /*canvas*/, Rect2 /*rect*/) const {}

  // Content margins: left, top, right, bottom.
  vec4 margins() const { return _margins; }
  float margin_left() const { return _margins.x; }
  float margin_top() const { return _margins.y; }
  float margin_right() const { return _margins.z; }
  float margin_bottom() const { return _margins.w; }
  void set_margins(vec4 m) { _margins = m; }
  void set_margins(float all) { _margins = vec4(all); }
  void set_margin(int side, float v) { _margins[side] = v; }  // 0 left, 1 top, 2 right, 3 bottom
  vec2 min_size() const { return {_margins.x + _margins.z, _margins.y + _margins.w}; }
  Rect2 content_rect(Rect2 r) const {
    return {r.pos + vec2(_margins.x, _margins.y), r.size - min_size()};
  }

 private:
  vec4 _margins{0, 0, 0, 0};
};

// A style box drawn by a callback.
class StyleBoxCustom : public StyleBox {
 public:
  using DrawFn = std::function<void(Canvas&, Rect2)>;
  explicit StyleBoxCustom(DrawFn fn = {}) : _fn(std::move(fn)) {}
  void set_draw(DrawFn fn) { _fn = std::move(fn); }
  void draw(Canvas& canvas, Rect2 rect) const override {
    if (_fn) _fn(canvas, rect);
  }

 private:
  DrawFn _fn;
};

}  // namespace bx
