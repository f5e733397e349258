/*
 * Gives a control its place, size, transform, focus and theme lookups within the node tree. A
 * rectangle is held twice, as position and size and as anchors with offsets; setters rewrite the
 * offsets from the rectangle, and layout computes the rectangle from the offsets. Changes that
 * affect size go through min_size_changed(), which queues a layout at the root, and
 * update_layout() then works from parent to child. Theme lookups climb the parent controls and are
 * cached per control until a shared change counter moves or an override is set.
 */
#include "platform/gui/control.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gui/gui_root.h"
#include "platform/gui/style_box.h"
#include "platform/gui/theme.h"
#include "platform/gui/visible_children.h"
#include "platform/text/font_face.h"

namespace bx {

// What this control's lookups resolved, each item once, valid while Theme::changes() stays
// at `changes` (overrides clear it themselves).
struct Control::ThemeCache {
  template <class V>
  using Items = std::vector<std::pair<std::string, V>>;

  std::uint64_t changes = 0;
  Items<std::optional<Color>> colors;
  Items<std::shared_ptr<StyleBox>> styles;
  Items<float> constants;
  Items<std::shared_ptr<Picture>> pictures;
  // The outer optional separates "not resolved yet" from "resolved to null".
  std::optional<std::shared_ptr<FontFace>> font;
  std::optional<float> font_size;

