/*
 * Keeps a row of buttons and restyles all of them whenever the index is set. A press goes through
 * select, which stores the index, repaints and only then emits, so listeners find the new state in
 * place. The sliding form puts the row in a scroll box and answers each emission with a task that
 * scrolls one frame later.
 */
#include "ui/widgets/tabs.h"

#include <algorithm>

#include "platform/base/loop.h"
#include "platform/base/task.h"
#include "platform/gui/button.h"
#include "platform/gui/style_box_flat.h"
#include "ui/smooth_scroll.h"
#include "ui/ui.h"

namespace brelvano {

Tabs::Tabs(const std::vector<std::string>& names) : bx::Box(false, 6) {
  for (size_t i = 0; i < names.size(); ++i) {
    const int at = static_cast<int>(i);
    auto b = Ui::button(
        names[i], [this, at] { select(at); }, "quiet");
    b->set_min_size({b->min_size().x, HEIGHT});
    _tabs.push_back(add(std::move(b)));
  }
  paint();
}

void Tabs::select(int i) {
  set_index(i);
  chosen.emit(_index);
}

// Takes the index as given: one outside the row, such as 7 with three tabs, leaves no tab
// highlighted.
void Tabs::set_index(int i) {
  _index = i;
  paint();
}

void Tabs::paint() {
  for (size_t i = 0; i < _tabs.size(); ++i) {
    bx::Button* b = _tabs[i];
    const bool on = static_cast<int>(i) == _index;
    std::shared_ptr<bx::StyleBox> normal;
    if (on)
      normal = Ui::plate(Ui::PANEL_HI, 10, Ui::CYAN, 10);
    else
      normal = Ui::box(Ui::CLEAR, 8, 10);
    normal->set_margin(0, 20);
    normal->set_margin(2, 20);
    b->set_style_override("normal", normal);
    for (const char* state : {"hover", "pressed", "hover_pressed", "disabled", "focus"}) {
      auto s = Ui::skin("quiet", state);
      s->set_margin(0, 20);
      s->set_margin(2, 20);
      b->set_style_override(state, s);
    }
    const bx::Color text = on ? Ui::CREAM : Ui::MUTED;
    for (const char* name : {"font_color", "font_focus_color", "font_hover_color"}) b->set_color_override(name, text);
  }
}

void Tabs::rename(int i, std::string text) {
  if (i < 0 || i >= count()) return;
  _tabs[static_cast<size_t>(i)]->set_text(std::move(text));
}

namespace {
// Waits a frame, then shows the chosen tab if the strip still exists.
bx::Task<void> reveal(bx::Weak<SmoothScroll> strip, bx::Weak<Tabs> tabs) {
  co_await bx::next_frame();
  // Both may have gone during the frame's wait. The count check has to precede the clamp: an empty
  // row would give it an upper bound of -1, below the lower bound of 0, which std::clamp does not
  // allow. With three tabs an index of 7 becomes 2.
  if (!strip || !tabs || tabs->count() == 0) co_return;
  const int i = std::clamp(tabs->index(), 0, tabs->count() - 1);
  strip->update_layout();
  strip->ensure_visible(tabs->tab(i));
}

// Reveals on entering the tree to cover a first selection made with set_index, which emits nothing
// and so starts no reveal by itself.
class TabStrip : public SmoothScroll {
 public:
  explicit TabStrip(Tabs* tabs) : SmoothScroll(false), _tabs(tabs) {}

 protected:
  void entered_tree() override {
    SmoothScroll::entered_tree();
    bx::spawn(this, reveal(this, _tabs));
  }

 private:
  bx::Weak<Tabs> _tabs;
};
}  // namespace

std::unique_ptr<SmoothScroll> Tabs::sliding(std::unique_ptr<Tabs> tabs) {
  // Taken now because the add at the end moves the row into the strip and leaves `tabs` null.
  Tabs* raw = tabs.get();
  auto strip = std::make_unique<TabStrip>(raw);
  strip->follow_keys = false;
  strip->set_modes(bx::ScrollBox::Mode::NEVER, bx::ScrollBox::Mode::DISABLED);
  strip->set_min_size({0, HEIGHT});
  strip->set_h_flags(bx::SIZE_EXPAND_FILL);
  SmoothScroll* s = strip.get();
  raw->chosen.connect(s, [s, raw](int) { bx::spawn(s, reveal(s, raw)); });
  strip->add(std::move(tabs));
  return strip;
}

}  // namespace brelvano
