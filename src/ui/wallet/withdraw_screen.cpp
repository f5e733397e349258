/*
 * Lets the player ask for a payout in pesos, follow earlier ones and cancel those marked as
 * cancellable. The options reply is stored in _options and decides what build_form shows: a
 * notice, a missing step or the form for the chosen method. Each method supplies a Reader that
 * turns its fields into a Destination, and finish_form adds the amount and send button they share.
 * A press runs the reader and the amount check, then request asks for confirmation, posts and
 * reloads the screen. Tasks check leaving() after a wait before they touch the screen again, since
 * it may be closing by then.
 */
#include "ui/wallet/withdraw_screen.h"

#include <algorithm>

#include "core/session.h"
#include "net/api.h"
#include "platform/base/utf8.h"
#include "platform/gui/box.h"
#include "platform/gui/button.h"
#include "platform/gui/label.h"
#include "platform/gui/option_list.h"
#include "platform/gui/panel_box.h"
#include "platform/gui/picture_rect.h"
#include "platform/gui/text_field.h"
#include "platform/io/json_fields.h"
#include "ui/profile/profile_screen.h"
#include "ui/shell/app.h"
#include "ui/smooth_scroll.h"
#include "ui/store/shop.h"
#include "ui/ui.h"
#include "ui/widgets/field.h"
#include "ui/widgets/tabs.h"

