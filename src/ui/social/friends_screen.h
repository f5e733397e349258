#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/node.h"
#include "platform/base/task.h"
#include "ui/lobby/table_stake.h"
#include "ui/shell/screen.h"
#include "ui/social/social_records.h"
#include "ui/ui.h"

namespace bx {
class Box;
class Button;
class Label;
class TextField;
}  // namespace bx

namespace brelvano {

class Tabs;

// "Amigos": the player's friends with their live presence, the player search and the
// friend requests received and sent, on three tabs. Inviting a friend to a table sends the
// challenge; the shell opens the challenge dialogs when the server answers. The open tab
// is built again after each change the screen makes or an event reports, except on the
// search tab, where only the screen's own answers run the search again. Presence events
// repaint one friend's line and button in place, without reloading or reordering.
class FriendsScreen : public Screen {
 public:
  enum Tab { FRIENDS = 0, SEARCH = 1, REQUESTS = 2 };
  static constexpr std::array<PresenceRow, 4> STATES{{
      {Presence::OFFLINE, "OFFLINE", "Desconectado", Ui::MUTED},
      {Presence::AVAILABLE, "AVAILABLE", "Disponible", Ui::GREEN},
      {Presence::SEARCHING, "SEARCHING", "Ocupado buscando rival", Ui::AMBER},
      {Presence::PLAYING, "PLAYING", "En partida", Ui::CORAL},
  }};
  static constexpr double SEARCH_WAIT = 0.35;  // after the last keystroke
  static constexpr int SEARCH_MIN = 3;         // characters
  static constexpr float TABLE_ROW = 68;       // the invitation's table list, per button
  static constexpr float TABLE_LIST = 380;     // at most

  FriendsScreen();

  static const PresenceRow& state_of(Presence p);
  // "Nivel %d, %s" with the level and the presence in lower case.
  static std::string status_line(const Friend& f);
  // The tables a friend may be invited to, in the list's order: none the entry rules block,
  // none without two free places.
  static std::vector<TableStake> invitable(const std::vector<TableStake>& tables);
  // "%s, %s. %s": name, entry and the modality's caption with each word capitalised.
  static std::string table_text(const TableStake& t);
  // GET path of a search for the text as typed (trimmed and encoded here).
  static std::string search_path(std::string_view text);
  // The invitation: a table chosen from the live list, the entry confirmation, then
  // "game:challenge_send". The server's "game:challenge_sent" opens the dialog.
  static void invite_friend(const Friend& f);

  int tab() const;
  Tabs* tabs() const { return _tabs; }
  const std::vector<Friend>& friends() const { return _friends; }
  // The shown line and invite button of a listed friend (null when not shown).
  bx::Label* status_label(std::int64_t id) const;
  bx::Button* invite_button(std::int64_t id) const;
  bx::Button* remove_button(std::int64_t id) const;
  // Ids of the friends on show, top to bottom.
  std::vector<std::int64_t> shown_order() const;
  bx::TextField* search_field() const;

 protected:
  void entered_tree() override;

 private:
  struct Line {
    bx::Weak<bx::Label> status;
    bx::Weak<bx::Button> invite;
    bx::Weak<bx::Button> remove;
  };

  void build();
  void build_friends();
  void build_search();
  void build_requests();
  void show_friends(bx::Box* box, const bx::Json& data);
  std::unique_ptr<bx::Control> friend_row(const Friend& f);
  std::unique_ptr<bx::Control> hit_row(const PlayerSearchHit& hit);
  std::unique_ptr<bx::Control> request_row(const FriendRequest& r, bool received);
  void paint_line(const Friend& f);
  void typed();
  bx::Task<void> search_later(std::uint64_t keystroke);
  void search();
  void count_requests();
  bx::Task<void> count();
  bx::Task<void> remove_friend(Friend f);
  bx::Task<void> answer(std::int64_t request_id, std::string action, std::string done_text);
  bx::Task<void> add_player(std::int64_t id, std::string name);
  void after_change();
  void on_event(const std::string& ns, const std::string& event, const bx::Json& payload);
  static bx::Task<void> invite(Friend f);

  Tabs* _tabs = nullptr;
  bx::Box* _page = nullptr;
  bx::Box* _list = nullptr;     // the friends tab's list
  bx::Box* _results = nullptr;  // the search tab's results
  bx::Weak<bx::TextField> _field;
  std::vector<Friend> _friends;
  std::map<std::int64_t, Line> _lines;
  std::vector<std::int64_t> _order;
  std::uint64_t _keystrokes = 0;
  bool _wired = false;
};

}  // namespace brelvano
