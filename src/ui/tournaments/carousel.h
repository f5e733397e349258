#pragma once
#include <memory>
#include <vector>

#include "platform/base/signal.h"
#include "platform/gui/control.h"

namespace bx {
class Button;
}

namespace brelvano {

class TableCard;

// A horizontal strip of cards with one centred, moved by drag, flick, tap, wheel, the left
// and right keys and two arrow buttons, with a row of dots under it. It owns the cards and
// handles every pointer event over them. `index` is the centred card; the position is the
// fractional card index at the centre while a slide or drag runs.
class Carousel : public bx::Control {
 public:
  static constexpr double GAP = 0.935;   // step between card centres per card width
  static constexpr float SIDE = 0.86f;   // scale of a card one step away
  static constexpr float BAND = 26;      // below the cards: the dots
  static constexpr float DOTS = 16;
  static constexpr float TAP = 8;        // less movement than this is a tap
  static constexpr double FLICK = 1.5;   // at most this many cards per flick
  static constexpr double OVERDRAG = 0.35;
  static constexpr float DEFAULT_STEP = 318;

  explicit Carousel(float height);
  ~Carousel() override;

  // Replaces the cards, centres card `at` (clamped) at once, without `selected`.
  void set_cards(std::vector<std::unique_ptr<TableCard>> cards, int at);
  // Slides to card `to` (clamped); a new index plays the click and emits `selected`.
  void go(int to);

  int index() const { return _index; }
  double position() const { return _position; }
  float step() const { return _step; }
  int count() const { return static_cast<int>(_cards.size()); }
  bool sliding() const { return _sliding; }
  const std::vector<TableCard*>& cards() const { return _cards; }
  bx::Button* previous() const { return _prev; }
  bx::Button* next() const { return _next; }

  // ---- the maths, for the widget and its tests ----
  // clamp(0.2 + |to - from| * 0.07, 0.2, 0.5) seconds.
  static double slide_time(double from, int to);
  // The card under a tap at x (widget pixels) with the position p.
  static int tap_target(double p, float x, float width, float step);
  // Where a flick at `speed` px/s lands.
  static int flick_target(double p, double speed, float step);
  // The position after a drag of dx pixels, kept within the over-drag band.
  static double dragged(double p, float dx, float step, int count);
  // How near card i is to the centre (1 at the centre, 0 a step or more away).
  static float nearness(int i, double p);

  bx::Signal<int> selected;

  bool gui_input(const bx::InputEvent& e) override;
  void draw(bx::Canvas& canvas) override;

 protected:
  void process(double dt) override;

 private:
  void place();
  void stop();
  double now() const;

  float _height;
  std::vector<TableCard*> _cards;
  bx::Button* _prev = nullptr;
  bx::Button* _next = nullptr;
  int _index = 0;
  double _position = 0;
  float _step = DEFAULT_STEP;
  // The slide under way.
  bool _sliding = false;
  double _from = 0, _to = 0, _t = 0, _duration = 0;
  // The pointer.
  bool _pressed = false;
  float _moved = 0;
  double _speed = 0;
  float _last_x = 0;
  double _last_time = 0;
};

}  // namespace brelvano
