/*
 * Decodes the rewards answer and derives from it what the screens show: the cells of the daily
 * cycle, the goals to claim and the path that claims one. Absent fields are left to the readers in
 * json_fields, so no decoder here fails on them.
 */
#include "ui/rewards/rewards_records.h"

#include "platform/io/json_fields.h"

namespace brelvano {

int DailyReward::taken() const {
  const auto n = static_cast<std::int64_t>(amounts.size());
  if (n == 0 || streak <= 0) return 0;
  // The 1 is subtracted before the remainder so that the last day stays in its own cycle. With 7
  // amounts, streak 7 gives 6, and 7 once claimed; streak 8 gives 0, a new cycle.
  const std::int64_t before = (streak - 1) % n;
  return static_cast<int>(available ? before : before + 1);
}

int DailyReward::today() const {
  if (!available || amounts.empty() || streak <= 0) return -1;
  // While the reward is on offer, the number of cells taken is also the index of the first one not
  // taken.
  return taken();
}

DailyReward DailyReward::from(const bx::Json& json) {
  DailyReward d;
  d.streak = bx::integer_field(json, "streak");
  const bx::Json& list = bx::json_field(json, "amounts");
  if (list.is_array())
    for (const auto& v : list) d.amounts.push_back(bx::json_integer(v));
  d.available = bx::flag_field(json, "available");
  d.amount = bx::integer_field(json, "amount");
  return d;
}

std::string path_segment(std::string_view text) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string out;
  // Read as unsigned, so a byte above 127 still gives two indexes from 0 to 15. A "/" becomes %2F,
  // and "é" in UTF-8 becomes %C3%A9.
  for (unsigned char c : text) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += HEX[c >> 4];
      out += HEX[c & 15];
    }
  }
  return out;
}

std::string RewardGoal::claim_path() const { return "/rewards/goals/" + path_segment(key) + "/claim"; }

RewardGoal RewardGoal::from(const bx::Json& json) {
  return {.key = bx::text_field(json, "key"),
          .kind = bx::text_field(json, "kind"),
          .metric = bx::text_field(json, "metric"),
          .title = bx::text_field(json, "title"),
          .progress = bx::number_field(json, "progress"),
          .target = bx::number_field(json, "target"),
          .completed = bx::flag_field(json, "completed"),
          .claimed = bx::flag_field(json, "claimed"),
          .coins = bx::integer_field(json, "coins")};
}

int RewardsSummary::ready() const {
  int n = daily.available ? 1 : 0;
  for (const RewardGoal& g : goals) n += g.ready() ? 1 : 0;
  return n;
}

// The pointer refers into goals and is good until that list changes. A completed goal not yet
// claimed still takes part.
const RewardGoal* RewardsSummary::nearest() const {
  const RewardGoal* best = nullptr;
  for (const RewardGoal& g : goals) {
    if (g.kind == "ACHIEVEMENT" || g.claimed) continue;
    if (!best || g.ratio() > best->ratio()) best = &g;
  }
  return best;
}

RewardsSummary RewardsSummary::from(const bx::Json& json) {
  return {.enabled = bx::flag_field(json, "enabled"),
          .daily = DailyReward::from(bx::json_field(json, "daily")),
          .goals = bx::list_field<RewardGoal>(json, "goals", RewardGoal::from)};
}

}  // namespace brelvano
