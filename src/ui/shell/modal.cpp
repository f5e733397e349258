/*
 * Shows a dialog card over a full-screen shade and hands its single result to whoever waits for
 * it. finish() and close_quietly() share the _done flag, so the first of them decides and later
 * calls do nothing. Each waiter shares a State with the dialog, which lets the result outlive the
 * dialog itself. Waiters still listed when the dialog is destroyed are answered with null.
 */
#include "ui/shell/modal.h"

#include "platform/base/loop.h"
#include "platform/base/tween.h"
#include "platform/gui/box.h"
#include "platform/gui/button.h"
#include "platform/gui/center_box.h"
#include "platform/gui/color_rect.h"
#include "platform/gui/label.h"
#include "platform/gui/panel_box.h"
#include "ui/ui.h"

namespace brelvano {
namespace {
constexpr bx::Color SHADE{0.01f, 0.016f, 0.04f, 0.8f};
constexpr double FADE_IN = 0.12, GROW = 0.18;
constexpr float GROW_FROM = 0.95f;
}  // namespace

Modal::Modal(std::string title, float width) : bx::Control("modal") {
  set_preset(bx::Preset::FULL_RECT);
  set_mouse_filter(bx::MouseFilter::STOP);  // nothing beneath can be used while a dialog is open
  auto* shade = make<bx::ColorRect>(SHADE);
  shade->set_preset(bx::Preset::FULL_RECT);
  shade->set_mouse_filter(bx::MouseFilter::IGNORE);
  auto* centre = make<bx::CenterBox>();
  centre->set_preset(bx::Preset::FULL_RECT);
  centre->set_mouse_filter(bx::MouseFilter::IGNORE);

  auto plate = Ui::plate(Ui::PANEL, 28, bx::Color::hex("#6f97e6"), 22);
  plate->with({{"glow", Ui::BLUE.with_alpha(0.16f)}, {"glow_size", 34.0f}});
  _card = centre->make<bx::PanelBox>();
  _card->set_style_override("panel", plate);
  _card->set_mouse_filter(bx::MouseFilter::STOP);
  auto* column = _card->add(Ui::column(18));
  column->set_min_size({width, 0});
  if (!title.empty()) column->add(Ui::label(std::move(title), 36, Ui::CREAM, Ui::FONT_LOGO));
  body = column->add(Ui::column(14));
  _actions = column->add(Ui::row(12));
  _actions->set_align(bx::Box::Align::END);
  _actions->hide();
  // The pivot follows the card's centre so that the opening growth spreads evenly: a 400 by 200
  // card gets (200, 100).
  _card->resized.connect(this, [this] { _card->set_pivot(_card->size() * 0.5f); });
}

Modal::~Modal() {
  // Freed some other way (its layer cleared, the program ending): nobody waits forever.
  if (!_waiters.empty()) end_waiters(nullptr);
}

void Modal::entered_tree() {
  bx::Control::entered_tree();
  set_alpha(0);
  bx::tween(this).prop<float>("alpha", [this] { return alpha(); }, [this](const float& a) { set_alpha(a); }, 1.0f,
                              FADE_IN);
  // The BACK curve easing out carries the scale from 0.95 slightly past 1 before it settles.
  bx::tween(_card)
      .prop<bx::vec2>("scale", [this] { return _card->scale(); }, [this](const bx::vec2& s) { _card->set_scale(s); },
                      bx::vec2(1, 1), GROW)
      .from(bx::vec2(GROW_FROM, GROW_FROM))
      .ease(bx::Trans::BACK, bx::EaseDir::OUT);
}

bx::Button* Modal::add_action(std::string text, std::function<void()> action, std::string_view kind) {
  _actions->show();
  return _actions->add(Ui::button(std::move(text), std::move(action), kind));
}

void Modal::finish(bx::Json result) {
  if (_done) return;
  // Set before the signal goes out, so a `finished` handler that calls finish() or dismiss() again
  // returns at once.
  _done = true;
  finished.emit(result);
  end_waiters(result);
  queue_free();
}

// Gives the same null as close_quietly(), but through finish(), so `finished` is emitted too.
void Modal::dismiss() {
  if (dismissable) finish(nullptr);
}

void Modal::close_quietly() {
  if (_done) return;
  _done = true;
  end_waiters(nullptr);
  queue_free();
}

Modal::Answer::Answer(Modal* modal) : _state(std::make_shared<State>()) {
  if (!modal || modal->_done) {
    _state->ready = true;  // it has ended already: nothing more will come
    return;
  }
  modal->_waiters.push_back(_state);
}

void Modal::end_waiters(const bx::Json& result) {
  bx::Loop* loop = bx::Loop::current_or_null();
  // Taking the list out first leaves _waiters empty, so the destructor finds nobody to answer a
  // second time.
  for (auto& w : std::exchange(_waiters, {})) {
    w->result = result;
    w->ready = true;
    // Resuming on the next frame keeps a waiter's code from running inside finish() or the
    // destructor. Without a loop the result is stored, but nothing is resumed.
    if (w->resume && loop) loop->next_frame(std::exchange(w->resume, {}));
  }
}

}  // namespace brelvano