  // A linear search by name; a miss is resolved and stored, including "not found" results. The
  // reference lasts only until the next insertion or cache reset, so callers return copies.
  template <class V, class Resolve>
  static const V& get(Items<V>& items, std::string_view name, Resolve resolve) {
    for (auto& [n, v] : items)
      if (n == name) return v;
    items.emplace_back(std::string(name), resolve());
    return items.back().second;
  }
};

Control::Control(std::string name) : Node(std::move(name)) {}

Control::~Control() {
  // Leave no dangling pointer in the root's focus, hover or press state.
  end_life();
}

// Lookups depend on the ancestors, so a new place in the tree outdates what was resolved; the
// counter is shared, so descendants look up again too.
void Control::entered_tree() {
  Theme::note_change();
  min_size_changed();
}

// Finding the root and the parent here walks the parent links, so these must still be set when
// this runs.
void Control::exited_tree() {
  Theme::note_change();
  if (GuiRoot* r = gui_root()) r->control_left(this);
  if (auto* p = parent_control()) p->min_size_changed();
}

void Control::child_order_changed() {
  Theme::note_change();
  min_size_changed();
}

// The kind is part of the key of every theme lookup, so both the cached items and the minimum size
// may change.
void Control::set_kind(std::string k) {
  _kind = std::move(k);
  Theme::note_change();
  min_size_changed();
  queue_redraw();
}

void Control::set_theme(std::shared_ptr<Theme> t) {
  _theme = std::move(t);
  Theme::note_change();
  min_size_changed();
  queue_redraw();
}

// Null when the direct parent is a plain node. Anchors, inherited colour, transforms and theme
// lookups stop there, while gui_root() climbs through nodes of any type.
Control* Control::parent_control() const { return dynamic_cast<Control*>(parent()); }

GuiRoot* Control::gui_root() const {
  for (const Node* n = this; n; n = n->parent()) {
    if (auto* r = dynamic_cast<const GuiRoot*>(n)) return const_cast<GuiRoot*>(r);
  }
  return nullptr;
}

void Control::set_position(vec2 p) {
  if (p == _pos) return;
  _pos = p;
  update_offsets_from_rect();
  queue_redraw();
}

// Clamped before the comparison, so asking for less than the minimum when already at it changes
// nothing and emits nothing.
void Control::set_size(vec2 s) {
  s = glm::max(s, combined_min_size());
  if (s == _size) return;
  _size = s;
  update_offsets_from_rect();
  queue_redraw();
  resized.emit();
}

// Emits resized last, when position, size and offsets all agree, and only if the size changed; a
// mere move is silent.
void Control::set_rect(Rect2 r) {
  vec2 min = combined_min_size();
  _pos = r.pos;
  vec2 s = glm::max(r.size, min);
  bool changed = s != _size;
  _size = s;
  update_offsets_from_rect();
  queue_redraw();
  if (changed) resized.emit();
}

// The inverse of place_anchored(), so the next layout reproduces the rectangle. In a parent 200
// wide, anchors at 0.5 with x 80 and width 40 give offsets 80 - 100 = -20 and 120 - 100 = 20.
// Without a parent control the offsets are simply the edges.
void Control::update_offsets_from_rect() {
  vec2 ps{0, 0};
  if (auto* p = parent_control()) ps = p->size();
  _offset.x = _pos.x - _anchor.x * ps.x;
  _offset.y = _pos.y - _anchor.y * ps.y;
  _offset.z = _pos.x + _size.x - _anchor.z * ps.x;
  _offset.w = _pos.y + _size.y - _anchor.w * ps.y;
}

// The offsets stay as they are, so the control moves with its anchors.
void Control::set_anchors(float l, float t, float r, float b) {
  _anchor = {l, t, r, b};
  if (auto* p = parent_control()) p->place_anchored(*this);
}

void Control::set_offsets(float l, float t, float r, float b) {
  _offset = {l, t, r, b};
  if (auto* p = parent_control()) p->place_anchored(*this);
  else {
    // With no parent to anchor to, the offsets are taken as the edges themselves.
    _pos = {l, t};
    _size = glm::max(vec2(r - l, b - t), combined_min_size());
  }
}

// Sizes the control to its present minimum, m units from the edges it hangs on. The grow direction
// points away from that edge, so a minimum that rises later doesn't push the control out past it.
void Control::set_preset(Preset p, float m) {
  vec2 min = combined_min_size();
  float w = min.x, h = min.y;
  switch (p) {
    case Preset::TOP_LEFT: _anchor = {0, 0, 0, 0}; _offset = {m, m, m + w, m + h}; break;
    case Preset::TOP_RIGHT: _anchor = {1, 0, 1, 0}; _offset = {-m - w, m, -m, m + h}; _grow_h = Grow::BEGIN; break;
    case Preset::BOTTOM_LEFT: _anchor = {0, 1, 0, 1}; _offset = {m, -m - h, m + w, -m}; _grow_v = Grow::BEGIN; break;
    // With a minimum of 100 by 30 and m 10, a parent of 800 by 600 puts the edges at 690, 560, 790
    // and 590.
    case Preset::BOTTOM_RIGHT:
      _anchor = {1, 1, 1, 1}; _offset = {-m - w, -m - h, -m, -m}; _grow_h = _grow_v = Grow::BEGIN; break;
    case Preset::CENTER_LEFT: _anchor = {0, .5f, 0, .5f}; _offset = {m, -h / 2, m + w, h / 2}; _grow_v = Grow::BOTH; break;
    case Preset::CENTER_TOP: _anchor = {.5f, 0, .5f, 0}; _offset = {-w / 2, m, w / 2, m + h}; _grow_h = Grow::BOTH; break;
    case Preset::CENTER_RIGHT:
      _anchor = {1, .5f, 1, .5f}; _offset = {-m - w, -h / 2, -m, h / 2}; _grow_h = Grow::BEGIN; _grow_v = Grow::BOTH; break;
    case Preset::CENTER_BOTTOM:
      _anchor = {.5f, 1, .5f, 1}; _offset = {-w / 2, -m - h, w / 2, -m}; _grow_h = Grow::BOTH; _grow_v = Grow::BEGIN; break;
    case Preset::CENTER:
      _anchor = {.5f, .5f, .5f, .5f}; _offset = {-w / 2, -h / 2, w / 2, h / 2}; _grow_h = _grow_v = Grow::BOTH; break;
    case Preset::LEFT_WIDE: _anchor = {0, 0, 0, 1}; _offset = {m, m, m + w, -m}; break;
    case Preset::TOP_WIDE: _anchor = {0, 0, 1, 0}; _offset = {m, m, -m, m + h}; break;
    case Preset::RIGHT_WIDE: _anchor = {1, 0, 1, 1}; _offset = {-m - w, m, -m, -m}; _grow_h = Grow::BEGIN; break;
    case Preset::BOTTOM_WIDE: _anchor = {0, 1, 1, 1}; _offset = {m, -m - h, -m, -m}; _grow_v = Grow::BEGIN; break;
    case Preset::VCENTER_WIDE: _anchor = {0, .5f, 1, .5f}; _offset = {m, -h / 2, -m, h / 2}; _grow_v = Grow::BOTH; break;
    case Preset::HCENTER_WIDE: _anchor = {.5f, 0, .5f, 1}; _offset = {-w / 2, m, w / 2, -m}; _grow_h = Grow::BOTH; break;
    case Preset::FULL_RECT: _anchor = {0, 0, 1, 1}; _offset = {m, m, -m, -m}; break;
  }
  if (auto* pc = parent_control()) pc->place_anchored(*this);
}

// Each edge is the anchor's share of the parent's size plus its offset; a span shorter than the
// minimum is then widened.
void Control::place_anchored(Control& c) const {
  vec2 ps = _size;
  float l = c._anchor.x * ps.x + c._offset.x, t = c._anchor.y * ps.y + c._offset.y;
  float r = c._anchor.z * ps.x + c._offset.z, b = c._anchor.w * ps.y + c._offset.w;
  vec2 min = c.combined_min_size();
  // For a span from 10 to 50 that needs 60, END gives 10 to 70, BEGIN -10 to 50 and BOTH 0 to 60.
  auto grow = [](float& a, float& z, float need, Grow g) {
    float have = z - a;
    if (have >= need) return;
    float d = need - have;
    if (g == Grow::END) z += d;
    else if (g == Grow::BEGIN) a -= d;
    else {
      a -= d / 2;
      z += d / 2;
    }
  };
  grow(l, r, min.x, c._grow_h);
  grow(t, b, min.y, c._grow_v);
  vec2 s(r - l, b - t);
  bool changed = s != c._size;
  // Written directly, because set_rect() would rewrite the offsets and make the growth permanent.
  c._pos = {l, t};
  c._size = s;
  if (changed) c.resized.emit();
}

// Places a child in a cell by its size flags, where fill_x and fill_y override them. SIZE_FILL
// wins over the shrink flags, and with no flag the child sits at the start.
void Control::fit(Control& c, Rect2 cell, bool fill_x, bool fill_y) {
  vec2 min = c.combined_min_size();
  Rect2 r = cell;
  auto axis = [](float& pos, float& size, float cell_pos, float cell_size, float need, unsigned flags) {
    if (flags & SIZE_FILL) {
      pos = cell_pos;
      size = cell_size;
      return;
    }
    // Capping at the cell keeps the alignment from giving a position before it. With a cell of 30
    // and a need of 50, the child starts at the cell's start, and set_rect() widens it back to 50,
    // past the end.
    size = std::min(need, cell_size);
    if (flags & SIZE_SHRINK_CENTER) pos = cell_pos + std::floor((cell_size - size) / 2);
    else if (flags & SIZE_SHRINK_END) pos = cell_pos + cell_size - size;
    else pos = cell_pos;
  };
  axis(r.pos.x, r.size.x, cell.pos.x, cell.size.x, min.x, fill_x ? SIZE_FILL : c._h_flags);
  axis(r.pos.y, r.size.y, cell.pos.y, cell.size.y, min.y, fill_y ? SIZE_FILL : c._v_flags);
  c.set_rect(r);
}

// The default layout by anchors; containers such as CenterBox override it.
void Control::arrange() {
  for (auto& n : children()) {
    if (auto* c = dynamic_cast<Control*>(n.get())) place_anchored(*c);
  }
}

// The parent goes first, since children lay out their own children from the size they are given
// here.
void Control::update_layout() {
  arrange();
  each_visible(*this, [](Control& c) { c.update_layout(); });
}

void Control::set_min_size(vec2 s) {
  _custom_min = s;
  min_size_changed();
}

vec2 Control::combined_min_size() const { return glm::max(_custom_min, content_min_size()); }

// Outside a root only the signal goes out; inside one the layout is queued, not done at once, so
// several changes can precede it.
void Control::min_size_changed() {
  min_size_changed_signal.emit();
  if (GuiRoot* r = gui_root()) r->queue_layout();
}

// The flags leave this control's own minimum alone, but its place in the parent may change, so the
// same path is used to queue a layout.
void Control::set_h_flags(unsigned f) {
  _h_flags = f;
  min_size_changed();
}
void Control::set_v_flags(unsigned f) {
  _v_flags = f;
  min_size_changed();
}
void Control::set_stretch(float s) {
  _stretch = s;
  min_size_changed();
}

void Control::set_visible(bool v) {
  if (v == _visible) return;
  _visible = v;
  if (!v) {
    // Called after _visible is cleared, so the root already sees the control as hidden.
    if (GuiRoot* r = gui_root()) r->control_hidden(this);
  }
  visibility_changed.emit();
  if (auto* p = parent_control()) p->min_size_changed();
  queue_redraw();
}

bool Control::visible_in_tree() const {
  for (const Control* c = this; c; c = c->parent_control()) {
    if (!c->_visible) return false;
  }
  return inside_tree();
}

Color Control::inherited_modulate() const {
  Color m(1, 1, 1, 1);
  for (const Control* c = this; c; c = c->parent_control()) m = m * c->_modulate;
  return m;
}

// Read from right to left: move the pivot to the origin, scale, rotate, then move it to _pos +
// _pivot, so the pivot stays put. With position (100, 50), pivot (20, 10) and scale 2, the local
// origin lands at (80, 40).
mat3 Control::transform() const {
  mat3 m(1);
  m[2] = vec3(_pos + _pivot, 1);
  if (_rotation != 0) {
    float c = std::cos(_rotation), s = std::sin(_rotation);
    mat3 r(1);
    r[0] = vec3(c, s, 0);
    r[1] = vec3(-s, c, 0);
    m = m * r;
  }
  if (_scale != vec2(1, 1)) {
    mat3 sc(1);
    sc[0][0] = _scale.x;
    sc[1][1] = _scale.y;
    m = m * sc;
  }
  mat3 back(1);
  back[2] = vec3(-_pivot, 1);
  return m * back;
}

mat3 Control::global_transform() const {
  mat3 m = transform();
  for (const Control* c = parent_control(); c; c = c->parent_control()) m = c->transform() * m;
  return m;
}

// Needs a non-zero scale on this control and its parent controls, as the matrix has no inverse
// otherwise.
vec2 Control::to_local(vec2 p) const { return vec2(glm::inverse(global_transform()) * vec3(p, 1)); }
vec2 Control::to_global(vec2 p) const { return vec2(global_transform() * vec3(p, 1)); }

// The upright box around the four transformed corners; a control of 100 by 20 turned a quarter
// gives 20 by 100.
Rect2 Control::global_rect() const {
  mat3 m = global_transform();
  vec2 c[4] = {vec2(m * vec3(0, 0, 1)), vec2(m * vec3(_size.x, 0, 1)), vec2(m * vec3(_size, 1)),
               vec2(m * vec3(0, _size.y, 1))};
  vec2 lo = c[0], hi = c[0];
  for (auto& p : c) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo, hi - lo};
}

