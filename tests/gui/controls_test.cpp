/*
 * Drives each control through the Gui fixture with pointer, key and text events, then checks its
 * value, its text and the signals it sent. Controls are added under the fixture's root, which
 * passes events on by position or by focus, so rects and focus are set before the input is sent.
 * Where sizes come from a container, layout runs before they are read. Signals are gathered in
 * local counters or vectors, which shows repeated and unwanted ones as well as missing ones.
 */
#include <gtest/gtest.h>

#include <functional>

#include "gui_fixture.h"
#include "platform/base/utf8.h"
#include "platform/gui/box.h"
#include "platform/gui/button.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/label.h"
#include "platform/gui/option_list.h"
#include "platform/gui/popup_menu.h"
#include "platform/gui/progress_bar.h"
#include "platform/gui/scroll_bar.h"
#include "platform/gui/scroll_box.h"
#include "platform/gui/slider.h"
#include "platform/gui/spin_box.h"
#include "platform/gui/text_field.h"
#include "platform/gui/theme.h"

using namespace bx;
using guitest::Gui;

TEST_F(Gui, ADisabledButtonNeverFires) {
  auto* b = add<Button>("Entrar");
  b->set_rect({{0, 0}, {200, 60}});
  int fired = 0;
  b->pressed.connect([&] { ++fired; });
  // Focus is taken while the button is still enabled, so the check below sees it being dropped by
  // set_disabled and not merely refused.
  b->grab_focus();
  b->set_disabled(true);
  EXPECT_FALSE(b->has_focus()) << "disabling drops the focus";
  click({50, 30});
  tap_key(Key::ENTER);
  b->grab_focus();
  tap_key(Key::SPACE);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(b->state(), Button::State::DISABLED);
  // Disabled while held: the release does nothing either.
  b->set_disabled(false);
  // The press lands while the button is enabled and the release after it is disabled. The full
  // click at the end must then count exactly once, which shows that the broken press left nothing
  // behind.
  send(button({50, 30}, true));
  b->set_disabled(true);
  send(button({50, 30}, false));
  EXPECT_EQ(fired, 0);
  b->set_disabled(false);
  click({50, 30});
  EXPECT_EQ(fired, 1);
}

