#pragma once
#include "platform/base/signal.h"
#include "platform/gui/panel_box.h"

namespace brelvano {

// "MODO DEMO" in the page head, shown exactly while the server has real money off.
// Follows the session's mode while in the tree.
class ModeTag : public bx::PanelBox {
 public:
  static constexpr const char* TEXT = "MODO DEMO";
  static constexpr const char* HINT = "Se juega solo con monedas virtuales. El dinero real está desactivado.";

  ModeTag();

 protected:
  void entered_tree() override;
  void exited_tree() override;

 private:
  void follow();
  bx::ScopedConnection _mode_link;
};

}  // namespace brelvano
