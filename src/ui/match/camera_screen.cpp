/*
 * Turns the shared table into a preview for trying the camera. Entering the tree racks the balls,
 * lays the cue and guide on a shot at the rack, makes room for the panel and recalls the saved
 * view; leaving hides the cue and guide and restores the insets and menu mode. Pointer events
 * reach on_input through a full-screen surface and go to the gestures first, then to a plain left
 * drag.
 */
#include "ui/match/camera_screen.h"

#include <cmath>
#include <functional>
#include <utility>

#include "core/session.h"
#include "core/settings.h"
#include "game/balls/ball_set.h"
#include "game/view/aim_guide.h"
#include "game/view/cue_stick.h"
#include "platform/gui/box.h"
#include "platform/gui/button.h"
#include "platform/gui/gui_root.h"
#include "platform/gui/label.h"
#include "platform/os/input_event.h"
#include "ui/match/camera_gestures.h"
#include "ui/match/camera_panel.h"
#include "ui/shell/app.h"
#include "ui/ui.h"

namespace brelvano {

namespace {

// Hands every pointer event on the table to the screen.
class Surface : public bx::Control {
 public:
  explicit Surface(std::function<void(const bx::InputEvent&)> handler)
      : bx::Control("camera_input"), _handler(std::move(handler)) {
    set_mouse_filter(bx::MouseFilter::PASS);
  }
  bool gui_input(const bx::InputEvent& e) override {
    _handler(e);
    // Buttons and the wheel count as used whatever the handler did with them; motion and touches
    // are handled but reported as unused.
    return e.type == bx::InputEvent::Type::MOUSE_BUTTON || e.type == bx::InputEvent::Type::MOUSE_WHEEL;
  }

 private:
  std::function<void(const bx::InputEvent&)> _handler;
};

}  // namespace

CameraScreen::CameraScreen() : Screen("camera_screen") {
  shows_table = true;
  TableView& table = App::current().table();
  _table = &table;
  _gestures = std::make_unique<CameraGestures>(table);

  auto surface = std::make_unique<Surface>([this](const bx::InputEvent& e) { on_input(e); });
  surface->set_preset(bx::Preset::FULL_RECT);
  add(std::move(surface));

  auto head = Ui::row(12);
  head->set_align(bx::Box::Align::CENTER);
  head->set_position({36, 18});
  auto back = Ui::button("", [] { App::current().back(); }, "quiet", "back");
  back->set_tooltip("Volver");
  back->set_focus_mode(bx::FocusMode::NONE);
  head->add(std::move(back));
  auto title = Ui::label("Cámara", 42, Ui::CREAM, Ui::FONT_LOGO);
  title->set_mouse_filter(bx::MouseFilter::IGNORE);
  head->add(std::move(title));
  add(std::move(head));

  // No close button here, since the heading already has one for going back.
  auto panel = std::make_unique<CameraPanel>(table, false);
  panel->set_anchors(1, 0.5f, 1, 0.5f);
  panel->set_offsets(-20, 0, -20, 0);
  panel->set_grow(bx::Grow::BEGIN, bx::Grow::BOTH);
  _panel = add(std::move(panel));
}

// Defined here because the header only declares CameraGestures, and unique_ptr needs the complete
// type to delete it.
CameraScreen::~CameraScreen() = default;

void CameraScreen::entered_tree() {
  Screen::entered_tree();
  App& app = App::current();
  TableView& table = app.table();
  // Must be read before set_insets below, as exited_tree hands this value back.
  _found = table.insets();
  app.dress();
  if (table.balls) table.balls->rack();
  const bx::vec2 cue_ball = table.balls ? bx::vec2(table.balls->ball(0).pos) : bx::vec2(-0.56f, 0);
  const bx::vec2 d = FOOT_SPOT - cue_ball;
  // From a cue ball at (-0.56, 0) the difference is (1.12, 0) and the direction (1, 0). The length
  // test avoids a division by zero when the ball lies on the foot spot.
  const bx::vec2 dir = glm::length(d) > 1e-6f ? d / glm::length(d) : bx::vec2(1, 0);
  if (table.cue && table.balls) {
    table.cue->paint(Session::current().worn("CUE").design);
    table.cue->aim(cue_ball, dir, 0, {0, 0}, table.balls->balls());
  }
  if (table.guide && table.balls) {
    std::vector<int> every;
    for (const auto& [number, ball] : table.balls->balls()) every.push_back(number);
    table.guide->draw(cue_ball, dir, table.balls->balls(), every);
  }
  table.set_menu_mode(false);
  // The third inset keeps the panel's side free: 336 of panel, its 20 px margin and 24 px more
  // make 380.
  table.set_insets({24, 92, CameraPanel::WIDE + 44, 24});
  CameraGestures::recall(table, true);
}

void CameraScreen::exited_tree() {
  // The table is held weakly, so the restoring is skipped if it has gone first.
  if (TableView* table = _table.get()) {
    if (table->cue) table->cue->set_visible(false);
    if (table->guide) table->guide->clear();
    table->set_insets(_found);
    table->set_menu_mode(true);
  }
  Screen::exited_tree();
}

void CameraScreen::on_input(const bx::InputEvent& e) {
  using T = bx::InputEvent::Type;
  // Taken before _last moves on: from (100, 50) to (110, 50) gives (10, 0). Button events update
  // _last too, so a drag is measured from where it was pressed.
  const bx::vec2 motion = e.pos - _last;
  if (e.type == T::MOUSE_MOTION || e.type == T::MOUSE_BUTTON) _last = e.pos;
  if (!_gestures || _gestures->take(e)) return;
  // A drag with the primary button turns the view here too.
  if (e.type == T::MOUSE_MOTION && App::current().gui().left_held() && Settings::current().read("cam_gestures").as_bool())
    _gestures->turn(motion);
}

}  // namespace brelvano