TEST_F(Gui, AToggleFlipsOncePerClick) {
  auto* b = add<Button>("Sonido");
  b->set_rect({{0, 0}, {200, 60}});
  b->set_toggle_mode(true);
  std::vector<bool> seen;
  b->toggled.connect([&](bool on) { seen.push_back(on); });
  click({10, 10});
  EXPECT_TRUE(b->is_on());
  click({10, 10});
  click({10, 10});
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
  // The third click left it on, with the pointer still over it, so the state reports both.
  EXPECT_EQ(b->state(), Button::State::HOVER_PRESSED);
  // The second argument holds back the signal: the button is switched off, yet seen stays at three
  // entries.
  b->set_on(false, false);  // quietly
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(Gui, ButtonSizeFollowsTextAndIcon) {
  auto* t = add<Button>("Partida rápida");
  auto* i = add<Button>();
  i->set_icon(std::string("tests/fixtures/gui/halves.svg"));
  auto* both = add<Button>("Partida rápida");
  both->set_icon(std::string("tests/fixtures/gui/halves.svg"));
  // Both texts are the same, so the two widths differ only by the icon's 28 units and the gap
  // between icon and text.
  vec2 mt = t->combined_min_size(), mi = i->combined_min_size(), mb = both->combined_min_size();
  EXPECT_GT(mi.x, 28 - 0.01f);
  EXPECT_FLOAT_EQ(mb.x, mt.x + 28 + both->theme_constant("h_separation"));
  // Text colours follow the state.
  t->set_color_override("font_color", Color(1, 0, 0));
  t->set_color_override("font_disabled_color", Color(0, 1, 0));
  EXPECT_EQ(t->state_text_color(), Color(1, 0, 0));
  t->set_disabled(true);
  EXPECT_EQ(t->state_text_color(), Color(0, 1, 0));
}

// A Gui with one focused text field at the origin. The base SetUp runs first, since add needs the
// root it prepares.
struct Field : Gui {
  TextField* f = nullptr;
  void SetUp() override {
    Gui::SetUp();
    f = add<TextField>();
    f->set_rect({{0, 0}, {400, 56}});
    f->grab_focus();
  }
  // Text goes to the root and not straight to the field, so it arrives only while the field has
  // the focus.
  void type(const std::string& s) { send(text(s)); }
};

TEST_F(Field, CountsCharactersNotBytes) {
  f->set_max_length(6);
  type("ñ");
  type("ü");
  type("añó");  // five characters, ten bytes
  EXPECT_EQ(f->text(), "ñüañó");
  type("zz");  // only one more fits
  EXPECT_EQ(f->text(), "ñüañóz");
  EXPECT_EQ(f->length(), 6);
  EXPECT_EQ(f->caret(), 6);
  type("x");
  EXPECT_EQ(f->text(), "ñüañóz");
  // From "ñüañóz" with the caret at 6, Backspace removes the z, Left moves from 5 to 4, and the
  // second Backspace removes the ñ at index 3, leaving the caret at 3.
  tap_key(Key::BACKSPACE);
  tap_key(Key::LEFT);
  tap_key(Key::BACKSPACE);  // takes the whole "ñ" before the caret, not one byte
  EXPECT_EQ(f->text(), "ñüaó");
  EXPECT_TRUE(utf8::valid(f->text()));
  EXPECT_EQ(f->caret(), 3);
  // The limit holds for text set by code too: only the first six characters are kept.
  f->set_text("muy largo para seis");
  EXPECT_EQ(f->text(), "muy la");
}

TEST_F(Field, ADigitsFilterRewritesTheTextAndKeepsTheCaretSane) {
  f->text_changed.connect([this](const std::string& t) {
    std::string digits;
    for (char c : t)
      if (c >= '0' && c <= '9') digits += c;
    // The text is rewritten only when something was filtered out. Without this test, a set_text
    // that signals again would call the handler without end; here a second call would find only
    // digits and stop.
    if (digits != t) {
      f->set_text(digits);
      f->caret_to_end();
    }
  });
  Clipboard::set("12ab34");
  tap_key(Key::V);  // without Ctrl: nothing
  EXPECT_EQ(f->text(), "");
  // The event is kept and sent again further down, where it pastes whatever the clipboard holds by
  // then.
  InputEvent paste = key(Key::V);
  paste.ctrl = true;
  send(paste);
  EXPECT_EQ(f->text(), "1234");
  // Six characters were pasted but four remain, so the caret has to sit at the end of the filtered
  // text and not at 6.
  EXPECT_EQ(f->caret(), 4);
  // The a is filtered out as it arrives and the 3 still lands at the end: "1234" grows to
  // "1234123", seven characters.
  for (const char* c : {"1", "2", "a", "3"}) type(c);
  EXPECT_EQ(f->text(), "1234123");
  EXPECT_EQ(f->caret(), 7);
  Clipboard::set("sin cifras");
  f->set_text("");
  send(paste);
  EXPECT_EQ(f->text(), "");
  EXPECT_EQ(f->caret(), 0);
}

TEST_F(Field, SecretModeDrawsTheMaskButReturnsTheText) {
  f->set_secret(true);
  type("Clave1ñ");
  EXPECT_EQ(f->text(), "Clave1ñ");
  // One dot for each character, so the two-byte ñ counts once and seven characters give seven
  // dots.
  EXPECT_EQ(f->display_text(), "•••••••");
  EXPECT_EQ(root->keyboard_hint(), KeyboardHint::PLAIN) << "hint taken when focus came";
  // The hint is read when focus arrives, so the field must lose and regain it before the secret
  // mode shows there.
  f->release_focus();
  f->grab_focus();
  EXPECT_EQ(root->keyboard_hint(), KeyboardHint::PASSWORD);
  // A secret is never copied out.
  Clipboard::set("antes");
  f->select_all();
  InputEvent copy = key(Key::C);
  copy.ctrl = true;
  // The clipboard was filled beforehand so that a refused copy can be told from one that wrote
  // something.
  send(copy);
  EXPECT_EQ(Clipboard::get(), "antes");
}

TEST_F(Field, EnterSubmitsAndFocusLossIsTold) {
  std::string sent;
  int lost = 0;
  f->submitted.connect([&](const std::string& t) { sent = t; });
  f->focus_lost.connect([&] { ++lost; });
  type("hola");
  tap_key(Key::ENTER);
  EXPECT_EQ(sent, "hola");
  // Submitting does not end the editing; it takes the click outside the field to drop the focus
  // and stop text input.
  EXPECT_TRUE(root->text_input_active());
  click({900, 600});
  EXPECT_EQ(lost, 1);
  EXPECT_FALSE(root->text_input_active());
  type("x");  // no focus: ignored
  EXPECT_EQ(f->text(), "hola");
}

TEST_F(Field, SelectionCopyPasteAndComposition) {
  type("buenas tardes");
  tap_key(Key::HOME);
  // Starting from Home, six steps extend the selection over the six letters of "buenas" and stop
  // before the space.
  for (int i = 0; i < 6; ++i) {
    send(key(Key::RIGHT, true, true));
  }
  EXPECT_EQ(f->selected_text(), "buenas");
  InputEvent copy = key(Key::C);
  copy.ctrl = true;
  send(copy);
  EXPECT_EQ(Clipboard::get(), "buenas");
  type("¡Qué");  // typing replaces the selection
  EXPECT_EQ(f->text(), "¡Qué tardes");
  // The input method's composition shows but is not text until committed.
  InputEvent ed;
  ed.type = InputEvent::Type::TEXT_EDITING;
  ed.text = "´";
  send(ed);
  EXPECT_EQ(f->composing(), "´");
  EXPECT_EQ(f->text(), "¡Qué tardes");
  // The committed text clears the composition and goes in at the caret, which stood after "¡Qué"
  // since the selection was replaced.
  type("á");
  EXPECT_EQ(f->composing(), "");
  EXPECT_EQ(f->text(), "¡Quéá tardes");
  // Read-only: nothing changes, the caret still moves.
  f->set_editable(false);
  type("z");
  tap_key(Key::BACKSPACE);
  EXPECT_EQ(f->text(), "¡Quéá tardes");
  // A click puts the caret near the pointer.
  f->set_editable(true);
  click({2, 20});
  EXPECT_EQ(f->caret(), 0);
  // The text ends well before x 399, and a click past its end puts the caret after the last
  // character.
  click({399, 20});
  EXPECT_EQ(f->caret(), f->length());
}

TEST_F(Gui, SliderClampsAndSteps) {
  auto* s = add<Slider>(0.3, 2.0, 0.05);
  s->set_rect({{0, 0}, {500, 40}});
  struct Case {
    double in, out;
  } cases[] = {{-5, 0.3}, {0.3, 0.3}, {0.32, 0.3}, {0.33, 0.35}, {1.0, 1.0}, {1.99, 2.0}, {7, 2.0}, {NAN, 0.3}};
  for (auto& c : cases) {
    s->set_value(c.in);
    EXPECT_NEAR(s->value(), c.out, 1e-9) << c.in;
  }
  std::vector<double> seen;
  s->value_changed.connect([&](double v) { seen.push_back(v); });
  // The last case left the value at 0.3, so the first call is a real change and the second is not.
  s->set_value(1.0);
  s->set_value(1.0);  // no change, no signal
  EXPECT_EQ(seen.size(), 1u);
  // Keys move a step; drag follows the pointer and clamps at the ends.
  s->grab_focus();
  tap_key(Key::RIGHT);
  EXPECT_NEAR(s->value(), 1.05, 1e-9);
  tap_key(Key::HOME);
  EXPECT_NEAR(s->value(), 0.3, 1e-9);
  // Half of the 500 wide track stands for 0.3 + 0.5 * 1.7 = 1.15. The tolerance allows one step
  // either way.
  send(button({250, 20}, true));
  EXPECT_NEAR(s->value(), 1.15, 0.051);
  // While the button is held the slider follows the pointer outside its rect too; the release out
  // there still ends the drag.
  send(motion({-300, 20}));
  EXPECT_NEAR(s->value(), 0.3, 1e-9);
  send(motion({9000, 20}));
  EXPECT_NEAR(s->value(), 2.0, 1e-9);
  send(button({9000, 20}, false));
  EXPECT_FALSE(s->dragging());
  // Whole steps: a range without a step takes any value.
  auto* free = add<Slider>(0, 1, 0);
  free->set_value(0.123);
  EXPECT_DOUBLE_EQ(free->value(), 0.123);
}

TEST_F(Gui, ProgressBarFillsByRatio) {
  auto* p = add<ProgressBar>(0, 200);
  p->set_value(50);
  EXPECT_DOUBLE_EQ(p->ratio(), 0.25);
  // Values beyond the range are clamped, so the ratio stays within 0 to 1.
  p->set_value(900);
  EXPECT_DOUBLE_EQ(p->ratio(), 1.0);
  p->set_value(-3);
  EXPECT_DOUBLE_EQ(p->ratio(), 0.0);
}

TEST_F(Gui, OptionListEmitsTheChosenIndexAndCloses) {
  auto* o = add<OptionList>();
  o->set_rect({{100, 100}, {300, 50}});
  for (const char* s : {"Baja", "Media", "Alta", "Automática"}) o->add_item(s);
  // The first item added becomes the selected one without a choice by the user.
  EXPECT_EQ(o->selected(), 0);
  EXPECT_EQ(o->text(), "Baja");
  std::vector<int> chosen;
  o->item_selected.connect([&](int i) { chosen.push_back(i); });
  click({200, 125});
  ASSERT_TRUE(o->popup_open());
  PopupMenu* menu = o->popup();
  EXPECT_GE(menu->size().x, 300);
  EXPECT_GE(menu->position().y, 150) << "opens below the button";
  // Item rects are relative to the menu, so its position is added to get the point the pointer
  // events need.
  vec2 third = menu->item_rect(2).center() + menu->position();
  send(motion(third));
  EXPECT_EQ(menu->hovered_item(), 2);
  click(third);
  EXPECT_EQ(chosen, std::vector<int>{2});
  EXPECT_EQ(o->selected(), 2);
  EXPECT_EQ(o->text(), "Alta");
  EXPECT_FALSE(o->popup_open());
  // A press outside closes it without a choice, and goes no further.
  auto* other = add<Button>("otro");
  other->set_rect({{800, 500}, {100, 50}});
  int other_fired = 0;
  other->pressed.connect([&] { ++other_fired; });
  click({200, 125});
  ASSERT_TRUE(o->popup_open());
  // The point is the middle of the other button, which would fire if the closing press were passed
  // on.
  click({850, 525});
  EXPECT_FALSE(o->popup_open());
  EXPECT_EQ(other_fired, 0);
  EXPECT_EQ(chosen.size(), 1u);
  // Keys: down, enter; and Escape closes.
  click({200, 125});
  // The highlight starts before the first item and not on the chosen one: two steps down reach
  // index 1, although index 2 was selected.
  tap_key(Key::DOWN);
  tap_key(Key::DOWN);
  tap_key(Key::ENTER);
  EXPECT_EQ(chosen.back(), 1);
  click({200, 125});
  int backs = 0;
  root->back_requested.connect([&] { ++backs; });
  tap_key(Key::ESCAPE);
  // The menu takes Escape first; back_requested must stay silent for that key press.
  EXPECT_FALSE(o->popup_open());
  EXPECT_EQ(backs, 0) << "Escape closed the menu, it is not a back";
}

TEST_F(Gui, LongOptionListsScrollWithinTheirCap) {
  auto* o = add<OptionList>();
  o->set_rect({{100, 100}, {300, 50}});
  for (int i = 0; i < 40; ++i) o->add_item("Sala " + std::to_string(i));
  o->max_popup_height = 250;
  click({200, 125});
  PopupMenu* menu = o->popup();
  // The cap bounds the popup although 40 items need more room; the small excess allows for
  // rounding.
  EXPECT_LE(menu->size().y, 250.01f);
  InputEvent wheel;
  wheel.type = InputEvent::Type::MOUSE_WHEEL;
  // The wheel goes to what lies under the pointer, so the event is placed just inside the menu.
  wheel.pos = menu->position() + vec2(20, 20);
  wheel.delta = {0, -3};
  send(wheel);
  EXPECT_GT(menu->scroll(), 0);
}

TEST_F(Gui, ScrollBoxScrollsItsContent) {
  auto* sb = add<ScrollBox>();
  sb->set_rect({{0, 0}, {300, 200}});
  auto* col = sb->make<Box>(true, 0);
  std::vector<Button*> rows;
  for (int i = 0; i < 10; ++i) {
    auto* b = col->make<Button>("Fila " + std::to_string(i));
    b->set_min_size({0, 50});
    rows.push_back(b);
  }
  layout();
  ScrollBar* bar = sb->v_bar();
  EXPECT_TRUE(bar->visible());
  EXPECT_FALSE(sb->h_bar()->visible());
  // Ten rows of 50 without gaps make 500 of content. The view shows 200 of it, which leaves 300 to
  // scroll.
  EXPECT_FLOAT_EQ(bar->max(), 500);
  EXPECT_FLOAT_EQ(bar->page(), 200);
  EXPECT_FLOAT_EQ(bar->room(), 300);
  EXPECT_FLOAT_EQ(col->size().x, 290) << "the bar takes its width";
  InputEvent wheel;
  wheel.type = InputEvent::Type::MOUSE_WHEEL;
  wheel.pos = {100, 100};
  wheel.delta = {0, -1};
  send(wheel);
  layout();
  // One wheel notch moves 40, and the content shifts up by the same amount. Twenty more would
  // reach 840 but are held at 300.
  EXPECT_FLOAT_EQ(bar->value(), 40);
  EXPECT_FLOAT_EQ(col->position().y, -40);
  for (int i = 0; i < 20; ++i) send(wheel);
  EXPECT_FLOAT_EQ(bar->value(), 300) << "stops at the end";
  // Focus brings a row into view; the scroll bar's own press is not the rows'.
  rows[1]->grab_focus();
  layout();
  EXPECT_FLOAT_EQ(bar->value(), 50);
  sb->set_modes(ScrollBox::Mode::DISABLED, ScrollBox::Mode::NEVER);
  layout();
  EXPECT_FALSE(bar->visible());
  EXPECT_FLOAT_EQ(bar->room(), 300) << "never shown, still scrolls";
  EXPECT_FLOAT_EQ(col->size().x, 300);
  // Children outside the view are clipped from the pointer.
  EXPECT_EQ(root->control_at({100, 250}), nullptr);
  // A row taller than the view shows its start, from either side.
  rows[3]->set_min_size({0, 260});
  layout();
  // The content is now 9 * 50 + 260 = 710 high, so 500 is within the new room of 510. The row
  // starts at 150, so one pass comes from above it and the other from below.
  for (float from : {0.0f, 500.0f}) {
    SCOPED_TRACE(from);
    bar->set_value(from);
    layout();
    sb->ensure_visible(rows[3]);
    layout();
    EXPECT_FLOAT_EQ(bar->value(), 150) << "the row's top at the view's top";
  }
}

TEST_F(Gui, SpinBoxStepsAndReadsTypedNumbers) {
  auto* s = add<SpinBox>(0, 10, 0.5);
  s->set_rect({{0, 0}, {200, 56}});
  layout();
  std::vector<double> seen;
  s->value_changed.connect([&](double v) { seen.push_back(v); });
  // The arrows share the right edge of the box, which is 56 high: y 10 falls in the upper half and
  // y 50 in the lower.
  click({190, 10});  // upper arrow
  click({190, 10});
  click({190, 50});  // lower arrow
  EXPECT_DOUBLE_EQ(s->value(), 0.5);
  EXPECT_EQ(s->field()->text(), "0.5");
  s->field()->grab_focus();
  s->field()->select_all();
  // The comma is read as a decimal point, and 7.3 then snaps to the nearest half, 7.5.
  send(text("7,3"));
  tap_key(Key::ENTER);
  EXPECT_DOUBLE_EQ(s->value(), 7.5);
  s->field()->select_all();
  send(text("abc"));
  tap_key(Key::ENTER);
  EXPECT_DOUBLE_EQ(s->value(), 7.5) << "not a number: the old value comes back";
  EXPECT_EQ(s->field()->text(), "7.5");
  s->set_value(99);
  EXPECT_DOUBLE_EQ(s->value(), 10);
  // The rejected "abc" adds no entry, since the value did not change; 99 is reported as the
  // clamped 10.
  EXPECT_EQ(seen, (std::vector<double>{0.5, 1.0, 0.5, 7.5, 10}));
}

TEST_F(Gui, AKindGivesAControlAnotherLookOfTheTheme) {
  auto theme = std::make_shared<Theme>();
  theme->set_color("button", "font_color", Color(1, 0, 0));
  theme->set_color("tab", "font_color", Color(0, 0, 1));
  root->set_theme(theme);
  auto* plain = add<Button>("a");
  auto* tab = add<Button>("b");
  // The kind replaces "button" as the name looked up in the theme, so the same class finds the
  // tab's colour.
  tab->set_kind("tab");
  EXPECT_EQ(plain->state_text_color(), Color(1, 0, 0));
  EXPECT_EQ(tab->state_text_color(), Color(0, 0, 1));
  // What the theme up the tree lacks comes from the built-in look.
  EXPECT_NE(plain->theme_style("normal"), nullptr);
}

// Lookups are kept per control; each change that can alter what one finds must show.
TEST_F(Gui, ResolvedThemeItemsFollowEveryChangeThatAltersThem) {
  const Color red(1, 0, 0), blue(0, 0, 1), green(0, 1, 0), white(1, 1, 1);
  auto outer = std::make_shared<Theme>();
  outer->set_color("button", "font_color", red);
  root->set_theme(outer);
  auto* left = add<Control>();
  auto* right = add<Control>();
  auto* b = left->make<Button>("a");
  // This lookup comes before the steps on purpose: a result must already be kept for the changes
  // below to have something to outdate.
  EXPECT_EQ(b->theme_color("font_color"), red);

  // The steps build on each other, so their order matters. Moving the button away from the green
  // theme brings back the outer blue. The outer theme has no "tab" entry, so the new kind falls to
  // the built-in white. Clearing the overrides gives white and not blue, because the kind is still
  // "tab".
  struct Step {
    const char* what;
    std::function<void()> change;
    Color want;
  } steps[] = {
      {"an entry added to the theme in force", [&] { outer->set_color("button", "font_color", blue); }, blue},
      {"a nearer theme given to a parent",
       [&] {
         auto near = std::make_shared<Theme>();
         near->set_color("button", "font_color", green);
         left->set_theme(near);
       },
       green},
      {"the button moved under another parent",
       [&] { right->add_child(left->remove_child(b)); }, blue},
      {"another kind", [&] { b->set_kind("tab"); }, white},
      {"an override", [&] { b->set_color_override("font_color", red); }, red},
      {"the overrides cleared", [&] { b->clear_overrides(); }, white},
  };
  for (const auto& st : steps) {
    SCOPED_TRACE(st.what);
    st.change();
    EXPECT_EQ(b->theme_color("font_color"), st.want);
  }
}
