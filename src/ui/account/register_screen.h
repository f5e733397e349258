#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/task.h"
#include "ui/account/auth_screen.h"

namespace bx {
class Button;
class Label;
}  // namespace bx

namespace brelvano {

class Field;
class SwitchRow;

// Creating an account: name, address and password, checked as they are left and again
// on sending, then signing in with them.
class RegisterScreen : public AuthScreen {
 public:
  static constexpr std::array<std::string_view, 4> TERMS{
      "Brelvano se juega con monedas virtuales. Las monedas no tienen valor en dinero, no se compran ni se cambian "
      "por premios.",
      "Las recargas, las entradas y los retiros en dinero real están desactivados. Solo se activarán cuando existan "
      "las autorizaciones legales necesarias, y entonces tendrás que aceptar condiciones aparte.",
      "El servidor calcula cada tiro y decide el resultado de cada partida. Salir de una partida en curso cuenta como "
      "derrota y pierdes la entrada.",
      "Guardamos tu usuario, tu correo y tu historial de partidas para que puedas jugar y recuperar tu cuenta. La "
      "contraseña se guarda cifrada y nadie del equipo puede verla.",
  };
  static constexpr const char* TERMS_NEEDED = "Acepta las condiciones para crear la cuenta.";

  RegisterScreen();

  // The four paragraphs, an empty line between each two.
  static std::string terms();
  // A query value with every byte but the unreserved ones written as %XX.
  static std::string encode(std::string_view value);

 private:
  // The two fields checked with the server when the player leaves them.
  enum class Check { USERNAME, EMAIL };
  void check(Check which);
  bx::Task<void> available(Check which, std::string value, std::uint64_t asked);
  void show_terms();
  void send();
  bx::Task<void> create(std::string username, std::string email, std::string password, std::string repeated);

  Field* _user = nullptr;
  Field* _email = nullptr;
  Field* _password = nullptr;
  Field* _repeat = nullptr;
  SwitchRow* _accept = nullptr;
  bx::Label* _terms_error = nullptr;
  bx::Button* _create = nullptr;
  // The latest availability question per field; older answers are dropped.
  std::array<std::uint64_t, 2> _asked{};
};

}  // namespace brelvano
