#pragma once
#include "platform/base/signal.h"
#include "platform/gui/panel_box.h"

namespace bx {
class Box;
}

namespace brelvano {

class Tabs;

// The settings panel of a match, over the table: "Controles" with the aiming and power
// settings (and, with chat, how long chat bubbles stay) and "Sonido", and a foot with
// "Restablecer controles", "Cámara" and "Reglas". Every move is written at once.
class MatchSettings : public bx::PanelBox {
 public:
  static constexpr float WIDE = 560;
  static constexpr double FADE = 0.12;

  explicit MatchSettings(bool with_chat);

  // "Cámara" was pressed; the panel has closed itself already.
  bx::Signal<> camera_asked;

  // Hides a shown panel; shows a hidden one fitted to its content, fading in.
  void toggle();
  void close() { hide(); }

  Tabs* tabs() const { return _tabs; }
  bx::Box* controls() const { return _controls; }
  bx::Box* sound() const { return _sound; }

 private:
  void choose(int tab);

  Tabs* _tabs = nullptr;
  bx::Box* _controls = nullptr;
  bx::Box* _sound = nullptr;
};

}  // namespace brelvano
