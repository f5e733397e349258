/*
 * Shows the player's balances at the left and one list of movements at the right, both fetched
 * from the server. The summary reply is parsed into one record from which the two cards are built,
 * while the list depends on the shared pair _tab and _page: a tab press or a pager press changes
 * them and then calls load_moves, which picks the source. Tabs that belong to other screens hand
 * _list to static functions there, so this class parses just the coin and peso movements. Entering
 * the tree and resuming both load the two halves again.
 */
#include "ui/wallet/wallet_screen.h"

#include "core/session.h"
#include "platform/gui/box.h"
#include "platform/gui/button.h"
#include "platform/gui/label.h"
#include "platform/gui/panel_box.h"
#include "platform/gui/picture_rect.h"
#include "ui/shell/app.h"
#include "ui/smooth_scroll.h"
#include "ui/history/history_records.h"
#include "ui/history/history_screen.h"
#include "ui/store/store_screen.h"
#include "ui/ui.h"
#include "ui/wallet/coins_screen.h"
#include "ui/wallet/deposit_screen.h"
#include "ui/wallet/payment_link.h"
#include "ui/wallet/wallet_rows.h"
#include "ui/wallet/withdraw_screen.h"
#include "ui/widgets/tabs.h"

namespace brelvano {

namespace {

std::string coins(std::int64_t n) { return Ui::number(static_cast<double>(n)); }
std::string pesos(std::int64_t n) { return "$" + Ui::number(static_cast<double>(n)); }

// A card: a head (icon and title), its explanation, then whatever the caller adds.
struct Card {
  std::unique_ptr<bx::Box> column = Ui::column(12);
  Card(std::string_view icon, bx::Color tone, std::string title, std::string explanation) {
    auto* head = column->add(Ui::row(10));
    head->add(Ui::icon(icon, 32, tone));
    head->add(Ui::heading(std::move(title), 30))->set_v_flags(bx::SIZE_SHRINK_CENTER);
    column->add(Ui::paragraph(std::move(explanation), 18));
  }
  void line(std::string title, std::string value, bool emphasised = false) {
    column->add(WalletRows::line(std::move(title), std::move(value), emphasised));
  }
  // Two equal buttons in a row.
  void pair(std::unique_ptr<bx::Button> a, std::unique_ptr<bx::Button> b) {
    auto* row = column->add(Ui::row(10));
    Ui::grow(row->add(std::move(a)));
    Ui::grow(row->add(std::move(b)));
  }
  // Gives the column away, so nothing may be added to the card after this call.
  std::unique_ptr<bx::Control> done() { return Ui::panel(std::move(column)); }
};

// The arguments are copied into the callback and a new screen is made at each press, so the same
// button works again after its first screen is gone.
template <class S, class... A>
std::function<void()> pushes(A... args) {
  return [args...] { App::current().push(std::make_unique<S>(args...)); };
}

}  // namespace

// Exact match by linear search; a code outside the table, say "X_NEW", is shown as it is rather
// than as a blank title.
std::string WalletScreen::title_of(std::string_view code) {
  for (const MoveType& t : TYPES)
    if (t.code == code) return std::string(t.title);
  return std::string(code);
}

WalletScreen::WalletScreen() : Screen("wallet_screen") {
  bx::Box* page = layout("Billetera");
  auto* columns = page->add(Ui::row(18));
  columns->set_v_flags(bx::SIZE_EXPAND_FILL);
  columns->set_mouse_filter(bx::MouseFilter::IGNORE);

  // The raw pointer is taken before the move: the scroll becomes the owner and the screen refills
  // the column through _cards. _list below is kept the same way.
  auto cards = Ui::column(14);
  _cards = cards.get();
  auto* left = Ui::grow(columns->add(Ui::scroll(std::move(cards))), 1.0f);
  left->set_v_flags(bx::SIZE_EXPAND_FILL);

  auto* right = Ui::grow(columns->add(Ui::column(12)), 1.7f);
  right->set_v_flags(bx::SIZE_EXPAND_FILL);
  auto tabs = std::make_unique<Tabs>(std::vector<std::string>(TABS.begin(), TABS.end()));
  _tabs = tabs.get();
  right->add(Tabs::sliding(std::move(tabs)));
  auto list = Ui::column(10);
  _list = list.get();
  right->add(Ui::scroll(std::move(list)))->set_v_flags(bx::SIZE_EXPAND_FILL);
  _pager = right->add(Ui::row(14));
  _pager->set_align(bx::Box::Align::CENTER);

  // The page goes back to 1 before the load, since page 4 of one list may not exist in another.
  _tabs->chosen.connect(this, [this](int i) {
    _tab = i;
    _page = 1;
    load_moves();
  });
}

void WalletScreen::entered_tree() {
  Screen::entered_tree();
  load_summary();
  load_moves();
}

void WalletScreen::resumed() {
  load_summary();
  load_moves();
}

void WalletScreen::load_summary() {
  load_into(_cards, "/wallet/me/summary", [this](const bx::Json& data) {
    const WalletSummary s = WalletSummary::from(data);
    _cards->add(coins_card(s));
    _cards->add(pesos_card(s, Session::current().real_money()));
  });
}

std::unique_ptr<bx::Control> WalletScreen::coins_card(const WalletSummary& s) {
  const bool demo = s.coins.demo;
  Card card("coin", Ui::AMBER, demo ? "Monedas DEMO" : "Monedas virtuales",
            demo ? "Gratuitas, para probar el juego. No tienen valor en dinero."
                 : "Sirven para jugar y comprar en la tienda. No son dinero ni se pueden retirar.");
  card.line("Disponibles", coins(s.coins.available), true);
  card.line("Reservadas en juego", coins(s.coins.locked));
  // A demo summary gets no lines for bought or converted coins and no buttons for either; prizes,
  // winnings and spending show in both modes.
  if (!demo) {
    card.line("Compradas en paquetes", coins(s.coin_breakdown.bought));
    card.line("Recibidas por conversión", coins(s.coin_breakdown.converted));
  }
  card.line("Recibidas en premios", coins(s.coin_breakdown.promotional));
  card.line("Ganadas jugando", coins(s.coin_breakdown.winnings));
  card.line("Gastadas en la tienda", coins(s.coin_breakdown.spent));
  if (!demo)
    card.pair(Ui::button("Comprar", pushes<CoinsScreen>(0), "primary", "bag"),
              Ui::button("Convertir", pushes<CoinsScreen>(1), "secondary", "swap"));
  return card.done();
}

std::unique_ptr<bx::Control> WalletScreen::pesos_card(const WalletSummary& s, bool real_money) {
  const auto& b = s.balance;
  Card card("cash", bx::Color(1, 1, 1, 1), "Pesos (COP)", "Dinero de tus recargas confirmadas, aparte de las monedas.");
  card.line("Disponible", pesos(b.disponible), true);
  if (real_money)
    card.pair(Ui::button("Recargar", pushes<DepositScreen>(), "primary", "deposit"),
              Ui::button("Retirar", pushes<WithdrawScreen>(), "secondary", "withdraw"));
  else
    card.column->add(Ui::paragraph("Modo DEMO: no hay recargas, compras en pesos ni retiros.", 18, Ui::AMBER));
  card.line("Reservado", pesos(b.retenido));
  // This sum and the one in reconciliation appear just when above zero.
  if (b.pendiente > 0) card.line("Recargas por confirmar", pesos(b.pendiente));
  if (b.en_conciliacion > 0) {
    card.line("En conciliación", pesos(b.en_conciliacion));
    card.column->add(Ui::paragraph("Es dinero tuyo. Lo estamos revisando y no se pierde.", 18));
  }
  card.line("Retirable", pesos(b.retirable));
  card.line("Convertido en monedas", pesos(s.cop_breakdown.converted));
  card.line("Gastado en la tienda", pesos(s.cop_breakdown.spent));
  // With real money off the usual withdrawal button is absent, but held money still needs a way to
  // that screen: retenido = 5000 brings this button. The second case is real money on with
  // deposits off, where the notice is added and the buttons above stay.
  if (!real_money && b.retenido > 0)
    card.column->add(Ui::button("Ver mis retiros", pushes<WithdrawScreen>(), "secondary"));
  else if (real_money && !s.deposits)
    card.column->add(Ui::paragraph("Las operaciones en dinero real están desactivadas.", 18, Ui::CREAM));
  return card.done();
}

std::unique_ptr<bx::Control> WalletScreen::move_row(const WalletMovement& m) {
  const std::int64_t change = m.change();
  std::string detail = Ui::date(m.created_at);
  if (!m.description.empty()) detail += ", " + m.description;
  // A change of 500 reads "+500" in green; a negative one is coral, its sign left to Ui::number; 0
  // is muted and gets no plus.
  const bx::Color tone = change > 0 ? Ui::GREEN : change < 0 ? Ui::CORAL : Ui::MUTED;
  return WalletRows::entry(title_of(m.type), std::move(detail),
                           (change > 0 ? "+" : "") + Ui::number(static_cast<double>(change)), tone);
}

void WalletScreen::go_to(std::int64_t page) {
  _page = page;
  load_moves();
}

void WalletScreen::load_moves() {
  // Cleared before the switch because the top-ups tab is given no pager; without this the buttons
  // of the previous list would stay under it.
  Ui::clear(_pager);
  auto go = [this](std::int64_t p) { go_to(p); };
  // The case numbers are positions in TABS, so reordering the titles means reordering these cases.
  // The default serves position 5, the store purchases.
  switch (_tab) {
    case 0:
    case 1: {
      // Tab 1 on page 2 asks for "page=2&currency=COP".
      const std::string path = "/wallet/me/transactions?page=" + std::to_string(_page) +
                               "&currency=" + (_tab == 0 ? "COINS" : "COP");
      load_into(_list, path, [this, go](const bx::Json& data) {
        const auto moves = PagedList<WalletMovement>::from(data);
        if (moves.items.empty()) _list->add(notice(NO_MOVES));
        for (const WalletMovement& m : moves.items) _list->add(move_row(m));
        HistoryScreen::pager(_pager, moves.page, moves.pages, go);
      });
      break;
    }
    case 2: DepositScreen::recharges(*this, _list); break;
    case 3:
      // payment_url is optional, so it is checked before it is read; a purchase without one opens
      // nothing.
      CoinsScreen::purchases(*this, _list, _pager, _page, go, [](const CoinPurchase& p) {
        if (p.payment_url) PaymentLink::open(*p.payment_url);
      });
      break;
    case 4: CoinsScreen::conversions(*this, _list, _pager, _page, go); break;
    default: StoreScreen::purchases(*this, _list, _pager, _page, go); break;
  }
}

}  // namespace brelvano
