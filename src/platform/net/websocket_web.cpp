// The browser's WebSocket behind the same interface as the desktop client. The browser does
// the network work between frames and hands events to the callbacks below; poll() has
// nothing left to do but is kept so callers stay the same.
#include <emscripten.h>
#include <emscripten/websocket.h>

#include "platform/net/websocket.h"

namespace bx {

namespace {
// Scripts may only close with 1000 or an application code; any other code would throw.
unsigned short script_close_code(int code) {
  return (code == 1000 || (code >= 3000 && code <= 4999)) ? static_cast<unsigned short>(code) : 1000;
}
// The browser throws on an address it cannot parse (or one with a fragment) instead of
// failing the connection; such an address is refused here before it gets that far.
bool browser_accepts(const std::string& url) {
  return EM_ASM_INT({
    try {
      var u = new URL(UTF8ToString($0));
      return (u.protocol === "ws:" || u.protocol === "wss:") && !u.hash ? 1 : 0;
    } catch (e) {
      return 0;
    }
  }, url.c_str()) != 0;
}
}  // namespace

struct WebSocket::Impl {
  Options options;
  EMSCRIPTEN_WEBSOCKET_T socket = 0;
  State state = State::CLOSED;
  std::deque<std::string> inbox;
  int close_code_in = 0;

  ~Impl() { drop(); }

  void drop() {
    if (socket <= 0) return;
    unsigned short ready = 3;
    emscripten_websocket_get_ready_state(socket, &ready);
    if (ready < 2) emscripten_websocket_close(socket, 1000, nullptr);
    // Unhooks the callbacks before this object goes away.
    emscripten_websocket_delete(socket);
    socket = 0;
  }

  static EM_BOOL on_open(int, const EmscriptenWebSocketOpenEvent*, void* user) {
    auto* self = static_cast<Impl*>(user);
    if (self->state == State::CONNECTING) self->state = State::OPEN;
    return EM_TRUE;
  }

  static EM_BOOL on_message(int, const EmscriptenWebSocketMessageEvent* e, void* user) {
    auto* self = static_cast<Impl*>(user);
    if (!e->isText || self->state != State::OPEN) return EM_TRUE;  // binary messages are dropped
    // Text arrives with a terminating NUL counted in numBytes.
    std::size_t n = e->numBytes > 0 ? e->numBytes - 1 : 0;
    if (n > self->options.receive_buffer) {
      emscripten_websocket_close(self->socket, 1000, "message too big");
      self->state = State::CLOSING;
      return EM_TRUE;
    }
    self->inbox.emplace_back(reinterpret_cast<const char*>(e->data), n);
    return EM_TRUE;
  }

  static EM_BOOL on_close(int, const EmscriptenWebSocketCloseEvent* e, void* user) {
    auto* self = static_cast<Impl*>(user);
    // 1005 (no code) and 1006 (connection lost) are the browser's, not the peer's.
    self->close_code_in = (e->code == 1005 || e->code == 1006) ? 0 : e->code;
    self->state = State::CLOSED;
    return EM_TRUE;
  }
};

WebSocket::WebSocket() : WebSocket(Options{}) {}
WebSocket::WebSocket(Options options) : _impl(std::make_unique<Impl>()) { _impl->options = std::move(options); }
WebSocket::~WebSocket() = default;

bool WebSocket::connect(const std::string& url) {
  Impl& s = *_impl;
  s.drop();
  s.inbox.clear();
  s.close_code_in = 0;
  s.state = State::CLOSED;
  bool ws = url.rfind("ws://", 0) == 0 && url.size() > 5;
  bool wss = url.rfind("wss://", 0) == 0 && url.size() > 6;
  if ((!ws && !wss) || !browser_accepts(url) || !emscripten_websocket_is_supported()) return false;
  EmscriptenWebSocketCreateAttributes attrs;
  emscripten_websocket_init_create_attributes(&attrs);
  attrs.url = url.c_str();
  attrs.protocols = nullptr;
  attrs.createOnMainThread = EM_TRUE;
  EMSCRIPTEN_WEBSOCKET_T socket = emscripten_websocket_new(&attrs);
  if (socket <= 0) return false;  // the browser refused the address
  s.socket = socket;
  s.state = State::CONNECTING;
  emscripten_websocket_set_onopen_callback(socket, &s, &Impl::on_open);
  emscripten_websocket_set_onmessage_callback(socket, &s, &Impl::on_message);
  emscripten_websocket_set_onclose_callback(socket, &s, &Impl::on_close);
  return true;
}

void WebSocket::poll() {}

WebSocket::State WebSocket::state() const { return _impl->state; }

bool WebSocket::send_text(std::string_view text) {
  Impl& s = *_impl;
  if (s.state != State::OPEN) return false;
  unsigned long long buffered = 0;
  emscripten_websocket_get_buffered_amount(s.socket, &buffered);
  if (buffered + text.size() > s.options.send_buffer) return false;
  // The browser takes a NUL-terminated string; a NUL inside the text would cut it short.
  if (text.find('\0') != std::string_view::npos) return false;
  std::string copy(text);
  return emscripten_websocket_send_utf8_text(s.socket, copy.c_str()) == EMSCRIPTEN_RESULT_SUCCESS;
}

bool WebSocket::has_message() const { return !_impl->inbox.empty(); }

std::string WebSocket::pop_message() {
  if (_impl->inbox.empty()) return {};
  std::string m = std::move(_impl->inbox.front());
  _impl->inbox.pop_front();
  return m;
}

void WebSocket::close(int code) {
  Impl& s = *_impl;
  if (s.state == State::CONNECTING || s.state == State::OPEN) {
    emscripten_websocket_close(s.socket, script_close_code(code), nullptr);
    s.state = State::CLOSING;
  }
}

int WebSocket::close_code() const { return _impl->close_code_in; }

std::size_t WebSocket::queued_bytes() const {
  unsigned long long buffered = 0;
  if (_impl->socket > 0) emscripten_websocket_get_buffered_amount(_impl->socket, &buffered);
  return static_cast<std::size_t>(buffered);
}

}  // namespace bx
