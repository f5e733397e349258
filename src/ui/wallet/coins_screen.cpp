/*
 * Shows a two-tab screen for getting coins, either by buying a package or by converting wallet
 * pesos, next to a paged list of past operations. load() fetches the offer into _offer and build()
 * draws the current tab from it, so changing tabs redraws without asking for the offer again.
 * Every build replaces the form, so coroutines hold its controls weakly and check them again after
 * waiting. A purchase goes from buy() to pay() to watch(), which polls until the provider decides.
 * A conversion needs a quote from ask_quote() before convert() can run.
 */
#include "ui/wallet/coins_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/session.h"
#include "core/sfx.h"
#include "net/api.h"
#include "platform/base/utf8.h"
#include "platform/gui/box.h"
#include "platform/gui/button.h"
#include "platform/gui/grid_box.h"
#include "platform/gui/label.h"
#include "platform/gui/panel_box.h"
#include "platform/gui/picture_rect.h"
#include "platform/gui/text_field.h"
#include "platform/io/json_fields.h"
#include "ui/shell/app.h"
#include "ui/shell/modal.h"
#include "ui/smooth_scroll.h"
#include "ui/store/shop.h"
#include "ui/history/history_records.h"
#include "ui/history/history_screen.h"
#include "ui/ui.h"
#include "ui/wallet/deposit_screen.h"
#include "ui/wallet/payment_link.h"
#include "ui/wallet/wallet_rows.h"
#include "ui/widgets/field.h"
#include "ui/widgets/tabs.h"

