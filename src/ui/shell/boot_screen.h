#pragma once
#include "platform/base/task.h"
#include "ui/shell/screen.h"

namespace bx {
class Button;
class Label;
}  // namespace bx

namespace brelvano {

// The first screen: resumes a stored session and leaves for home, or for the log-in screen
// (without a token, or when the server refuses it); stays with "Reintentar" while the
// server cannot be reached. The boot starts at the end of the frame the screen enters.
class BootScreen : public Screen {
 public:
  static constexpr const char* CONNECTING = "Conectando…";
  static constexpr const char* OFFLINE = "No hay conexión con el servidor.";

  BootScreen();

  // Hides "Reintentar" and tries again.
  void start();

  bx::Label* status() const { return _status; }
  bx::Button* retry() const { return _retry; }

 protected:
  void entered_tree() override;

 private:
  bx::Task<void> boot();

  bx::Label* _status = nullptr;
  bx::Button* _retry = nullptr;
};

}  // namespace brelvano
