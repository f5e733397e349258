#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/base/signal.h"
#include "platform/gui/box.h"

namespace bx {
class Button;
}

namespace brelvano {

class SmoothScroll;

// A row of tab buttons with one selected. Pressing a tab selects it and announces it,
// the selected one included. A caller that sets a first selection does so before it
// connects to `chosen`, so the first selection is never announced.
class Tabs : public bx::Box {
 public:
  static constexpr float HEIGHT = 54;

  explicit Tabs(const std::vector<std::string>& names);

  int index() const { return _index; }
  int count() const { return static_cast<int>(_tabs.size()); }
  bx::Button* tab(int i) const { return _tabs.at(static_cast<size_t>(i)); }

  // Selects, repaints and emits `chosen`.
  void select(int i);
  // Selects and repaints without a notice.
  void set_index(int i);
  // Repaints every tab for the current index.
  void paint();
  void rename(int i, std::string text);

  // The tabs in a horizontal strip that scrolls by dragging, without a bar; the chosen
  // tab is brought into view a frame after each choice and once on entering the tree.
  static std::unique_ptr<SmoothScroll> sliding(std::unique_ptr<Tabs> tabs);

  bx::Signal<int> chosen;

 private:
  std::vector<bx::Button*> _tabs;
  int _index = 0;
};

}  // namespace brelvano