namespace brelvano {

namespace {

std::string num(std::int64_t n) { return Ui::number(static_cast<double>(n)); }
std::string pesos(std::int64_t n) { return "$" + num(n); }

// The amount typed (digits only, at most 9); empty counts as 0.
std::int64_t whole(const std::string& digits) {
  // Characters that aren't digits are skipped, so "050" gives 50. Nine digits stay below
  // 1,000,000,000, far inside the 64-bit range.
  std::int64_t v = 0;
  for (char c : digits)
    if (c >= '0' && c <= '9') v = v * 10 + (c - '0');
  return v;
}

std::unique_ptr<bx::OptionList> drop_down(const std::string& title) {
  auto list = std::make_unique<bx::OptionList>();
  list->set_min_size({0, 56});
  list->set_tooltip(title);
  list->set_accessible_name(title);
  list->set_clip(bx::ClipMode::RECT);
  return list;
}

// A drop-down under its small muted title.
template <class T>
T* titled(bx::Box* into, const std::string& title, std::unique_ptr<T> control) {
  auto* column = into->add(Ui::column(4));
  column->add(Ui::label(title, 17, Ui::MUTED));
  // Returned so that the caller can fill it and select an item; the column is now its owner.
  T* raw = column->add(std::move(control));
  raw->set_h_flags(bx::SIZE_EXPAND_FILL);
  return raw;
}

}  // namespace

// Trims the ends, then refuses a key that has a blank inside or fewer than 3 characters: " @ana "
// gives "@ana", while "@a na" and "ab" give nullopt.
std::optional<std::string> WithdrawScreen::breb_key(std::string_view text) {
  // Any blank, a pasted line break too.
  constexpr std::string_view BLANKS = " \t\r\n\v\f";
  const auto first = text.find_first_not_of(BLANKS);
  // Text made up of blanks stops here, so the search from the end below is sure to find something.
  if (first == std::string_view::npos) return std::nullopt;
  const auto last = text.find_last_not_of(BLANKS);
  const std::string_view key = text.substr(first, last - first + 1);
  if (bx::utf8::length(key) < 3 || key.find_first_of(BLANKS) != std::string_view::npos) return std::nullopt;
  return std::string(key);
}

// Returns empty text when the amount can be requested. The limits apply to what the player
// receives and the fee comes on top: for an amount of 20000 within the limits and a fee of 3000, a
// balance of 22999 is refused and 23000 passes.
std::string WithdrawScreen::amount_problem(std::int64_t amount, const PayoutOptions& o, std::int64_t pesos_now) {
  if (amount < o.min || amount > o.max) return OUT_OF_LIMITS;
  if (amount + o.fee > pesos_now)
    return "Necesitas " + pesos(amount + o.fee) + " con la comisión y tienes " + pesos(pesos_now) + ".";
  return "";
}

// The two columns are built once and stay; later loads replace just the contents of _form and
// _list.
WithdrawScreen::WithdrawScreen() : Screen("withdraw_screen") {
  bx::Box* page = layout("Retirar");
  auto* columns = page->add(Ui::row(18));
  columns->set_v_flags(bx::SIZE_EXPAND_FILL);
  columns->set_mouse_filter(bx::MouseFilter::IGNORE);
  auto form = Ui::column(14);
  _form = form.get();
  Ui::grow(columns->add(Ui::panel(Ui::scroll(std::move(form)))), 1.0f)->set_v_flags(bx::SIZE_EXPAND_FILL);

  auto* right = Ui::grow(columns->add(Ui::column(10)), 1.2f);
  right->set_v_flags(bx::SIZE_EXPAND_FILL);
  auto* head = right->add(Ui::row(10));
  Ui::grow(head->add(Ui::heading("Tus retiros", 28)))->set_v_flags(bx::SIZE_SHRINK_CENTER);
  // Reloads the list alone, so text typed in the form is kept.
  head->add(Ui::button("Actualizar", [this] { load_list(); }, "quiet", "refresh"));
  auto list = Ui::column(10);
  _list = list.get();
  right->add(Ui::scroll(std::move(list)))->set_v_flags(bx::SIZE_EXPAND_FILL);
}

void WithdrawScreen::entered_tree() {
  Screen::entered_tree();
  resumed();
}

// The form is rebuilt from the new options, so typed text is lost; _method and _banks are members
// and survive.
void WithdrawScreen::resumed() {
  load_into(_form, "/payout/options", [this](const bx::Json& data) {
    _options = PayoutOptions::from(data);
    build_form();
  });
  load_list();
}

// Goes to the Api directly instead of through load_into, and a failed reply leaves the rows on
// screen as they are.
bx::Task<void> WithdrawScreen::updated() {
  ++_updates;
  const ApiResult r = co_await Api::current().fetch("/payout");
  if (r.ok && !leaving()) show_list(r.data);
}

void WithdrawScreen::load_list() {
  load_into(_list, "/payout", [this](const bx::Json& data) { show_list(data); });
}

// ---- the form ----

void WithdrawScreen::build_form() {
  // Needed for the callers that come here without a new load of the options: the method tabs, the
  // bank reply and the retry button.
  Ui::clear(_form);
  const PayoutOptions& o = _options;
  // This check comes before the player's own missing step, so nobody is sent to complete a profile
  // for payouts that are off.
  if (!Session::current().real_money() || !o.enabled) {
    _form->add(Ui::heading("Retiros desactivados", 30));
    _form->add(Ui::paragraph(o.message.empty() ? "El juego está en modo DEMO." : o.message, 19, Ui::CREAM));
    _form->add(Ui::paragraph("Las fichas del juego son virtuales y no se cambian por dinero.", 19));
    return;
  }
  if (!o.missing.empty()) {
    // A code not found in GATES keeps this heading and an empty text, for which no paragraph is
    // added.
    std::string_view heading = "Verifica tu identidad", text;
    for (const Gate& g : GATES)
      if (g.missing == o.missing) heading = g.heading, text = g.text;
    _form->add(Ui::heading(std::string(heading), 30));
    if (!text.empty()) _form->add(Ui::paragraph(std::string(text), 19, Ui::CREAM));
    _form->add(Ui::button("Ir a mi perfil", [] { App::current().push(std::make_unique<ProfileScreen>()); }, "primary",
                          "profile"));
    return;
  }
  _form->add(Ui::heading("Solicitar un retiro", 30));
  auto* have = _form->add(Ui::row(8));
  have->add(Ui::icon("cash", 26, bx::Color(1, 1, 1, 1)));
  have->add(Ui::label("Saldo real disponible: " + pesos(Session::current().pesos()), 21, Ui::GREEN, Ui::FONT_BOLD))
      ->set_v_flags(bx::SIZE_SHRINK_CENTER);
  _form->add(Ui::paragraph("Solo se retira saldo real. Las fichas virtuales (monedas amarillas) no se pueden retirar.", 18));

  // A method chosen earlier is kept while it is still offered; otherwise the first one takes over.
  if (std::find(o.methods.begin(), o.methods.end(), _method) == o.methods.end()) _method = o.methods.front();
  if (o.methods.size() > 1) {
    std::vector<std::string> names;
    int selected = 0;
    for (size_t i = 0; i < o.methods.size(); ++i) {
      names.emplace_back(o.methods[i] == BREB ? "Llave BRE-B" : "Cuenta bancaria");
      if (o.methods[i] == _method) selected = static_cast<int>(i);
    }
    auto* tabs = _form->add(std::make_unique<Tabs>(names));
    tabs->set_index(selected);
    tabs->paint();
    // The handler gets its own copy, so an index matches the names these tabs were built with even
    // if _options is replaced.
    const std::vector<std::string> methods = o.methods;
    tabs->chosen.connect(this, [this, methods](int i) {
      if (i < 0 || i >= static_cast<int>(methods.size()) || methods[static_cast<size_t>(i)] == _method) return;
      _method = methods[static_cast<size_t>(i)];
      // Rebuilt after the press is handled: the tab row is freed with the form.
      bx::spawn(this, rebuild_later());
    });
  }
  // Any method other than BREB is handled as a bank account, as in the tab names above.
  if (_method == BREB)
    build_breb();
  else
    build_bank();
}

bx::Task<void> WithdrawScreen::rebuild_later() {
  co_await bx::next_frame();
  if (!leaving()) build_form();
}

void WithdrawScreen::build_breb() {
  auto* key = _form->add(std::make_unique<Field>(
      "Llave BRE-B", "", FieldOptions{}.with_hint("Celular, documento, correo o @alias").with_max(MAX_ACCOUNT)));
  bx::Weak<Field> field(key);
  // Runs at each press, by which time the field may have been freed with its form; the weak handle
  // then gives null and the reader no destination.
  finish_form([field]() -> std::optional<Destination> {
    Field* f = field.get();
    if (!f) return std::nullopt;
    const auto k = breb_key(f->input()->text());
    if (!k) {
      f->fail(BAD_KEY);
      return std::nullopt;
    }
    f->fail("");
    return Destination{.request = {.tipo_cuenta = BREB, .num_cuenta = *k}, .description = "tu llave BRE-B " + *k};
  });
}

// Ends in one of two ways: _banks is filled, or the waiting box gets a message and a retry button.
// The box is held weakly because the form can be rebuilt during the fetch.
bx::Task<void> WithdrawScreen::load_banks(bx::Weak<bx::Box> box) {
  const ApiResult r = co_await Api::current().fetch("/payout/banks");
  if (leaving()) co_return;
  const auto list = bx::list_field<PayoutBank>(r.data, "banks", PayoutBank::from);
  // Kept even when the player has moved to the other method meanwhile.
  if (r.ok && !list.empty()) {
    _banks = list;
    // With BREB chosen a rebuild would wipe a key being typed, so the banks wait for the next
    // build_bank.
    if (_method != BREB) build_form();
    co_return;
  }
  bx::Box* b = box.get();
  if (!b || b->queued_for_free() || !b->inside_tree()) co_return;
  Ui::clear(b);
  // A good reply without banks ends here too, and its text then comes from the data rather than
  // from the result.
  const std::string message = r.ok ? bx::text_field(r.data, "message") : r.message;
  b->add(Ui::paragraph(message.empty() ? "No pudimos traer la lista de bancos." : message, 19, Ui::CREAM));
  b->add(Ui::button("Reintentar", [this] { build_form(); }, "secondary", "refresh"))
      ->set_h_flags(bx::SIZE_SHRINK_CENTER);
}

void WithdrawScreen::build_bank() {
  // Returning here leaves the form without amount or send button until load_banks calls
  // build_form. Once filled, _banks is reused and not fetched again.
  if (_banks.empty()) {
    auto* box = _form->add(Ui::column(12));
    box->add(notice("Cargando…"));
    bx::spawn(this, load_banks(box));
    return;
  }
  auto* bank = titled(_form, "Banco", drop_down("Banco"));
  bank->max_popup_height = 420;
  // The prompt takes position 0, so the banks start at position 1.
  bank->add_item("Elige tu banco");
  for (const PayoutBank& b : _banks) bank->add_item(b.name);
  bank->select(0);
  auto* row = _form->add(Ui::row(12));
  auto* types = titled(row, "Tipo de cuenta", drop_down("Tipo de cuenta"));
  for (const AccountType& t : _options.account_types) types->add_item(t.label);
  // -1 selects nothing, which the range check in the reader refuses.
  types->select(_options.account_types.empty() ? -1 : 0);
  // The parent is the column made by titled(), so the title and its list grow together.
  Ui::grow(types->parent_control());
  auto* number = Ui::grow(row->add(std::make_unique<Field>("Número de cuenta bancaria", "",
                                                             FieldOptions{}
                                                                 .with_hint("Solo números")
                                                                 .with_keyboard(FieldOptions::Keyboard::NUMBER)
                                                                 .with_max(MAX_ACCOUNT)
                                                                 .only_digits())),
                          1.4f);
  bx::Weak<bx::OptionList> bank_w(bank), types_w(types);
  bx::Weak<Field> number_w(number);
  // Positions are looked up in _banks and _options.account_types as they are at the press, so code
  // that replaces either must rebuild this form too. Number and bank are both judged before the
  // return, and one press can report both.
  finish_form([this, bank_w, types_w, number_w]() -> std::optional<Destination> {
    Field* n = number_w.get();
    bx::OptionList* b = bank_w.get();
    bx::OptionList* t = types_w.get();
    if (!n || !b || !t) return std::nullopt;
    const std::string digits = n->value();
    // The minimum of 5 also keeps the substr below in range: "12345" is described as ending in
    // "2345".
    const bool number_ok = digits.size() >= 5;
    n->fail(number_ok ? "" : BAD_ACCOUNT);
    const int chosen = b->selected();
    const bool bank_ok = chosen > 0 && chosen <= static_cast<int>(_banks.size());
    if (!bank_ok) App::current().toast(NO_BANK, ToastKind::ERROR);
    const int type = t->selected();
    const bool type_ok = type >= 0 && type < static_cast<int>(_options.account_types.size());
    if (!number_ok || !bank_ok || !type_ok) return std::nullopt;
    // One less for the prompt: position 3 is _banks[2].
    const PayoutBank& bk = _banks[static_cast<size_t>(chosen - 1)];
    const AccountType& ty = _options.account_types[static_cast<size_t>(type)];
    return Destination{
        .request = {.banco = bk.code, .tipo_cuenta = ty.value, .num_cuenta = digits},
        .description = "tu " + bx::utf8::lower(ty.label) + " de " + bk.name + " terminada en " +
                       digits.substr(digits.size() - 4)};
  });
}

// Called after the method has added its own fields, so the amount and button come below them. The
// reader is kept by the press handler and not run here.
void WithdrawScreen::finish_form(Reader reader) {
  const std::int64_t fee = _options.fee;
  auto* amount = _form->add(std::make_unique<Field>(
      "Valor que quieres recibir", "",
      FieldOptions{}.with_keyboard(FieldOptions::Keyboard::NUMBER).with_max(9).only_digits()));
  const std::string limits = "Entre " + pesos(_options.min) + " y " + pesos(_options.max) + " por solicitud. " +
                             (fee > 0 ? "Comisión: " + pesos(fee) + " por retiro." : std::string("Sin comisión."));
  auto* note = _form->add(Ui::paragraph(limits, 18));
  bx::Weak<bx::Label> note_w(note);
  // Typing 20000 with a fee of 3000 shows a total of 23000; an empty field or a zero brings the
  // limits back.
  amount->input()->text_changed.connect(this, [note_w, limits, fee](const std::string& text) {
    bx::Label* n = note_w.get();
    if (!n) return;
    const std::int64_t v = whole(text);
    n->set_text(v == 0 ? limits
                       : "Recibes " + pesos(v) + ". Comisión " + pesos(fee) + ". Total que se descuenta de tu saldo: " +
                             pesos(v + fee) + ".");
  });
  auto* send = _form->add(Ui::button("Solicitar retiro", {}, "primary", "withdraw"));
  bx::Weak<Field> amount_w(amount);
  bx::Weak<bx::Button> send_w(send);
  send->pressed.connect(this, [this, amount_w, send_w, reader] {
    Field* a = amount_w.get();
    if (!a) return;
    const std::int64_t value = whole(a->value());
    // Read before the amount is judged, so that one press marks problems in both.
    const auto destination = reader();
    const std::string problem = amount_problem(value, _options, Session::current().pesos());
    a->fail(problem);
    if (!problem.empty() || !destination) return;
    // Copied into the task together with the value, so later changes to the fields don't alter
    // what is confirmed and posted.
    const Destination d = *destination;
    once(send_w.get(), [this, d, value]() -> bx::Task<void> { co_await request(d, value); });
  });
}

bx::Task<void> WithdrawScreen::request(Destination d, std::int64_t amount) {
  // Held across the waits below: the fee posted is the fee confirmed, even if _options is replaced
  // meanwhile.
  const std::int64_t fee = _options.fee;
  const std::string text = "Recibes " + pesos(amount) + " en " + d.description + ".\nComisión: " + pesos(fee) +
                           ".\nTotal que se descuenta de tu saldo: " + pesos(amount + fee) +
                           ".\n\nEl pago sale solo, sin esperar aprobación. El dinero queda reservado y está pagado "
                           "cuando el estado diga «Completado».";
  const bool yes = co_await App::current().confirm("Confirma el retiro", text, "Solicitar retiro");
  if (!yes || leaving()) co_return;
  PayoutRequest req = d.request;
  req.valor = amount;
  req.comision = fee;
  // Taken once amount and fee are filled in. The same key goes to Shop::request for the body and
  // to Shop::settle with the reply, so both calls refer to one request.
  const std::string key = req.key();
  const ApiResult r = co_await Api::current().post("/payout", req.body(Shop::request(key)));
  // Settling and reporting come before the leaving() check, so the outcome is handled even when
  // the screen is closing.
  Shop::settle(key, r);
  App::current().report(r, r.ok ? bx::text_field(r.data, "message") : std::string());
  if (leaving()) co_return;
  // The form prints Session's pesos, so the wallet is refreshed before resumed() rebuilds it. A
  // failed post skips the refresh but still reloads.
  if (r.ok) co_await Session::current().refresh_wallet();
  if (!leaving()) resumed();
}

// ---- the list ----

void WithdrawScreen::show_list(const bx::Json& data) {
  Ui::clear(_list);
  std::vector<Payout> list;
  // A reply that isn't an array counts as an empty list, and elements that aren't objects are
  // skipped.
  if (data.is_array())
    for (const auto& e : data)
      if (e.is_object()) list.push_back(Payout::from(e));
  if (list.empty()) {
    _list->add(notice("Todavía no has pedido retiros."));
    return;
  }
  for (const Payout& p : list) _list->add(entry(p));
}

std::unique_ptr<bx::Control> WithdrawScreen::entry(const Payout& p) {
  auto column = Ui::column(6);
  auto* top = column->add(Ui::row(12));
  top->add(Ui::heading(Ui::money(p.valor_neto, p.moneda), 26));
  const bool quiet = p.status == "REJECTED" || p.status == "FAILED" || p.status == "CANCELLED";
  // A status not named here, an unknown one included, is shown in amber as still open.
  const bx::Color tone = p.status == "APPROVED" ? Ui::GREEN : quiet ? Ui::MUTED : Ui::AMBER;
  Ui::grow(top->add(Ui::label(p.status_label, 22, tone, Ui::FONT_HEAD)))->set_v_flags(bx::SIZE_SHRINK_CENTER);
  if (p.cancellable) {
    // Copied because p lives in a vector local to show_list, which is gone when the button is
    // pressed.
    const std::int64_t id = p.id;
    auto* cancel_button = top->add(Ui::button("Cancelar", [this, id] { bx::spawn(this, cancel(id)); }, "secondary"));
    cancel_button->set_min_size({0, 44});
    cancel_button->set_font_size_override(17);
    cancel_button->set_v_flags(bx::SIZE_SHRINK_CENTER);
  }
  const std::string where = p.metodo == BREB ? p.tipo_cuenta_label : p.tipo_cuenta_label + ", " + p.banco_nombre;
  column->add(Ui::paragraph(where + ": " + p.num_cuenta, 17));
  // The figures come from the payout's own record, so a different fee in _options doesn't change
  // older entries.
  column->add(Ui::paragraph("Recibes " + pesos(p.valor_neto) + ". Comisión " + pesos(p.costo) + ". Total " +
                                pesos(p.valor) + ".",
                            17));
  column->add(Ui::paragraph(Ui::date(p.created_at) + ", referencia " + p.referencia, 17));
  // The message of a CANCELLED payout stays cream, though its status is muted like REJECTED and
  // FAILED.
  if (!p.mensaje.empty())
    column->add(Ui::paragraph(p.mensaje, 17, p.status == "REJECTED" || p.status == "FAILED" ? Ui::CORAL : Ui::CREAM));
  return Ui::panel(std::move(column), Ui::PANEL, 16);
}

// The screen reloads after a refused cancel too, so the entry shows the state the server reports.
bx::Task<void> WithdrawScreen::cancel(std::int64_t id) {
  const bool yes = co_await App::current().confirm("Cancelar retiro", "El dinero vuelve a tu saldo disponible.",
                                                   "Cancelar retiro", true);
  if (!yes || leaving()) co_return;
  const ApiResult r = co_await Api::current().post("/payout/" + std::to_string(id) + "/cancel");
  App::current().report(r, "Retiro cancelado.");
  if (!leaving()) resumed();
}

}  // namespace brelvano
