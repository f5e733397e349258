/*
 * Shows a form for adding pesos beside the list of earlier top-ups, each filled from its own
 * server answer. Entering the tree or resuming loads both, while the refresh button and a change
 * in the session's pesos reload the list alone, leaving a half-typed amount in place. The pay
 * button checks the text with amount_of, posts the amount, hands the returned address to
 * PaymentLink and reloads the list. Handlers reach the field through the weak _amount, since the
 * form can be rebuilt between a press and its answer.
 */
#include "ui/wallet/deposit_screen.h"

#include <charconv>

#include "core/session.h"
#include "net/api.h"
#include "platform/gui/box.h"
#include "platform/gui/button.h"
#include "platform/gui/grid_box.h"
#include "platform/gui/label.h"
#include "platform/gui/panel_box.h"
#include "platform/gui/text_field.h"
#include "platform/io/json_fields.h"
#include "ui/rewards/rewards_screen.h"
#include "ui/shell/app.h"
#include "ui/smooth_scroll.h"
#include "ui/ui.h"
#include "ui/wallet/payment_link.h"
#include "ui/wallet/wallet_rows.h"
#include "ui/widgets/field.h"

namespace brelvano {

namespace {

// A double holds whole numbers exactly up to 2^53, about 9.0e15, so amounts below that lose
// nothing in the cast.
std::string num(std::int64_t n) { return Ui::number(static_cast<double>(n)); }

}  // namespace

std::pair<std::string, bx::Color> DepositScreen::state_of(std::string_view code) {
  for (const State& s : STATES)
    if (s.code == code) return {std::string(s.label), s.color};
  // A code the table lacks is shown as it came, so a state new to the client still gets a readable
  // row.
  return {std::string(code), Ui::MUTED};
}

// With limits 1000 and 20000, "+5000" gives 5000, "5.000" is refused at the dot, and "-5000"
// parses but then falls below the minimum.
std::optional<std::int64_t> DepositScreen::amount_of(std::string_view text, std::int64_t min, std::int64_t max) {
  std::string_view digits = text;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
  // Eighteen digits reach at most 10^18 - 1, well inside 64 bits, so from_chars below cannot
  // overflow and its result needs no check. A lone sign ends here too, as no digits are left.
  if (digits.empty() || digits.size() > 18) return std::nullopt;
  for (char c : digits)
    if (c < '0' || c > '9') return std::nullopt;
  std::int64_t value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (text.front() == '-') value = -value;
  if (value < min || value > max) return std::nullopt;
  return value;
}

DepositScreen::DepositScreen() : Screen("deposit_screen"), _pesos(Session::current().pesos()) {
  bx::Box* page = layout("Recargar");
  auto* columns = page->add(Ui::row(18));
  columns->set_v_flags(bx::SIZE_EXPAND_FILL);
  columns->set_mouse_filter(bx::MouseFilter::IGNORE);
  auto form = Ui::column(14);
  // The plain pointer is taken before the column is moved into the tree, which owns it from then
  // on; _list below works the same way.
  _form = form.get();
  auto* left = Ui::grow(columns->add(Ui::panel(Ui::scroll(std::move(form)))), 1.0f);
  left->set_v_flags(bx::SIZE_EXPAND_FILL);

  auto* right = Ui::grow(columns->add(Ui::column(10)), 1.2f);
  right->set_v_flags(bx::SIZE_EXPAND_FILL);
  auto* head = right->add(Ui::row(10));
  Ui::grow(head->add(Ui::heading("Tus recargas", 28)))->set_v_flags(bx::SIZE_SHRINK_CENTER);
  head->add(Ui::button("Actualizar", [this] { load_list(); }, "quiet", "refresh"));
  auto list = Ui::column(10);
  _list = list.get();
  right->add(Ui::scroll(std::move(list)))->set_v_flags(bx::SIZE_EXPAND_FILL);
}

void DepositScreen::entered_tree() {
  Screen::entered_tree();
  // The screen may enter the tree more than once; the flag keeps a second entry from connecting
  // the signal again and loading the list twice per change.
  if (!_watching_wallet) {
    _watching_wallet = true;
    Session::current().wallet_changed.connect(this, [this] { on_wallet(); });
  }
  resumed();
}

void DepositScreen::resumed() {
  load_into(_form, "/transaction/methods", [this](const bx::Json& data) { build_form(TopUpMethods::from(data)); });
  load_list();
}

void DepositScreen::on_wallet() {
  const std::int64_t now = Session::current().pesos();
  // A wallet change that leaves the pesos as they were cannot come from a settled top-up, so it
  // costs no request.
  if (now == _pesos) return;
  _pesos = now;
  load_list();
}

void DepositScreen::load_list() { recharges(*this, _list); }

void DepositScreen::build_form(const TopUpMethods& m) {
  // Dropped first, so that amount_field() gives null when the branch below builds no field.
  _amount.reset();
  if (!Session::current().real_money() || !m.enabled || !m.has_methods) {
    _form->add(Ui::heading("Recargas desactivadas", 30));
    _form->add(Ui::paragraph(m.message.empty() ? "Ahora no hay medios de pago disponibles." : m.message, 19, Ui::CREAM));
    _form->add(Ui::paragraph("Para conseguir monedas, reclama tu premio diario y cumple misiones.", 19));
    _form->add(Ui::button("Ver premios", [] { App::current().push(std::make_unique<RewardsScreen>()); }, "primary", "gift"));
    return;
  }
  _form->add(Ui::heading("¿Cuánto quieres recargar?", 30));
  auto field = std::make_unique<Field>("Valor en pesos, o escribe otro", "",
                                       FieldOptions{}.with_max(9).with_keyboard(FieldOptions::Keyboard::NUMBER));
  Field* amount = field.get();
  _amount = amount;
  if (!m.suggested.empty()) {
    auto* grid = _form->add(std::make_unique<bx::GridBox>(3, 8, 8));
    grid->set_h_flags(bx::SIZE_EXPAND_FILL);
    for (std::int64_t s : m.suggested) {
      // The field gets bare digits, not the button's formatted label, because amount_of accepts
      // nothing else after the sign.
      const std::string digits = std::to_string(s);
      auto* b = grid->add(Ui::button("$" + num(s), [this, digits] {
        if (Field* f = _amount.get()) {
          f->input()->set_text(digits);
          // Emitted by hand so that listeners of the field hear of a suggested amount as they
          // would of typing.
          f->input()->text_changed.emit(f->input()->text());
        }
      }));
      b->set_h_flags(bx::SIZE_EXPAND_FILL);
    }
  }
  _form->add(std::move(field));
  _form->add(Ui::paragraph("Entre $" + num(m.min) + " y $" + num(m.max) + ".", 18));
  auto* go = _form->add(Ui::button("Continuar al pago", {}, "primary"));
  bx::Weak<bx::Button> self(go);
  // Copied because `m` is a temporary of the load callback, gone long before the button is
  // pressed.
  const std::int64_t min = m.min, max = m.max;
  go->pressed.connect(this, [this, self, min, max] {
    Field* f = _amount.get();
    if (!f) return;
    const auto amount = amount_of(f->value(), min, max);
    if (!amount) {
      f->fail(BAD_AMOUNT);
      return;
    }
    f->fail("");
    const std::int64_t value = *amount;
    once(self.get(), [this, value]() -> bx::Task<void> {
      bx::Json body = bx::Json::object();
      body["amount"] = value;
      const ApiResult r = co_await Api::current().post("/transaction", std::move(body));
      // The screen may have begun to close during the wait; from here on its members are used
      // again.
      if (leaving()) co_return;
      if (!r.ok) {
        if (Field* f = _amount.get()) f->fail(r.message);
        co_return;
      }
      const TopUp made = TopUp::from(bx::json_field(r.data, "transaction"));
      // PaymentLink::open shows its own error toast when it fails, so this one appears only after
      // the address was handed over.
      if (!made.payment_url.empty() && PaymentLink::open(made.payment_url))
        App::current().toast("Termina el pago en tu navegador. Si no se abrió, toca «Pagar» en tus recargas.");
      // Reloaded even when no page opened: the top-up is already recorded, and its row offers
      // "Pagar" if it is pending with an address.
      load_list();
    });
  });
}

void DepositScreen::recharges(Screen& screen, bx::Box* list) {
  screen.load_into(list, "/transaction", [list](const bx::Json& data) {
    // Counts rows added, not entries received, so an answer that is no list, or one holding only
    // malformed entries, still ends with the notice.
    int shown = 0;
    const bool real = Session::current().real_money();
    if (data.is_array()) {
      for (const auto& e : data) {
        if (!e.is_object()) continue;
        const TopUp t = TopUp::from(e);
        const auto [label, tone] = state_of(t.status);
        std::unique_ptr<bx::Button> action;
        if (t.status == "PENDING" && !t.payment_url.empty() && real) {
          // The handler keeps its own copy, as `t` ends with this turn of the loop.
          const std::string url = t.payment_url;
          action = Ui::button("Pagar", [url] { PaymentLink::open(url); }, "primary");
        }
        list->add(WalletRows::entry(Ui::money(t.amount, t.currency), Ui::date(t.created_at) + ", ref. " + t.reference,
                                    label, tone, std::move(action)));
        ++shown;
      }
    }
    if (shown == 0) list->add(notice("Todavía no has hecho recargas."));
  });
}

}  // namespace brelvano
