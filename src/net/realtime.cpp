/*
 * Keeps one WebSocket to the game server alive and turns its packets into signals. step() drives
 * it each frame: it counts down the wait before a dial, or polls the socket and passes each packet
 * to handle(). An open packet makes handle_open() ask for all the namespaces, and
 * handle_socket_io() goes online once the last is accepted. Failures end in plan_redial(), which
 * drops the socket and sets the next wait. Signals and links run inside these calls and may call
 * back into the object, so state is settled before they fire and checked again after.
 */
#include "net/realtime.h"

#include <algorithm>
#include <cmath>

#include "platform/io/json.h"
#include "platform/io/json_cursor.h"
#include "platform/net/websocket.h"

namespace brelvano {

namespace {
// Strings come back unquoted and null as "", while other values become their JSON text, so the
// number 5 gives "5".
std::string as_text(const nlohmann::json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_null()) return "";
  return bx::to_json_text(v);
}

// A server-given ping value in milliseconds, held to the range the header states.
double liveness_ms(const nlohmann::json& v) {
  // The caller checks is_number() first, since get<double>() throws on other kinds.
  return std::clamp(v.get<double>(), Realtime::LIVENESS_MIN_MS, Realtime::LIVENESS_MAX_MS);
}
}  // namespace

Realtime::Realtime(Links links, bx::Loop* loop)
    : _links(std::move(links)), _loop(loop ? loop : &bx::Loop::current()), _random(std::random_device{}()) {
  _hook = _loop->add_hook(bx::Phase::NET, [this](double dt) { step(dt); }, this);
}

void Realtime::link_session(std::function<std::string()> token, std::function<void()> refresh_user,
                            std::function<void(const std::string&)> expire) {
  _links.token = std::move(token);
  _links.refresh_user = std::move(refresh_user);
  _links.expire = std::move(expire);
}

Realtime::~Realtime() {
  end_life();  // the loop drops the owned hook
  _socket.reset();
}

std::string Realtime::address_for(std::string_view server) {
  std::string out;
  if (server.rfind("https://", 0) == 0) {
    out = "wss://" + std::string(server.substr(8));
  } else if (server.rfind("http://", 0) == 0) {
    out = "ws://" + std::string(server.substr(7));
  } else {
    out = std::string(server);
  }
  return out + "/socket.io/?EIO=4&transport=websocket";
}

std::string Realtime::token() const {
  return _links.token ? _links.token() : std::string();
}

std::string Realtime::server() const {
  return _links.server ? _links.server() : std::string();
}

Realtime::State Realtime::state() const {
  if (!_wanted) return State::IDLE;
  if (!_socket) return State::WAITING;
  if (_online) return State::ONLINE;
  return _socket->state() == bx::WebSocket::State::CONNECTING ? State::CONNECTING : State::JOINING;
}

void Realtime::open() {
  // Signed out: never dial; an open link goes too.
  if (token().empty()) {
    close();
    return;
  }
  _wanted = true;
  _failures = 0;
  _wait = 0;
  drop();
  // drop() may emit ready_changed, and a listener may answer with close(), so the wish is checked
  // again before dialling.
  if (_wanted) dial();
}

void Realtime::close() {
  _wanted = false;
  _wait = 0;
  drop();
}

void Realtime::reconnect() {
  if (_wanted) open();
}

void Realtime::foreground() {
  if (_wanted && !_online) reconnect();
}

void Realtime::dial() {
  if (token().empty()) {
    close();
    return;
  }
  bx::WebSocket::Options options;
  options.receive_buffer = RECEIVE_BUFFER;
  options.send_buffer = SEND_BUFFER;
  _socket = std::make_unique<bx::WebSocket>(options);
  _accepted.clear();
  _dialing = 0;
  // A new connection starts from the first limit until its own open packet says otherwise.
  _silence_limit = FIRST_SILENCE;
  _silence = 0;
  // A connect that fails at once takes the same growing wait as one that fails later.
  if (!_socket->connect(address_for(server()))) plan_redial();
}

