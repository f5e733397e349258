#pragma once
#include <array>
#include <memory>
#include <string_view>

namespace bx {
class Control;
}

namespace brelvano {

class SwitchRow;

// One slider bound to a setting: its title, the key of the local settings, the range and
// the tool tip ("" shows none).
struct SliderItem {
  std::string_view title;
  std::string_view key;
  double min = 0;
  double max = 1;
  std::string_view tooltip;
};

// The rows that bind a control to one key of the local settings: sliders with their value
// in percent, and switch rows. Each writes its key as the player moves it and follows
// changes made elsewhere while it is in the tree; building one writes nothing.
class SettingRow {
 public:
  SettingRow() = delete;

  static constexpr double STEP = 0.05;

  static constexpr std::array<SliderItem, 5> CONTROLS{{
      {"Apuntado", "sensitivity", 0.3, 2.0, "Cuánto gira el taco al arrastrar sobre la mesa"},
      {"Movimiento del taco", "cue_move", 0.3, 2.0, "Giro general: dedo, rueda del ratón y teclas"},
      {"Velocidad del taco", "cue_speed", 0.1, 1.0, "Lo rápido que llega a donde apuntas; al máximo, al instante"},
      {"Control de potencia", "power_sens", 0.5, 2.0, "Más alto: menos recorrido para llegar al máximo"},
      {"Ajuste de precisión", "precision", 0.2, 3.0, "Lo que gira la rueda de ajuste fino"},
  }};
  static constexpr std::array<SliderItem, 4> SOUND{{
      {"Volumen general", "volume_master", 0.0, 1.0, ""},
      {"Efectos de la mesa", "volume_sfx", 0.0, 1.0, ""},
      {"Música", "volume_music", 0.0, 1.0, ""},
      {"Ambiente del club", "volume_ambience", 0.0, 1.0, ""},
  }};

  static std::unique_ptr<bx::Control> slider(const SliderItem& item);
  static std::unique_ptr<SwitchRow> toggle(std::string_view title, std::string_view key);
  // Writes every control key's default at once; the sliders follow.
  static void reset_controls();
  // "90 %" for 0.9.
  static std::string percent(double value);
};

}  // namespace brelvano
