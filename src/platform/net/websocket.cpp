#include "platform/net/websocket.h"

#include <libwebsockets.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace bx {

namespace {

struct Url {
  bool secure = false;
  std::string host;  // without brackets
  int port = 0;
  std::string path;  // with the query
  std::string host_header;
};

bool parse_url(const std::string& url, Url& out) {
  std::size_t rest = 0;
  if (url.rfind("ws://", 0) == 0) {
    rest = 5;
  } else if (url.rfind("wss://", 0) == 0) {
    out.secure = true;
    rest = 6;
  } else {
    return false;
  }
  std::size_t slash = url.find_first_of("/?#", rest);
  std::string authority = url.substr(rest, slash == std::string::npos ? std::string::npos : slash - rest);
  out.path = slash == std::string::npos ? "/" : url.substr(slash);
  if (!out.path.empty() && out.path[0] != '/') out.path = std::string("/") + out.path;
  if (auto hash = out.path.find('#'); hash != std::string::npos) out.path.resize(hash);
  if (authority.empty() || authority.find('@') != std::string::npos) return false;

  std::string port_text;
  if (authority[0] == '[') {
    auto close = authority.find(']');
    if (close == std::string::npos) return false;
    out.host = authority.substr(1, close - 1);
    if (close + 1 < authority.size()) {
      if (authority[close + 1] != ':') return false;
      port_text = authority.substr(close + 2);
    }
  } else {
    auto colon = authority.find(':');
    out.host = authority.substr(0, colon);
    if (colon != std::string::npos) port_text = authority.substr(colon + 1);
  }
  if (out.host.empty()) return false;
  if (port_text.empty()) {
    out.port = out.secure ? 443 : 80;
  } else {
    if (port_text.size() > 5 || !std::all_of(port_text.begin(), port_text.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return false;
    out.port = std::stoi(port_text);
    if (out.port <= 0 || out.port > 65535) return false;
  }
  out.host_header = authority;
  return true;
}

int callback(lws* wsi, lws_callback_reasons reason, void* user, void* in, size_t len);

const lws_protocols kProtocols[] = {
    {"brelvano-ws", callback, 0, 262144, 0, nullptr, 0},
    {nullptr, nullptr, 0, 0, 0, nullptr, 0},
};

void quiet_logs() {
  static std::once_flag once;
  std::call_once(once, [] { lws_set_log_level(LLL_ERR, nullptr); });
}

}  // namespace

struct WebSocket::Impl {
  Options options;
  lws_context* context = nullptr;
  lws* wsi = nullptr;
  State state = State::CLOSED;

  std::deque<std::string> inbox;
  std::string partial;
  bool partial_binary = false;
  std::size_t message_bytes = 0;  // of the message being read, binary ones too
  bool refused = false;           // a message over the limit: the connection is ending

  // Each entry keeps LWS_PRE bytes of headroom in front of the text.
  std::deque<std::string> outbox;
  std::size_t outbox_bytes = 0;
  bool close_wanted = false;
  int close_code_out = 1000;
  int close_code_in = 0;
  int activity = 0;

  ~Impl() { destroy(); }

  void destroy() {
    if (context) {
      lws_context* c = context;
      context = nullptr;
      lws_context_destroy(c);
    }
    wsi = nullptr;
    outbox.clear();
    outbox_bytes = 0;
    partial.clear();
  }

  int on_receive(lws* w, const char* data, size_t len) {
    if (lws_is_first_fragment(w)) {
      partial.clear();
      message_bytes = 0;
      partial_binary = lws_frame_is_binary(w) != 0;
    }
    // The frame's announced length is known from its first piece: a message whose length so
    // far plus what its frame still announces passes the limit is refused now, not read.
    if (refused) return 0;
    message_bytes += len;
    if (message_bytes + lws_remaining_packet_payload(w) > options.receive_buffer) {
      static const char why[] = "message too big";
      lws_close_reason(w, LWS_CLOSE_STATUS_MESSAGE_TOO_LARGE, (unsigned char*)why, sizeof why - 1);
      partial = std::string();
      // Ending the connection from inside a frame corrupts the library's state; it is ended
      // on the next service instead, and nothing more of the frame is kept meanwhile.
      refused = true;
      lws_set_timeout(w, PENDING_TIMEOUT_USER_OK, LWS_TO_KILL_ASYNC);
      return 0;
    }
    if (!partial_binary) partial.append(data, len);
    if (lws_is_final_fragment(w) && lws_remaining_packet_payload(w) == 0) {
      if (!partial_binary) {
        inbox.push_back(std::move(partial));
        partial = std::string();
      }
      partial.clear();
    }
    return 0;
  }

  int on_writeable(lws* w) {
    if (close_wanted) {
      lws_close_reason(w, static_cast<lws_close_status>(close_code_out), nullptr, 0);
      return -1;
    }
    if (outbox.empty()) return 0;
    std::string& front = outbox.front();
    std::size_t n = front.size() - LWS_PRE;
    int wrote = lws_write(w, reinterpret_cast<unsigned char*>(front.data()) + LWS_PRE, n, LWS_WRITE_TEXT);
    outbox_bytes -= WebSocket::FRAME_COST + n;
    outbox.pop_front();
    if (wrote < static_cast<int>(n)) return -1;
    if (!outbox.empty()) lws_callback_on_writable(w);
    return 0;
  }
};

namespace {

int callback(lws* wsi, lws_callback_reasons reason, void* /*user*/, void* in, size_t len) {
  lws_context* ctx = lws_get_context(wsi);
  auto* self = ctx ? static_cast<WebSocket::Impl*>(lws_context_user(ctx)) : nullptr;
  if (!self) return 0;
  switch (reason) {
    case LWS_CALLBACK_CLIENT_ESTABLISHED:
      ++self->activity;
      self->state = WebSocket::State::OPEN;
      return 0;
    case LWS_CALLBACK_CLIENT_RECEIVE:
      ++self->activity;
      return self->on_receive(wsi, static_cast<const char*>(in), len);
    case LWS_CALLBACK_CLIENT_WRITEABLE:
      ++self->activity;
      return self->on_writeable(wsi);
    case LWS_CALLBACK_WS_PEER_INITIATED_CLOSE:
      ++self->activity;
      if (in && len >= 2) {
        auto* b = static_cast<const unsigned char*>(in);
        self->close_code_in = (b[0] << 8) | b[1];
      }
      self->state = WebSocket::State::CLOSING;
      return 0;
    case LWS_CALLBACK_CLIENT_CONNECTION_ERROR:
    case LWS_CALLBACK_CLIENT_CLOSED:
      ++self->activity;
      self->state = WebSocket::State::CLOSED;
      self->wsi = nullptr;
      return 0;
    case LWS_CALLBACK_WSI_DESTROY:
      if (self->wsi == wsi) self->wsi = nullptr;
      if (self->state != WebSocket::State::CLOSED) self->state = WebSocket::State::CLOSED;
      return 0;
    default:
      return 0;
  }
}

}  // namespace

WebSocket::WebSocket() : WebSocket(Options{}) {}
WebSocket::WebSocket(Options options) : _impl(std::make_unique<Impl>()) { _impl->options = std::move(options); }
WebSocket::~WebSocket() = default;

bool WebSocket::connect(const std::string& url) {
  Impl& d = *_impl;
  d.destroy();
  d.state = State::CLOSED;
  d.inbox.clear();
  d.refused = false;
  d.close_wanted = false;
  d.close_code_in = 0;
  Url u;
  if (!parse_url(url, u)) return false;
  quiet_logs();

  lws_context_creation_info info;
  std::memset(&info, 0, sizeof info);
  info.port = CONTEXT_PORT_NO_LISTEN;
  info.protocols = kProtocols;
  info.gid = -1;
  info.uid = -1;
  info.user = &d;
  info.fd_limit_per_thread = 8;
  info.pt_serv_buf_size = 256 * 1024;
  if (u.secure) {
    info.options |= LWS_SERVER_OPTION_DO_SSL_GLOBAL_INIT;
    if (!d.options.ca_file.empty()) info.client_ssl_ca_filepath = d.options.ca_file.c_str();
  }
  d.context = lws_create_context(&info);
  if (!d.context) return false;

  lws_client_connect_info ci;
  std::memset(&ci, 0, sizeof ci);
  ci.context = d.context;
  ci.address = u.host.c_str();
  ci.port = u.port;
  ci.path = u.path.c_str();
  ci.host = u.host_header.c_str();
  ci.origin = u.host_header.c_str();
  ci.protocol = nullptr;
  ci.ssl_connection = u.secure ? LCCSCF_USE_SSL : 0;
  ci.pwsi = &d.wsi;
  d.state = State::CONNECTING;
  lws* w = lws_client_connect_via_info(&ci);
  if (!w || d.state == State::CLOSED) {
    d.destroy();
    d.state = State::CLOSED;
    return false;
  }
  return true;
}

void WebSocket::poll() {
  Impl& d = *_impl;
  if (!d.context) return;
  // Keep servicing while there is progress, so everything that arrived since the last
  // frame is read and everything queued is written; bounded so a flood cannot stall a frame.
  for (int round = 0; round < 256; ++round) {
    d.activity = 0;
    lws_service(d.context, -1);
    if (!d.context || d.state == State::CLOSED || d.activity == 0) break;
  }
  if (d.state == State::CLOSED) d.destroy();
}

WebSocket::State WebSocket::state() const { return _impl->state; }

bool WebSocket::send_text(std::string_view text) {
  Impl& d = *_impl;
  if (d.state != State::OPEN || !d.wsi || d.close_wanted) return false;
  // Every frame costs its bookkeeping too, so a flood of tiny ones (pongs) stays in budget.
  std::size_t cost = FRAME_COST + text.size();
  if (d.outbox_bytes + cost > d.options.send_buffer) return false;
  std::string entry(LWS_PRE + text.size(), '\0');
  std::memcpy(entry.data() + LWS_PRE, text.data(), text.size());
  d.outbox.push_back(std::move(entry));
  d.outbox_bytes += cost;
  lws_callback_on_writable(d.wsi);
  return true;
}

bool WebSocket::has_message() const { return !_impl->inbox.empty(); }

std::string WebSocket::pop_message() {
  Impl& d = *_impl;
  if (d.inbox.empty()) return {};
  std::string m = std::move(d.inbox.front());
  d.inbox.pop_front();
  return m;
}

void WebSocket::close(int code) {
  Impl& d = *_impl;
  switch (d.state) {
    case State::OPEN:
      d.close_wanted = true;
      d.close_code_out = code;
      d.state = State::CLOSING;
      if (d.wsi) lws_callback_on_writable(d.wsi);
      break;
    case State::CONNECTING:
      d.destroy();
      d.state = State::CLOSED;
      break;
    case State::CLOSING:
    case State::CLOSED:
      break;
  }
}

int WebSocket::close_code() const { return _impl->close_code_in; }

std::size_t WebSocket::queued_bytes() const { return _impl->outbox_bytes; }

}  // namespace bx
