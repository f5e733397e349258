/*
 * Draws a tinted plate with an icon and a number, and keeps that number equal to one of the
 * session's two balances. The currency given at construction fixes which one. Entering the tree
 * connects the session's wallet and mode signals to refresh, which either starts a count or writes
 * the value directly; leaving the tree drops both connections.
 */
#include "ui/widgets/balance_pill.h"

#include <cmath>

#include "core/session.h"
#include "platform/base/loop.h"
#include "platform/base/tween.h"
#include "platform/gui/box.h"
#include "platform/gui/label.h"
#include "platform/gui/picture_rect.h"
#include "ui/plate.h"
#include "ui/ui.h"

namespace brelvano {

BalancePill::BalancePill(std::string_view currency) : _pesos(currency == "COP") {
  set_v_flags(bx::SIZE_SHRINK_CENTER);
  const bx::Color tone = _pesos ? Ui::GREEN : Ui::AMBER;
  auto plate =
      Plate::make(bx::Color::rgb8(0x17233f, 0.92f), bx::Color::rgb8(0x0a1126, 0.92f), tone.with_alpha(0.6f), 9);
  plate->radius = 24;
  plate->set_margin(0, 12);
  plate->set_margin(2, 20);
  set_style_override("panel", plate);
  set_tooltip(_pesos ? "Dinero real, en pesos" : "Monedas virtuales");

  auto line = Ui::row(8);
  line->set_mouse_filter(bx::MouseFilter::IGNORE);
  line->add(Ui::icon(_pesos ? "cash" : "coin", 28, bx::Color(1, 1, 1, 1)));
  auto amount = Ui::label(written(0), 26, Ui::CREAM, Ui::FONT_HEAD);
  amount->set_mouse_filter(bx::MouseFilter::IGNORE);
  _amount = line->add(std::move(amount));
  add(std::move(line));
}

std::string BalancePill::written(double value) const {
  // A running count passes through fractions, so the value is rounded before it is grouped: 1234.6
  // is written as 1235.
  const std::string n = Ui::number(std::round(value));
  return _pesos ? "$" + n : n;
}

void BalancePill::entered_tree() {
  bx::PanelBox::entered_tree();
  Session& s = Session::current();
  _wallet_link = s.wallet_changed.connect(this, [this] { refresh(); });
  _mode_link = s.mode_changed.connect(this, [this] { refresh(); });
  // The signals report later changes, so the balance at this moment has to be read once here.
  refresh();
}

void BalancePill::exited_tree() {
  _wallet_link.disconnect();
  _mode_link.disconnect();
  bx::PanelBox::exited_tree();
}

void BalancePill::refresh() {
  const Session& s = Session::current();
  const std::int64_t now = _pesos ? s.pesos() : s.coins();
  // Going from 1000 to 1500 runs the label between them, while _shown becomes 1500 at once;
  // shown() therefore gives the target, not the digits on screen. The initial -1 fails this test,
  // so the first value is not counted up to.
  if (_shown >= 0 && now != _shown) {
    bx::Weak<BalancePill> self(this);
    bx::tween(this)
        .prop<double>(
            "count", [self] { return self ? self->_counting : 0.0; },
            [self](const double& v) {
              if (!self) return;
              self->_counting = v;
              self->_amount->set_text(self->written(v));
            },
            static_cast<double>(now), COUNT)
        .from(static_cast<double>(_shown));
  } else {
    if (bx::Loop* l = loop()) l->tweens().kill_all(this);
    _counting = static_cast<double>(now);
    _amount->set_text(written(_counting));
  }
  _shown = now;
}

}  // namespace brelvano