void Realtime::drop() {
  if (_socket) {
    _socket->close();
    _socket.reset();
  }
  _accepted.clear();
  if (_online) {
    // Cleared before the signal, so a listener that asks online() already gets the new value.
    _online = false;
    ready_changed.emit(false);
  }
}

void Realtime::plan_redial() {
  drop();
  if (!_wanted) return;
  std::uniform_real_distribution<double> jitter(0.8, 1.2);
  // The first failure waits 0.4 s times the jitter, 0.32 to 0.48 s. From the fifth on the index
  // stays at 4, giving 6.4 to 9.6 s.
  std::size_t at = std::min<std::size_t>(static_cast<std::size_t>(_failures), BACKOFF.size() - 1);
  _wait = BACKOFF[at] * jitter(_random);
  ++_failures;
}

void Realtime::step(double dt) {
  if (!_wanted) return;
  if (!_socket) {
    _wait -= dt;
    if (_wait <= 0) dial();
    return;
  }
  _socket->poll();
  // Handling a packet can destroy the socket through close() or plan_redial(), so the member is
  // compared with this pointer before the pointer is used again.
  bx::WebSocket* socket = _socket.get();
  auto state = socket->state();
  if (state == bx::WebSocket::State::CONNECTING) {
    _dialing += dt;
    if (_dialing > DIAL_LIMIT) plan_redial();
    return;
  }
  // Added before the packets are read: one that arrives during a long frame resets the count
  // before the limit is tested below.
  if (state == bx::WebSocket::State::OPEN) _silence += dt;
  // Packets that came in before a close are still handled: the last one is often the
  // reason for it ("session:closed", a refused join).
  while (_socket.get() == socket && socket->has_message()) {
    std::string packet = socket->pop_message();
    _silence = 0;
    handle(packet);
  }
  if (_socket.get() != socket) return;
  switch (socket->state()) {
    case bx::WebSocket::State::OPEN:
      if (_silence > _silence_limit) plan_redial();
      break;
    case bx::WebSocket::State::CLOSED:
      plan_redial();
      break;
    default:
      break;
  }
}

bool Realtime::send(std::string_view ns, std::string_view event, const nlohmann::json& payload) {
  if (!_socket || _accepted.find(ns) == _accepted.end()) return false;
  // A null payload is sent as {}, so event "x" on /game goes out as 42/game,["x",{}]: 4 for an
  // Engine.IO message, 2 for a Socket.IO event.
  nlohmann::json body = nlohmann::json::array({event, payload.is_null() ? nlohmann::json::object() : payload});
  std::string text = "42";
  text += ns;
  text += ',';
  text += bx::to_json_text(body);
  return _socket->send_text(text);
}

void Realtime::handle(std::string_view packet) {
  if (packet.empty()) return;
  switch (packet[0]) {
    case '0':
      handle_open(packet.substr(1));
      break;
    case '1':
      plan_redial();
      break;
    case '2':
      // Engine.IO 4 has the server ping; without this pong it would close the link.
      _socket->send_text("3");
      break;
    case '4':
      handle_socket_io(packet.substr(1));
      break;
    default:
      break;  // pong, upgrade, noop: traffic only
  }
}

void Realtime::handle_open(std::string_view body) {
  // A server that gives no usable ping values keeps the limit we had.
  if (auto open = bx::parse_json(body); open && open->is_object()) {
    auto interval = open->find("pingInterval");
    auto timeout = open->find("pingTimeout");
    // Both values are needed. With 25000 and 20000 ms the limit is 25 + 20 + 2 = 47 s.
    if (interval != open->end() && timeout != open->end() && interval->is_number() && timeout->is_number())
      _silence_limit = (liveness_ms(*interval) + liveness_ms(*timeout)) / 1000.0 + 2.0;
  }
  std::string tok = token();
  if (tok.empty()) {
    close();
    return;
  }
  std::string auth = bx::to_json_text(nlohmann::json{{"token", tok}});
  // Socket.IO namespaces are joined one by one, so each join carries the token itself.
  for (auto ns : NAMESPACES) {
    std::string text = "40";
    text += ns;
    text += ',';
    text += auth;
    _socket->send_text(text);
  }
}

