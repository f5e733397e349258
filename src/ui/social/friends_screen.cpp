/*
 * Shows the friends list, a player search and the pending requests as three tabs of one screen,
 * and sends invitations to play. build() empties the page and fills it for the open tab; the lists
 * come from loads whose callbacks add rows to a box. Row buttons start coroutines that call the
 * server, report the result and refresh what is shown. Realtime events either repaint a friend's
 * row in place or refresh the request count and the open tab. Coroutines that belong to the screen
 * check leaving() after a wait before they touch it again.
 */
#include "ui/social/friends_screen.h"

#include <algorithm>

#include "core/session.h"
#include "net/api.h"
#include "net/realtime.h"
#include "platform/base/utf8.h"
#include "platform/gui/box.h"
#include "platform/gui/button.h"
#include "platform/gui/label.h"
#include "platform/gui/panel_box.h"
#include "platform/gui/text_field.h"
#include "platform/os/device.h"
#include "ui/art/portrait.h"
#include "ui/lobby/tables_screen.h"
#include "ui/rewards/rewards_records.h"
#include "ui/shell/app.h"
#include "ui/shell/modal.h"
#include "ui/smooth_scroll.h"
#include "ui/social/player_modal.h"
#include "ui/widgets/modality_tag.h"
#include "ui/widgets/tabs.h"

