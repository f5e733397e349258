#pragma once
#include <memory>

#include "platform/base/math.h"
#include "platform/gui/control.h"

namespace bx {
class Picture;
}

namespace brelvano {

// A hand over the cue ball while it is in hand: a grab-and-drag mime that invites the local
// player to move it, a closed hand with outward arrows while they carry it, and the same in
// cyan while the rival does. It lets every pointer event through and draws around its own
// origin, which the owner puts on the cue ball's centre on screen.
class CueHand : public bx::Control {
 public:
  enum class Mode { OFF, INVITE, HOLD, RIVAL };

  static constexpr float SIZE = 58;        // the hand picture's square
  static constexpr double CYCLE = 1.9;     // seconds of one mime
  static constexpr double REDRAW = 1.0 / 30;

  CueHand();

  // Shows the hand for `mode` around the ball centred at `at` with `radius` px on screen,
  // or hides it for OFF. Coming from OFF restarts the mime at the start of its cycle.
  void show_at(bx::vec2 at, Mode mode, float radius);

  Mode mode() const { return _mode; }
  float ball() const { return _ball; }
  double clock() const { return _clock; }
  // The hand is drawn closed now.
  bool closed() const;
  // Where the hand's picture is anchored now, from the ball's centre.
  bx::vec2 anchor() const;

  void draw(bx::Canvas& canvas) override;

 protected:
  void process(double dt) override;

 private:
  Mode _mode = Mode::OFF;
  float _ball = 16;
  double _clock = 0;
  double _since_draw = 0;
  std::shared_ptr<bx::Picture> _open, _grab;
};

}  // namespace brelvano