namespace brelvano {

namespace {

// The double holds whole numbers exactly up to 2^53, so amounts below that keep every digit.
std::string num(std::int64_t n) { return Ui::number(static_cast<double>(n)); }
std::string cop(std::int64_t n) { return "$" + num(n) + " COP"; }

// 10 gives "10", 12.5 gives "12.5".
std::string percent(double value) {
  char text[32];
  // %g drops trailing zeros. Ten significant digits with sign, point and exponent fit easily in 32
  // characters.
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

std::string replace_all(std::string text, std::string_view what, std::string_view with) {
  // The search resumes after the inserted text, so a replacement is not matched again: "%%%%"
  // becomes "%%", not "%". The searched text must not be empty, because an empty one matches at
  // every position.
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

// "%s" filled in order.
std::string fill(std::string_view pattern, std::initializer_list<std::string> parts) {
  std::string out(pattern);
  std::size_t from = 0;
  for (const std::string& p : parts) {
    const auto at = out.find("%s", from);
    // Parts beyond the last "%s" are ignored.
    if (at == std::string::npos) break;
    out.replace(at, 2, p);
    // Continuing after the inserted part keeps a "%s" inside a value from being filled by the next
    // one.
    from = at + p.size();
  }
  // Collapsed last, over the finished text. "Desde $%s recibes %s %% más." with "50" and "10"
  // gives "Desde $50 recibes 10 % más."
  return replace_all(std::move(out), "%%", "%");
}

// A balance as a small muted title over a large value.
std::unique_ptr<bx::Control> balance(std::string title, std::string_view icon, std::string value, bx::Color tone) {
  auto column = Ui::column(2);
  column->add(Ui::label(std::move(title), 16, Ui::MUTED));
  auto* row = column->add(Ui::row(6));
  row->add(Ui::icon(icon, 26, bx::Color(1, 1, 1, 1)));
  row->add(Ui::label(std::move(value), 30, tone, Ui::FONT_LOGO));
  return column;
}

}  // namespace

// Looks the code up in STATES. A code that is not in the table is shown as it came, in the muted
// colour, so a new server state still gives a readable row.
std::pair<std::string, bx::Color> CoinsScreen::state_of(std::string_view code) {
  for (const State& s : STATES)
    if (s.code == code) return {std::string(s.label), s.color};
  return {std::string(code), Ui::MUTED};
}

std::vector<std::pair<std::string, std::int64_t>> CoinsScreen::quick_amounts(std::int64_t pesos, std::int64_t min,
                                                                              std::int64_t max) {
  std::vector<std::pair<std::string, std::int64_t>> out;
  const std::int64_t top = std::min(pesos, max);
  // Strictly below top, because top gets its own button afterwards and would otherwise appear
  // twice. When the balance is under min nothing passes either test and the result is empty.
  for (std::int64_t q : QUICK)
    if (q >= min && q < top) out.emplace_back("$" + num(q), q);
  if (top >= min) out.emplace_back(top == pesos ? "Todo" : "Máximo", top);
  return out;
}

// The same key goes to Shop::request before the post and to Shop::settle with its answer, so both
// must be built from the same value. Package 7 gives "coins:package:7".
std::string CoinsScreen::purchase_key(std::int64_t package_id) { return "coins:package:" + std::to_string(package_id); }
std::string CoinsScreen::convert_key(std::int64_t amount) { return "coins:convert:" + std::to_string(amount); }

// Builds only the frame; the requests start in entered_tree(). The raw pointers kept here refer to
// controls that the tree owns once they are added. A first_tab outside 0 to 1 is clamped.
CoinsScreen::CoinsScreen(int first_tab) : Screen("coins_screen"), _tab(std::clamp(first_tab, 0, 1)) {
  bx::Box* page = layout("Monedas virtuales");
  auto tabs = std::make_unique<Tabs>(std::vector<std::string>(TABS.begin(), TABS.end()));
  _tabs = tabs.get();
  _tabs->set_index(_tab);
  page->add(std::move(tabs));

  auto* columns = page->add(Ui::row(18));
  columns->set_v_flags(bx::SIZE_EXPAND_FILL);
  columns->set_mouse_filter(bx::MouseFilter::IGNORE);
  auto offer = Ui::column(14);
  _offer_box = offer.get();
  // The stretch ratios 1.45 and 1.0 give the offer about 59 % of the shared width (1.45 / 2.45).
  Ui::grow(columns->add(Ui::scroll(std::move(offer))), 1.45f)->set_v_flags(bx::SIZE_EXPAND_FILL);

  auto* right = Ui::grow(columns->add(Ui::column(10)), 1.0f);
  right->set_v_flags(bx::SIZE_EXPAND_FILL);
  auto* head = right->add(Ui::row(10));
  _list_title = Ui::grow(head->add(Ui::heading("", 28)));
  _list_title->set_v_flags(bx::SIZE_SHRINK_CENTER);
  head->add(Ui::button(
      "Actualizar",
      [this] {
        // The session is a parameter and not a capture: the closure dies at the end of this
        // statement, while the coroutine may still be suspended, and only parameters are kept in
        // its frame. The App is the owner, so the refresh is not tied to this screen.
        bx::spawn(&App::current(), [](Session& s) -> bx::Task<void> { co_await s.refresh_wallet(); }(Session::current()));
        load_list();
      },
      "quiet", "refresh"));
  auto list = Ui::column(10);
  _list = list.get();
  right->add(Ui::scroll(std::move(list)))->set_v_flags(bx::SIZE_EXPAND_FILL);
  _pager = right->add(Ui::row(14));
  _pager->set_align(bx::Box::Align::CENTER);

  // Connected after set_index() above, so choosing the first tab cannot run this handler before
  // the list and pager exist.
  _tabs->chosen.connect(this, [this](int i) {
    _tab = i;
    // Page numbers belong to one list, so page 4 of the purchases must not carry over to the
    // conversions.
    _page = 1;
    build();
    load_list();
  });
}

void CoinsScreen::entered_tree() {
  Screen::entered_tree();
  load();
  load_list();
}

// Fetches both sides again but keeps the tab and the page that were showing.
void CoinsScreen::resumed() {
  load();
  load_list();
}

// Lets go of the form without freeing its controls. The quote goes too, so an old one cannot be
// converted from a new form.
void CoinsScreen::forget_form() {
  _amount.reset();
  _convert.reset();
  _result.reset();
  _note.reset();
  _quote.reset();
}

void CoinsScreen::load() {
  // Dropping _amount first makes a quote still on its way fail its check in ask_quote(), even
  // before the new form exists.
  forget_form();
  load_into(_offer_box, "/coins", [this](const bx::Json& data) {
    _offer = CoinOffer::from(data);
    build();
  });
}

void CoinsScreen::build() {
  // Before the first offer arrives there is nothing to draw. A tab chosen meanwhile is kept in
  // _tab and used when load() gets its answer.
  if (!_offer) return;
  Ui::clear(_offer_box);
  // Needed although load() does it as well, since a tab change comes straight here. Ui::clear
  // frees the children only on the next frame, so weak pointers could still reach the old field
  // until then.
  forget_form();
  const bool packages = _tab == 0;
  const bool enabled = packages ? _offer->purchase.enabled : _offer->conversion.enabled;
  if (!enabled) {
    _offer_box->add(notice(packages ? _offer->purchase.message : _offer->conversion.message));
    return;
  }
  if (packages)
    build_packages();
  else
    build_conversion();
}

void CoinsScreen::build_packages() {
  _offer_box->add(Ui::paragraph(
      "Elige un paquete. Pagas en el sitio del proveedor y las monedas llegan cuando él confirma el pago.", 19));
  const auto& list = _offer->purchase.packages;
  if (list.empty()) {
    _offer_box->add(notice("Ahora no hay paquetes a la venta."));
    return;
  }
  auto* grid = _offer_box->add(std::make_unique<bx::GridBox>(2, 14, 14));
  grid->set_h_flags(bx::SIZE_EXPAND_FILL);
  for (const CoinPackage& p : list) {
    auto card = Ui::column(8);
    card->add(Ui::heading(p.name, 26));
    auto* amount = card->add(Ui::row(8));
    amount->add(Ui::icon("coin", 34, bx::Color(1, 1, 1, 1)));
    amount->add(Ui::label(num(p.total), 40, Ui::AMBER, Ui::FONT_LOGO));
    if (p.bonus > 0)
      card->add(Ui::label("Incluye " + num(p.bonus) + " de regalo", 18, Ui::GREEN));
    else
      card->add(Ui::label("monedas virtuales", 18, Ui::MUTED));
    // Made without an action, because the handler needs a weak pointer to the button itself, which
    // exists only now.
    auto* button = card->add(Ui::button("$" + num(p.price_cop) + " COP", {}, "primary"));
    bx::Weak<bx::Button> self(button);
    // The package is captured by copy: p refers into _offer, which the next load replaces while a
    // dialog may still be open.
    button->pressed.connect(this, [this, self, p] { bx::spawn(this, buy(self, p)); });
    auto* panel = grid->add(Ui::panel(std::move(card), Ui::PANEL_HI, 16));
    panel->set_h_flags(bx::SIZE_EXPAND_FILL);
  }
  _offer_box->add(Ui::paragraph("Las monedas virtuales no son dinero y no se pueden retirar.", 18));
}

void CoinsScreen::build_conversion() {
  const CoinOffer::Conversion& c = _offer->conversion;
  Session& session = Session::current();
  const std::int64_t pesos = session.pesos();
  _offer_box->add(Ui::paragraph(
      "Pasa dinero de tu billetera a monedas virtuales, al instante y sin otro pago. No se puede deshacer: las "
      "monedas no se convierten en dinero.",
      19));
  auto form = Ui::column(14);
  auto* balances = form->add(Ui::row(18));
  balances->add(balance("Tu dinero", "cash", "$" + num(pesos), Ui::GREEN));
  balances->add(Ui::icon("next", 28, Ui::MUTED));
  balances->add(balance("Tus monedas", "coin", num(session.coins()), Ui::AMBER));
  // Rounded down to whole coins: a rate of 0.0125 gives 12.5 and shows 12. This line is only a
  // guide; the amount converted comes from the quote.
  form->add(Ui::label("$1.000 COP = " + num(static_cast<std::int64_t>(std::floor(1000.0 * c.rate))) + " monedas", 22,
                      Ui::CYAN, Ui::FONT_HEAD));

  auto* entry = form->add(Ui::row(12));
  // ask_quote() parses this text with std::stoll, which throws when there is no number to read, so
  // the field has to stay digits only.
  auto field = std::make_unique<Field>(
      "Valor en pesos para convertir", "",
      FieldOptions{}.with_max(9).with_keyboard(FieldOptions::Keyboard::NUMBER).only_digits());
  Field* amount = Ui::grow(entry->add(std::move(field)));
  _amount = amount;
  auto* convert_button = entry->add(Ui::button("Convertir", {}, "primary", "swap"));
  convert_button->set_min_size({190, 56});
  convert_button->set_v_flags(bx::SIZE_SHRINK_END);
  // Only an accepted quote enables it, and every edit disables it again.
  convert_button->set_disabled(true);
  _convert = convert_button;
  bx::Weak<bx::Button> convert_self(convert_button);
  convert_button->pressed.connect(this, [this, convert_self] {
    // convert() gets its own copy of the quote, so what the dialog shows and what is sent stay the
    // same even if _quote is reset meanwhile.
    if (_quote) bx::spawn(this, convert(convert_self, *_quote));
  });

  const auto quick = quick_amounts(pesos, c.min, c.max);
  if (!quick.empty()) {
    auto* row = form->add(Ui::row(8));
    for (const auto& [text, amount] : quick) {
      const std::string digits = std::to_string(amount);
      row->add(Ui::button(text, [this, digits] {
        Field* f = _amount.get();
        if (!f) return;
        f->input()->set_text(digits);
        // Emitted by hand so that a quick amount goes through amount_changed() like a typed one.
        f->input()->text_changed.emit(f->input()->text());
      }));
    }
  }
  auto* result = form->add(Ui::label("", 30, Ui::AMBER, Ui::FONT_LOGO));
  result->hide();
  _result = result;
  // Kept in a field because the quote replaces the note's text and amount_changed() has to put
  // this back.
  _limits = "Entre $" + num(c.min) + " y $" + num(c.max) + " por conversión. Hoy llevas $" + num(c.used_today) +
            " de $" + num(c.daily_max) + ".";
  _note = form->add(Ui::paragraph(_limits, 18));
  if (c.bonus_percent > 0)
    form->add(Ui::paragraph(fill("Desde $%s recibes %s %% más.", {num(c.bonus_from), percent(c.bonus_percent)}), 18,
                            Ui::GREEN));
  if (pesos < c.min) {
    form->add(Ui::paragraph("Tu saldo no alcanza para convertir.", 18, Ui::AMBER));
    form->add(Ui::button(
        "Recargar mi saldo", [] { App::current().push(std::make_unique<DepositScreen>()); }, "secondary", "deposit"));
  }
  _offer_box->add(Ui::panel(std::move(form)));
  amount->input()->text_changed.connect(this, [this](const std::string&) { amount_changed(); });
}

// Withdraws the old quote at once, before the new one is asked for, so the button can never
// convert an amount other than the one shown. Earlier ask_quote() runs are not cancelled; they
// notice the changed text and end.
void CoinsScreen::amount_changed() {
  if (!_amount) return;
  if (_convert) _convert->set_disabled(true);
  if (_result) _result->hide();
  _quote.reset();
  if (_note) _note->set_text(_limits);
  bx::spawn(this, ask_quote(_amount->value()));
}

// Each edit starts one of these, and the pause thins them out. Typing 5, 50, 500 quickly starts
// three, but after the wait only the last still matches the field, so one request is sent.
bx::Task<void> CoinsScreen::ask_quote(std::string asked) {
  co_await bx::wait(QUOTE_PAUSE);
  // The form is rebuilt (and its field freed) by every load; the field of then must still be the one shown.
  bx::Weak<Field> field = _amount;
  if (!field || field->value() != asked || asked.empty()) co_return;
  Session& session = Session::current();
  const std::int64_t amount = std::stoll(asked);
  // Checked here to save a request that the balance cannot cover. The button stays disabled.
  if (amount > session.pesos()) {
    field->fail("Tienes $" + num(session.pesos()) + " disponibles.");
    co_return;
  }
  ++_quotes_asked;
  const ApiResult r = co_await Api::current().fetch("/coins/quote?amount=" + asked);
  // The same test again, as the field may have been edited, freed or replaced during the request.
  // Comparing the pointers catches an old field that is still alive but no longer shown. Nothing
  // below waits, so the result holds to the end.
  if (!field || field.get() != _amount.get() || field->value() != asked) co_return;
  if (!r.ok) {
    field->fail(r.message);
    co_return;
  }
  _quote = CoinQuote::from(r.data);
  if (_result) {
    _result->set_text("Recibes " + num(_quote->total) + " monedas");
    _result->show();
  }
  // With 20000 pesos and 10 coins, a quote of 55 coins for 5000 pesos reads 15000 left and 65
  // coins.
  if (_note)
    _note->set_text("Te quedan $" + num(session.pesos() - amount) + " y pasas a tener " +
                    num(session.coins() + _quote->total) + " monedas.");
  if (_convert) _convert->set_disabled(false);
}

// Shows the facts in a dialog and waits for the choice. The arguments are taken by value because
// the coroutine outlives the caller's expression.
bx::Task<bool> CoinsScreen::confirmed(std::string title, std::vector<std::pair<std::string, std::string>> facts,
                                      std::string note, std::string yes) {
  auto* dialog = App::current().show_modal(std::make_unique<Modal>(std::move(title)));
  for (auto& [label, value] : facts) {
    auto* row = dialog->body->add(Ui::row(12));
    Ui::grow(row->add(Ui::label(std::move(label), 20, Ui::MUTED)))->set_v_flags(bx::SIZE_SHRINK_CENTER);
    row->add(Ui::label(std::move(value), 28, Ui::CREAM, Ui::FONT_HEAD));
  }
  dialog->body->add(Ui::paragraph(std::move(note), 18));
  Modal* d = dialog;
  dialog->add_action("Volver", [d] { d->finish(false); });
  dialog->add_action(std::move(yes), [d] { d->finish(true); }, "primary");
  const bx::Json answer = co_await dialog->answer();
  // Only a JSON true counts as yes; any other answer is a no. It is also a no when the screen is
  // closing, so callers need no check of their own.
  co_return answer == true && !leaving();
}

// Confirms, then posts through once(). The button is held weakly because a rebuild during the
// dialog can free it.
bx::Task<void> CoinsScreen::buy(bx::Weak<bx::Button> button, CoinPackage p) {
  if (busy()) co_return;
  std::vector<std::pair<std::string, std::string>> facts;
  facts.emplace_back("Pagas", cop(p.price_cop));
  facts.emplace_back("Recibes", num(p.total) + " monedas");
  const bool yes = co_await confirmed("Comprar " + p.name, std::move(facts),
                                      "Las monedas se acreditan cuando el proveedor confirma el pago, no al abrirlo.",
                                      "Ir a pagar");
  if (!yes) co_return;
  once(button.get(), [this, p]() -> bx::Task<void> {
    const std::string key = purchase_key(p.id);
    bx::Json body = bx::Json::object();
    body["packageId"] = p.id;
    // The price and coins the player just confirmed are sent, taken from the copy and not from
    // _offer, so the server can compare them with its own.
    body["expectedPrice"] = p.price_cop;
    body["expectedCoins"] = p.total;
    body["requestId"] = Shop::request(key);
    const ApiResult r = co_await Api::current().post("/coins/purchase", std::move(body));
    // Settled before the leaving() check, so the request key is dealt with even when the screen
    // closes during the post.
    Shop::settle(key, r);
    if (leaving()) co_return;
    if (!r.ok) {
      App::current().toast(r.message, ToastKind::ERROR);
      // Fetches the offer again, as a refusal can mean that the package shown is out of date.
      load();
      co_return;
    }
    pay(CoinPurchase::from(r.data));
    load_list();
  });
}

// Used for a new purchase and for the "Pagar" button of a pending one. Watching starts only once
// the link has opened; without a link the player is asked to refresh.
void CoinsScreen::pay(const CoinPurchase& purchase) {
  App& app = App::current();
  if (!purchase.payment_url) {
    app.toast("El enlace de pago todavía no está listo. Toca Actualizar en un momento.");
    return;
  }
  if (!PaymentLink::open(*purchase.payment_url)) return;
  app.toast("Termina el pago en tu navegador. Aquí verás la confirmación.");
  bx::spawn(this, watch(purchase.id));
}

bx::Task<void> CoinsScreen::watch(std::int64_t id) {
  // _watching holds the one purchase being followed, or 0. Paying the same one twice does not
  // start a second loop, while another purchase takes over: with 7 followed and 9 paid, the loop
  // of 7 sees 9 at its next check and ends.
  if (_watching == id) co_return;
  _watching = id;
  for (int i = 0; i < POLLS; ++i) {
    co_await bx::wait(POLL_EVERY);
    if (leaving() || !inside_tree() || _watching != id) co_return;
    const ApiResult r = co_await Api::current().fetch("/coins/purchases/" + std::to_string(id));
    if (leaving()) co_return;
    // A failed request uses up one of the POLLS tries and is otherwise ignored.
    if (!r.ok) continue;
    const CoinPurchase p = CoinPurchase::from(r.data);
    if (p.status == "PENDING") continue;
    // Another purchase may have taken over during the request; its loop then owns _watching, and
    // this one must not clear it.
    if (_watching != id) co_return;
    _watching = 0;
    bx::spawn(&App::current(), [](Session& s) -> bx::Task<void> { co_await s.refresh_wallet(); }(Session::current()));
    if (p.status == "APPROVED") {
      Sfx::current().play("buy", 0.8);
      App::current().toast("Llegaron tus " + num(p.total) + " monedas.", ToastKind::GOOD);
    } else {
      App::current().toast("La compra quedó en estado: " + bx::utf8::lower(state_of(p.status).first) + ".",
                           ToastKind::ERROR);
    }
    load_list();
    co_return;
  }
  // The tries ran out with the purchase still undecided. No message is shown, and clearing the id
  // lets a later payment of the same purchase be watched again.
  if (_watching == id) _watching = 0;
}

// Follows the same steps as buy(), but the answer to the post is final, so nothing is polled.
bx::Task<void> CoinsScreen::convert(bx::Weak<bx::Button> button, CoinQuote q) {
  if (busy()) co_return;
  std::vector<std::pair<std::string, std::string>> facts;
  facts.emplace_back("Salen de tu billetera", cop(q.amount));
  facts.emplace_back("Recibes", num(q.total) + " monedas");
  const bool yes = co_await confirmed("Convertir dinero en monedas", std::move(facts),
                                      "Las monedas no se pueden volver a convertir en dinero ni retirar.", "Convertir");
  if (!yes) co_return;
  once(button.get(), [this, q]() -> bx::Task<void> {
    const std::string key = convert_key(q.amount);
    bx::Json body = bx::Json::object();
    body["amount"] = q.amount;
    body["expectedCoins"] = q.total;
    body["requestId"] = Shop::request(key);
    const ApiResult r = co_await Api::current().post("/coins/convert", std::move(body));
    Shop::settle(key, r);
    // Awaited before load() below, because build_conversion() reads the balances from the session
    // and would otherwise draw the old ones. It runs after a failure too.
    co_await Session::current().refresh_wallet();
    if (leaving()) co_return;
    // Reloaded on failure as well, since rejected conversions also have a place in the list.
    load_list();
    if (!r.ok) {
      // The form and its quote stay, so the player can try again. The field may be gone if the
      // form was rebuilt meanwhile.
      if (_amount) _amount->fail(r.message);
      co_return;
    }
    Sfx::current().play("buy", 0.8);
    const CoinConversion done = CoinConversion::from(bx::json_field(r.data, "conversion"));
    App::current().toast("Listo: recibiste " + num(done.total) + " monedas.", ToastKind::GOOD);
    // Starts a clean form and brings the new daily total, which the limits text shows.
    load();
  });
}

void CoinsScreen::load_list() {
  // Emptied at once and filled again by the answer, so no page button can be pressed while a page
  // is loading.
  Ui::clear(_pager);
  _list_title->set_text(_tab == 0 ? "Tus compras de monedas" : "Tus conversiones");
  auto go = [this](std::int64_t p) {
    _page = p;
    load_list();
  };
  if (_tab == 0)
    purchases(*this, _list, _pager, _page, go, [this](const CoinPurchase& p) { pay(p); });
  else
    conversions(*this, _list, _pager, _page, go);
}

// Works only on its arguments, not on the fields of this class. The boxes are captured as raw
// pointers and must still exist when the answer arrives.
void CoinsScreen::purchases(Screen& screen, bx::Box* list, bx::Box* pager, std::int64_t page, Go go, Pay pay) {
  screen.load_into(list, "/coins/purchases?page=" + std::to_string(page), [list, pager, go, pay](const bx::Json& data) {
    const auto found = PagedList<CoinPurchase>::from(data);
    if (found.items.empty()) list->add(notice("Todavía no has comprado monedas."));
    const bool real = Session::current().real_money();
    for (const CoinPurchase& p : found.items) {
      const auto [label, tone] = state_of(p.status);
      std::unique_ptr<bx::Button> action;
      // Only a purchase still waiting for the provider can be paid.
      if (real && p.payment_url && p.status == "PENDING") action = Ui::button("Pagar", [pay, p] { pay(p); }, "primary");
      list->add(WalletRows::entry("+" + num(p.total) + " monedas", cop(p.price_cop) + ", " + Ui::date(p.created_at),
                                  label, tone, std::move(action)));
    }
    // Uses the page the server reports, which may differ from the one asked for.
    HistoryScreen::pager(pager, found.page, found.pages, go);
  });
}

void CoinsScreen::conversions(Screen& screen, bx::Box* list, bx::Box* pager, std::int64_t page, Go go) {
  screen.load_into(list, "/coins/conversions?page=" + std::to_string(page), [list, pager, go](const bx::Json& data) {
    const auto found = PagedList<CoinConversion>::from(data);
    if (found.items.empty()) list->add(notice("Todavía no has convertido dinero."));
    for (const CoinConversion& c : found.items) {
      const auto [label, tone] = state_of(c.status);
      std::string detail = Ui::date(c.created_at);
      // The reason is added only to a rejected conversion that has one; other rows show just the
      // date.
      if (c.status == "RECHAZADA" && !c.reason.empty()) detail += ", " + c.reason;
      list->add(WalletRows::entry("$" + num(c.amount_cop) + " a " + num(c.total) + " monedas", std::move(detail), label,
                                  tone));
    }
    HistoryScreen::pager(pager, found.page, found.pages, go);
  });
}

}  // namespace brelvano
