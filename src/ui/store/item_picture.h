#pragma once
#include <memory>

#include "core/session_records.h"
#include "platform/gui/control.h"

namespace brelvano {

class Portrait;

// The picture of one store item drawn in code: a plate tinted by the rarity with a soft
// glow, and over it the kind's drawing (a cue, a table, a rack of balls, a burst for an
// effect, a table in the room's tone), the avatar or the player's own face in the frame, or
// the live backdrop of a profile background. At least `height` tall, as wide as it is
// given; lets the pointer through. `sketch` draws the kind's drawing alone, over an item
// picture that has no pre-rendered picture to show.
class ItemPicture : public bx::Control {
 public:
  ItemPicture(const StoreItem& item, float height, bool sketch = false);

  void draw(bx::Canvas& canvas) override;
  void arrange() override;

 private:
  StoreItem _item;
  bool _sketch = false;
  Portrait* _portrait = nullptr;
};

}  // namespace brelvano
