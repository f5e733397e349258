#pragma once
#include "platform/gui/control.h"

namespace bx {

// A control shown above everything on the interface's overlay until it is closed:
// a press outside it, or the cancel key, closes it.
class Popup : public Control {
 public:
  explicit Popup(std::string name = {});
  // Shows it at a rectangle of root space; it must be a child of the root's overlay.
  void open(Rect2 root_rect);
  void close();
  bool is_open() const { return _open; }
  Signal<> closed;

 protected:
  void exited_tree() override;

 private:
  bool _open = false;
};

}  // namespace bx
