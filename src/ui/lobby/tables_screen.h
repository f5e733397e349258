#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ui/lobby/table_stake.h"
#include "ui/shell/screen.h"

namespace bx {
class Box;
class Button;
class GridBox;
class Label;
class OptionList;
}  // namespace bx

namespace brelvano {

class DuelCard;
class SmoothScroll;
class SwitchRow;
class Tabs;
struct TournamentDetail;

// The one-against-one stake browser: the server's live list with modality tabs, category
// and entry filters, a grid of cards, the chosen stake's detail and the join. Its class
// operations are the entry rules other screens share. Filters and the last chosen stake
// are kept for the run (never on disk) and shared by every browser.
class TablesScreen : public Screen {
 public:
  struct Named {
    std::string_view key;
    std::string_view text;
  };
  struct Range {
    std::string_view text;
    std::int64_t low;
    std::int64_t high;  // 0: no upper bound
  };
  static constexpr std::array<Named, 10> CATEGORIES{{
      {"BEGINNER", "Principiantes"},
      {"INTERMEDIATE", "Intermedias"},
      {"ADVANCED", "Avanzadas"},
      {"PROFESSIONAL", "Profesionales"},
      {"PREMIUM", "Premium"},
      {"SPECIAL", "Especiales"},
      {"THEMED", "Temáticas"},
      {"HIGH_STAKES", "Alto nivel"},
      {"EXCLUSIVE", "Exclusivas"},
      {"EVENT", "Eventos"},
  }};
  // Both the grid's order and the tabs' order.
  static constexpr std::array<Named, 3> MODALITIES{{
      {"FREE", "Gratis"},
      {"REAL_MONEY", "Dinero real"},
      {"VIRTUAL_COINS", "Fichas virtuales"},
  }};
  static constexpr std::array<Range, 5> RANGES{{
      {"Cualquier entrada", 0, 0},
      {"Hasta 500", 0, 500},
      {"De 501 a 5.000", 501, 5000},
      {"De 5.001 a 25.000", 5001, 25000},
      {"Más de 25.000", 25001, 0},
  }};
  static constexpr float SIDE = 350;   // least width of the detail panel
  static constexpr float CARD = 250;   // width budget of one grid column
  static constexpr double JOIN_LOCK = 6.0;
  static constexpr int ASK_CHECKS = 50;
  static constexpr double ASK_STEP = 0.1;

  // The filters, kept for the run.
  struct Filters {
    std::string category;  // "" for every category
    std::string modality;  // "" for every modality
    int range = 0;         // index into RANGES
    bool only_open = false;
    std::int64_t last_table = 0;
    bool operator==(const Filters&) const = default;
  };
  static Filters filters;

  // Why the player cannot enter the stake now; "" when they can.
  static std::string blocked_reason(const TableStake& t);
  // The label of its category; "Salas" when it has none or an unknown one.
  static std::string category_name(const TableStake& t);
  // Why the player cannot register in the tournament room now; "" when they can.
  static std::string entry_reason(const TournamentDetail& room);
  // What the grid shows of `tables` under `f`: by modality in MODALITIES order, each group
  // in the server's order, then filtered.
  static std::vector<TableStake> shown(const std::vector<TableStake>& tables, const Filters& f);

  TablesScreen();
  ~TablesScreen() override;

  void resumed() override;

  std::int64_t selected() const { return _selected; }
  double join_lock() const { return _joining; }
  const std::vector<DuelCard*>& cards() const { return _order; }
  DuelCard* card(std::int64_t stake_id) const;
  bx::Label* count_line() const { return _count; }
  bx::Button* main_button() const { return _main; }
  SmoothScroll* grid_scroll() const { return _grid_scroll; }
  bx::GridBox* grid() const { return _grid; }
  Tabs* tabs() const { return _tabs; }
  bx::OptionList* category_list() const { return _categories; }
  bx::OptionList* range_list() const { return _ranges; }
  SwitchRow* open_switch() const { return _open; }

  // Selects a shown stake and rebuilds the detail.
  void select(std::int64_t stake_id);
  // The entry confirmation for the detail's stake, then the join.
  bx::Task<void> join();

 protected:
  void entered_tree() override;
  void process(double dt) override;

 private:
  void build();
  void build_tabs();
  void arrange_grid();
  void show_detail();
  void end_lock();
  bx::Task<bool> ask();
  const TableStake* find(std::int64_t stake_id) const;

  Tabs* _tabs = nullptr;
  bx::Box* _tab_holder = nullptr;
  bx::OptionList* _categories = nullptr;
  bx::OptionList* _ranges = nullptr;
  SwitchRow* _open = nullptr;
  bx::Label* _count = nullptr;
  bx::Label* _notice = nullptr;
  bx::Box* _body = nullptr;
  SmoothScroll* _grid_scroll = nullptr;
  bx::GridBox* _grid = nullptr;
  bx::Box* _detail = nullptr;
  bx::Box* _actions = nullptr;
  bx::Button* _main = nullptr;

  std::int64_t _selected = 0;
  std::map<std::int64_t, DuelCard*> _cards;
  std::vector<DuelCard*> _order;
  std::vector<std::string> _tab_keys;
  std::vector<std::string> _category_keys;
  double _joining = 0;
  int _asks = 0;  // a newer refresh makes older ones stop watching
  bool _tables_came = false;
};

}  // namespace brelvano
