#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/session_records.h"
#include "platform/base/object.h"
#include "ui/shell/screen.h"

namespace bx {
class Box;
class Control;
}  // namespace bx

namespace brelvano {

class ItemViewer;

// One store item in full, with the preview its kind calls for, its facts and the action to
// buy or wear it, stepping through the list it was opened with (wrapping at both ends, by
// the buttons or the left and right keys). Cues, tables, ball sets and effects stand on a
// stand, and the first three can be compared with what the player wears; a room shows on
// the shared table behind the screen; avatars, frames and backgrounds on the player's own
// profile card, as if worn.
class ItemScreen : public Screen {
 public:
  static constexpr float SIDE = 380;  // the info panel, and the covered width while a room shows
  static constexpr std::array<std::string_view, 4> IN_STAGE = {"CUE", "TABLE", "BALLS", "EFFECT"};
  static constexpr std::string_view ONLY_LOOKS = "Es solo apariencia: no cambia la fuerza, la puntería ni las reglas.";

  // `items` is not empty and `index` lies within it.
  ItemScreen(std::vector<StoreItem> items, int index);

  // The item shown, with its present state: a store item from the session's store (the
  // list's copy once it left the store), a house item worn exactly when nothing of its kind is.
  StoreItem item() const;
  int index() const { return _index; }
  bool comparing() const { return _comparing; }
  // Moves by one step back (-1) or forward (+1), wrapping, with the "select" sound.
  void step(int by);
  // Switches comparing and builds the preview again.
  void compare();
  // The first stand's viewer while a stand kind shows; null otherwise.
  ItemViewer* viewer() const { return _viewer.get(); }

  // The kind's own line of the info panel; "" when it has none.
  static std::string detail(const StoreItem& item);
  // "Raro, futurista": the rarity and the category in lower case.
  static std::string grade_line(const StoreItem& item);
  // What the second stand shows while comparing: the worn item of the kind, else (also
  // when the worn one is this very item) the house look of the kind.
  static StoreItem worn_or_house(const StoreItem& item);

 protected:
  void entered_tree() override;
  void exited_tree() override;

 private:
  void _show();
  void _build_view();
  void _build_info();
  std::unique_ptr<bx::Control> _stand(const StoreItem& item, bool named, ItemViewer** viewer);
  void _tools();

  std::vector<StoreItem> _items;
  int _index = 0;
  bool _comparing = false;
  bool _room = false;
  bx::Box* _preview = nullptr;
  bx::Box* _stands = nullptr;
  bx::Weak<ItemViewer> _viewer;  // the first stand's, while a stand kind shows
  bx::Box* _info = nullptr;
  bx::Box* _actions = nullptr;
};

}  // namespace brelvano
