/*
 * Drives the interface root with made-up pointer, touch and key events and checks who receives
 * them and what the root remembers in between: the pressed, hovered and focused control, the held
 * keys, the cursor and the tooltip. A typical test builds a small tree with add and make, gives it
 * rectangles, sends events and then reads a counter or a root getter. Order matters inside a test,
 * because a press, hover or focus left by one step is the starting state of the next, and counters
 * run on across steps.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gui_fixture.h"
#include "platform/gui/box.h"
#include "platform/gui/button.h"
#include "platform/gui/color_rect.h"
#include "platform/gui/tooltip_panel.h"

using namespace bx;
using guitest::Gui;

namespace {
struct Counted {
  int fired = 0;
  // The lambda holds this object's address and is not disconnected here, so a Counted must not be
  // copied or moved, and its button must not fire once it has gone out of scope.
  explicit Counted(Button* b) { b->pressed.connect([this] { ++fired; }); }
};

// Records what reaches it and can be told to use it.
struct Probe : Control {
  // Counts button-down events of whichever mouse button; releases and motion are left out, so one
  // click adds one.
  int presses = 0;
  // Returned for every event, motion included; true tells the root that the event has been used.
  bool use = false;
  bool gui_input(const InputEvent& e) override {
    if (e.type == InputEvent::Type::MOUSE_BUTTON && e.pressed) ++presses;
    return use;
  }
};
}  // namespace

TEST_F(Gui, APressGoesToTheTopmostControlThatStopsIt) {
  auto* under = add<Button>("abajo");
  // This one covers x 100 to 300 and y 100 to 200, the next x 150 to 350 and y 120 to 220, so
  // (200, 150) is in both and (120, 110) only in the first.
  under->set_rect({{100, 100}, {200, 100}});
  auto* over = add<Button>("arriba");
  over->set_rect({{150, 120}, {200, 100}});
  Counted u(under), o(over);
  click({200, 150});  // both cover it; the later sibling is on top
  EXPECT_EQ(o.fired, 1);
  EXPECT_EQ(u.fired, 0);
  click({120, 110});  // only the lower one
  EXPECT_EQ(u.fired, 1);
  // A child is above its parent.
  auto* child = over->make<Button>("dentro");
  // Child rectangles are in the parent's space: offset by (150, 120), this one covers (160, 130)
  // to (210, 180) on screen, which contains the click at (170, 140).
  child->set_rect({{10, 10}, {50, 50}});
  Counted c(child);
  click({170, 140});
  EXPECT_EQ(c.fired, 1);
  EXPECT_EQ(o.fired, 1);
}

TEST_F(Gui, PassAndIgnoreLetThePressReachWhatIsBelow) {
  auto* button = add<Button>("jugar");
  button->set_rect({{0, 0}, {300, 300}});
  Counted b(button);
  auto* layer = add<Probe>();
  // Added after the button and larger than it, so the layer is asked first at (50, 50). The
  // counters are never reset: layer and button go 1 and 0, 2 and 1, 3 and 1, then 3 and 2.
  layer->set_rect({{0, 0}, {1280, 720}});

  layer->set_mouse_filter(MouseFilter::STOP);
  click({50, 50});
  EXPECT_EQ(layer->presses, 1);
  EXPECT_EQ(b.fired, 0) << "a stopping layer keeps it";

  layer->set_mouse_filter(MouseFilter::PASS);
  click({50, 50});
  EXPECT_EQ(layer->presses, 2) << "a pass-through layer sees it";
  EXPECT_EQ(b.fired, 1) << "and lets it reach the button";

  layer->use = true;
  click({50, 50});
  EXPECT_EQ(b.fired, 1) << "unless it used it";

  layer->use = false;
  layer->set_mouse_filter(MouseFilter::IGNORE);
  click({50, 50});
  EXPECT_EQ(layer->presses, 3) << "ignored: never asked";
  EXPECT_EQ(b.fired, 2);

  // What nothing takes is left to the 3D view.
  int unhandled = 0;
  // Motion is filtered out so that only the press and the release count, which gives the expected
  // 2; the comparison adds 0 or 1.
  root->unhandled_input.connect([&](const InputEvent& e) { unhandled += e.type == InputEvent::Type::MOUSE_BUTTON; });
  // Outside the 300 by 300 button, and the layer above is still set to IGNORE, so no control takes
  // it.
  click({900, 600});
  EXPECT_EQ(unhandled, 2);
}

TEST_F(Gui, ClippedParentsHideTheirChildrenFromThePointer) {
  auto* frame = add<Control>();
  // IGNORE applies to the frame itself and not to its children: the button inside still gets the
  // click at (80, 80).
  frame->set_mouse_filter(MouseFilter::IGNORE);
  frame->set_rect({{0, 0}, {100, 100}});
  frame->set_clip_children(true);
  auto* b = frame->make<Button>("x");
  // Reaches from 50 to 150 on both axes while the frame ends at 100, so (120, 120) is within the
  // button's rectangle but in the part cut away.
  b->set_rect({{50, 50}, {100, 100}});
  Counted c(b);
  click({120, 120});
  EXPECT_EQ(c.fired, 0);
  click({80, 80});
  EXPECT_EQ(c.fired, 1);
}

TEST_F(Gui, APressKeepsItsControlUntilRelease) {
  auto* b = add<Button>("ok");
  b->set_rect({{0, 0}, {100, 50}});
  Counted c(b);
  send(button({10, 10}, true));
  EXPECT_EQ(root->pressed_control(), b);
  send(motion({500, 500}));
  EXPECT_EQ(b->state(), Button::State::NORMAL) << "held, but drawn released while the pointer is off it";
  send(button({500, 500}, false));
  EXPECT_EQ(c.fired, 0) << "released outside";
  // The same way out as before, but with a return: what counts is where the pointer is at the
  // release, not where it went in between.
  send(button({10, 10}, true));
  send(motion({500, 500}));
  send(motion({20, 20}));
  send(button({20, 20}, false));
  EXPECT_EQ(c.fired, 1) << "came back before the release";
  EXPECT_EQ(root->pressed_control(), nullptr);
}

TEST_F(Gui, ARightOrMiddlePressKeepsItsControlUntilThatButtonIsLetGo) {
  // What a drag surface sees: motion and releases, with where they happened.
  struct Surface : Control {
    std::vector<InputEvent> seen;
    bool gui_input(const InputEvent& e) override {
      seen.push_back(e);
      // Uses presses and releases but not motion; a held surface must get the motion all the same.
      return e.type == InputEvent::Type::MOUSE_BUTTON;
    }
  };
  auto* surface = add<Surface>();
  surface->set_rect({{0, 0}, {300, 300}});
  auto* beside = add<Probe>();
  beside->set_rect({{400, 0}, {200, 300}});
  beside->use = true;
  for (MouseButton b : {MouseButton::RIGHT, MouseButton::MIDDLE}) {
    SCOPED_TRACE(static_cast<int>(b));
    surface->seen.clear();
    // The probe keeps counting over both passes of the loop, so each pass compares with its own
    // starting value.
    const int presses = beside->presses;
    send(button({100, 100}, true, b));
    send(motion({500, 100}));                      // over the control beside it
    send(button({500, 100}, true, MouseButton::LEFT));  // another button there goes there
    send(button({500, 100}, false, MouseButton::LEFT));
    send(button({500, 120}, false, b));
    send(motion({520, 120}));  // after the release, motion is the other control's again
    // The press, the motion to (500, 100) and the release at (500, 120). If the left button's
    // release ended the hold, the third would be missing; if the hold outlived its own release,
    // the motion to (520, 120) would make a fourth.
    ASSERT_EQ(surface->seen.size(), 3u);
    EXPECT_EQ(surface->seen[1].type, InputEvent::Type::MOUSE_MOTION);
    // The surface starts at (0, 0), so its own space and the root's have the same numbers here,
    // and x may lie beyond its width of 300.
    EXPECT_EQ(surface->seen[1].pos, vec2(500, 100)) << "in the surface's own space, off its rectangle";
    EXPECT_EQ(surface->seen[2].button, b);
    EXPECT_FALSE(surface->seen[2].pressed);
    EXPECT_EQ(beside->presses, presses + 1);
  }
}

TEST_F(Gui, TheWindowHookSeesPointerEventsFirst) {
  auto* b = add<Button>("ok");
  b->set_rect({{0, 0}, {200, 200}});
  Counted c(b);
  int ups = 0;
  b->button_up.connect([&] { ++ups; });
  bool consume = true;
  std::vector<InputEvent::Type> seen;
  // Its id is not kept, so this hook stays for the whole test; once consume is false it only
  // records and lets everything through.
  root->add_pointer_hook([&](const InputEvent& e) {
    seen.push_back(e.type);
    return consume && e.type == InputEvent::Type::MOUSE_BUTTON;
  });
  click({10, 10});
  EXPECT_EQ(c.fired, 0) << "the hook consumed the press and the release";
  // One click reaches the hook as three pointer events, not two, so a raw event count must allow
  // for more than the press and the release.
  EXPECT_EQ(seen.size(), 3u);

  // A drag that starts on the button: the hook lets the press through, then claims the
  // gesture and cancels the press the button took.
  consume = false;
  Control* holder = nullptr;
  auto id = root->add_pointer_hook([&](const InputEvent& e) {
    // Without the check for a pressed control, plain hovering would be claimed as a drag too.
    if (e.type == InputEvent::Type::MOUSE_MOTION && root->pressed_control()) {
      // Read before cancel_press, which leaves pressed_control null.
      holder = root->pressed_control();
      root->cancel_press();
      return true;
    }
    return false;
  });
  send(button({10, 10}, true));
  send(motion({10, 40}));
  EXPECT_EQ(holder, b);
  EXPECT_EQ(root->pressed_control(), nullptr);
  EXPECT_EQ(ups, 1) << "the button saw its press end";
  // Still inside the 200 by 200 button, so this release would have fired it had the press not been
  // cancelled.
  send(button({10, 40}, false));
  EXPECT_EQ(c.fired, 0) << "a cancelled press never fires";
  root->remove_pointer_hook(id);
  click({10, 10});
  EXPECT_EQ(c.fired, 1);
}

TEST_F(Gui, HooksEndWithTheirOwner) {
  auto* owner = add<Control>();
  int calls = 0;
  // Naming an owner ties the hook to that control's life, so no id is needed to remove it. A hook
  // that outlived the owner would bring calls to 2.
  root->add_pointer_hook([&](const InputEvent&) { ++calls; return false; }, owner);
  send(motion({1, 1}));
  root->remove_child(owner);  // freed here
  send(motion({2, 2}));
  EXPECT_EQ(calls, 1);
}

TEST_F(Gui, TouchActsAsTheLeftButtonForTheFirstFingerOnly) {
  auto* b = add<Button>("ok");
  b->set_rect({{0, 0}, {200, 200}});
  Counted c(b);
  auto touch = [](int finger, vec2 p, bool down) {
    InputEvent e;
    e.type = InputEvent::Type::TOUCH;
    e.finger = finger;
    e.pos = p;
    e.pressed = down;
    return e;
  };
  // Finger 3 counts as the first because it is down first, not because of its number. Finger 4
  // going down and up must not end or replace that press.
  send(touch(3, {50, 50}, true));
  EXPECT_TRUE(root->left_held());
  send(touch(4, {900, 500}, true));   // a second finger elsewhere
  send(touch(4, {900, 500}, false));
  EXPECT_TRUE(root->left_held());
  send(touch(3, {50, 50}, false));
  EXPECT_EQ(c.fired, 1);
  EXPECT_FALSE(root->left_held());
  // Window pixels are turned into units: at 2560 x 1440 a unit is two pixels.
  root->set_window_size({2560, 1440});
  // In window pixels: (300, 300) becomes (150, 150) units, inside the 200 by 200 button, whereas
  // unconverted it would miss.
  InputEvent down = button({300, 300}, true), up = button({300, 300}, false);
  root->push_input(down);
  root->push_input(up);
  EXPECT_EQ(c.fired, 2);
}

TEST_F(Gui, KeyboardFocusAndActivation) {
  auto* row = add<Box>(false, 10);
  row->set_rect({{0, 0}, {600, 60}});
  Button* b[3];
  int fired[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    b[i] = row->make<Button>("b" + std::to_string(i));
    // The index is captured by value, since the loop variable is gone by the time a button fires;
    // the array outlives the loop and is captured by reference.
    b[i]->pressed.connect([&fired, i] { ++fired[i]; });
  }
  b[1]->set_focus_mode(FocusMode::NONE);
  // The row gives its buttons their places during layout, so this comes before the keys that move
  // by direction.
  layout();
  tap_key(Key::TAB);
  EXPECT_EQ(root->focus_owner(), b[0]);
  tap_key(Key::TAB);
  EXPECT_EQ(root->focus_owner(), b[2]) << "skips what takes no focus";
  tap_key(Key::TAB);
  EXPECT_EQ(root->focus_owner(), b[0]) << "wraps";
  // The flag makes Tab go backwards: from the first button it wraps to the last.
  tap_key(Key::TAB, true);
  EXPECT_EQ(root->focus_owner(), b[2]);
  // The middle button takes no focus, so the step left from the last one lands on the first.
  tap_key(Key::LEFT);
  EXPECT_EQ(root->focus_owner(), b[0]);
  tap_key(Key::ENTER);
  tap_key(Key::SPACE);
  EXPECT_EQ(fired[0], 2);
  // A press on a control that takes no focus clears it.
  click({1000, 600});
  EXPECT_EQ(root->focus_owner(), nullptr);
  // Freed controls leave the focus.
  b[2]->grab_focus();
  // The button pointer dangles from here on, so the check asks only the root.
  row->remove_child(b[2]);
  EXPECT_EQ(root->focus_owner(), nullptr);
}

TEST_F(Gui, CancelKeyAndSystemBackAskForBack) {
  int backs = 0;
  root->back_requested.connect([&] { ++backs; });
  tap_key(Key::ESCAPE);
  InputEvent back;
  back.type = InputEvent::Type::BACK;
  send(back);
  EXPECT_EQ(backs, 2);
  // A focused control that uses Escape keeps it.
  struct Eats : Control {
    // Does not look at pressed, so the release of Escape is used as well as the press.
    bool gui_input(const InputEvent& e) override { return e.type == InputEvent::Type::KEY && e.key == Key::ESCAPE; }
  };
  auto* eats = add<Eats>();
  eats->set_focus_mode(FocusMode::ALL);
  eats->grab_focus();
  tap_key(Key::ESCAPE);
  EXPECT_EQ(backs, 2);
}

TEST_F(Gui, TooltipsShowAfterTheHoverDelay) {
  auto* row = add<Box>(false, 0);
  row->set_rect({{100, 100}, {300, 50}});
  row->set_tooltip("Volumen de la música");
  auto* b = row->make<Button>("x");  // hovering a child shows the row's tooltip
  layout();
  send(motion({120, 120}));
  // The button is only as wide as the row makes it; if it ended before x 120 the pointer would be
  // on the row itself and the test would not show that the tooltip comes from a parent.
  ASSERT_EQ(root->hovered_control(), b);
  // Hidden after 0.3 seconds and shown after 0.6, which puts the delay between the two without
  // fixing its exact value.
  loop.step(0.3);
  EXPECT_FALSE(root->tooltip_panel()->visible());
  loop.step(0.3);
  ASSERT_TRUE(root->tooltip_panel()->visible());
  EXPECT_EQ(root->tooltip_panel()->text(), "Volumen de la música");
  EXPECT_GT(root->tooltip_panel()->size().x, 50);
  // Outside the row. The panel has to go with the motion itself, as no loop step comes before the
  // check.
  send(motion({700, 500}));
  EXPECT_FALSE(root->tooltip_panel()->visible());
  loop.step(1.0);
  EXPECT_FALSE(root->tooltip_panel()->visible());
  // A press hides it and it does not come back during the press.
  send(motion({130, 120}));
  loop.step(0.6);
  EXPECT_TRUE(root->tooltip_panel()->visible());
  send(button({130, 120}, true));
  EXPECT_FALSE(root->tooltip_panel()->visible());
}

TEST_F(Gui, ATooltipGoesWhenSomethingOpensOverItsControlUnderAStillPointer) {
  auto* b = add<Button>("x");
  b->set_rect({{100, 100}, {100, 40}});
  b->set_tooltip("Arrastra hacia abajo");
  layout();
  send(motion({120, 120}));
  loop.step(0.6);
  ASSERT_TRUE(root->tooltip_panel()->visible());
  // A dialog's shade comes up over the button; the pointer does not move.
  auto* shade = add<Button>("");
  shade->set_rect({{0, 0}, {800, 600}});
  layout();
  // No motion is sent after the shade appears, so the hover has to be worked out again without
  // one. The shade covers (120, 120) and, being added later, lies above the button.
  loop.step(0.1);
  EXPECT_FALSE(root->tooltip_panel()->visible());
  EXPECT_EQ(root->hovered_control(), shade);
  loop.step(1.0);
  EXPECT_FALSE(root->tooltip_panel()->visible());
}

TEST_F(Gui, TheOverlayStaysOnTop) {
  add<ColorRect>();
  add<ColorRect>();
  // Later siblings lie above earlier ones, so the overlay has to remain the last child even after
  // others are added.
  EXPECT_EQ(root->child(root->child_count() - 1), root->overlay());
}

TEST_F(Gui, HeldKeysAreKeptWhoeverTookThemAndAllLetGoTogether) {
  // A focused control that eats every key does not hide it from the held set.
  struct Eats : Control {
    bool gui_input(const InputEvent& e) override { return e.type == InputEvent::Type::KEY; }
  };
  auto* eats = add<Eats>();
  eats->set_focus_mode(FocusMode::ALL);
  eats->grab_focus();
  struct Case {
    const char* what;
    std::vector<InputEvent> input;
    float axis;  // LEFT -1, RIGHT +1
    bool shift;
  };
  // The key helper takes the key, whether it is down, and shift. The repeat case shows that the
  // held set does not count: two downs and one up leave nothing held. In the last case another
  // key's event carries shift off, which clears shift but not the arrow.
  const std::vector<Case> cases = {
      {"nothing held", {}, 0, false},
      {"right held", {key(Key::RIGHT)}, 1, false},
      {"left held with shift", {key(Key::LEFT, true, true)}, -1, true},
      {"both held cancel out", {key(Key::LEFT), key(Key::RIGHT)}, 0, false},
      {"a repeat keeps it held once", {key(Key::RIGHT), key(Key::RIGHT), key(Key::RIGHT, false)}, 0, false},
      {"released", {key(Key::LEFT), key(Key::LEFT, false)}, 0, false},
      {"shift let go while the arrow stays", {key(Key::RIGHT, true, true), key(Key::OTHER, false, false)}, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The root is shared by all cases. Without this, RIGHT from the second case would still be
    // held in the third and its axis would be 0 instead of -1.
    root->release_keys();
    for (const InputEvent& e : c.input) send(e);
    EXPECT_EQ(root->key_axis(Key::LEFT, Key::RIGHT), c.axis);
    EXPECT_EQ(root->shift_held(), c.shift);
  }
  send(key(Key::RIGHT));
  send(key(Key::UP));
  EXPECT_TRUE(root->key_held(Key::UP));
  root->release_keys();  // what the window's focus loss does
  EXPECT_FALSE(root->key_held(Key::UP));
  EXPECT_EQ(root->key_axis(Key::LEFT, Key::RIGHT), 0);
}

TEST_F(Gui, ThePointerTakesTheShapeOfWhatItIsOverOrHolds) {
  auto* strip = add<Probe>();
  strip->use = true;
  strip->set_rect({{100, 100}, {80, 300}});
  strip->set_cursor(CursorShape::RESIZE_VERTICAL);
  auto* plain = add<Probe>();
  // No shape is set here, so moving over from the strip must bring the arrow back.
  plain->set_rect({{400, 100}, {100, 100}});
  EXPECT_EQ(root->cursor(), CursorShape::ARROW);
  move({140, 200});
  EXPECT_EQ(root->cursor(), CursorShape::RESIZE_VERTICAL);
  move({450, 150});
  EXPECT_EQ(root->cursor(), CursorShape::ARROW);
  // A press keeps its control's shape wherever the pointer goes, until the release.
  press({140, 200});
  // Over neither probe, so only the hold can explain the strip's shape.
  move({700, 600});
  EXPECT_EQ(root->cursor(), CursorShape::RESIZE_VERTICAL);
  release({700, 600});
  EXPECT_EQ(root->cursor(), CursorShape::ARROW);
}
