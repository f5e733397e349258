#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/color.h"
#include "platform/base/math.h"
#include "platform/base/node.h"
#include "platform/base/signal.h"
#include "platform/os/input_event.h"

namespace bx {

class Canvas;
class FontFace;
class GuiRoot;
class Picture;
class StyleBox;
class Theme;

// Who takes pointer events over a control: STOP takes them and ends the search;
// PASS takes them and, when it does not use one, lets it reach what lies below;
// IGNORE is never hit itself (its children still can be).
enum class MouseFilter { STOP, PASS, IGNORE };

// How a control sits in the room a container gives it.
enum SizeFlags : unsigned {
  SIZE_SHRINK_BEGIN = 0,
  SIZE_FILL = 1,
  SIZE_EXPAND = 2,
  SIZE_EXPAND_FILL = 3,
  SIZE_SHRINK_CENTER = 4,
  SIZE_SHRINK_END = 8,
};

enum class FocusMode { NONE, CLICK, ALL };  // CLICK: by pointer only; ALL: pointer and keyboard
enum class Grow { BEGIN, END, BOTH };       // which way a control too small for its minimum grows
enum class ClipMode { NONE, RECT, SHAPE };  // SHAPE: children only where the control itself drew

enum class Preset {
  TOP_LEFT, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_RIGHT, CENTER_LEFT, CENTER_TOP, CENTER_RIGHT, CENTER_BOTTOM,
  CENTER, LEFT_WIDE, TOP_WIDE, RIGHT_WIDE, BOTTOM_WIDE, VCENTER_WIDE, HCENTER_WIDE, FULL_RECT
};

// A rectangle of the interface on the node tree, in interface units. Its place in the
// parent comes from anchors (fractions of the parent's size) and offsets (units from
// the anchors), unless a container places it. Drawing and input pass through its
// transform: position, then scale and rotation about the pivot.
class Control : public Node {
 public:
  explicit Control(std::string name = {});
  ~Control() override;

  // The kind under which the theme keeps this control's look ("button", "label", ...).
  // set_kind gives a control another kind's look (a variation of the theme).
  virtual std::string kind() const { return kind_or("control"); }
  void set_kind(std::string k);

  // ---- geometry (in the parent's space) ----
  vec2 position() const { return _pos; }
  vec2 size() const { return _size; }
  Rect2 rect() const { return {_pos, _size}; }
  void set_position(vec2 p);
  void set_size(vec2 s);
  void set_rect(Rect2 r);  // what containers call

  void set_anchors(float left, float top, float right, float bottom);
  void set_offsets(float left, float top, float right, float bottom);
  vec4 anchors() const { return _anchor; }
  vec4 offsets() const { return _offset; }
  // Anchors for the preset, with offsets that keep the minimum size at that place (margin inward).
  void set_preset(Preset p, float margin = 0);
  void set_grow(Grow h, Grow v) { _grow_h = h; _grow_v = v; }

  // ---- minimum size and container hints ----
  void set_min_size(vec2 s);
  vec2 min_size() const { return _custom_min; }
  // The larger of the custom minimum and what the content needs.
  vec2 combined_min_size() const;
  // Content's own minimum (labels measure text, containers sum children).
  virtual vec2 content_min_size() const { return {0, 0}; }
  // Something that changes content_min_size() happened: containers above re-layout.
  void min_size_changed();

  unsigned h_flags() const { return _h_flags; }
  unsigned v_flags() const { return _v_flags; }
  void set_h_flags(unsigned f);
  void set_v_flags(unsigned f);
  float stretch() const { return _stretch; }
  void set_stretch(float s);

  // ---- visibility and look ----
  bool visible() const { return _visible; }
  void set_visible(bool v);
  void show() { set_visible(true); }
  void hide() { set_visible(false); }
  bool visible_in_tree() const;
  Color modulate() const { return _modulate; }
  void set_modulate(Color c) { _modulate = c; queue_redraw(); }
  // Only this control, not its children.
  Color self_modulate() const { return _self_modulate; }
  void set_self_modulate(Color c) { _self_modulate = c; queue_redraw(); }
  float alpha() const { return _modulate.a; }
  void set_alpha(float a) { _modulate.a = a; queue_redraw(); }
  // The product of this control's and every ancestor's modulate.
  Color inherited_modulate() const;

  vec2 scale() const { return _scale; }
  void set_scale(vec2 s) { _scale = s; queue_redraw(); }
  float rotation() const { return _rotation; }  // radians, clockwise on screen
  void set_rotation(float r) { _rotation = r; queue_redraw(); }
  vec2 pivot() const { return _pivot; }
  void set_pivot(vec2 p) { _pivot = p; queue_redraw(); }

  // Local space to the parent's space, and local space to the root interface layer.
  mat3 transform() const;
  mat3 global_transform() const;
  vec2 to_local(vec2 root_point) const;
  vec2 to_global(vec2 local_point) const;
  // The control's rectangle in root space (the bounding box when rotated).
  Rect2 global_rect() const;
  bool has_point(vec2 local) const { return Rect2{{0, 0}, _size}.contains(local); }

