#pragma once
#include "platform/gui/control.h"

namespace bx {

// Lays children in rows of a fixed number of columns; each column is as wide as its
// widest child and each row as high as its highest. Columns (rows) holding a child that
// expands share the room left over.
class GridBox : public Control {
 public:
  explicit GridBox(int columns = 1, float h_gap = -1, float v_gap = -1);
  std::string kind() const override { return kind_or("grid"); }
  void set_columns(int c) { _cols = std::max(c, 1); min_size_changed(); }
  int columns() const { return _cols; }
  vec2 content_min_size() const override;
  void arrange() override;

 private:
  vec2 gaps() const;
  int _cols;
  float _hg, _vg;
};

}  // namespace bx
