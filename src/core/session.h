#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/session_records.h"
#include "net/api.h"
#include "platform/base/current.h"
#include "platform/base/object.h"
#include "platform/base/signal.h"
#include "platform/base/task.h"

namespace brelvano {

class Realtime;
class Settings;

// Who is playing: the access token and the server's records about the signed-in player
// (`user`, `wallet`, `mode`, `store`). Every record is replaced whole, never patched, and a
// signal tells the screens. Keeps the device id and, when asked to, the token in the
// encrypted file session.dat. Made after the settings store and the two network clients,
// which it binds to itself: they read its token and end it, and it opens and closes the
// realtime link.
class Session : public bx::Object, public bx::Current<Session> {
 public:
  static constexpr const char* EXPIRED = "Tu sesión terminó. Entra de nuevo.";

  // Reads session.dat; makes and stores a device id on the first start. All three outlive it.
  Session(Settings& settings, Api& api, Realtime& realtime);
  ~Session() override;

  const std::string& token() const { return _token; }
  const Account& user() const { return _user; }
  const WalletBalance& wallet() const { return _wallet; }
  const PlatformMode& mode() const { return _mode; }
  const StoreCatalog& store() const { return _store; }
  const std::string& device_id() const { return _device_id; }
  bool remember() const { return _remember; }

  bool is_open() const { return !_token.empty(); }
  std::int64_t id() const { return _user.id; }
  bool real_money() const { return _mode.real_money; }
  bool demo() const { return _mode.mode != "PRODUCTION"; }
  std::int64_t coins() const { return _wallet.coins; }
  std::int64_t pesos() const { return real_money() ? _wallet.disponible : 0; }
  StoreItem worn(std::string_view kind) const;
  std::string model(std::string_view kind) const;
  PlayerLook look() const;

  // POST /auth, then the mode and the wallet, then the realtime connection.
  bx::Task<ApiResult> login(std::string name, std::string password, bool remember);
  // "ok", "expired" or "offline".
  bx::Task<std::string> resume();
  bx::Task<void> logout();
  bx::Task<void> refresh_user();
  bx::Task<void> refresh_mode();
  bx::Task<void> refresh_store();
  // Whether the wallet was fetched. Callers at the same moment share one request.
  bx::Task<bool> refresh_wallet();

  // Each decodes a server record and replaces the held one whole, then signals.
  void set_user(const bx::Json& record);
  void set_wallet(const bx::Json& record);
  void set_mode(const bx::Json& record);
  void set_store(const bx::Json& record);

  // Ends the session from outside (a 401, "session:closed"). Nothing when already ended.
  void expire(const std::string& message);

  // The file's pass: SHA-256 hex of the build's fixed text and the machine's id.
  std::string pass() const;
  // "<system> <model>" as the log-in sends it (at most 80 characters).
  static std::string device_name();

  bx::Signal<> user_changed;
  bx::Signal<> wallet_changed;
  bx::Signal<> look_changed;
  bx::Signal<> mode_changed;
  bx::Signal<std::string> ended;

 private:
  void load_file();
  void write_file() const;
  void clear();
  void take_user(Account user);
  // Counts the endings of sessions: an answer to a request sent before one is dropped.
  std::uint64_t generation() const { return _generation; }
  bx::Task<void> fetch_wallet();
  // Takes the answer's token and user, stores them, fetches the mode and wallet and opens
  // the realtime link; false when the session ended on the way (a 401 there).
  bx::Task<bool> take(LoginAnswer answer);

  Settings& _settings;
  Api& _api;
  Realtime& _realtime;
  std::string _token;
  Account _user;
  WalletBalance _wallet;
  PlatformMode _mode;
  StoreCatalog _store;
  std::string _device_id;
  bool _remember = true;
  bool _wallet_running = false;
  bool _wallet_result = false;
  bx::Signal<bool> _wallet_done;
  std::uint64_t _generation = 0;
};

}  // namespace brelvano
