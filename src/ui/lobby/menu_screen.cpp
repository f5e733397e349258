/*
 * Builds the home screen once in the constructor, then keeps its widgets in step with the session,
 * the connection, the table list and the tournament through signals. The widgets belong to the
 * tree; the raw pointers kept here only let the refresh methods reach them. Each refresh method
 * repaints one group from current state, so it can run at any time and in any order. The quick
 * match takes its stake from choose_stake(), asks for consent in start(), sends the join and holds
 * a timed lock that process() counts down. Missions come from a separate fetch in check_gift().
 */
#include "ui/lobby/menu_screen.h"

#include <algorithm>

#include "core/session.h"
#include "core/sfx.h"
#include "game/balls/ball_set.h"
#include "game/view/aim_guide.h"
#include "game/view/cue_stick.h"
#include "game/view/table_view.h"
#include "net/api.h"
#include "net/realtime.h"
#include "platform/gui/box.h"
#include "platform/gui/button.h"
#include "platform/gui/canvas.h"
#include "platform/gui/label.h"
#include "platform/gui/margin_box.h"
#include "platform/gui/picture_rect.h"
#include "platform/gui/progress_bar.h"
#include "ui/history/history_screen.h"
#include "ui/art/level_badge.h"
#include "ui/art/portrait.h"
#include "ui/lobby/mode_card.h"
#include "ui/lobby/tables_screen.h"
#include "ui/match/match_screen.h"
#include "ui/match/practice_screen.h"
#include "ui/profile/profile_screen.h"
#include "ui/rewards/rewards_screen.h"
#include "ui/settings/settings_screen.h"
#include "ui/shell/app.h"
#include "ui/social/friends_screen.h"
#include "ui/store/inventory_screen.h"
#include "ui/store/store_screen.h"
#include "ui/tournaments/tournaments_screen.h"
#include "ui/ui.h"
#include "ui/wallet/deposit_screen.h"
#include "ui/wallet/wallet_screen.h"
#include "ui/wallet/withdraw_screen.h"
#include "ui/widgets/balance_pill.h"
#include "ui/widgets/modality_tag.h"
#include "ui/widgets/mode_tag.h"
#include "ui/widgets/refresh_button.h"

namespace brelvano {

namespace {

constexpr const char* GAME_TABLE = "/game-table";
constexpr const char* CONNECTING = "Todavía estamos conectando. Espera un momento.";
// The resting colour of the bar icons, which the hover handlers and check_gift() both put back.
const bx::Color BAR_TINT = Ui::CYAN.lerp(Ui::CREAM, 0.45f);

// The page colour fading over the table, top or bottom, letting every touch through.
class Shade : public bx::Control {
 public:
  Shade(float from, float to) : _from(from), _to(to) { set_mouse_filter(bx::MouseFilter::IGNORE); }
  void draw(bx::Canvas& canvas) override {
    const bx::vec2 s = size();
    // Two triangles that share the diagonal from the top left to the bottom right. The colours
    // below pair with these points by index: points at y 0 take the first alpha and points at the
    // full height the second, which gives a vertical fade.
    const std::array<bx::vec2, 6> pts{bx::vec2(0, 0), bx::vec2(s.x, 0), bx::vec2(s.x, s.y),
                                      bx::vec2(0, 0), bx::vec2(s.x, s.y), bx::vec2(0, s.y)};
    const bx::Color a = Ui::BG.with_alpha(_from), b = Ui::BG.with_alpha(_to);
    const std::array<bx::Color, 6> colors{a, a, b, a, b, b};
    canvas.triangles(pts, colors);
  }