  // ---- input ----
  MouseFilter mouse_filter() const { return _mouse_filter; }
  void set_mouse_filter(MouseFilter f) { _mouse_filter = f; }
  ClipMode clip() const { return _clip; }
  void set_clip(ClipMode c) { _clip = c; queue_redraw(); }
  void set_clip_children(bool on) { set_clip(on ? ClipMode::RECT : ClipMode::NONE); }
  const std::string& tooltip() const { return _tooltip; }
  // What screen readers call it.
  const std::string& accessible_name() const { return _accessible_name; }
  void set_accessible_name(std::string n) { _accessible_name = std::move(n); }
  void set_tooltip(std::string t) { _tooltip = std::move(t); }
  // The pointer's shape over this control, and while it holds a press.
  CursorShape cursor() const { return _cursor; }
  void set_cursor(CursorShape c) { _cursor = c; }

  // Pointer events come in this control's local space. Return true when the event was used.
  virtual bool gui_input(const InputEvent& /*event*/) { return false; }
  virtual void mouse_entered() {}
  virtual void mouse_exited() {}
  bool hovered() const { return _hovered; }
  // True while this control holds a left press that has not ended.
  bool pressing() const;

  // ---- focus ----
  FocusMode focus_mode() const { return _focus_mode; }
  void set_focus_mode(FocusMode m);
  void grab_focus();
  void release_focus();
  bool has_focus() const;
  virtual void focus_entered() {}
  virtual void focus_exited() {}

  // ---- theme ----
  void set_theme(std::shared_ptr<Theme> t);
  const std::shared_ptr<Theme>& theme() const { return _theme; }
  // Overrides beat the nearest theme up the tree, which beats the built-in theme. A look
  // shared by many controls belongs in the theme under a kind of its own (set_kind).
  void set_color_override(std::string_view name, Color c);
  void set_style_override(std::string_view name, std::shared_ptr<StyleBox> s);
  void set_constant_override(std::string_view name, float v);
  void set_font_override(std::shared_ptr<FontFace> f);
  void set_font_size_override(float s);
  void clear_overrides();
  // Each item is resolved once and kept until a theme, a kind, an override or the
  // control's place in the tree changes.
  Color theme_color(std::string_view name) const;
  // nullopt when neither an override nor any theme names it.
  std::optional<Color> find_theme_color(std::string_view name) const;
  std::shared_ptr<StyleBox> theme_style(std::string_view name) const;
  float theme_constant(std::string_view name) const;
  std::shared_ptr<Picture> theme_picture(std::string_view name) const;
  std::shared_ptr<FontFace> theme_font() const;
  float theme_font_size() const;

  // ---- drawing ----
  // Draws this control only, in local units; children are drawn after it.
  virtual void draw(Canvas& /*canvas*/) {}
  // Asks for the frame to be drawn again (the interface is redrawn whole).
  void queue_redraw();

  // ---- layout ----
  // Places children: anchored ones by default, containers by their own rules.
  virtual void arrange();
  // Lays out this control's subtree now.
  void update_layout();

  GuiRoot* gui_root() const;
  Control* parent_control() const;

  Signal<> resized;
  Signal<> visibility_changed;
  Signal<> min_size_changed_signal;
  Signal<> mouse_entered_signal;
  Signal<> mouse_exited_signal;
  Signal<> focus_entered_signal;
  Signal<> focus_exited_signal;

 protected:
  // The kind set with set_kind, else the class's own.
  std::string kind_or(const char* own) const { return _kind.empty() ? std::string(own) : _kind; }
  void entered_tree() override;
  void exited_tree() override;
  void child_order_changed() override;
  // Sets a child's rectangle from its anchors and offsets within this control's size.
  void place_anchored(Control& child) const;
  // Fits a child into a cell by its size flags (containers' helper).
  static void fit(Control& child, Rect2 cell, bool fill_x = false, bool fill_y = false);

 private:
  friend class GuiRoot;
  void update_offsets_from_rect();
  struct ThemeCache;
  ThemeCache& theme_cache() const;
  template <class Has>
  const Theme* find_theme_with(Has has) const;
  // The entry under `name` for this control's kind in the nearest theme that has one.
  template <class V>
  const V* nearest(const V* (Theme::*entry)(const std::string&, const std::string&) const, std::string_view name) const;

  std::string _kind;
  vec2 _pos{0, 0}, _size{0, 0};
  vec4 _anchor{0, 0, 0, 0};
  vec4 _offset{0, 0, 0, 0};
  Grow _grow_h = Grow::END, _grow_v = Grow::END;
  vec2 _custom_min{0, 0};
  unsigned _h_flags = SIZE_FILL, _v_flags = SIZE_FILL;
  float _stretch = 1;
  bool _visible = true;
  Color _modulate{1, 1, 1, 1}, _self_modulate{1, 1, 1, 1};
  vec2 _scale{1, 1};
  float _rotation = 0;
  vec2 _pivot{0, 0};
  MouseFilter _mouse_filter = MouseFilter::STOP;
  ClipMode _clip = ClipMode::NONE;
  std::string _tooltip;
  CursorShape _cursor = CursorShape::ARROW;
  std::string _accessible_name;
  FocusMode _focus_mode = FocusMode::NONE;
  bool _hovered = false;
  std::shared_ptr<Theme> _theme;
  std::map<std::string, Color, std::less<>> _color_over;
  std::map<std::string, std::shared_ptr<StyleBox>, std::less<>> _style_over;
  std::map<std::string, float, std::less<>> _const_over;
  std::shared_ptr<FontFace> _font_over;
  float _font_size_over = 0;
  mutable std::unique_ptr<ThemeCache> _theme_cache;
};

}  // namespace bx
