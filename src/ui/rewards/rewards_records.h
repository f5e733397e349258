#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/io/json.h"

namespace brelvano {

// The rewards the server offers ("/rewards"), decoded once by each `from`: a missing or
// mistyped field keeps the default written beside it.

// The daily reward, paid on a streak of consecutive days.
struct DailyReward {
  std::int64_t streak = 0;            // today's day of the streak (offered, or just claimed)
  std::vector<std::int64_t> amounts;  // coins per day of the cycle, day 1 first
  bool available = false;             // today's reward can be claimed
  std::int64_t amount = 0;            // what the claim on offer pays

  // Cells of the cycle already taken: with n amounts, (streak - 1) mod n, plus one once
  // today's is claimed; 0 for a streak of 0 or no amounts.
  int taken() const;
  // The cell offered today, or -1.
  int today() const;

  static DailyReward from(const bx::Json& json);
  bool operator==(const DailyReward&) const = default;
};

// A mission of the day ("MISSION"), of the week ("WEEKLY"), or an achievement.
struct RewardGoal {
  std::string key;
  std::string kind;    // "MISSION", "WEEKLY", "ACHIEVEMENT", or another word
  std::string metric;  // "played", "won", "pocketed", ...
  std::string title;
  double progress = 0;
  double target = 0;
  bool completed = false;
  bool claimed = false;
  std::int64_t coins = 0;

  // Completed and not yet claimed.
  bool ready() const { return completed && !claimed; }
  // How far along, for choosing the nearest goal; 0 for a target of 0 or less.
  double ratio() const { return target > 0 ? progress / target : 0; }
  // The progress shown: never past the target.
  double shown() const { return progress < target ? progress : target; }
  // "/rewards/goals/<key>/claim", the key written as one path segment.
  std::string claim_path() const;

  static RewardGoal from(const bx::Json& json);
  bool operator==(const RewardGoal&) const = default;
};

struct RewardsSummary {
  bool enabled = false;  // false while rewards are paused
  DailyReward daily;
  std::vector<RewardGoal> goals;  // in the order to show

  // The daily reward (when available) and every goal ready to claim.
  int ready() const;
  // Among the open missions (not achievements, not claimed) the one nearest to completion;
  // the earlier one on a tie. Null when there is none.
  const RewardGoal* nearest() const;

  static RewardsSummary from(const bx::Json& json);
  bool operator==(const RewardsSummary&) const = default;
};

// Every byte but ASCII letters, digits, "-", "_" and "~" written as %XX, so a text can
// stand as one segment of a path ("." too: a segment ".." must not climb).
std::string path_segment(std::string_view text);

}  // namespace brelvano
