/*
 * Sells and equips store items for the screens that offer them. A buy button leads through the
 * payment dialog to the purchase, then the celebration, which may go on to equip the item; a use
 * button goes straight to the equip call. These steps are coroutines that can outlast the screen
 * that started them, so they hold it weakly and check it again after waiting. The session's store
 * is updated before the caller's `done` runs, because the caller rebuilds its view from it.
 */
#include "ui/store/shop.h"

#include <algorithm>
#include <array>
#include <memory>

#include "core/session.h"
#include "core/settings.h"
#include "core/sfx.h"
#include "net/api.h"
#include "platform/gui/box.h"
#include "platform/gui/button.h"
#include "platform/gui/label.h"
#include "platform/gui/panel_box.h"
#include "platform/gui/picture_rect.h"
#include "ui/shell/app.h"
#include "ui/shell/modal.h"
#include "ui/shell/screen.h"
#include "ui/art/item_art.h"
#include "ui/store/item_kinds.h"
#include "ui/store/item_picture.h"
#include "ui/ui.h"
#include "ui/rewards/rewards_screen.h"
#include "ui/wallet/coins_screen.h"
#include "ui/wallet/deposit_screen.h"
#include "ui/widgets/burst.h"

namespace brelvano {

namespace {

constexpr bx::Color AMBER_TONE = bx::Color::rgb8(0xf2c14e);
constexpr bx::Color GREEN_TONE = bx::Color::rgb8(0x55e3a4);

// Serves item ids as well: a house item, which has no id, is sent as an explicit null.
bx::Json price_json(const std::optional<std::int64_t>& price) { return price ? bx::Json(*price) : bx::Json(nullptr); }

// One way of paying, as the dialog shows it.
struct WayPanel {
  bool coins = true;
  // Empty when the item is not sold this way, whereas `enabled` tells whether this means of
  // payment works at all at the moment.
  std::optional<std::int64_t> price;
  bool enabled = true;
  std::int64_t balance = 0;
};

// Hands the control back so that it can wrap an add() call in one expression.
template <class T>
T* centred(T* control) {
  control->set_h_flags(bx::SIZE_SHRINK_CENTER);
  return control;
}

std::unique_ptr<bx::Label> logo_label(std::string text, float size, bx::Color color) {
  return Ui::label(std::move(text), size, color, Ui::FONT_LOGO);
}

// A raised panel for one way of paying; its buttons finish the dialog with their answer.
std::unique_ptr<bx::PanelBox> way_panel(Modal& dialog, const WayPanel& way, bool demo) {
  const bx::Color tone = way.coins ? AMBER_TONE : GREEN_TONE;
  const std::string currency = way.coins ? "COINS" : "COP";
  auto column = Ui::column(10);
  auto* head = column->add(Ui::row(8));
  head->add(Ui::icon(way.coins ? "coin" : "cash", 26, tone));
  head->add(Ui::label(way.coins ? (demo ? "Monedas DEMO" : "Monedas virtuales") : "Dinero real", 22, tone,
                      Ui::FONT_HEAD));
  // Without a price or with the payment switched off, the panel has no button, so it cannot finish
  // the dialog. When both apply, the missing price is the reason given.
  if (!way.price || !way.enabled) {
    column->add(logo_label("—", 44, Ui::MUTED));
    column->add(Ui::paragraph(!way.price ? "Este artículo no se vende con este medio de pago."
                                         : "El pago con dinero real no está disponible por ahora.",
                              18));
  } else {
    const std::int64_t price = *way.price;
    column->add(logo_label(Ui::money(price, currency), 40, tone));
    // Captures `column` by reference, so it must not be used after the column moves into the panel
    // below.
    auto line = [&](const std::string& title, std::int64_t value, bx::Color color) {
      auto* row = column->add(Ui::row(8));
      row->add(Ui::label(title, 18, Ui::MUTED));
      Ui::grow(row->add(Ui::label(Ui::money(value, currency), 18, color)))->set_align(bx::HAlign::RIGHT);
    };
    // With a price of 500, a balance of 800 reads "Te quedan" 300 and a balance of 320 reads "Te
    // faltan" 180. An exact balance covers the price and leaves 0.
    const bool covers = way.balance >= price;
    line("Tienes", way.balance, Ui::CREAM);
    if (covers)
      line("Te quedan", way.balance - price, Ui::CREAM);
    else
      line("Te faltan", price - way.balance, Ui::CORAL);
    Modal* d = &dialog;
    // Builds a click handler that ends the dialog with the way as an integer, which open() casts
    // back. The dialog is captured as a pointer by value, since the handler runs after this
    // function has returned.
    auto answer = [d](Shop::Way w) { return [d, w] { d->finish(static_cast<int>(w)); }; };
    // A panel that covers the price offers to pay. One that falls short offers a way to get funds
    // instead: topping up for pesos, earning coins in demo, and converting or buying a package for
    // coins outside it.
    if (covers && way.coins)
      column->add(Ui::button(demo ? "Comprar con monedas" : "Comprar con monedas virtuales",
                             answer(Shop::Way::PAY_COINS), "primary"));
    else if (covers)
      column->add(Ui::button("Comprar con dinero real", answer(Shop::Way::PAY_PESOS), "primary"));
    else if (!way.coins)
      column->add(Ui::button("Recargar mi saldo", answer(Shop::Way::TOP_UP), "secondary", "deposit"));
    else if (demo)
      column->add(Ui::button("Ganar monedas gratis", answer(Shop::Way::EARN), "secondary", "gift"));
    else {
      column->add(Ui::button("Convertir mi dinero", answer(Shop::Way::CONVERT), "secondary", "swap"));
      column->add(Ui::button("Comprar un paquete", answer(Shop::Way::BUY_PACKAGES), "secondary", "bag"));
    }
  }
  auto panel = Ui::panel(std::move(column), Ui::PANEL_HI, 18);
  panel->set_v_flags(bx::SIZE_FILL);
  return panel;
}

}  // namespace

// The ids are held by the app rather than by a screen, so a pending one survives the screen that
// asked for it.
std::string Shop::request(const std::string& key) { return App::current().request_ids().request(key); }

void Shop::settle(const std::string& key, const ApiResult& result) {
  App::current().request_ids().settle(key, result.status);
}

// Item 12 bought with coins gives "store:12:COINS". The currency is part of the key, so trying
// pesos after coins counts as another operation with its own request id.
std::string Shop::purchase_key(const StoreItem& item, std::string_view currency) {
  return "store:" + std::to_string(item.id.value_or(0)) + ":" + std::string(currency);
}

std::unique_ptr<bx::Control> Shop::picture(const StoreItem& item, float height) {
  auto art = std::make_unique<ItemArt>(item, height);
  // Kinds whose picture is pre-rendered get a drawing while their file is missing.
  static constexpr std::array<std::string_view, 5> RENDERED = {"CUE", "TABLE", "BALLS", "EFFECT", "ROOM"};
  const bool rendered = std::find(RENDERED.begin(), RENDERED.end(), item.kind) != RENDERED.end();
  // An avatar, frame or background is left to ItemArt alone. For the rendered kinds the drawing is
  // laid over the whole picture, and becomes its child, when there is neither a rendered picture
  // nor a photograph.
  if (rendered && !art->picture() && !art->photographed()) {
    auto sketch = std::make_unique<ItemPicture>(item, height, true);
    sketch->set_preset(bx::Preset::FULL_RECT);
    art->add(std::move(sketch));
  }
  return art;
}

std::unique_ptr<bx::Box> Shop::price_tags(const StoreItem& item, float size, bool stacked) {
  auto box = stacked ? Ui::column(0) : Ui::row(14);
  auto chip = [&](std::string_view icon, std::string text, bx::Color color) {
    auto* row = box->add(Ui::row(5));
    row->add(Ui::icon(icon, size, Ui::CREAM));
    row->add(Ui::label(std::move(text), size, color, Ui::FONT_HEAD));
  };
  if (item.price_coins) chip("coin", Ui::number(static_cast<double>(*item.price_coins)), AMBER_TONE);
  // Left out in demo, in line with buy_button(), which does not sell for pesos there.
  if (item.price_cop && !Session::current().demo())
    chip("cash", "$" + Ui::number(static_cast<double>(*item.price_cop)), GREEN_TONE);
  return box;
}

std::unique_ptr<bx::Button> Shop::buy_button(Screen& screen, const StoreItem& item, Done done) {
  const bool demo = Session::current().demo();
  auto button = Ui::button("Comprar", {}, "primary", "bag");
  // An item priced just in pesos can be bought outside demo but not in it. The disabled button
  // returns before a handler is connected.
  if (!item.price_coins && (demo || !item.price_cop)) {
    button->set_text("Solo en pesos");
    button->set_tooltip("En modo DEMO no hay compras con dinero real");
    button->set_disabled(true);
    return button;
  }
  bx::Weak<Screen> owner(&screen);
  bx::Weak<bx::Button> self(button.get());
  button->pressed.connect([owner, self, item, done] {
    // Spawned without the screen's guard: the player may take long over the choice, and the guard
    // is taken in open() once a payment is picked.
    if (Screen* s = owner.get()) bx::spawn(s, open(*s, self.get(), item, done));
  });
  return button;
}

// `item` and `done` are taken by value because the coroutine uses them after it has been
// suspended, when the caller's own may be gone.
bx::Task<void> Shop::open(Screen& screen, bx::Button* button, StoreItem item, Done done) {
  Session& session = Session::current();
  const bool demo = session.demo();
  auto* dialog = App::current().show_modal(std::make_unique<Modal>("Comprar " + item.name, demo ? 620.0f : 860.0f));
  dialog->body->add(picture(item, demo ? 170 : 124));
  auto* ways = dialog->body->add(Ui::row(14));
  // Demo has no purchases with real money, so the dialog shows the coin panel alone.
  if (!demo) {
    WayPanel pesos{.coins = false, .price = item.price_cop, .enabled = session.store().cop_enabled,
                   .balance = session.pesos()};
    Ui::grow(ways->add(way_panel(*dialog, pesos, demo)));
  }
  WayPanel coins{.coins = true, .price = item.price_coins, .enabled = true, .balance = session.coins()};
  Ui::grow(ways->add(way_panel(*dialog, coins, demo)));
  dialog->body->add(Ui::paragraph(demo ? "Monedas DEMO: son gratis y no tienen valor en dinero."
                                       : "Se cobra una sola vez y solo con el medio que elijas.",
                                  18));
  Modal* d = dialog;
  // Finishing without a value gives an answer that is not an integer, which ends the flow below
  // without a route.
  dialog->add_action("Volver", [d] { d->finish(); });

  // Made before the wait: once the dialog is answered, the `screen` reference may no longer point
  // to a live screen.
  bx::Weak<Screen> owner(&screen);
  bx::Weak<bx::Button> buy(button);
  const bx::Json answer = co_await dialog->answer();
  Screen* s = owner.get();
  if (!answer.is_number_integer() || !s || s->leaving()) co_return;
  App& app = App::current();
  switch (static_cast<Way>(answer.get<int>())) {
    case Way::PAY_PESOS:
    case Way::PAY_COINS: {
      const bool coins_way = static_cast<Way>(answer.get<int>()) == Way::PAY_COINS;
      const std::string currency = coins_way ? "COINS" : "COP";
      // The pay buttons exist just in a panel that has a price, so the fallback of 0 is not
      // reached from them.
      const std::int64_t price = (coins_way ? item.price_coins : item.price_cop).value_or(0);
      // The inner wait keeps the screen's guard, and with it the buy button, busy until the
      // purchase has ended.
      s->once(buy.get(), [owner, item, currency, price, done]() -> bx::Task<void> {
        // The purchase belongs to the application, not the screen: once sent, it runs to its
        // end (settled, reloaded, celebrated) even if the player leaves meanwhile.
        auto finished = std::make_shared<bool>(false);
        // The lambda captures nothing and takes its data as parameters, which are copied into the
        // coroutine's frame; captures would die with the temporary lambda at the first suspension.
        // The flag is shared because the screen's waiting side may vanish before the purchase
        // ends.
        bx::spawn(&App::current(), [](bx::Weak<Screen> o, StoreItem i, std::string c, std::int64_t p, Done d,
                                      std::shared_ptr<bool> f) -> bx::Task<void> {
          co_await pay(o, std::move(i), std::move(c), p, std::move(d));
          *f = true;
        }(owner, item, currency, price, done, finished));
        while (!*finished) co_await bx::next_frame();
      });
      break;
    }
    case Way::TOP_UP: app.push(std::make_unique<DepositScreen>()); break;
    case Way::BUY_PACKAGES: app.push(std::make_unique<CoinsScreen>(0)); break;
    case Way::CONVERT: app.push(std::make_unique<CoinsScreen>(1)); break;
    case Way::EARN: app.push(std::make_unique<RewardsScreen>()); break;
  }
}

bx::Task<void> Shop::pay(bx::Weak<Screen> screen, StoreItem item, std::string currency, std::int64_t price,
                         Done done) {
  Session& session = Session::current();
  const std::string key = purchase_key(item, currency);
  bx::Json body = bx::Json::object();
  body["itemId"] = price_json(item.id);
  body["currency"] = currency;
  body["expectedPrice"] = price;
  // The id is held under the key until it is settled, so repeating an unsettled purchase sends the
  // same one.
  body["requestId"] = request(key);
  const ApiResult result = co_await Api::current().post("/store/purchase", std::move(body));
  settle(key, result);
  // Runs beside the rest and after a failed purchase too, so the balance is fetched again either
  // way.
  bx::spawn(&App::current(), [](Session& s) -> bx::Task<void> { co_await s.refresh_wallet(); }(session));
  if (result.ok)
    bx::spawn(&App::current(), celebrate(screen, item, done));
  else
    App::current().toast(result.message, ToastKind::ERROR);
  // Also done after a refusal, as prices or ownership may have changed. It has to come before
  // `done`, which rebuilds the view from the reloaded store.
  co_await session.refresh_store();
  Screen* s = screen.get();
  if (s && !s->leaving() && done) done();
}

bx::Task<void> Shop::celebrate(bx::Weak<Screen> screen, StoreItem item, Done done) {
  Sfx::current().play("buy", 0.8);
  Settings::current().vibrate(60);
  const auto [rarity_name, tone] = Ui::rarity(item.rarity);
  auto* dialog = App::current().show_modal(std::make_unique<Modal>());
  
  centred(dialog->body->add(logo_label("¡Es tuyo!", 52, AMBER_TONE)));
  dialog->body->add(picture(item, 230));
  centred(dialog->body->add(Ui::label(item.name, 26, Ui::CREAM, Ui::FONT_HEAD)));
  std::string kind_rarity = std::string(item_kind(item.kind).singular) + ", " + lowered(rarity_name);
  centred(dialog->body->add(Ui::label(std::move(kind_rarity), 20, tone)));
  dialog->make<Burst>(tone);
  Modal* d = dialog;
  dialog->add_action("Seguir viendo", [d] { d->finish(); });
  dialog->add_action("Equipar", [d] { d->finish(true); }, "primary");
  const bx::Json answer = co_await dialog->answer();
  // "Seguir viendo" finishes without a value; just the `true` from "Equipar" goes on.
  if (answer != true) co_return;
  if (screen.get() && !screen->leaving()) co_await put_on(screen, item, done);
}

// The celebration's "Equipar" may come while the purchase still holds the screen's guard
// (the store is reloading): it waits for the guard to end instead of being dropped.
bx::Task<void> Shop::put_on(bx::Weak<Screen> screen, StoreItem item, Done done) {
  while (screen.get() && !screen->leaving() && screen->busy()) co_await bx::next_frame();
  // Looked up again because frames may have passed in the wait and the screen can have gone
  // meanwhile.
  Screen* s = screen.get();
  if (!s || s->leaving()) co_return;
  // This copy was taken before the purchase, so it is marked as owned by hand.
  item.owned = true;
  s->once(nullptr, [screen, item, done]() -> bx::Task<void> { co_await equip(*screen.get(), nullptr, item, done); });
}

std::unique_ptr<bx::Button> Shop::use_button(Screen& screen, const StoreItem& item, Done done) {
  // The house look in use has nothing beneath it to go back to, so the button merely states it.
  if (item.equipped && !item.id) {
    auto button = Ui::button("En uso", {}, "secondary");
    button->set_disabled(true);
    return button;
  }
  StoreItem target = item;
  if (item.equipped) {
    // Taking off an item means equipping its kind without an id: for a worn cue the request
    // carries a null itemId and the kind "CUE". The name is kept, though the final message does
    // not use it when there is no id.
    target = StoreItem{};
    target.kind = item.kind;
    target.name = item.name;
  }
  auto button = item.equipped ? Ui::button("Dejar de usar", {}, "secondary") : Ui::button("Equipar", {}, "primary");
  bx::Weak<Screen> owner(&screen);
  bx::Weak<bx::Button> self(button.get());
  button->pressed.connect([owner, self, target, done] {
    Screen* s = owner.get();
    if (!s) return;
    // The guard disables the button while the call runs, so a second press does not send another
    // request.
    s->once(self.get(), [owner, self, target, done]() -> bx::Task<void> {
      co_await equip(*owner.get(), self.get(), target, done);
    });
  });
  return button;
}

bx::Task<void> Shop::equip(Screen& screen, bx::Button* button, StoreItem item, Done done) {
  (void)button;  // disabled by the guard that runs this
  bx::Weak<Screen> owner(&screen);
  bx::Json body = bx::Json::object();
  body["itemId"] = price_json(item.id);
  // With a null itemId, the kind is what tells which house look to return to.
  body["kind"] = item.kind;
  const ApiResult result = co_await Api::current().post("/store/equip", std::move(body));
  App& app = App::current();
  if (!result.ok) {
    app.toast(result.message, ToastKind::ERROR);
    // A refusal leaves the session and the caller's view as they were; `done` is not called.
    co_return;
  }
  Session& session = Session::current();
  Sfx::current().play("equip", 0.8);
  // The answer already carries the new store, so no reload is needed here.
  session.set_store(result.data);
  // The avatar is shown from the user's account, not from the store, so the account is fetched
  // again before `done` redraws the profile card.
  if (item.kind == "AVATAR") co_await session.refresh_user();
  app.toast(item.id ? item.name + ", en uso." : "Vuelves a lo de la casa.", ToastKind::GOOD);
  Screen* s = owner.get();
  if (s && !s->leaving() && done) done();
}

}  // namespace brelvano
