#pragma once
#include <memory>
#include <string>

#include "platform/gui/control.h"
#include "ui/match/match_records.h"

namespace bx {
class Picture;
}

namespace brelvano {

// The HUD card of one player: the portrait with its level, a ring that runs down with the
// turn clock, a "TU TURNO" or "SU TURNO" chip while their clock runs, the name and one
// line under it (a connection note, "Mesa abierta" or the line about the table before a
// group, or the group's seven balls with the potted ones empty and the 8 once all are down).
// The rival's card is the mirror image. Drawn in code; takes no input; redraws only on a
// visible change, and at most 15 times a second while its glow pulses.
class PlayerCard : public bx::Control {
 public:
  static constexpr float W = 400;
  static constexpr float H = 84;
  static constexpr double STEP = 1.0 / 15.0;
  static constexpr double CLOCK_STEP = 0.004;
  static constexpr float DIM = 0.45f;  // the portrait while a note is shown

  explicit PlayerCard(bool right_side = false);

  void set_player(const MatchPlayer& player);
  // On every frame; ignored when nothing visible would change.
  void set_clock(bool on, double fraction);
  void set_note(const std::string& text);

  const bool mirrored;
  const MatchPlayer& data() const { return _data; }
  bool active() const { return _active; }
  double time_left() const { return _time_left; }
  const std::string& note() const { return _note; }
  bool shown() const { return _shown; }
  // The portrait's strength as drawn: DIM while a note is shown, else 1.
  float portrait_dim() const { return _note.empty() ? 1.0f : DIM; }
  // The avatar or the frame is animated, so the card redraws while it shows.
  bool moves() const { return _moves; }
  int redraws() const { return _redraws; }
  // The name as drawn: cut to its room, less the turn chip's, with an ellipsis when cut.
  std::string shown_name() const;
  // The colour of the clock arc for a fraction of the turn left.
  static bx::Color arc_color(double fraction);

  void draw(bx::Canvas& canvas) override;

 protected:
  void process(double dt) override;

 private:
  void redraw();
  bool mine() const;
  std::string chip() const;
  float chip_width() const;
  std::string fitted_name(float room) const;
  MatchPlayer _data;
  bool _shown = false;
  bool _active = false;
  double _time_left = 1.0;
  double _drawn = -1.0;
  std::string _note;
  double _pulse = 0, _since = 0;
  int _redraws = 0;
  std::shared_ptr<bx::Picture> _face;
  bool _moves = false;
};

}  // namespace brelvano
