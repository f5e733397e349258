#pragma once
#include <string>
#include <vector>

#include "platform/gui/popup.h"

namespace bx {

// A list of items shown above everything; choosing one closes it. Taller lists than
// max_height scroll with the wheel. Theme: "panel" and "hover" style boxes, the
// "v_separation" between items and "font_color" / "font_disabled_color".
class PopupMenu : public Popup {
 public:
  PopupMenu();
  std::string kind() const override { return kind_or("popup_menu"); }

  void clear_items();
  void add_item(std::string text, bool disabled = false);
  int item_count() const { return static_cast<int>(_items.size()); }
  const std::string& item_text(int i) const { return _items.at(static_cast<size_t>(i)).text; }
  int hovered_item() const { return _hover; }
  float max_height = 320;
  float scroll() const { return _scroll; }
  // The item under a point of the menu, or -1.
  int item_at(vec2 local) const;
  Rect2 item_rect(int i) const;
  void choose(int i);

  vec2 content_min_size() const override;
  bool gui_input(const InputEvent& e) override;
  void draw(Canvas& canvas) override;
  void mouse_exited() override;

  Signal<int> item_chosen;

 private:
  float row_height() const;
  float full_height() const;
  struct Item {
    std::string text;
    bool disabled;
  };
  std::vector<Item> _items;
  int _hover = -1;
  float _scroll = 0;
};

}  // namespace bx
