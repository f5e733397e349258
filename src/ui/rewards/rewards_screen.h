#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/rewards/rewards_records.h"
#include "ui/shell/screen.h"

namespace bx {
class Box;
class Button;
}  // namespace bx

namespace brelvano {

// "Misiones y premios": the player's level, the daily streak reward, the missions of the
// day and of the week and the achievements, each claimed here. The server counts and
// pays; every claim, good or not, reloads the whole screen.
class RewardsScreen : public Screen {
 public:
  struct GoalIcon {
    std::string_view metric;
    std::string_view icon;
  };
  static constexpr std::array<GoalIcon, 3> GOAL_ICONS{{
      {"played", "table"},
      {"won", "trophy"},
      {"pocketed", "target"},
  }};
  static constexpr std::string_view OTHER_ICON = "target";
  struct Column {
    std::string_view kind;
    std::string_view heading;
    std::string_view line;
  };
  static constexpr std::array<Column, 3> COLUMNS{{
      {"MISSION", "Misiones de hoy", "Se renuevan a medianoche"},
      {"WEEKLY", "Misiones de la semana", "Se renuevan el lunes"},
      {"ACHIEVEMENT", "Logros", "Se cobran una sola vez"},
  }};
  static constexpr double BAR_TIME = 0.6;

  static std::string_view icon_of(std::string_view metric);

  RewardsScreen();

  // Loads GET "/rewards" into the page.
  void reload();
  const RewardsSummary& summary() const { return _summary; }

 protected:
  void entered_tree() override;

 private:
  void build(const bx::Json& data);
  std::unique_ptr<bx::Control> level_panel() const;
  std::unique_ptr<bx::Control> daily_panel();
  std::unique_ptr<bx::Control> goal_row(const RewardGoal& goal);
  std::unique_ptr<bx::Button> claim_button(std::string text, std::string path, std::string reason);
  bx::Task<void> claim(std::string path, std::string reason);
  void celebrate(const std::string& reason, std::int64_t amount);

  bx::Box* _page = nullptr;
  RewardsSummary _summary;
};

}  // namespace brelvano
