/*
 * Lays out children along one axis, handling rows and columns with the same code by indexing
 * vectors with a (along) and b (across). content_min_size reports the room needed; arrange splits
 * the actual size and hands each child its cell through fit. Both walk the children with
 * each_visible, so they count the same ones.
 */
#include "platform/gui/box.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gui/visible_children.h"

namespace bx {

Box::Box(bool vertical, float gap) : Control(vertical ? "column" : "row"), _vertical(vertical), _gap(gap) {
  set_mouse_filter(MouseFilter::PASS);
}

float Box::gap() const { return _gap >= 0 ? _gap : theme_constant("separation"); }

vec2 Box::content_min_size() const {
  int a = _vertical ? 1 : 0, b = 1 - a;
  vec2 m(0);
  int n = 0;
  each_visible(*this, [&](Control& c) {
    vec2 cm = c.combined_min_size();
    m[a] += cm[a];
    m[b] = std::max(m[b], cm[b]);
    ++n;
  });
  // Gaps lie only between children: widths 40 and 60 with a gap of 8 need 108.
  if (n > 1) m[a] += gap() * (n - 1);
  return m;
}

void Box::arrange() {
  int a = _vertical ? 1 : 0, b = 1 - a;
  struct Item {
    Control* c;
    float min, size;
    bool expand;
  };
  std::vector<Item> items;
  each_visible(*this, [&](Control& c) {
    unsigned flags = _vertical ? c.v_flags() : c.h_flags();
    items.push_back({&c, c.combined_min_size()[a], 0, (flags & SIZE_EXPAND) != 0});
  });
  // Also keeps items.size() - 1, which is unsigned, from wrapping below.
  if (items.empty()) return;
  float g = gap();
  float avail = size()[a] - g * (items.size() - 1);
  float fixed = 0, stretch_total = 0;
  for (auto& it : items) {
    if (it.expand) stretch_total += std::max(it.c->stretch(), 0.0f);
    else fixed += it.min;
    it.size = it.min;
  }
  // Share the room among the expanding children; one whose share is below its minimum
  // keeps its minimum and leaves the pool, and the rest share again.
  std::vector<bool> pooled(items.size());
  for (size_t i = 0; i < items.size(); ++i) pooled[i] = items[i].expand;
  float space = avail - fixed;
  bool again = stretch_total > 0;
  while (again) {
    again = false;
    for (size_t i = 0; i < items.size(); ++i) {
      if (!pooled[i]) continue;
      // With 300 to share, equal stretch and minimums 200 and 50, each share is 150; the first
      // child keeps 200 and leaves, and the second then gets 100.
      float share = stretch_total > 0 ? space * std::max(items[i].c->stretch(), 0.0f) / stretch_total : 0;
      if (share < items[i].min) {
        pooled[i] = false;
        items[i].size = items[i].min;
        space -= items[i].min;
        stretch_total -= std::max(items[i].c->stretch(), 0.0f);
        again = true;
        // Shares already checked have changed, so the scan starts over; each restart removes one
        // child, so it ends.
        break;
      }
    }
  }
  bool any_expand = false;
  for (size_t i = 0; i < items.size(); ++i) {
    if (!pooled[i]) continue;
    any_expand = true;
    // Expanding children whose stretch adds up to 0 stay at their minimum.
    items[i].size = stretch_total > 0 ? space * std::max(items[i].c->stretch(), 0.0f) / stretch_total : items[i].min;
  }
  float used = g * (items.size() - 1);
  for (auto& it : items) used += it.size;
  float pos = 0;
  if (!any_expand) {
    float left = size()[a] - used;
    if (_align == Align::CENTER) pos = std::floor(left / 2);
    else if (_align == Align::END) pos = left;
  }
  for (auto& it : items) {
    Rect2 cell;
    cell.pos[a] = pos;
    cell.pos[b] = 0;
    cell.size[a] = it.size;
    cell.size[b] = size()[b];
    // Along the axis the cell is the child's; across it the flags decide.
    fit(*it.c, cell, !_vertical, _vertical);
    pos += it.size + g;
  }
}

}  // namespace bx
