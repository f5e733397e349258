#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ui/match/match_records.h"
#include "ui/match/match_screen.h"

namespace bx {
class Box;
class Button;
}  // namespace bx

namespace brelvano {

// Shooting alone at a free table. The server racks and simulates each shot from the layout
// sent with it and streams it as a match shot; the client holds the layout, counts the
// shots and can undo the last MEMORY of them or ask for a new rack. Nothing is won or lost.
//
// A shot that never got its result (refused, timed out, dropped by a stall) leaves no trace:
// no undo slot and no count.
class PracticeScreen : public MatchScreen {
 public:
  static constexpr std::size_t MEMORY = 30;
  static constexpr double BANNER_CLEARED = 3.0;

  PracticeScreen();

  const std::vector<PracticeBall>& layout() const { return _layout; }
  std::size_t undoable() const { return _history.size(); }
  int shots() const { return _shots; }
  std::int64_t shot_id() const { return _shot_id; }
  bx::Button* undo_button() const { return _undo; }

 protected:
  void exited_tree() override;

  void _join() override;
  void _on_event(const std::string& ns, const std::string& event, const bx::Json& payload) override;
  void _on_text_event(const std::string& ns, const std::string& event, std::string_view payload) override;
  bool _launch(const bx::Json& shot) override;
  void _tell_cue_ball(bx::vec2) override {}
  void _send_aim() override { _aim_pending = false; }
  void _resync() override;
  void _update_clock(double delta) override;
  void _surrender() override { _go_home(); }
  void _go_home() override;

 private:
  // A layout a shot was taken from; `counted` once that shot's result was applied.
  struct Taken {
    std::vector<PracticeBall> layout;
    bool counted = false;
  };

  void _build_tools();
  void _rack();
  void _on_practice_result(const PracticeResult& result);
  void _restore();
  std::vector<PracticeBall> _current() const;
  void _undo_shot();
  // Forgets the shot under way when its result never came; its layout becomes the held one.
  void _drop_pending();

  std::vector<PracticeBall> _layout;
  std::vector<Taken> _history;
  int _shots = 0;
  std::int64_t _shot_id = 0;
  bx::Box* _tools = nullptr;
  bx::Button* _undo = nullptr;
};

}  // namespace brelvano
