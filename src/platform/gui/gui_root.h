#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/base/object.h"
#include "platform/gui/canvas.h"
#include "platform/gui/control.h"

namespace bx {

class CanvasRenderer;
class Popup;
class TooltipPanel;
class Window;

enum class KeyboardHint { PLAIN, EMAIL, NUMBER, PHONE, PASSWORD };

// The root of the interface layer, drawn over the 3D view. It covers the window in
// interface units (at least 1280 x 720, the longer side expanded), routes input to the
// controls, keeps the focus, shows tooltips, lays out and draws the tree.
// The shell's layers (backdrop, screens, modals, toasts, banner) are its plain children,
// bottom to top; pop-ups and tooltips live on an overlay kept above them all.
class GuiRoot : public Control {
 public:
  static constexpr float BASE_W = 1280, BASE_H = 720;

  // With a window it follows its size and input; without one (tests) call set_window_size().
  explicit GuiRoot(Window* window = nullptr);
  ~GuiRoot() override;

  std::string kind() const override { return kind_or("root"); }

  // Interface units for a window size in pixels.
  static float scale_for(ivec2 window_pixels);
  void set_window_size(ivec2 pixels);
  ivec2 window_size() const { return _window_px; }
  float ui_scale() const { return _scale; }  // device pixels per interface unit

  // ---- input ----
  // An event in window pixels (from the window); converted to units and routed.
  void push_input(const InputEvent& event);
  // An event already in interface units (tests, injected events).
  void push_input_units(const InputEvent& event);
  // Sees every pointer event (in root units) before any control; returning true consumes it.
  using PointerHook = std::function<bool(const InputEvent&)>;
  std::uint64_t add_pointer_hook(PointerHook fn, const Object* owner = nullptr);
  void remove_pointer_hook(std::uint64_t id);
  // Ends the press a control holds: it sees the pointer leave and a release far outside
  // it, so it does not act. Pointer hooks do not see these events.
  void cancel_press();
  bool injecting() const { return _injecting; }
  Control* pressed_control() const { return _pressed.get(); }
  Control* hovered_control() const { return _hovered.get(); }
  vec2 mouse_position() const { return _mouse; }
  bool left_held() const { return _left_down; }
  // The pointer's shape now: that of the control holding a press, else of the one under it.
  CursorShape cursor() const { return _cursor; }
  // Keys held down now, whoever took their events; all let go when the window loses the
  // focus. Shift and Ctrl as the last key or pointer event reported them.
  bool key_held(Key key) const;
  bool shift_held() const { return _shift; }
  bool ctrl_held() const { return _ctrl; }
  // -1 while only `minus` is held, 1 while only `plus` is, else 0.
  float key_axis(Key minus, Key plus) const;
  void release_keys();
  // The topmost control under a point that the pointer can hit.
  Control* control_at(vec2 root_point) const;
  bool is_inside(const Control* c, vec2 root_point) const;

  // ---- focus ----
  Control* focus_owner() const { return _focus.get(); }
  void set_focus(Control* c);
  void focus_next(bool backward = false);
  void focus_toward(vec2 dir);

  // ---- tooltips and pop-ups ----
  double tooltip_delay = 0.5;
  Control* overlay() const { return _overlay; }
  TooltipPanel* tooltip_panel() const { return _tooltip; }
  void open_popup(Popup* p);
  void popup_closed(Popup* p);

  // ---- on-screen keyboard (phones) ----
  void start_text_input(KeyboardHint hint, Rect2 field_rect);
  void stop_text_input();
  bool text_input_active() const { return _text_input; }
  KeyboardHint keyboard_hint() const { return _hint; }
  // Height of the on-screen keyboard in window pixels, as the system reports it (0 when down).
  float keyboard_height() const { return _keyboard_px; }
  void set_keyboard_height(float pixels) { _keyboard_px = pixels; }

  // ---- layout and drawing ----
  void queue_layout() { _layout_dirty = true; }
  void layout();
  void queue_redraw_all() { _redraw = true; }
  bool redraw_queued() const { return _redraw; }
  // Records the whole tree into the canvas (no GPU needed).
  void draw_tree(Canvas& canvas);
  // Lays out, records and draws to the current GL framebuffer over what is there.
  void render(double time);
  const Canvas& canvas() const { return _canvas; }
  std::size_t last_draw_calls() const { return _last_draw_calls; }

  // Back: the cancel key when no control used it, and the system's back request.
  Signal<> back_requested;
  // Input no control used (the 3D view listens here), in root units.
  Signal<const InputEvent&> unhandled_input;
  Signal<Control*> focus_changed;

  // Bookkeeping calls from controls.
  void control_left(Control* c);
  void control_hidden(Control* c);

 protected:
  void process(double dt) override;
  void child_order_changed() override;

 private:
  void route_pointer(const InputEvent& e);
  void update_cursor();
  void route_key(const InputEvent& e);
  void emulate_touch(const InputEvent& e);
  void collect_hits(Control* c, const mat3& parent, vec2 p, std::vector<Control*>& out) const;
  bool deliver(Control* c, const InputEvent& e);
  void set_hovered(Control* c);
  void update_tooltip_source();
  void show_tooltip();
  void hide_tooltip();
  void draw_control(Canvas& cv, Control* c, const mat3& parent, Color mod);
  void collect_focusable(Control* c, std::vector<Control*>& out) const;
  bool drop_for(Control* gone, Weak<Control>& w);

  Window* _window = nullptr;
  ivec2 _window_px{1280, 720};
  float _scale = 1;
  struct Hook {
    std::uint64_t id;
    PointerHook fn;
    OwnerTie owner;
  };
  std::vector<Hook> _hooks;
  std::uint64_t _next_hook = 1;
  bool _injecting = false;
  Weak<Control> _pressed, _hovered, _focus, _tip_source;
  // The control that took a right or middle press: it gets the motion and that button's
  // release wherever the pointer is, as `_pressed` does for the left button.
  Weak<Control> _grabbed;
  MouseButton _grab_button = MouseButton::RIGHT;
  vec2 _mouse{-1e6f, -1e6f};
  bool _left_down = false;
  int _primary_finger = -1;
  std::vector<Key> _held;
  CursorShape _cursor = CursorShape::ARROW;
  bool _shift = false, _ctrl = false;
  double _tip_wait = -1;
  Control* _overlay = nullptr;
  TooltipPanel* _tooltip = nullptr;
  std::vector<Weak<Popup>> _popups;
  bool _text_input = false;
  KeyboardHint _hint = KeyboardHint::PLAIN;
  float _keyboard_px = 0;
  bool _layout_dirty = true;
  bool _redraw = true;
  bool _reordering = false;
  Canvas _canvas;
  std::unique_ptr<CanvasRenderer> _renderer;
  std::size_t _last_draw_calls = 0;
  std::vector<ScopedConnection> _window_links;
};

}  // namespace bx