namespace brelvano {

namespace {

constexpr const char* OFFLINE_TEXT = "Sin conexión. Espera un momento.";

// Replaces only the first "%s"; a pattern without one comes back unchanged. The inserted name is
// not scanned again, so a name that itself contains "%s" is kept as written.
std::string with_name(std::string_view pattern, const std::string& name) {
  std::string out(pattern);
  if (auto at = out.find("%s"); at != std::string::npos) out.replace(at, 2, name);
  return out;
}

std::string shown_name(const std::string& name) { return name.empty() ? "Jugador" : name; }

// A path below "/friends" naming one player: the id as one segment.
std::string player_path(std::int64_t id, std::string_view tail = {}) {
  return "/friends/" + path_segment(std::to_string(id)) + std::string(tail);
}

// Every word's first letter in upper case and the rest in lower case.
std::string capitalised(std::string_view text) {
  std::string out;
  bool start = true;
  // Works on decoded characters, not bytes, so an accented letter reaches upper() or lower()
  // whole.
  for (char32_t c : bx::utf8::decode(text)) {
    std::string one;
    bx::utf8::append(one, c);
    out += start ? bx::utf8::upper(one) : bx::utf8::lower(one);
    // Only a plain space starts a new word: "uno-a-uno libre" becomes "Uno-a-uno Libre".
    start = c == U' ';
  }
  return out;
}

// One player's row: a panel with the avatar, the texts taking the free width, and buttons.
struct Row {
  // Owns the whole row. The two pointers below lead into it and stay valid when the unique_ptr is
  // moved, as long as the panel itself lives.
  std::unique_ptr<bx::PanelBox> panel;
  bx::Box* texts = nullptr;
  bx::Box* actions = nullptr;
};

Row player_row(const std::string& avatar, const std::string& name) {
  auto line = Ui::row(14);
  line->add(Ui::avatar(avatar, 60));
  Row r;
  r.texts = Ui::grow(line->add(Ui::column(2)));
  r.texts->set_v_flags(bx::SIZE_SHRINK_CENTER);
  auto* title = r.texts->add(Ui::label(shown_name(name), 24, Ui::CREAM, Ui::FONT_HEAD));
  title->set_ellipsis(true);
  title->set_min_size({10, 0});
  r.actions = line->add(Ui::row(8));
  r.actions->set_v_flags(bx::SIZE_SHRINK_CENTER);
  // The line moves into the panel only after texts and actions have been taken from it; from here
  // on the panel is the owner.
  r.panel = Ui::panel(std::move(line), Ui::PANEL, 14);
  r.panel->set_accessible_name(name);
  return r;
}

bx::Button* small_button(bx::Box* actions, std::string text, std::function<void()> action, std::string_view kind,
                         std::string_view icon = {}) {
  auto* b = actions->add(Ui::button(std::move(text), std::move(action), kind, icon));
  b->set_v_flags(bx::SIZE_SHRINK_CENTER);
  return b;
}

void show_profile(std::int64_t id) { App::current().show_modal(std::make_unique<PlayerModal>(id)); }

}  // namespace

// ---- class operations ----

const PresenceRow& FriendsScreen::state_of(Presence p) {
  for (const PresenceRow& s : STATES)
    if (s.presence == p) return s;
  // A presence without an entry in STATES is shown as the first one, so callers always get a
  // reference to a table row. STATES must therefore not be empty.
  return STATES[0];
}

std::string FriendsScreen::status_line(const Friend& f) {
  return "Nivel " + std::to_string(f.level) + ", " + bx::utf8::lower(state_of(f.status).label);
}

// Keeps the order of the input and drops the tables the player is blocked from, as well as those
// without room for two.
std::vector<TableStake> FriendsScreen::invitable(const std::vector<TableStake>& tables) {
  std::vector<TableStake> out;
  for (const TableStake& t : tables) {
    if (!TablesScreen::blocked_reason(t).empty()) continue;
    // With a maximum of 10, a table with 8 players passes (8 + 2 = 10) and one with 9 is left out.
    // A table without a maximum skips this test.
    if (t.max_players && t.players + 2 > *t.max_players) continue;  // both players need a place
    out.push_back(t);
  }
  return out;
}

std::string FriendsScreen::table_text(const TableStake& t) {
  return t.name + ", " + Ui::price(Ui::json(t.amount), t.currency) + ". " + capitalised(ModalityTag::of(t.stake()).text);
}

std::string FriendsScreen::search_path(std::string_view text) {
  return "/friends/search?search=" + path_segment(bx::utf8::trim(text));
}

// Runs on the app, not on a screen: invite() is static and uses no screen members, so it can be
// started without one.
void FriendsScreen::invite_friend(const Friend& f) { bx::spawn(&App::current(), invite(f)); }

// Takes the friend by value because the coroutine goes on after its caller has returned; a
// reference could dangle across the waits.
bx::Task<void> FriendsScreen::invite(Friend f) {
  const std::string title = "Invitar a " + shown_name(f.username);
  // A copy of the list as it is now. The buttons answer with an index into this vector, so changes
  // to the app's own list while the dialog is open cannot shift the choice.
  const std::vector<TableStake> tables = invitable(App::current().tables());
  auto dialog = std::make_unique<Modal>(title, 720);
  // Kept because ownership passes to the app in show_modal(), while the button callbacks and the
  // wait for the answer still need the dialog.
  Modal* m = dialog.get();
  m->body->add(Ui::paragraph("¿En qué sala quieren jugar?", 21, Ui::CREAM));
  if (tables.empty()) {
    m->body->add(Ui::paragraph(
        "Ahora no hay salas a las que puedas entrar. Reclama tus premios y vuelve a intentarlo.", 20));
  } else {
    auto list = Ui::column(8);
    for (size_t i = 0; i < tables.size(); ++i) {
      const TableStake& t = tables[i];
      auto* b = list->add(Ui::button(table_text(t), [m, i] { m->finish(static_cast<int>(i)); }, "secondary",
                                     ModalityTag::of(t.stake()).icon));
      b->set_align(bx::HAlign::LEFT);
      b->set_h_flags(bx::SIZE_EXPAND_FILL);
    }
    auto* scroll = m->body->add(Ui::scroll(std::move(list)));
    // The height grows by one TABLE_ROW per table up to TABLE_LIST; beyond that the list scrolls.
    scroll->set_min_size({0, std::min(TABLE_LIST, TABLE_ROW * static_cast<float>(tables.size()))});
  }
  m->add_action("Volver", [m] { m->finish(nullptr); });
  App::current().show_modal(std::move(dialog));
  const bx::Json chosen = co_await m->answer();
  // "Volver" finishes with null, which is not an integer, so backing out ends the invitation here
  // without a message.
  if (!chosen.is_number_integer()) co_return;
  const auto at = chosen.get<std::int64_t>();
  if (at < 0 || at >= static_cast<std::int64_t>(tables.size())) co_return;
  const TableStake table = tables[static_cast<size_t>(at)];
  // A second question, about the chosen stake, comes before sending; declining it also ends
  // quietly.
  if (!co_await ModalityTag::ask(table.stake(), title, "Enviar invitación")) co_return;
  const bx::Json invitation = {{"challengedUserId", f.id}, {"stakeId", table.stake_id}};
  // A true result from send() shows no message here; only a failed send is told to the player.
  if (!Realtime::current().send("/game-challenge", "game:challenge_send", invitation)) {
    App::current().toast(OFFLINE_TEXT, ToastKind::ERROR);
  }
}

// ---- the screen ----

FriendsScreen::FriendsScreen() : Screen("friends_screen") {
  bx::Box* content = layout("Amigos");
  // The order of the titles must match FRIENDS, SEARCH and REQUESTS, since tab() returns the index
  // that build() switches on.
  _tabs = content->add(std::make_unique<Tabs>(std::vector<std::string>{"Mis amigos", "Buscar", "Solicitudes"}));
  // The constructor only wires the tabs and makes an empty page; the first build() waits until the
  // screen enters the tree.
  _tabs->chosen.connect(this, [this](int) { build(); });
  _page = content->add(Ui::column(14));
  _page->set_v_flags(bx::SIZE_EXPAND_FILL);
}

int FriendsScreen::tab() const { return _tabs->index(); }

void FriendsScreen::entered_tree() {
  Screen::entered_tree();
  // Connecting, building and counting happen on the first entry only; a later entry keeps the
  // content as it was.
  if (_wired) return;
  _wired = true;
  Realtime::current().received.connect(
      this, [this](const std::string& ns, const std::string& event, const bx::Json& payload) {
        on_event(ns, event, payload);
      });
  build();
  count_requests();
}

// Every tab change and most refreshes come through here, so anything typed or scrolled on the page
// is lost. after_change() and on_event() avoid it on the search tab for that reason.
void FriendsScreen::build() {
  Ui::clear(_page);
  // These members refer to controls of the page that was just emptied, so they are reset before a
  // builder sets the ones its tab uses. _friends is kept, and presence events go on updating it
  // while another tab is open.
  _list = nullptr;
  _results = nullptr;
  _field.reset();
  _lines.clear();
  _order.clear();
  switch (tab()) {
    case FRIENDS: build_friends(); break;
    case SEARCH: build_search(); break;
    default: build_requests(); break;
  }
}

// ---- "Mis amigos" ----

void FriendsScreen::build_friends() {
  auto list = Ui::column(10);
  _list = list.get();
  auto* scroll = _page->add(Ui::scroll(std::move(list)));
  scroll->set_v_flags(bx::SIZE_EXPAND_FILL);
  // The callback gets the box this load was started for, not whatever _list points to when the
  // data arrives.
  load_into(_list, "/friends", [this, box = _list](const bx::Json& data) { show_friends(box, data); });
}

void FriendsScreen::show_friends(bx::Box* box, const bx::Json& data) {
  _friends = records_of<Friend>(data);
  // The rows about to be added register themselves again in _lines and _order, so old entries go
  // first.
  _lines.clear();
  _order.clear();
  if (_friends.empty()) {
    box->add(notice("Todavía no tienes amigos aquí. Búscalos por su usuario."));
    auto* find = box->add(Ui::button("Buscar jugadores", [this] { _tabs->select(SEARCH); }, "primary", "search"));
    find->set_h_flags(bx::SIZE_SHRINK_CENTER);
    return;
  }
  std::vector<bx::Control*> rows;
  // Two passes put online friends first and keep the server's order within each group: A offline,
  // B online, C online is shown as B, C, A.
  for (bool online : {true, false}) {
    for (const Friend& f : _friends) {
      if (f.online != online) continue;
      rows.push_back(box->add(friend_row(f)));
      _order.push_back(f.id);
    }
  }
  Ui::enter(rows);
}

// Builds the row and registers its changeable controls in _lines under the friend's id, so that
// paint_line() can update them later without a rebuild.
std::unique_ptr<bx::Control> FriendsScreen::friend_row(const Friend& f) {
  Row r = player_row(f.avatar, f.username);
  Line& line = _lines[f.id];
  line.status = r.texts->add(Ui::label("", 18, Ui::MUTED));
  // The callbacks hold their own copy, because _friends is replaced on each load and a reference
  // into it would dangle.
  const Friend copy = f;
  line.invite = small_button(r.actions, "Invitar", [copy] { invite_friend(copy); }, "primary", "cue");
  small_button(r.actions, "Ver perfil", [id = f.id] { show_profile(id); }, "secondary");
  auto* remove = small_button(r.actions, "", [this, copy] { bx::spawn(this, remove_friend(copy)); }, "quiet", "trash");
  remove->set_tooltip("Eliminar amigo");
  remove->set_accessible_name("Eliminar amigo");
  line.remove = remove;
  // The status label was created empty; this gives it its text and colour and sets whether the
  // invite button can be pressed.
  paint_line(f);
  return std::move(r.panel);
}

// Does nothing for a friend without a row. It is used both for a new row and for a presence event,
// so the two cannot show the same state differently.
void FriendsScreen::paint_line(const Friend& f) {
  auto it = _lines.find(f.id);
  if (it == _lines.end()) return;
  if (it->second.status) {
    it->second.status->set_text(status_line(f));
    it->second.status->set_color(state_of(f.status).color);
  }
  // Being online is not enough: any presence other than AVAILABLE disables the invitation.
  if (it->second.invite) it->second.invite->set_disabled(f.status != Presence::AVAILABLE);
}

bx::Task<void> FriendsScreen::remove_friend(Friend f) {
  const std::string name = shown_name(f.username);
  const bool yes = co_await App::current().confirm(
      "Eliminar amigo", with_name("%s saldrá de tu lista. Podrás enviarle otra solicitud después.", name),
      "Eliminar amigo", true);
  // The screen may have been left while the question was open; in that case nothing is removed.
  if (!yes || leaving()) co_return;
  const ApiResult r = co_await Api::current().remove(player_path(f.id));
  App::current().report(r, with_name("Eliminaste a %s de tus amigos.", name));
  // A failed removal leaves the list as it is; after a success the list is loaded again.
  if (r.ok && !leaving()) build();
}

// ---- "Buscar" ----

void FriendsScreen::build_search() {
  auto field = std::make_unique<bx::TextField>();
  field->set_placeholder("Escribe un usuario (mínimo 3 letras)");
  field->set_accessible_name("Buscar jugador");
  field->set_min_size({0, 56});
  field->set_h_flags(bx::SIZE_EXPAND_FILL);
  field->set_max_length(40);
  bx::TextField* raw = _page->add(std::move(field));
  // search() and search_later() use this to reach the field and to notice that it is gone after a
  // rebuild.
  _field = raw;
  raw->text_changed.connect(this, [this](const std::string&) { typed(); });
  auto results = Ui::column(10);
  _results = results.get();
  auto* scroll = _page->add(Ui::scroll(std::move(results)));
  scroll->set_v_flags(bx::SIZE_EXPAND_FILL);
  // Takes the focus at once so typing can begin, except on mobile, where focusing a field usually
  // raises the on-screen keyboard.
  if (!bx::os::flags().mobile) raw->grab_focus();
}

bx::TextField* FriendsScreen::search_field() const { return _field.get(); }

// Each change of the text starts its own wait, marked with a new number. Three quick changes
// numbered 5, 6 and 7 start three waits, but when they end _keystrokes is 7, so only the last one
// searches.
void FriendsScreen::typed() {
  const std::uint64_t mine = ++_keystrokes;
  bx::spawn(this, search_later(mine));
}

bx::Task<void> FriendsScreen::search_later(std::uint64_t keystroke) {
  co_await bx::wait(SEARCH_WAIT);
  // Only the last keystroke's wait searches, and only while its tab is open.
  if (keystroke != _keystrokes || leaving() || tab() != SEARCH || !_field) co_return;
  search();
}

void FriendsScreen::search() {
  if (!_field || !_results) return;
  const std::string text = bx::utf8::trim(_field->text());
  // Measured after trimming, so spaces around the text do not help reach the minimum. A text that
  // is too short also removes the earlier results, which would no longer match the field.
  if (static_cast<int>(bx::utf8::length(text)) < SEARCH_MIN) {
    Ui::clear(_results);
    return;
  }
  // Captures the searched text, so the message for no hits names what was asked for even if the
  // field has changed since.
  load_into(_results, search_path(text), [this, text, box = _results](const bx::Json& data) {
    const auto hits = records_of<PlayerSearchHit>(data);
    if (hits.empty()) {
      box->add(notice("No encontramos a nadie con “" + text + "”."));
      return;
    }
    std::vector<bx::Control*> rows;
    for (const PlayerSearchHit& h : hits) rows.push_back(box->add(hit_row(h)));
    Ui::enter(rows);
  });
}

// Offers the one action that fits the relationship: cancel a sent request, accept a received one,
// or add a player with no tie. A friend gets a label instead of a button, and the profile button
// is added in each case.
std::unique_ptr<bx::Control> FriendsScreen::hit_row(const PlayerSearchHit& hit) {
  Row r = player_row(hit.avatar, hit.username);
  r.texts->add(Ui::label("Nivel " + std::to_string(hit.level), 18, Ui::MUTED));
  // Copied out because the hit belongs to a list that is gone once the load's callback returns,
  // long before a button is pressed.
  const std::int64_t request = hit.request_id;
  switch (hit.relationship) {
    case Relationship::FRIEND: {
      auto* l = r.actions->add(Ui::label("Ya son amigos", 19, Ui::GREEN, Ui::FONT_BOLD));
      l->set_v_flags(bx::SIZE_SHRINK_CENTER);
      break;
    }
    case Relationship::PENDING_SENT:
      small_button(r.actions, "Cancelar solicitud",
                   [this, request] { bx::spawn(this, answer(request, "cancel", "Solicitud cancelada.")); }, "secondary");
      break;
    case Relationship::PENDING_RECEIVED:
      small_button(r.actions, "Aceptar",
                   [this, request] { bx::spawn(this, answer(request, "accept", "Ahora son amigos.")); }, "primary");
      break;
    case Relationship::NONE:
      small_button(r.actions, "Agregar",
                   [this, id = hit.id, name = shown_name(hit.username)] { bx::spawn(this, add_player(id, name)); },
                   "primary", "user_add");
      break;
  }
  small_button(r.actions, "Ver perfil", [id = hit.id] { show_profile(id); }, "secondary");
  return std::move(r.panel);
}

bx::Task<void> FriendsScreen::add_player(std::int64_t id, std::string name) {
  bx::Json body = {{"userId", id}};
  const ApiResult r = co_await Api::current().post("/friends/request", std::move(body));
  App::current().report(r, with_name("Solicitud enviada a %s.", name));
  // Refreshes after a failure too, so the row shows the relationship the server now reports.
  if (!leaving()) after_change();
}

// ---- "Solicitudes" ----

void FriendsScreen::build_requests() {
  auto* columns = _page->add(Ui::row(16));
  columns->set_v_flags(bx::SIZE_EXPAND_FILL);
  // The two columns differ only in these values. The flag decides which player a row shows and
  // which buttons it gets.
  const struct {
    const char* heading;
    const char* path;
    const char* empty;
    bool received;
  } sides[] = {
      {"Recibidas", "/friends/requests/received", "No tienes solicitudes por responder.", true},
      {"Enviadas", "/friends/requests/sent", "No hay solicitudes esperando respuesta.", false},
  };
  for (const auto& side : sides) {
    auto* column = Ui::grow(columns->add(Ui::column(10)));
    column->add(Ui::heading(side.heading, 28));
    auto list = Ui::column(10);
    bx::Box* box = list.get();
    auto* scroll = column->add(Ui::scroll(std::move(list)));
    scroll->set_v_flags(bx::SIZE_EXPAND_FILL);
    // Copied for the callback, since the sides array ends with this method and the data may arrive
    // later. The two loads are separate, so one column can fill before the other.
    const bool received = side.received;
    const std::string empty = side.empty;
    load_into(box, side.path, [this, box, received, empty](const bx::Json& data) {
      const auto requests = records_of<FriendRequest>(data);
      if (requests.empty()) box->add(notice(empty));
      std::vector<bx::Control*> rows;
      for (const FriendRequest& r : requests) rows.push_back(box->add(request_row(r, received)));
      Ui::enter(rows);
    });
  }
}

std::unique_ptr<bx::Control> FriendsScreen::request_row(const FriendRequest& request, bool received) {
  // The row shows the other person: who asked for a received request, who was asked for a sent
  // one.
  const RequestPlayer& other = received ? request.requester : request.addressee;
  Row r = player_row(other.avatar, other.username);
  r.texts->add(Ui::label(Ui::date(Ui::json(request.created_at)), 17, Ui::MUTED));
  const std::int64_t id = request.id;
  if (received) {
    small_button(r.actions, "Aceptar", [this, id] { bx::spawn(this, answer(id, "accept", "Ahora son amigos.")); },
                 "primary");
    small_button(r.actions, "Rechazar",
                 [this, id] { bx::spawn(this, answer(id, "reject", "Solicitud rechazada.")); }, "secondary");
  } else {
    small_button(r.actions, "Cancelar", [this, id] { bx::spawn(this, answer(id, "cancel", "Solicitud cancelada.")); },
                 "secondary");
  }
  return std::move(r.panel);
}

// The action is the last part of the path, so "accept" posts to "/friends/request/accept" with the
// request's id in the body. The strings are taken by value to outlive the button callback that
// started the coroutine.
bx::Task<void> FriendsScreen::answer(std::int64_t request_id, std::string action, std::string done_text) {
  bx::Json body = {{"requestId", request_id}};
  const ApiResult r = co_await Api::current().post("/friends/request/" + action, std::move(body));
  App::current().report(r, done_text);
  if (!leaving()) after_change();
}

// After the screen's own change: the count again, and the open tab again (the search
// again on the search tab).
void FriendsScreen::after_change() {
  count_requests();
  // Searching again keeps the field and its text, while build() would replace them with an empty
  // field.
  if (tab() == SEARCH)
    search();
  else
    build();
}

// ---- requests counted, events ----

void FriendsScreen::count_requests() { bx::spawn(this, count()); }

bx::Task<void> FriendsScreen::count() {
  const ApiResult r = co_await Api::current().fetch("/friends/requests/received");
  // A failed count leaves the tab's title as it was and shows no message.
  if (!r.ok || leaving()) co_return;
  const auto n = records_of<FriendRequest>(r.data).size();
  // Three requests give "Solicitudes (3)"; none gives the plain title, which also removes an
  // earlier number.
  _tabs->rename(REQUESTS, n == 0 ? "Solicitudes" : "Solicitudes (" + std::to_string(n) + ")");
}

void FriendsScreen::on_event(const std::string& ns, const std::string& event, const bx::Json& payload) {
  if (ns != "/friends") return;
  if (event == "friend:online_status") {
    const FriendPresence p = FriendPresence::from(payload);
    for (Friend& f : _friends) {
      if (f.id != p.user_id) continue;
      // The stored friend is updated on any tab, but painted only while the list is open. The row
      // keeps its place when the friend goes online or offline; the groups are formed anew at the
      // next load.
      f.status = p.status;
      f.online = p.online;
      if (tab() == FRIENDS) paint_line(f);
    }
    return;
  }
  // The prefix covers every event whose name begins with "friend:request". These can change the
  // lists themselves, so the count and the open tab are loaded again; the search tab is left alone
  // to keep the typed text.
  if (event.starts_with("friend:request") || event == "friend:added" || event == "friend:removed") {
    count_requests();
    if (tab() != SEARCH) build();
  }
}

// Gives null when the friend has no row, as on the other tabs or before the list has loaded; the
// two button lookups below do the same.
bx::Label* FriendsScreen::status_label(std::int64_t id) const {
  auto it = _lines.find(id);
  return it == _lines.end() ? nullptr : it->second.status.get();
}

bx::Button* FriendsScreen::invite_button(std::int64_t id) const {
  auto it = _lines.find(id);
  return it == _lines.end() ? nullptr : it->second.invite.get();
}

bx::Button* FriendsScreen::remove_button(std::int64_t id) const {
  auto it = _lines.find(id);
  return it == _lines.end() ? nullptr : it->second.remove.get();
}

std::vector<std::int64_t> FriendsScreen::shown_order() const { return _order; }

}  // namespace brelvano
