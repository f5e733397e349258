#pragma once
#include <array>
#include <string>
#include <string_view>

#include "platform/base/signal.h"
#include "ui/shell/screen.h"

namespace bx {
class Label;
}

namespace brelvano {

class SwitchRow;
class Tabs;

// "Configuración": sound, controls, camera, graphics quality and full screen, the rules of
// the game and log-out. Presses on the version label reveal the developer option.
class SettingsScreen : public Screen {
 public:
  // The note under the quality tabs, by the "quality" setting (3: automatic).
  static constexpr std::array<std::string_view, 4> QUALITY_NOTES{
      "Para teléfonos modestos: sin sombras ni resplandor.",
      "Equilibrada: sombras y detalle moderados.",
      "La mejor imagen. Pide un teléfono potente.",
      "Mide tu equipo y elige por ti.",
  };
  static constexpr int SECRET_TAPS = 7;

  SettingsScreen();

  bx::Label* quality_note() const { return _note; }
  Tabs* quality_tabs() const { return _quality; }
  SwitchRow* diagnostics_row() const { return _diagnostics; }
  int taps() const { return _taps; }
  // One press on the version label.
  void tap_version();

 private:
  void choose_quality(int index);
  void write_note();
  void show_developer_row();

  Tabs* _quality = nullptr;
  bx::Label* _note = nullptr;
  SwitchRow* _diagnostics = nullptr;
  int _taps = 0;
};

}  // namespace brelvano
