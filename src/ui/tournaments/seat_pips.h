#pragma once
#include <cstdint>

#include "platform/gui/control.h"

namespace brelvano {

// The seats of one room as dots in rows of ROW: the taken ones filled amber, the free ones
// rings in the line colour. Takes no input.
class SeatPips : public bx::Control {
 public:
  static constexpr int ROW = 12;
  static constexpr float ACROSS = 20;
  static constexpr float DOWN = 18;

  SeatPips(std::int64_t taken, std::int64_t seats);

  std::int64_t taken() const { return _taken; }
  std::int64_t seats() const { return _seats; }
  // The centre of dot i (from 0).
  static bx::vec2 centre(int i);
  // min(seats, ROW) x ACROSS by ceil(seats / ROW) x DOWN.
  static bx::vec2 size_for(std::int64_t seats);

  void draw(bx::Canvas& canvas) override;

 private:
  std::int64_t _taken;
  std::int64_t _seats;
};

}  // namespace brelvano
