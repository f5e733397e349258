/*
 * Draws a room's seats as a grid of dots, filled from the first one on. The constructor clamps the
 * counts and reserves the area from size_for(), and draw() places each dot with centre().
 */
#include "ui/tournaments/seat_pips.h"

#include <algorithm>

#include "platform/gui/canvas.h"
#include "ui/ui.h"

namespace brelvano {

namespace {
// Rooms far bigger than any the server opens are drawn as their first rows only.
constexpr std::int64_t MOST = 256;
}  // namespace

// `taken` may exceed `seats`: 9 of 8 just fills all 8.
SeatPips::SeatPips(std::int64_t taken, std::int64_t seats)
    : _taken(std::max<std::int64_t>(taken, 0)), _seats(std::clamp<std::int64_t>(seats, 0, MOST)) {
  set_min_size(size_for(_seats));
  set_mouse_filter(bx::MouseFilter::IGNORE);
}

// Dot 13 is column 1 of row 1: (28, 27).
bx::vec2 SeatPips::centre(int i) { return {8 + static_cast<float>(i % ROW) * ACROSS, 9 + static_cast<float>(i / ROW) * DOWN}; }

bx::vec2 SeatPips::size_for(std::int64_t seats) {
  seats = std::clamp<std::int64_t>(seats, 0, MOST);
  // Rounds up: 13 seats need 2 rows.
  const auto rows = (seats + ROW - 1) / ROW;
  return {static_cast<float>(std::min<std::int64_t>(seats, ROW)) * ACROSS, static_cast<float>(rows) * DOWN};
}

void SeatPips::draw(bx::Canvas& canvas) {
  for (int i = 0; i < static_cast<int>(_seats); ++i) {
    if (i < _taken)
      canvas.disc(centre(i), 7, Ui::AMBER);
    else
      canvas.circle(centre(i), 6, Ui::LINE, 2);
  }
}

}  // namespace brelvano
