#include "core/session.h"

#include "core/settings.h"
#include "net/realtime.h"
#include "platform/base/utf8.h"
#include "platform/io/crypto.h"
#include "platform/io/secret_file.h"
#include "platform/os/device.h"

namespace brelvano {

namespace {
std::string trim(std::string_view s) {
  const char* blanks = " \t\r\n\v\f";
  std::size_t a = s.find_first_not_of(blanks);
  if (a == std::string_view::npos) return "";
  std::size_t b = s.find_last_not_of(blanks);
  return std::string(s.substr(a, b - a + 1));
}

std::string lower_ascii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}
}  // namespace

Session::Session(Settings& settings, Api& api, Realtime& realtime)
    : _settings(settings), _api(api), _realtime(realtime) {
  bx::Weak<Session> self(this);
  auto token = [self] { return self ? self->token() : std::string(); };
  auto expire = [self](const std::string& message) {
    if (self) self->expire(message);
  };
  _api.link_session(token, expire);
  _realtime.link_session(
      token,
      [self] {
        if (self) bx::spawn(self.get(), self->refresh_user());
      },
      expire);
  load_file();
}

Session::~Session() = default;

std::string Session::pass() const {
  return bx::sha256_hex(_settings.project().get("brelvano/session/pass_text") + bx::os::unique_id());
}

std::string Session::device_name() {
  std::string model = bx::os::device_model();
  std::string name = bx::os::os_name();
  if (model != "GenericDevice") name += " " + model;
  return bx::utf8::take(trim(name), 80);
}

void Session::load_file() {
  SessionFile file;
  if (auto plain = bx::read_secret_file(_settings.path("session.dat"), pass()))
    if (auto json = bx::parse_json(*plain)) file = SessionFile::from(*json);
  _token = file.token;
  _device_id = file.device_id;
  if (_device_id.empty()) {
    _device_id = bx::to_hex(bx::random_bytes(16));
    write_file();
  }
}

void Session::write_file() const {
  SessionFile file{_device_id, _remember ? _token : std::string()};
  // A file that cannot be written is not reported: the player signs in again next time.
  bx::write_secret_file(_settings.path("session.dat"), pass(), bx::to_json_text(file.to_json()));
}

StoreItem Session::worn(std::string_view kind) const {
  for (const auto& item : _store.items)
    if (item.kind == kind && item.equipped) return item;
  return {};
}

std::string Session::model(std::string_view kind) const {
  return worn(kind).design.model;
}

PlayerLook Session::look() const { return {model("FRAME"), model("BACKGROUND"), ""}; }

bx::Task<ApiResult> Session::login(std::string name, std::string password, bool remember) {
  bx::Json body = {{"email", trim(name)},
                   {"password", password},
                   {"device_id", _device_id},
                   {"device_name", device_name()},
                   {"platform", lower_ascii(bx::os::os_name())}};
  ApiResult result = co_await _api.post("/auth", std::move(body));
  if (!result.ok) co_return result;
  LoginAnswer answer = LoginAnswer::from(result.data);
  if (answer.token.empty()) {
    // A success without a token cannot open a session.
    result.ok = false;
    result.message = Api::GENERIC;
    co_return result;
  }
  // Ending any session held before, without a word: this log-in replaces it.
  if (is_open()) clear();
  _remember = remember;
  if (!co_await take(std::move(answer))) {
    result.ok = false;
    result.status = 401;
    result.message = EXPIRED;
  }
  co_return result;
}

bx::Task<std::string> Session::resume() {
  if (!is_open()) co_return "expired";
  ApiResult result = co_await _api.post("/auth/refresh");
  if (result.status == 401 || result.status == 403) {
    if (is_open()) clear();
    co_return "expired";
  }
  LoginAnswer answer = LoginAnswer::from(result.data);
  // Anything else that is not a usable answer keeps the stored token for a retry.
  if (!result.ok || answer.token.empty() || !is_open()) co_return is_open() ? "offline" : "expired";
  co_return co_await take(std::move(answer)) ? "ok" : "expired";
}

bx::Task<bool> Session::take(LoginAnswer answer) {
  const std::string token = answer.token;
  _token = token;
  take_user(std::move(answer.user));
  write_file();
  // Each follow-up may end the session; then the caller's log-in or resume stops.
  auto ended_meanwhile = [&] { return _token != token; };
  co_await refresh_mode();
  if (!ended_meanwhile()) co_await refresh_wallet();
  if (ended_meanwhile()) co_return false;
  _realtime.open();
  co_return true;
}

bx::Task<void> Session::logout() {
  const std::uint64_t before = _generation;
  co_await _api.post("/auth/logout");
  // An expiry during the call has already ended this session and said so.
  if (_generation != before) co_return;
  clear();
  ended.emit(std::string());
}

void Session::expire(const std::string& message) {
  if (!is_open()) return;
  clear();
  ended.emit(message.empty() ? std::string(EXPIRED) : message);
}

void Session::clear() {
  ++_generation;
  _token.clear();
  _user = {};
  _wallet = {};
  _store = {};
  _settings.use_player(0);
  write_file();
  _realtime.close();
}

bx::Task<void> Session::refresh_user() {
  const std::uint64_t g = _generation;
  ApiResult r = co_await _api.fetch("/users/me");
  if (r.ok && g == _generation) set_user(r.data);
}

bx::Task<void> Session::refresh_store() {
  const std::uint64_t g = _generation;
  ApiResult r = co_await _api.fetch("/store");
  if (r.ok && g == _generation) set_store(r.data);
}

bx::Task<void> Session::refresh_mode() {
  const std::uint64_t g = _generation;
  ApiResult r = co_await _api.fetch("/platform/mode");
  if (g != _generation) co_return;
  if (r.ok) {
    set_mode(r.data);
  } else {
    // Without a mode the client counts as demo without real money until one arrives.
    _mode = {};
    mode_changed.emit();
  }
}

bx::Task<bool> Session::refresh_wallet() {
  if (!_wallet_running) {
    _wallet_running = true;
    // Run by the session itself, so a caller that goes away does not strand the others.
    bx::spawn(this, fetch_wallet());
  }
  if (!_wallet_running) co_return _wallet_result;
  bool ok = co_await bx::wait_for(_wallet_done);
  co_return ok;
}

bx::Task<void> Session::fetch_wallet() {
  const std::uint64_t g = _generation;
  ApiResult r = co_await _api.fetch("/wallet/me");
  bool ok = r.ok && g == _generation;
  _wallet_running = false;
  _wallet_result = ok;
  if (ok) set_wallet(r.data);
  _wallet_done.emit(ok);
}

void Session::set_user(const bx::Json& record) { take_user(Account::from(record)); }

void Session::take_user(Account user) {
  _user = std::move(user);
  _settings.use_player(_user.id);
  user_changed.emit();
}

void Session::set_wallet(const bx::Json& record) {
  _wallet = WalletBalance::from(record);
  wallet_changed.emit();
}

void Session::set_store(const bx::Json& record) {
  _store = StoreCatalog::from(record);
  look_changed.emit();
}

void Session::set_mode(const bx::Json& record) {
  PlatformMode next = PlatformMode::from(record);
  if (next.version < _mode.version) return;
  const bool changed =
      next.version != _mode.version || next.status != _mode.status || next.real_money != _mode.real_money;
  _mode = std::move(next);
  if (changed) mode_changed.emit();
}

}  // namespace brelvano
