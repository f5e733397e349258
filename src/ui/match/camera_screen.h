#pragma once
#include <memory>

#include "game/view/table_view.h"
#include "ui/shell/screen.h"

namespace brelvano {

class CameraGestures;
class CameraPanel;

// "Cámara": the player's own table racked with the cue aimed at the rack, under the camera
// panel, so the play camera can be tried and saved outside a match. Dragging the table turns
// the view too. Leaving puts the table view back as it was found.
class CameraScreen : public Screen {
 public:
  static constexpr bx::vec2 FOOT_SPOT{0.56f, 0.0f};

  CameraScreen();
  ~CameraScreen() override;

  CameraPanel* panel() const { return _panel; }
  CameraGestures* gestures() const { return _gestures.get(); }

 protected:
  void entered_tree() override;
  void exited_tree() override;

 private:
  void on_input(const bx::InputEvent& event);

  std::unique_ptr<CameraGestures> _gestures;
  CameraPanel* _panel = nullptr;
  TableView::Insets _found;
  bx::Weak<TableView> _table;
  bx::vec2 _last{0, 0};
};

}  // namespace brelvano
