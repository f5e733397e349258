#pragma once
#include "platform/base/math.h"
#include "platform/base/signal.h"
#include "platform/gui/panel_box.h"

namespace brelvano {

class SpinControl;

// The spin panel of the match HUD: the heading "Efecto" with a close button, the large
// picker and "Centrar". Hidden until toggled; it only tells the chosen point, the owner
// keeps the spin and shows it on every spin control.
class SpinPanel : public bx::PanelBox {
 public:
  static constexpr float PICKER = 216;

  SpinPanel();

  // A point chosen on the picker, or the centre by "Centrar".
  bx::Signal<bx::vec2> chosen;

  SpinControl* picker() const { return _picker; }
  // Shows a hidden panel fitted to its content; hides a shown one.
  void toggle();
  void close() { hide(); }

 private:
  SpinControl* _picker = nullptr;
};

}  // namespace brelvano
