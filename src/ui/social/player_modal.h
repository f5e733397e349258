#pragma once
#include <cstdint>
#include <memory>

#include "core/session_records.h"
#include "platform/base/task.h"
#include "platform/gui/control.h"
#include "ui/shell/modal.h"
#include "ui/social/social_records.h"

namespace bx {
class Box;
}

namespace brelvano {

// Another player's public profile: opens with "Cargando…" and "Cerrar", loads the profile
// right away and, while still open, shows the portrait, name, level, the month they joined
// and their statistics, or the server's message. Back closes it.
class PlayerModal : public Modal {
 public:
  static constexpr float WIDTH = 600;

  explicit PlayerModal(std::int64_t user_id);

  std::int64_t user_id() const { return _user_id; }
  // Done loading (either way).
  bool loaded() const { return _loaded; }

  // Four equal cells, each a large amber figure over a muted title: games played, won,
  // lost, and the whole part of the win rate in per cent.
  static std::unique_ptr<bx::Control> stats_row(const GameCounts& u);
  static std::unique_ptr<bx::Control> stats_row(const Account& u) { return stats_row(GameCounts::of(u)); }
  // The day and month of a join date: `date` of Ui before its first comma ("—" when none).
  static std::string since(const std::string& iso);

 protected:
  void entered_tree() override;

 private:
  bx::Task<void> load();
  void show(const PublicProfile& p);

  std::int64_t _user_id;
  bx::Box* _content = nullptr;
  bool _loaded = false;
  bool _started = false;
};

}  // namespace brelvano
