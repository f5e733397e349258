#pragma once
#include <array>
#include <string>
#include <string_view>

#include "platform/base/object.h"
#include "platform/base/signal.h"
#include "platform/gui/panel_box.h"

namespace bx {
class Button;
class Label;
class Slider;
}  // namespace bx

namespace brelvano {

class TableView;

// "Configuración de cámara": one slider per camera value and for the gesture sensitivity,
// the gestures switch, a hint, and "Restablecer" and "Guardar". Moving a view slider eases
// the table's camera there without saving; "Guardar" keeps the view as the player's own.
class CameraPanel : public bx::PanelBox {
 public:
  static constexpr float WIDE = 336;

  enum class Reading { SIGNED, DEGREES, PERCENT };
  struct Row {
    std::string_view title;
    std::string_view key;
    double step, low, high;
    Reading reading;
  };
  static constexpr std::array<Row, 5> ROWS{{
      {"Altura", "cam_height", 0.05, -1, 1, Reading::SIGNED},
      {"Inclinación", "cam_tilt", 1.0, 36, 90, Reading::DEGREES},
      {"Rotación", "cam_yaw", 1.0, -180, 180, Reading::DEGREES},
      {"Zoom", "cam_zoom", 0.05, 0.75, 1.5, Reading::PERCENT},
      {"Sensibilidad", "cam_sense", 0.05, 0.3, 2.0, Reading::PERCENT},
  }};
  static constexpr std::string_view HINT_TOUCH = "Dos dedos giran la vista; al pellizcar se acerca.";
  static constexpr std::string_view HINT_DESK =
      "Botón derecho: gira. Con Mayús: sube o baja. Con la rueda: acerca. Botón central: recupera tu vista.";

  CameraPanel(TableView& table, bool with_close = true);

  // The close button was pressed; the owner frees the panel.
  bx::Signal<> closed;

  // A row's reading of a value: "+35", "58°", "100 %".
  static std::string reading(const Row& row, double value);
  // Sets every slider and reading from the view and the settings; "Guardar" follows is_saved.
  void refresh();

  bx::Slider* slider(std::string_view key) const;
  bx::Label* value_label(std::string_view key) const;
  bx::Button* save_button() const { return _save; }

 protected:
  void entered_tree() override;
  void exited_tree() override;

 private:
  double current(const Row& row) const;
  void moved(const Row& row, double value);
  void save();
  void reset();

  bx::Weak<TableView> _table;
  std::array<bx::Slider*, 5> _sliders{};
  std::array<bx::Label*, 5> _values{};
  bx::Button* _save = nullptr;
  std::vector<bx::ScopedConnection> _links;
};

}  // namespace brelvano
