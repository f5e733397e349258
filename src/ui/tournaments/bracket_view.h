#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/gui/control.h"
#include "ui/shell/shell_records.h"

namespace bx {
class Label;
}

namespace brelvano {

// A single-elimination bracket: one column per round under its title, one box per match,
// and elbow connectors from each match to the one its winner goes to. Results that come
// after the first display light their connector and then pop the next box.
class BracketView : public bx::Control {
 public:
  // Titles counted back from the final.
  static constexpr std::array<std::string_view, 5> ROUNDS{
      {"Final", "Semifinal", "Cuartos de final", "Octavos de final", "Dieciseisavos"}};
  static constexpr int FITS = 3;          // brackets of up to this many rounds fit the page
  static constexpr int MOST = 6;          // rounds beyond this (64 seats) are not drawn
  static constexpr float TOP = 34;        // the band of titles
  static constexpr float BOX_H = 86;
  static constexpr float BOX_H_TALL = 76; // boxes of brackets that scroll
  static constexpr float MAX_BOX_W = 420;
  static constexpr float SIDE_ROW = 14;   // a connector arrives this far above or below the middle
  static constexpr double LIGHT_TIME = 0.8;
  static constexpr double POP_TIME = 0.35;
  static constexpr float POP = 1.08f;

  using Key = std::pair<int, int>;  // round, position

  BracketView();
  ~BracketView() override;

  // Shows the matches; the first call fixes the round count.
  void show_matches(const std::vector<TournamentMatch>& matches, std::int64_t rounds);

  // The round count the server sent, kept within 1 to MOST.
  static int clamp_rounds(std::int64_t rounds);
  static std::string round_title(int rounds, int round);
  // TOP + 2^(rounds - 1) x BOX_H past FITS rounds, else the least 400.
  static float min_height(int rounds);
  static float gap(int rounds);
  static float box_width(float width, int rounds);
  static float box_height(int rounds);
  static bx::Rect2 box_rect(bx::vec2 size, int rounds, int round, int position);
  // The connector's three segments as four points.
  static std::array<bx::vec2, 4> connector(bx::vec2 size, int rounds, int round, int position);

  int rounds() const { return _rounds; }
  float light(Key match) const;
  bx::Control* box(Key match) const;
  const std::vector<bx::Label*>& titles() const { return _titles; }
  bool animating() const { return !_runs.empty() || !_pops.empty(); }

  void draw(bx::Canvas& canvas) override;

 protected:
  void process(double dt) override;

 private:
  void place();
  void make_box(const TournamentMatch& m);

  int _rounds = 0;
  std::vector<TournamentMatch> _matches;
  std::map<Key, bx::Control*> _boxes;
  std::vector<bx::Label*> _titles;
  std::set<Key> _decided;
  std::map<Key, float> _light;
  std::map<Key, double> _runs;  // connectors lighting: time so far
  std::map<Key, double> _pops;  // boxes popping: time so far
};

}  // namespace brelvano