bool Control::pressing() const {
  GuiRoot* r = gui_root();
  return r && r->pressed_control() == this;
}

void Control::set_focus_mode(FocusMode m) {
  _focus_mode = m;
  if (m == FocusMode::NONE && has_focus()) release_focus();
}

void Control::grab_focus() {
  if (_focus_mode == FocusMode::NONE) return;
  if (GuiRoot* r = gui_root()) r->set_focus(this);
}

void Control::release_focus() {
  // Checks the owner first, so a control can't take the focus away from another.
  if (GuiRoot* r = gui_root(); r && r->focus_owner() == this) r->set_focus(nullptr);
}

bool Control::has_focus() const {
  GuiRoot* r = gui_root();
  return r && r->focus_owner() == this;
}

void Control::queue_redraw() {
  if (GuiRoot* r = inside_tree() ? gui_root() : nullptr) r->queue_redraw_all();
}

// Lookups search ancestors for themes, not overrides, so dropping this control's cache is enough.
// A colour doesn't affect size, hence a redraw without the layout that the other overrides queue.
void Control::set_color_override(std::string_view name, Color c) {
  _color_over.insert_or_assign(std::string(name), c);
  _theme_cache.reset();
  queue_redraw();
}

void Control::set_style_override(std::string_view name, std::shared_ptr<StyleBox> s) {
  _style_over.insert_or_assign(std::string(name), std::move(s));
  _theme_cache.reset();
  min_size_changed();
}

