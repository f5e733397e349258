#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/base/task.h"
#include "platform/gui/box.h"
#include "platform/io/json.h"
#include "ui/shell/screen.h"
#include "ui/shell/shell_records.h"

namespace bx {
class GridBox;
class Label;
}  // namespace bx

namespace brelvano {

class Carousel;
class SmoothScroll;
class TableCard;
class Tabs;

// One room of a category as the lobby lists it.
struct TournamentRoomSummary {
  std::int64_t id = 0;  // the tournament id of its room page
  std::string name;
  std::int64_t players = 0;
  std::int64_t seats = 0;
  std::string status;      // "RUNNING" while played; anything else has not started
  std::string started_at;  // ISO UTC; read while running
  std::string modality;
  std::int64_t amount = 0;
  std::string currency;
  Stake stake() const;
  static TournamentRoomSummary from(const bx::Json& json);
  bool operator==(const TournamentRoomSummary&) const = default;
};

// The tournament lobby: the player's room banner, the categories in a carousel under
// modality tabs, and the live rooms of the centred category in a grid. It follows the
// centred category with a watch, debounced so that a run across the cards sends one watch
// and one request, and never while another screen is on top. The chosen category and tab
// are kept for the run, never on disk.
class TournamentsScreen : public Screen {
 public:
  static constexpr float CAROUSEL = 300;
  static constexpr double DEBOUNCE = 0.2;
  static constexpr int COLUMNS = 3;

  struct Choice {
    std::int64_t last_category = 0;  // 0: none yet
    std::string modality;            // "" for all
  };
  static Choice choice;

  TournamentsScreen();
  ~TournamentsScreen() override;

  void resumed() override;

  // The tab keys for these categories: "" then each modality present, in the browser's order.
  static std::vector<std::string> tab_keys(const std::vector<TournamentCategory>& list);
  // The categories shown under a tab: by modality in the browser's order, each in the list's order.
  static std::vector<TournamentCategory> shown(const std::vector<TournamentCategory>& list, const std::string& modality);

  std::int64_t current() const { return _current; }
  int asked() const { return _asked; }
  Carousel* carousel() const { return _carousel; }
  Tabs* tabs() const { return _tabs; }
  bx::Control* tab_strip() const { return _tab_holder; }
  bx::Label* rooms_title() const { return _rooms_title; }
  bx::GridBox* grid() const { return _grid; }
  bx::Control* banner() const { return _banner; }
  const std::vector<std::string>& shown_tabs() const { return _keys; }
  const std::vector<TableCard*>& cards() const;

 protected:
  void entered_tree() override;

 private:
  bx::Task<void> load_categories();
  void build();
  void build_tabs(const std::vector<std::string>& keys);
  void select(std::int64_t category);
  bx::Task<void> load_rooms();
  void show_rooms(const std::vector<TournamentRoomSummary>& rooms);
  void draw_banner();
  void show_notice(const std::string& text, bool retry);
  const TournamentCategory* category(std::int64_t id) const;

  bx::Box* _banner = nullptr;
  bx::Box* _notice_box = nullptr;
  bx::Box* _tab_holder = nullptr;
  Tabs* _tabs = nullptr;
  Carousel* _carousel = nullptr;
  bx::Label* _rooms_title = nullptr;
  SmoothScroll* _rooms_scroll = nullptr;
  bx::GridBox* _grid = nullptr;

  std::vector<std::string> _keys;
  std::int64_t _current = 0;
  int _asked = 0;
};

}  // namespace brelvano
