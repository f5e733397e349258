/*
 * Runs a supplied asynchronous job from a round button, spinning its icon meanwhile. A press goes
 * through activate to run, which locks the button and spawns work; work awaits the job, holds the
 * spin for a minimum time, unlocks through finish and reports a failure as a toast.
 */
#include "ui/widgets/refresh_button.h"

#include <cmath>
#include <numbers>

#include "core/session.h"
#include "core/sfx.h"
#include "platform/gui/picture_rect.h"
#include "ui/plate.h"
#include "ui/shell/app.h"
#include "ui/ui.h"

namespace brelvano {

namespace {
std::shared_ptr<Plate> disc(bx::Color edge) {
  auto p = Plate::make(bx::Color::rgb8(0x17233f, 0.92f), bx::Color::rgb8(0x0a1126, 0.92f), edge.with_alpha(0.8f), 0);
  // Half of the button's 50 units, which makes the plate a circle.
  p->radius = 25;
  return p;
}
}  // namespace

RefreshButton::RefreshButton(Job work, std::string hint, std::string failure)
    : _job(std::move(work)), _failure(std::move(failure)) {
  set_min_size({50, 50});
  set_v_flags(bx::SIZE_SHRINK_CENTER);
  set_tooltip(std::move(hint));
  set_focus_mode(bx::FocusMode::ALL);
  set_style_override("normal", disc(Ui::LINE));
  set_style_override("disabled", disc(Ui::LINE));
  set_style_override("hover", disc(Ui::CYAN));
  set_style_override("pressed", disc(Ui::CYAN));
  set_style_override("hover_pressed", disc(Ui::CYAN));
  auto focus = Plate::make(Ui::CLEAR, Ui::CLEAR, Ui::CREAM, 0);
  focus->radius = 25;
  focus->width = 2;
  set_style_override("focus", focus);

  auto icon = Ui::icon("refresh", 24);
  icon->set_preset(bx::Preset::CENTER);
  icon->set_offsets(-12, -12, 12, 12);
  // The middle of the 24-unit icon, so that it spins in place instead of swinging round a corner.
  icon->set_pivot({12, 12});
  _icon = add(std::move(icon));
}

std::unique_ptr<RefreshButton> RefreshButton::balance() {
  return std::make_unique<RefreshButton>([] { return Session::current().refresh_wallet(); }, "Actualizar saldos",
                                         "No se pudo actualizar el saldo. Inténtalo de nuevo.");
}

void RefreshButton::activate() { run(); }

void RefreshButton::run() {
  // A second call during a job, or a button without a job, does nothing.
  if (_running || !_job) return;
  _running = true;
  set_disabled(true);
  _elapsed = 0;
  set_process(true);
  if (Sfx* sfx = Sfx::current_or_null()) sfx->play("click", 0.6);
  // Not bound to the button: the job (a wallet refresh) is worth finishing even if the
  // page closes; the button is checked when it answers.
  bx::spawn(work(this, _job));
}

// Takes the job by value, so it outlives the button, and reaches the button through the weak
// reference, which must be tested again after each wait.
bx::Task<void> RefreshButton::work(bx::Weak<RefreshButton> self, Job job) {
  const bool ok = co_await job();
  if (!self) co_return;
  // A fast job still shows a spin of LEAST seconds: the wait is what remains after _elapsed.
  // Outside the tree there is no spin to show, so the wait is skipped.
  if (self->inside_tree() && self->_elapsed < LEAST) {
    co_await bx::wait(LEAST - self->_elapsed);
    if (!self) co_return;
  }
  self->finish();
  // The button is already usable again here; a failure is not announced once its page has left the
  // tree.
  if (!ok && self->inside_tree()) App::current().toast(self->_failure, ToastKind::ERROR);
}

void RefreshButton::finish() {
  _running = false;
  set_disabled(false);
  set_process(false);
  _icon->set_rotation(0);
}

void RefreshButton::process(double dt) {
  _elapsed += dt;
  const double turn = 2.0 * std::numbers::pi;
  // The remainder keeps the angle below one full turn however long the job takes.
  _icon->set_rotation(static_cast<float>(std::fmod(_elapsed * turn * TURNS_PER_SECOND, turn)));
}

}  // namespace brelvano
