/*
 * Lays out a table in two steps that must agree: content_min_size() adds up the largest minimums
 * per column and row plus the gaps, and arrange() works out the same tracks, widens the expanding
 * ones to fill the box and fits each child into its cell. Both number the visible children row by
 * row, so hiding one moves the later ones up a cell.
 */
#include "platform/gui/grid_box.h"
#include "platform/gui/visible_children.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace bx {

GridBox::GridBox(int columns, float h_gap, float v_gap)
    : Control("grid"), _cols(std::max(columns, 1)), _hg(h_gap), _vg(v_gap) {
  set_mouse_filter(MouseFilter::PASS);
}

vec2 GridBox::gaps() const {
  // A negative gap, the default, leaves the choice to the theme; zero is a real gap of nothing.
  return {_hg >= 0 ? _hg : theme_constant("h_separation"), _vg >= 0 ? _vg : theme_constant("v_separation")};
}

vec2 GridBox::content_min_size() const {
  std::vector<float> colw(static_cast<size_t>(_cols), 0), rowh;
  int i = 0;
  each_visible(*this, [&](Control& c) {
    vec2 m = c.combined_min_size();
    size_t col = static_cast<size_t>(i % _cols), row = static_cast<size_t>(i / _cols);
    if (rowh.size() <= row) rowh.push_back(0);
    colw[col] = std::max(colw[col], m.x);
    rowh[row] = std::max(rowh[row], m.y);
    ++i;
  });
  if (i == 0) return {0, 0};
  vec2 g = gaps();
  // With fewer children than columns the empty columns add no gap; arrange() cuts its column count
  // the same way.
  int used_cols = std::min(i, _cols);
  float w = 0, h = 0;
  for (int c = 0; c < used_cols; ++c) w += colw[static_cast<size_t>(c)];
  for (float r : rowh) h += r;
  return {w + g.x * (used_cols - 1), h + g.y * (rowh.size() - 1)};
}

void GridBox::arrange() {
  std::vector<Control*> kids;
  each_visible(*this, [&](Control& c) { kids.push_back(&c); });
  if (kids.empty()) return;
  size_t cols = static_cast<size_t>(std::min<int>(_cols, static_cast<int>(kids.size())));
  // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
  size_t rows = (kids.size() + cols - 1) / cols;
  std::vector<float> colw(cols, 0), rowh(rows, 0);
  std::vector<bool> colx(cols, false), rowx(rows, false);
  for (size_t i = 0; i < kids.size(); ++i) {
    vec2 m = kids[i]->combined_min_size();
    colw[i % cols] = std::max(colw[i % cols], m.x);
    rowh[i / cols] = std::max(rowh[i / cols], m.y);
    if (kids[i]->h_flags() & SIZE_EXPAND) colx[i % cols] = true;
    if (kids[i]->v_flags() & SIZE_EXPAND) rowx[i / cols] = true;
  }
  vec2 g = gaps();
  // Hands spare room to the expanding tracks that lie below the common share. Tracks of 10 and 80
  // in a room of 100 leave 10 and have a share of 50; only the first falls short, by 40, so k2 is
  // 10 / 40 and it grows to 20 while the other keeps 80.
  auto spread = [](std::vector<float>& len, const std::vector<bool>& ex, float room) {
    float used = 0;
    int n = 0;
    for (size_t k = 0; k < len.size(); ++k) {
      used += len[k];
      n += ex[k] ? 1 : 0;
    }
    if (n == 0 || room <= used) return;
    // Expanding tracks end up equal where their minimum allows.
    float left = room - used;
    float share = 0;
    for (int pass = 0; pass < 8; ++pass) {
      float total = 0;
      int m = 0;
      for (size_t k = 0; k < len.size(); ++k)
        if (ex[k]) {
          total += len[k];
          ++m;
        }
      share = (total + left) / m;
      bool ok = true;
      for (size_t k = 0; k < len.size(); ++k)
        if (ex[k] && len[k] > share) ok = false;
      if (ok) break;
    }
    float extra = 0;
    for (size_t k = 0; k < len.size(); ++k)
      if (ex[k]) extra += std::max(share - len[k], 0.0f);
    float k2 = extra > 0 ? left / extra : 0;
    for (size_t k = 0; k < len.size(); ++k)
      if (ex[k]) len[k] += std::max(share - len[k], 0.0f) * k2;
  };
  spread(colw, colx, size().x - g.x * (cols - 1));
  spread(rowh, rowx, size().y - g.y * (rows - 1));
  float y = 0;
  for (size_t r = 0; r < rows; ++r) {
    float x = 0;
    for (size_t c = 0; c < cols; ++c) {
      size_t i = r * cols + c;
      if (i < kids.size()) fit(*kids[i], {{x, y}, {colw[c], rowh[r]}});
      x += colw[c] + g.x;
    }
    y += rowh[r] + g.y;
  }
}

}  // namespace bx