 private:
  float _from, _to;
};

template <class T>
std::unique_ptr<T> screen() {
  return std::make_unique<T>();
}

// One button of the bottom bar. The maker is a plain function pointer, so its lambda can't capture
// anything, and the screen is built only when the button is pressed. Entries marked as cash are
// shown only while real money is on.
struct BarEntry {
  const char* text;
  const char* icon;
  std::unique_ptr<Screen> (*make)();
  bool cash;
};
// The order here is the order on screen. The constructor finds the missions entry by its "gift"
// icon, and the hover handlers and check_gift() use the text "MISIONES", so a change to either
// string must be made in all those places.
const std::array<BarEntry, 9> BAR{{
    {"TIENDA", "store", [] { return std::unique_ptr<Screen>(screen<StoreScreen>()); }, false},
    {"INVENTARIO", "bag", [] { return std::unique_ptr<Screen>(screen<InventoryScreen>()); }, false},
    {"MISIONES", "gift", [] { return std::unique_ptr<Screen>(screen<RewardsScreen>()); }, false},
    {"AMIGOS", "friends", [] { return std::unique_ptr<Screen>(screen<FriendsScreen>()); }, false},
    {"HISTORIAL", "history", [] { return std::unique_ptr<Screen>(screen<HistoryScreen>()); }, false},
    {"PERFIL", "profile", [] { return std::unique_ptr<Screen>(screen<ProfileScreen>()); }, false},
    {"BILLETERA", "wallet", [] { return std::unique_ptr<Screen>(screen<WalletScreen>()); }, false},
    {"RECARGAR", "deposit", [] { return std::unique_ptr<Screen>(screen<DepositScreen>()); }, true},
    {"RETIRAR", "withdraw", [] { return std::unique_ptr<Screen>(screen<WithdrawScreen>()); }, true},
}};

// A one-line label that may shrink: it asks for a width of only 10 and ends in an ellipsis, so a
// long user name or mission title does not have to widen its row. It ignores the mouse so that the
// button around it gets the press.
std::unique_ptr<bx::Label> clipped(std::string text, float size, bx::Color color, std::string_view font = {}) {
  auto l = Ui::label(std::move(text), size, color, font);
  l->set_ellipsis(true);
  l->set_min_size({10, 0});
  l->set_mouse_filter(bx::MouseFilter::IGNORE);
  return l;
}

}  // namespace

// ---- the quick match's rules ----

const TableStake* MenuScreen::choose(const std::vector<TableStake>& tables) {
  // The result points into the caller's vector, so it must not be kept once that list can change;
  // choose_stake() copies it for that reason.
  const TableStake* pick = nullptr;
  for (const TableStake& t : tables) {
    if (ModalityTag::kind(t.stake()) == "REAL_MONEY" || !TablesScreen::blocked_reason(t).empty()) continue;
    // A waiting table replaces a pick without a rival, and nothing replaces a waiting pick. With A
    // empty, B waiting and C waiting, the pick goes from none to A to B and stays there.
    if (!pick || (t.waiting && !pick->waiting)) pick = &t;
  }
  return pick;
}

std::pair<std::string, bx::Color> MenuScreen::live_line(const std::vector<TableStake>& tables) {
  if (tables.empty()) return {"", Ui::AMBER};
  // This counts peso tables too, although choose() skips them, so the card can announce a waiting
  // rival while the quick match has no stake.
  const auto waiting = std::count_if(tables.begin(), tables.end(), [](const TableStake& t) { return t.waiting; });
  if (waiting > 0) return {std::to_string(waiting) + " esperando rival", Ui::GREEN};
  const auto pesos = std::count_if(tables.begin(), tables.end(),
                                   [](const TableStake& t) { return ModalityTag::kind(t.stake()) == "REAL_MONEY"; });
  // Reached only when nobody waits. Three tables with one in pesos give "3 salas, 1 en pesos", and
  // a single coin table gives "1 sala".
  std::string text = std::to_string(tables.size()) + (tables.size() == 1 ? " sala" : " salas");
  if (pesos > 0) text += ", " + std::to_string(pesos) + " en pesos";
  return {text, Ui::AMBER};
}

// The two cases without a stake differ: an empty list reads as still searching, while a list with
// no enterable table points to the missions. start() makes the same distinction when it picks the
// screen to open.
std::string MenuScreen::hint(const std::vector<TableStake>& tables, const TableStake* stake) {
  if (tables.empty()) return "Buscando salas…";
  if (!stake) return "Cobra tus misiones para jugar";
  return stake->name + ", " + Ui::price(stake->amount, stake->pesos() ? "COP" : "COINS");
}

// ---- building ----

MenuScreen::MenuScreen() : Screen("menu_screen") {
  shows_table = true;
  auto* top_shade = make<Shade>(0.6f, 0.0f);
  top_shade->set_anchors(0, 0, 1, 0);
  top_shade->set_offsets(0, 0, 0, TOP_SHADE);
  auto* bottom_shade = make<Shade>(0.0f, 0.95f);
  bottom_shade->set_anchors(0, 1, 1, 1);
  // Bottom-anchored controls measure upward with negative offsets, so this shade covers the last
  // 330 units of the screen.
  bottom_shade->set_offsets(0, -BOTTOM_SHADE, 0, 0);

  // The top: the player chip on the left, the balances and the connection on the right.
  auto* top = make<bx::MarginBox>(bx::vec4(22, 18, 22, 0));
  top->set_anchors(0, 0, 1, 0);
  top->set_offsets(0, 0, 0, 130);
  top->set_mouse_filter(bx::MouseFilter::IGNORE);
  auto* top_row = top->add(Ui::row(16));
  top_row->set_mouse_filter(bx::MouseFilter::IGNORE);

  auto chip = Ui::button("", [] { App::current().push(std::make_unique<ProfileScreen>()); }, "secondary");
  chip->set_min_size({390, 108});
  chip->set_h_flags(bx::SIZE_SHRINK_BEGIN);
  chip->set_v_flags(bx::SIZE_SHRINK_BEGIN);
  chip->set_tooltip("Ver mi perfil");
  chip->set_accessible_name("Ver mi perfil");
  Ui::lively(chip.get(), 1.015f);
  // Everything laid inside the chip ignores the mouse, so a press on the portrait, name or level
  // bar still lands on the chip button and opens the profile.
  auto* chip_row = chip->make<bx::MarginBox>(bx::vec4(4, 2, 14, 2));
  chip_row->set_preset(bx::Preset::FULL_RECT);
  chip_row->set_mouse_filter(bx::MouseFilter::IGNORE);
  auto* inside = chip_row->add(Ui::row(10));
  inside->set_mouse_filter(bx::MouseFilter::IGNORE);
  _portrait_slot = inside->add(Ui::row(0));
  _portrait_slot->set_mouse_filter(bx::MouseFilter::IGNORE);
  _portrait = _portrait_slot->add(std::make_unique<Portrait>("", "", 104));
  auto* who = Ui::grow(inside->add(Ui::column(6)));
  who->set_v_flags(bx::SIZE_SHRINK_CENTER);
  who->set_mouse_filter(bx::MouseFilter::IGNORE);
  _name = who->add(clipped("", 28, Ui::CREAM, Ui::FONT_LOGO));
  auto* level_row = who->add(Ui::row(10));
  level_row->set_mouse_filter(bx::MouseFilter::IGNORE);
  _level = level_row->add(Ui::label("Nivel 1", 18, Ui::MUTED, Ui::FONT_BOLD));
  _level->set_mouse_filter(bx::MouseFilter::IGNORE);
  // The 0 to 1 range is a placeholder until refresh() has an account to show.
  _xp = level_row->add(std::make_unique<bx::ProgressBar>(0, 1));
  _xp->set_min_size({110, 10});
  _xp->set_h_flags(bx::SIZE_EXPAND_FILL);
  _xp->set_v_flags(bx::SIZE_SHRINK_CENTER);
  _xp->set_mouse_filter(bx::MouseFilter::IGNORE);
  _badge = inside->add(std::make_unique<LevelBadge>(1, 46));
  _badge->set_v_flags(bx::SIZE_SHRINK_CENTER);
  top_row->add(std::move(chip));
  Ui::grow(top_row->add(Ui::spacer()));

  auto* right = top_row->add(Ui::column(8));
  right->set_mouse_filter(bx::MouseFilter::IGNORE);
  auto* head = right->add(Ui::row(12));
  head->set_mouse_filter(bx::MouseFilter::IGNORE);
  head->set_h_flags(bx::SIZE_SHRINK_END);
  head->add(std::make_unique<ModeTag>());
  head->add(std::make_unique<BalancePill>("COP"));
  head->add(std::make_unique<BalancePill>("COINS"));
  head->add(RefreshButton::balance());
  auto* settings = head->add(
      Ui::button("", [] { App::current().push(std::make_unique<SettingsScreen>()); }, "quiet", "settings"));
  settings->set_tooltip("Configuración");
  settings->set_accessible_name("Configuración");
  auto* connection = right->add(Ui::row(8));
  connection->set_mouse_filter(bx::MouseFilter::IGNORE);
  connection->set_h_flags(bx::SIZE_SHRINK_END);
  _wifi = connection->add(Ui::icon("wifi", 22, Ui::AMBER));
  _connection = connection->add(Ui::label("Conectando…", 18, Ui::MUTED));

  // The play band: the mission box and the quick match, then the four cards.
  auto* band = make<bx::MarginBox>(bx::vec4(22, 0, 22, 0));
  band->set_mouse_filter(bx::MouseFilter::IGNORE);
  band->set_anchors(0, 1, 1, 1);
  // Only the anchors are set here. The offsets depend on the screen's height, so fit_band() sets
  // them on entry and on each resize.
  _band = band;
  auto* band_row = band->add(Ui::row(18));
  band_row->set_mouse_filter(bx::MouseFilter::IGNORE);
  auto* left = band_row->add(Ui::column(12));
  left->set_min_size({250, 0});
  left->set_mouse_filter(bx::MouseFilter::IGNORE);
  _mission = left->add(Ui::column(0));
  _mission->set_mouse_filter(bx::MouseFilter::IGNORE);
  // Stays hidden until show_mission() has a goal to put in it.
  _mission->hide();
  left->add(Ui::spacer());

  // The press handler holds a weak handle, so a press that comes after the screen has gone does
  // nothing.
  bx::Weak<MenuScreen> self(this);
  auto quick = Ui::button(
      "PARTIDA RÁPIDA",
      [self] {
        if (self) bx::spawn(self.get(), self->start());
      },
      "secondary", "play");
  quick->set_min_size({250, 100});
  quick->set_font_override(Ui::face(Ui::FONT_LOGO));
  quick->set_font_size_override(31);
  for (const char* state : {"normal", "hover", "pressed", "hover_pressed", "disabled", "focus"}) {
    // The skin arrives as a shared pointer, so it is copied before its margin changes; editing it
    // in place would alter that plate for every other holder. The larger margin keeps the caption
    // clear of the hint, which sits in the bottom 40 units of the button. A state whose skin is
    // not a Plate keeps its usual look.
    auto base = std::dynamic_pointer_cast<Plate>(Ui::skin("secondary", state));
    if (!base) continue;
    auto skin = base->copy();
    skin->set_margin(3, 36);
    quick->set_style_override(state, skin);
  }
  auto* hint_box = quick->make<bx::MarginBox>(bx::vec4(12, 0, 12, 10));
  hint_box->set_anchors(0, 1, 1, 1);
  hint_box->set_offsets(0, -40, 0, 0);
  hint_box->set_mouse_filter(bx::MouseFilter::IGNORE);
  _hint = hint_box->add(clipped("", 17, Ui::MUTED));
  _hint->set_align(bx::HAlign::CENTER);
  _quick = left->add(std::move(quick));

  // Captures by reference, which holds because it is called only inside this constructor. The
  // index is the card's slot in _cards, and refresh(), refresh_cup(), choose_stake() and the
  // accessors rely on 0 being the duel and 1 the tournaments.
  auto card = [&](int i, const char* title, const char* about, const char* call_to, StandPicture::Kind kind,
                  bx::Color tone, std::function<void()> action) {
    _cards[static_cast<size_t>(i)] = Ui::grow(
        band_row->add(std::make_unique<ModeCard>(title, about, call_to, kind, tone, std::move(action))));
  };
  card(0, "UNO CONTRA UNO", "Bola 8, elige tu mesa", "ELEGIR MESA", StandPicture::Kind::TABLE, Ui::CYAN,
       [] { App::current().push(std::make_unique<TablesScreen>()); });
  card(1, "TORNEOS", "Salas en vivo, un campeón", "VER TORNEOS", StandPicture::Kind::CUP, Ui::AMBER,
       [] { App::current().push(std::make_unique<TournamentsScreen>()); });
  card(2, "CON AMIGOS", "Reta a alguien de tu lista", "INVITAR", StandPicture::Kind::BALLS, Ui::BLUE,
       [] { App::current().push(std::make_unique<FriendsScreen>()); });
  card(3, "PRÁCTICA", "Tú y la mesa, sin reloj", "PRACTICAR", StandPicture::Kind::CUE, Ui::GREEN, [] {
    // Checked at press time, since the card stays enabled while the connection is down.
    if (!Realtime::current().online()) {
      App::current().toast(CONNECTING, ToastKind::ERROR);
      return;
    }
    App::current().push(std::make_unique<PracticeScreen>());
  });
  _cards[3]->show_live("Gratis", Ui::GREEN);

  // The bar along the bottom edge.
  auto* bar_box = make<bx::MarginBox>(bx::vec4(22, 0, 22, 14));
  bar_box->set_anchors(0, 1, 1, 1);
  // With BAND_BOTTOM at 122 the bar's box starts 108 above the bottom edge, 14 below the end of
  // the play band. Its own bottom margin of 14 leaves 94 for buttons that ask for 88.
  bar_box->set_offsets(0, -BAND_BOTTOM + 14, 0, 0);
  bar_box->set_mouse_filter(bx::MouseFilter::IGNORE);
  auto* bar = bar_box->add(Ui::row(8));
  bar->set_mouse_filter(bx::MouseFilter::IGNORE);
  for (const BarEntry& e : BAR) {
    auto make_screen = e.make;
    auto b = Ui::button("", [make_screen] { App::current().push(make_screen()); }, "quiet");
    b->set_min_size({0, 88});
    b->set_accessible_name(e.text);
    Ui::grow(b.get());
    Ui::lively(b.get(), 1.06f);
    auto* inner = b->make<bx::MarginBox>(bx::vec4(4, 8, 4, 8));
    inner->set_preset(bx::Preset::FULL_RECT);
    inner->set_mouse_filter(bx::MouseFilter::IGNORE);
    auto* col = inner->add(Ui::column(4));
    col->set_mouse_filter(bx::MouseFilter::IGNORE);
    auto* icon = col->add(Ui::icon(e.icon, 32, BAR_TINT));
    icon->set_h_flags(bx::SIZE_SHRINK_CENTER);
    auto* text = col->add(Ui::label(e.text, 19, Ui::CREAM, Ui::FONT_HEAD));
    text->set_align(bx::HAlign::CENTER);
    text->set_mouse_filter(bx::MouseFilter::IGNORE);
    bx::Button* raw = b.get();
    const bool gift = std::string_view(e.icon) == "gift";
    // Hover recolours the missions icon only while its text is the plain "MISIONES". With a count
    // shown, the amber set by check_gift() must survive the pointer passing over. The other
    // entries never read _gift_text, as the test stops at the first half.
    raw->mouse_entered_signal.connect(this, [this, icon, gift] {
      if (!gift || _gift_text->text() == "MISIONES") icon->set_tint(Ui::CYAN);
    });
    raw->mouse_exited_signal.connect(this, [this, icon, gift] {
      if (!gift || _gift_text->text() == "MISIONES") icon->set_tint(BAR_TINT);
    });
    bar->add(std::move(b));
    if (gift) {
      _gift = raw;
      _gift_text = text;
      _gift_icon = icon;
    }
    // Kept so that refresh_cash() can show or hide these buttons without building the bar again.
    if (e.cash) _cash.push_back(raw);
  }
  resized.connect(this, [this] { fit_band(); });
}

MenuScreen::~MenuScreen() = default;

// Puts the shared table in its menu state, connects the signals, paints what is already known and
// only then starts the requests. Connecting first means that a change announced by one of those
// requests finds its handler in place.
void MenuScreen::entered_tree() {
  Screen::entered_tree();
  App& app = App::current();
  TableView& view = app.table();
  view.set_menu_mode(true);
  // The balls, cue and guide are each tested, as the table view may not have them.
  if (view.balls) view.balls->rack();
  if (view.cue) view.cue->set_visible(false);
  if (view.guide) view.guide->clear();

  Session& s = Session::current();
  Realtime& rt = Realtime::current();
  s.user_changed.connect(this, [this] { refresh(); });
  s.look_changed.connect(this, [this] { refresh(); });
  s.wallet_changed.connect(this, [this] { choose_stake(); });
  s.mode_changed.connect(this, [this] { refresh_cash(); });
  // The flag is ignored: a connection that comes up or goes down releases the join lock either
  // way, and refresh() reads the state again for itself.
  rt.ready_changed.connect(this, [this](bool) {
    end_lock();
    refresh();
  });
  rt.received.connect(this, [this](const std::string& ns, const std::string& event, const nlohmann::json&) {
    // Only an error from the table namespace frees the quick button early. Other messages leave
    // the lock to run out in process().
    if (ns == GAME_TABLE && event == "error") end_lock();
  });
  app.tables_changed.connect(this, [this] { choose_stake(); });
  app.tournament_changed.connect(this, [this] { refresh_cup(); });

  fit_band();
  refresh_cash();
  refresh_cup();
  refresh();
  choose_stake();
  bx::spawn(this, check_gift());
  bx::spawn(this, s.refresh_user());
  bx::spawn(this, s.refresh_store());
  bx::spawn(this, app.refresh_tournament());
}

// Menu mode is set again because the table is shared with the other screens. The join lock is
// dropped so the quick button works at once, and the tournament and missions are fetched again as
// they may have changed meanwhile.
void MenuScreen::resumed() {
  App::current().table().set_menu_mode(true);
  end_lock();
  bx::spawn(this, App::current().refresh_tournament());
  bx::spawn(this, check_gift());
}

void MenuScreen::fit_band() {
  // A screen 720 high gives min(462, 400), so the band takes its full 400 and spans from 522 to
  // 122 above the bottom edge. At 600 high it shrinks to 342.
  const float h = std::min(size().y - BAND_ROOM, BAND_MAX);
  _band->set_offsets(0, -BAND_BOTTOM - h, 0, -BAND_BOTTOM);
}

void MenuScreen::refresh() {
  const Session& s = Session::current();
  const Account& u = s.user();
  const bool online = Realtime::current().online();
  _wifi->set_tint(online ? Ui::GREEN : Ui::AMBER);
  _connection->set_text(online ? "En línea" : "Conectando…");
  // With neither an id nor a name there is no account to show yet. The connection line above is
  // already updated, so it works before the account arrives, and the player widgets keep what they
  // had.
  if (u.id == 0 && u.username.empty()) return;
  _name->set_text(u.username);
  _level->set_text("Nivel " + std::to_string(u.level));
  _badge->set_level(static_cast<int>(u.level));
  // The top of the range is never below 1, so a missing or zero next_level_xp does not leave the
  // bar with an empty range.
  _xp->set_range(0, static_cast<double>(std::max<std::int64_t>(u.next_level_xp.value_or(0), 1)));
  _xp->set_value(static_cast<double>(u.level_xp));
  const std::string frame = s.look().frame;
  // The portrait is set again only when the avatar or frame differs, because refresh() also runs
  // for changes that touch neither.
  if (_portrait->avatar() != bx::Json(u.avatar) || _portrait->frame() != frame) _portrait->show_person(u.avatar, frame);
  _cards[0]->show_picture(StandPicture::Kind::TABLE);
}

void MenuScreen::refresh_cup() {
  const TournamentDetail& t = App::current().tournament();
  // An id of 0 stands for no tournament and clears the line. An open one shows its seats, such as
  // "Tu sala: 3 de 8 jugadores", and any other status reads as in play.
  if (t.id == 0) {
    _cards[1]->show_live("");
  } else if (t.status == "OPEN") {
    _cards[1]->show_live("Tu sala: " + std::to_string(t.players) + " de " + std::to_string(t.seats) + " jugadores");
  } else {
    _cards[1]->show_live("Tu torneo está en juego");
  }
}

void MenuScreen::refresh_cash() {
  const bool on = Session::current().real_money();
  for (bx::Control* c : _cash) c->set_visible(on);
}

void MenuScreen::choose_stake() {
  const auto& tables = App::current().tables();
  const TableStake* pick = choose(tables);
  _has_stake = pick != nullptr;
  // Copied by value, since the pick points into the app's list. Without a pick _stake is a default
  // record, so _has_stake must be checked before it is used.
  _stake = pick ? *pick : TableStake{};
  const auto [line, color] = live_line(tables);
  _cards[0]->show_live(line, color);
  _hint->set_text(hint(tables, pick));
}

// Runs as a coroutine because the consent dialog is awaited in the middle. The connection is
// tested first, then the stake, then whether a dialog or a join is already under way.
bx::Task<void> MenuScreen::start() {
  App& app = App::current();
  if (!Realtime::current().online()) {
    app.toast(CONNECTING, ToastKind::ERROR);
    co_return;
  }
  if (!_has_stake) {
    // Tables exist but none can be entered, so the player goes to the rewards, as the hint says.
    // With no tables at all the table list opens instead.
    if (!app.tables().empty())
      app.push(std::make_unique<RewardsScreen>());
    else
      app.push(std::make_unique<TablesScreen>());
    co_return;
  }
  if (app.has_modal() || _joining > 0) co_return;
  const TableStake stake = _stake;  // the one shown in the dialog is the one joined
  const bool yes = co_await ModalityTag::ask(stake.stake(), "Partida rápida", "Jugar");
  // Everything may have changed while the dialog was open, so leaving and the lock are tested
  // again before anything is sent.
  if (!yes || leaving() || _joining > 0) co_return;
  // The lock is taken only if the message was sent; after a failed send the button stays enabled
  // for another try.
  if (Realtime::current().send(GAME_TABLE, "table:join", {{"stakeId", stake.stake_id}})) {
    _joining = JOIN_LOCK;
    _quick->set_disabled(true);
    set_process(true);
  }
}

// Runs only while a join is pending. It takes the frame time off the 6 seconds and frees the
// button at zero, so a join with no reply can't block it for good.
void MenuScreen::process(double dt) {
  if (_joining <= 0) return;
  _joining -= dt;
  if (_joining <= 0) end_lock();
}

// Resets the timer, the per-frame processing and the button together. Calling it with no lock held
// changes nothing, which is why the signal handlers and resumed() call it without checking.
void MenuScreen::end_lock() {
  _joining = 0;
  set_process(false);
  _quick->set_disabled(false);
}

bx::Task<void> MenuScreen::check_gift() {
  bx::Weak<MenuScreen> self(this);
  const ApiResult r = co_await Api::current().fetch("/rewards");
  // The weak handle is tested before leaving(), because the screen may have been destroyed during
  // the fetch. A failed request returns here too and leaves the last count and mission on show.
  if (!self || leaving() || !r.ok) co_return;
  const RewardsSummary summary = RewardsSummary::from(r.data);
  const int ready = summary.ready();
  // Two rewards ready give "MISIONES (2)" in amber, and none restores the plain text that lets the
  // hover handlers recolour the icon again.
  _gift_text->set_text(ready == 0 ? "MISIONES" : "MISIONES (" + std::to_string(ready) + ")");
  const bx::Color tone = ready == 0 ? Ui::CREAM : Ui::AMBER;
  _gift_text->set_color(tone);
  _gift_icon->set_tint(ready == 0 ? BAR_TINT : Ui::AMBER);
  _gift->set_accessible_name(_gift_text->text());
  show_mission(summary);
}

void MenuScreen::show_mission(const RewardsSummary& summary) {
  const RewardGoal* goal = summary.nearest();
  // Emptied before anything is added, since this runs after each successful fetch and the panels
  // would otherwise pile up.
  Ui::clear(_mission);
  if (!summary.enabled || !goal) {
    _mission->hide();
    return;
  }
  auto column = Ui::column(6);
  column->add(Ui::label(goal->kind == "MISSION" ? "Misión de hoy" : "Misión de la semana", 17, Ui::CYAN,
                        Ui::FONT_BOLD));
  auto* row = column->add(Ui::row(6));
  auto* title = Ui::grow(row->add(clipped(goal->title, 23, Ui::CREAM, Ui::FONT_HEAD)));
  (void)title;
  row->add(Ui::icon("coin", 20, Ui::AMBER));
  row->add(Ui::label(Ui::number(static_cast<double>(goal->coins)), 20, Ui::AMBER, Ui::FONT_BOLD));
  // A target below 1 is raised to 1 to keep the bar's range from being empty.
  auto bar = std::make_unique<bx::ProgressBar>(0, std::max(goal->target, 1.0));
  bar->set_value(goal->shown());
  bar->set_min_size({0, 10});
  column->add(std::move(bar));
  if (goal->completed) {
    // The button only opens the rewards screen; nothing is claimed from here.
    column->add(Ui::button("Cobrar", [] { App::current().push(std::make_unique<RewardsScreen>()); }, "primary"));
  } else {
    column->add(Ui::label(Ui::number(goal->progress) + " de " + Ui::number(goal->target), 17, Ui::MUTED));
  }
  _mission->add(Ui::panel(std::move(column), Ui::PANEL.with_alpha(0.92f), 14));
  _mission->show();
}

}  // namespace brelvano
