#pragma once
#include <string>
#include <string_view>

namespace brelvano {

// The outside payment pages of coin packages and top-ups. The server sends their addresses;
// the client hands one to the system's browser (never a shell) only when it is an absolute
// https address, or a plain http one on the game server's own origin while that server runs on
// this machine (the stand-in on loopback). Anything else, a "javascript:" or plain "http:"
// address among them, is refused with an error toast.
class PaymentLink {
 public:
  PaymentLink() = delete;

  static constexpr const char* REFUSED = "No se pudo abrir el pago: la dirección no es segura.";
  static constexpr const char* NO_BROWSER = "No se pudo abrir el navegador. Inténtalo de nuevo.";

  // Whether `url` may be opened while the game server is at `server`.
  static bool allowed(std::string_view url, std::string_view server);
  // Opens it when allowed (the server of the settings); toasts and returns false otherwise.
  static bool open(const std::string& url);
};

}  // namespace brelvano
