/*
 * Shows how a stake is paid and answers questions about stakes for other screens. Classification
 * goes through kind and row, which turn a stake into an entry of the fixed KINDS table; the chip,
 * the shortage text and the confirmation all take their wording or decisions from that result.
 * Balances are read from the session at the moment of the call.
 */
#include "ui/widgets/modality_tag.h"

#include <memory>

#include "core/session.h"
#include "platform/gui/box.h"
#include "platform/gui/label.h"
#include "platform/gui/picture_rect.h"
#include "platform/gui/style_box_flat.h"
#include "ui/shell/app.h"
#include "ui/shell/modal.h"

namespace brelvano {

ModalityTag::ModalityTag(const Stake& stake, bool big) : ModalityTag(big) { show_kind(kind(stake)); }

ModalityTag::ModalityTag(bool big) : _big(big) {
  set_mouse_filter(bx::MouseFilter::IGNORE);
  set_h_flags(bx::SIZE_SHRINK_BEGIN);
  set_v_flags(bx::SIZE_SHRINK_CENTER);
  auto line = Ui::row(6);
  line->set_mouse_filter(bx::MouseFilter::IGNORE);
  auto icon = Ui::icon("coin", big ? 24 : 18);
  icon->hide();
  _icon = line->add(std::move(icon));
  auto caption = Ui::label("", big ? 20 : 14, Ui::CREAM, Ui::FONT_BOLD);
  caption->set_mouse_filter(bx::MouseFilter::IGNORE);
  _caption = line->add(std::move(caption));
  add(std::move(line));
  show_kind({});
}

void ModalityTag::show_kind(std::string_view key) {
  const bool known = !key.empty();
  // An empty key borrows a row just to have a valid reference; the tone, the icon and _shown
  // ignore it.
  const StakeKind& k = row(known ? key : "VIRTUAL_COINS");
  // Keeps the table's own key, not the caller's view, so _shown stays valid after the caller's
  // string is gone. An unknown key is recorded as the fallback row's key.
  _shown = known ? k.key : std::string_view{};
  const bx::Color tone = known ? k.tone : Ui::LINE;
  auto box = Ui::box(Ui::WELL.with_alpha(0.92f), _big ? 12 : 8, 0, tone.with_alpha(0.75f), _big ? 2 : 1);
  box->set_margins(bx::vec4(10, _big ? 5 : 2, 10, _big ? 5 : 2));
  set_style_override("panel", box);
  _icon->set_visible(known);
  if (!known) return;
  _icon->set_path(Ui::icon_file(k.icon));
  // The cash and coin pictures keep their own colours.
  _icon->set_tint(k.key == "FREE" ? k.tone : bx::Color(1, 1, 1, 1));
  _caption->set_text(std::string(k.text));
  _caption->set_color(k.tone);
}

// The order decides: a stake naming REAL_MONEY keeps that kind even with amount 0, while one
// without a known modality and with amount 0 is FREE even in pesos. A missing amount does not
// count as free. The views returned point to static text, not into the stake.
std::string_view ModalityTag::kind(const Stake& s) {
  for (const StakeKind& k : KINDS)
    if (s.modality == k.key) return k.key;
  if (s.amount && *s.amount == 0) return "FREE";
  return s.pesos() ? "REAL_MONEY" : "VIRTUAL_COINS";
}

const StakeKind& ModalityTag::row(std::string_view key) {
  for (const StakeKind& k : KINDS)
    if (k.key == key) return k;
  // Index 1 is VIRTUAL_COINS, so this fallback depends on the order of KINDS.
  return KINDS[1];
}

const StakeKind& ModalityTag::of(const Stake& stake) { return row(kind(stake)); }

std::int64_t ModalityTag::balance(std::string_view currency) {
  const Session& s = Session::current();
  return currency == "COP" ? s.pesos() : s.coins();
}

std::string ModalityTag::shortage(const Stake& stake) {
  // A free stake takes nothing, whatever amount it carries.
  if (kind(stake) == "FREE") return "";
  // With an entry of 5000 and a balance of 3200, 1800 is missing; a balance equal to the entry
  // gives 0 and so no message.
  const std::int64_t missing = stake.entry() - balance(stake.currency);
  if (missing <= 0) return "";
  const std::string n = Ui::number(static_cast<double>(missing));
  return stake.pesos() ? "Te faltan $" + n + " de saldo real" : "Te faltan " + n + " monedas";
}

void ModalityTag::fact(bx::Control* container, std::string title, std::string value, bx::Color color) {
  auto line = Ui::row(10);
  auto t = Ui::label(std::move(title), 18, Ui::MUTED);
  t->set_h_flags(bx::SIZE_EXPAND_FILL);
  line->add(std::move(t));
  line->add(Ui::label(std::move(value), 21, color, Ui::FONT_HEAD));
  container->add(std::move(line));
}

// The arguments are taken by value because the coroutine suspends until the player answers, when a
// caller's references might be gone. It does not consult shortage, so whether the player can pay
// is for the caller to check.
bx::Task<bool> ModalityTag::ask(Stake stake, std::string title, std::string yes, std::string extra) {
  const StakeKind& k = of(stake);
  const bool free = k.key == "FREE";
  // Amounts are written in the stake's money: pesos for "COP", coins for anything else.
  const std::string_view money = stake.pesos() ? "COP" : "COINS";

  auto modal = std::make_unique<Modal>(std::move(title), 600);
  bx::Box* body = modal->body;
  auto head = Ui::row(12);
  auto name = Ui::heading(stake.name, 27);
  name->set_wrap(true);
  name->set_h_flags(bx::SIZE_EXPAND_FILL);
  head->add(std::move(name));
  head->add(std::make_unique<ModalityTag>(stake, true));
  body->add(std::move(head));

  auto facts = Ui::column(6);
  bx::Box* f = facts.get();
  fact(f, "Entrada", free ? "Gratis" : Ui::price(stake.entry(), money));
  // A stake without a prize gets no line at all, which differs from the free stake's "Sin premio".
  if (stake.prize) fact(f, "Premio para quien gana", free ? "Sin premio" : Ui::money(*stake.prize, money), Ui::AMBER);
  if (stake.commission && !free) fact(f, "Comisión, ya descontada del premio", Ui::money(*stake.commission, money));
  fact(f, "Saldo que se usa", std::string(k.balance), k.tone);
  if (!free) fact(f, "Te queda disponible", Ui::money(balance(stake.currency) - stake.entry(), money));
  body->add(Ui::panel(std::move(facts), Ui::WELL, 16));

  std::string note(k.note);
  if (!extra.empty()) note += "\n\n" + extra;
  body->add(Ui::paragraph(std::move(note), 19));

  // Taken before ownership passes to the app; the actions and the wait below still need to reach
  // the modal.
  Modal* m = modal.get();
  m->add_action(
      "Volver", [m] { m->finish(false); }, "secondary");
  m->add_action(
      std::move(yes), [m] { m->finish(true); }, "primary");
  App::current().show_modal(std::move(modal));
  const bx::Json result = co_await m->answer();
  // Just a JSON true counts as consent; any other answer gives false.
  co_return result == true;
}

}  // namespace brelvano