void Realtime::handle_socket_io(std::string_view p) {
  // Packets for the default namespace name none, so they stop here.
  if (p.size() < 2 || p[1] != '/') return;
  char type = p[0];
  auto comma = p.find(',');
  if (comma == std::string_view::npos && type != '1') return;
  // For 2/game,["x"] the comma is at 6, so ns takes the 5 characters "/game" and body is ["x"].
  std::string_view ns = p.substr(1, comma == std::string_view::npos ? std::string_view::npos : comma - 1);
  std::string_view body = comma == std::string_view::npos ? std::string_view() : p.substr(comma + 1);
  switch (type) {
    case '0': {
      _accepted.emplace(ns);
      bool all = std::all_of(NAMESPACES.begin(), NAMESPACES.end(),
                             [&](std::string_view n) { return _accepted.find(n) != _accepted.end(); });
      if (all && !_online) {
        _online = true;
        // The failure count is reset here and not when the socket opens, so a server that accepts
        // the socket but refuses the joins still meets growing waits.
        _failures = 0;
        ready_changed.emit(true);
      }
      break;
    }
    case '1':
    case '4':
      // The token may no longer be good: start over, and let the user refresh find out.
      plan_redial();
      if (_links.refresh_user) _links.refresh_user();
      break;
    case '2':
      handle_event(ns, body);
      break;
    default:
      break;
  }
}

// A packet whose name is one of the TEXT_EVENTS, checked in full but not built into a value;
// false when the packet is some other event (handled as a value).
bool Realtime::handle_text_event(std::string_view ns, std::string_view body) {
  // The cursor walks the array without building values. Once the name matches, the result is true
  // even for malformed JSON: that packet is dropped, not parsed a second time.
  bx::JsonCursor c(body);
  std::string name;
  if (!c.enter_array() || !c.next_item() || c.peek() != bx::JsonCursor::Kind::STRING || !c.read_string(name))
    return false;
  if (std::find(TEXT_EVENTS.begin(), TEXT_EVENTS.end(), name) == TEXT_EVENTS.end()) return false;
  std::string_view payload = "{}";
  if (c.next_item()) {
    const std::size_t from = c.offset();
    if (!c.skip()) return true;
    // A view into the packet, not a copy, so it is valid only while the packet is being handled.
    payload = body.substr(from, c.offset() - from);
    while (c.next_item())  // later arguments are not read, only checked
      if (!c.skip()) return true;
  }
  if (c.finish()) received_text.emit(std::string(ns), name, payload);
  return true;
}

void Realtime::handle_event(std::string_view ns, std::string_view body) {
  if (handle_text_event(ns, body)) return;
  auto parsed = bx::parse_json(body);
  if (!parsed || !parsed->is_array() || parsed->empty()) return;
  nlohmann::json& list = *parsed;
  std::string name = as_text(list[0]);
  nlohmann::json payload;
  if (list.size() < 2) {
    payload = nlohmann::json::object();
  } else if (list[1].is_object()) {
    payload = std::move(list[1]);
  } else {
    payload = nlohmann::json::object();
    // Listeners can rely on an object: a payload of [1,2] reaches them as {"items":[1,2]}.
    payload["items"] = std::move(list[1]);
  }
  if (name == "session:closed") {
    auto message = payload.find("message");
    std::string text = message == payload.end() ? "" : as_text(*message);
    if (_links.expire) _links.expire(text);
    return;
  }
  received.emit(std::string(ns), name, payload);
  bx::release_json(payload);
}

}  // namespace brelvano
