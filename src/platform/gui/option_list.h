#pragma once
#include <string>
#include <vector>

#include "platform/gui/button.h"

namespace bx {

class PopupMenu;

// A drop-down: a button showing the selected item that opens a pop-up menu of the
// items below itself. Theme kind "option_list" for the button, "popup_menu" for the list.
class OptionList : public Button {
 public:
  OptionList();
  ~OptionList() override;
  std::string kind() const override { return kind_or("option_list"); }

  void add_item(std::string text);
  void clear_items();
  int item_count() const { return static_cast<int>(_items.size()); }
  int selected() const { return _selected; }
  // -1 selects nothing; does not emit item_selected.
  void select(int i);
  PopupMenu* popup() const { return _popup.get(); }
  bool popup_open() const;
  float max_popup_height = 320;

  vec2 content_min_size() const override;
  void draw(Canvas& canvas) override;

  Signal<int> item_selected;

 protected:
  void activate() override;
  void exited_tree() override;

 private:
  std::vector<std::string> _items;
  int _selected = -1;
  Weak<PopupMenu> _popup;
};

}  // namespace bx