void Control::set_constant_override(std::string_view name, float v) {
  _const_over.insert_or_assign(std::string(name), v);
  _theme_cache.reset();
  min_size_changed();
}

void Control::set_font_override(std::shared_ptr<FontFace> f) {
  _font_over = std::move(f);
  _theme_cache.reset();
  min_size_changed();
}

void Control::set_font_size_override(float s) {
  _font_size_over = s;
  _theme_cache.reset();
  min_size_changed();
}

void Control::clear_overrides() {
  _color_over.clear();
  _style_over.clear();
  _const_over.clear();
  _font_over.reset();
  _font_size_over = 0;
  _theme_cache.reset();
  min_size_changed();
}

// Created at the first lookup and emptied whole when the shared counter has moved, so no entry
// needs a check of its own.
Control::ThemeCache& Control::theme_cache() const {
  if (!_theme_cache) _theme_cache = std::make_unique<ThemeCache>();
  if (_theme_cache->changes != Theme::changes()) {
    *_theme_cache = ThemeCache{};
    _theme_cache->changes = Theme::changes();
  }
  return *_theme_cache;
}

// Finds the nearest theme that has the entry, not just the nearest theme; one that lacks it is
// passed over. The fallback theme comes last, and null means that it lacks the entry too.
template <class Has>
const Theme* Control::find_theme_with(Has has) const {
  for (const Control* c = this; c; c = c->parent_control()) {
    if (c->_theme && has(*c->_theme)) return c->_theme.get();
  }
  const Theme& fb = *Theme::fallback();
  return has(fb) ? &fb : nullptr;
}

