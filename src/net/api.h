#pragma once
#include <functional>
#include <string>

#include "platform/base/current.h"
#include "platform/base/object.h"
#include "platform/base/task.h"
#include "platform/io/json.h"
#include "platform/net/http_client.h"

namespace brelvano {

// The outcome of every HTTP call. `message` is "" when ok, else a Spanish text for the player.
struct ApiResult {
  bool ok = false;
  int status = 0;           // 0 when no answer came
  bx::Json data = nullptr;  // the parsed body; null when empty, not JSON, or no answer
  std::string message;
};

// What the client needs from the rest of the program. The start-up code gives `server`;
// the session store fills in `token` and `expire` when it is made (link_session).
struct ApiLinks {
  std::function<std::string()> server = {};             // the server's http(s) address
  std::function<std::string()> token = {};              // the token in force, "" when signed out
  std::function<void(const std::string&)> expire = {};  // ends the session, with the player's message
};

// Every HTTP call to the game server goes through here: it frames the request, awaits the
// answer off the main thread and turns whatever happened into an ApiResult. A 401 answered
// to the token still in force, outside /auth, ends the session before the caller hears of it.
// It knows the settings and the session only through its links, so it sits below both.
class Api : public bx::Object, public bx::Current<Api> {
 public:
  static constexpr double TIMEOUT = 15.0;

  static constexpr const char* NOT_STARTED = "No se pudo conectar con el servidor.";
  static constexpr const char* NO_CONNECTION = "Sin conexión con el servidor. Revisa tu internet e inténtalo de nuevo.";
  static constexpr const char* TOO_MANY = "Demasiados intentos seguidos. Espera un momento.";
  static constexpr const char* SERVER_PROBLEM = "El servidor tuvo un problema. Inténtalo de nuevo.";
  static constexpr const char* CHECK_DATA = "Revisa los datos e inténtalo de nuevo.";
  static constexpr const char* GENERIC = "No se pudo completar la operación.";

  using Links = ApiLinks;

  explicit Api(Links links = {});
  ~Api() override;

  // How to read the session's token and how to end the session after a 401.
  void link_session(std::function<std::string()> token, std::function<void(const std::string&)> expire);

  // `path` is below "/api", starts with "/" and carries any query already encoded.
  bx::Task<ApiResult> fetch(std::string path);
  bx::Task<ApiResult> post(std::string path, bx::Json body = bx::Json::object());
  bx::Task<ApiResult> patch(std::string path, bx::Json body = bx::Json::object());
  bx::Task<ApiResult> remove(std::string path);

  // The longest a call may take; tests shorten it.
  void set_timeout(double seconds) { _timeout = seconds; }
  double timeout() const { return _timeout; }

  // The player's message for a failed answer with this status and parsed body.
  static std::string failure_message(int status, const bx::Json& body);

 private:
  bx::Task<ApiResult> call(std::string method, std::string path, const bx::Json* body);

  std::string token() const { return _links.token ? _links.token() : std::string(); }

  Links _links;
  double _timeout = TIMEOUT;
  bx::HttpClient _http;
};

}  // namespace brelvano
