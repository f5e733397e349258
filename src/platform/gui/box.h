#pragma once
#include "platform/gui/control.h"

namespace bx {

// Lays its children in a row (horizontal) or a column (vertical) with a gap between
// them: each gets its minimum along the axis, and the room left over goes to the
// children that expand, in proportion to their stretch ratios. Across the axis each
// child sits by its size flags.
class Box : public Control {
 public:
  enum class Align { BEGIN, CENTER, END };
  explicit Box(bool vertical, float gap = -1);
  std::string kind() const override { return kind_or("box"); }

  bool vertical() const { return _vertical; }
  // A negative gap takes the theme's "separation".
  void set_gap(float g) { _gap = g; min_size_changed(); }
  float gap() const;
  void set_align(Align a) { _align = a; min_size_changed(); }

  vec2 content_min_size() const override;
  void arrange() override;

 private:
  bool _vertical;
  float _gap;
  Align _align = Align::BEGIN;
};

}  // namespace bx