Color Control::theme_color(std::string_view name) const {
  return find_theme_color(name).value_or(Color(1, 1, 1, 1));
}

template <class V>
const V* Control::nearest(const V* (Theme::*entry)(const std::string&, const std::string&) const,
                          std::string_view name) const {
  const std::string k = kind(), n(name);
  const Theme* t = find_theme_with([&](const Theme& th) { return (th.*entry)(k, n) != nullptr; });
  return t ? (t->*entry)(k, n) : nullptr;
}

// The cached result may be an override, which is why the override setters must reset the cache.
std::optional<Color> Control::find_theme_color(std::string_view name) const {
  return ThemeCache::get(theme_cache().colors, name, [&]() -> std::optional<Color> {
    if (auto it = _color_over.find(name); it != _color_over.end()) return it->second;
    const Color* c = nearest(&Theme::color, name);
    return c ? std::optional<Color>(*c) : std::nullopt;
  });
}

std::shared_ptr<StyleBox> Control::theme_style(std::string_view name) const {
  return ThemeCache::get(theme_cache().styles, name, [&]() -> std::shared_ptr<StyleBox> {
    if (auto it = _style_over.find(name); it != _style_over.end()) return it->second;
    const auto* s = nearest(&Theme::style, name);
    return s ? *s : nullptr;
  });
}

// A missing constant reads as 0, so callers can't tell it from one set to 0.
float Control::theme_constant(std::string_view name) const {
  return ThemeCache::get(theme_cache().constants, name, [&]() -> float {
    if (auto it = _const_over.find(name); it != _const_over.end()) return it->second;
    const float* v = nearest(&Theme::constant, name);
    return v ? *v : 0.0f;
  });
}

std::shared_ptr<Picture> Control::theme_picture(std::string_view name) const {
  return ThemeCache::get(theme_cache().pictures, name, [&]() -> std::shared_ptr<Picture> {
    const auto* p = nearest(&Theme::picture, name);
    return p ? *p : nullptr;
  });
}

std::shared_ptr<FontFace> Control::theme_font() const {
  if (_font_over) return _font_over;
  ThemeCache& cache = theme_cache();
  if (!cache.font) {
    const std::string k = kind();
    // Within one theme the kind's own font beats the default, but a nearer theme's default beats a
    // farther theme's font for the kind.
    const Theme* t =
        find_theme_with([&](const Theme& th) { return th.font(k) != nullptr || th.default_font != nullptr; });
    if (!t) cache.font = FontFace::system_fallback();
    else if (auto* f = t->font(k)) cache.font = *f;
    else cache.font = t->default_font;
  }
  return *cache.font;
}

float Control::theme_font_size() const {
  // Zero or less means no override, which is how clear_overrides() removes it.
  if (_font_size_over > 0) return _font_size_over;
  ThemeCache& cache = theme_cache();
  if (!cache.font_size) {
    const std::string k = kind();
    const Theme* t =
        find_theme_with([&](const Theme& th) { return th.font_size(k) != nullptr || th.default_font_size > 0; });
    if (!t) cache.font_size = 20.0f;
    else if (auto* f = t->font_size(k)) cache.font_size = *f;
    else cache.font_size = t->default_font_size;
  }
  return *cache.font_size;
}

}  // namespace bx
