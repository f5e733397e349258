/*
 * Runs a WebSocket client on a non-blocking socket, driven by the caller's poll() with no thread
 * of its own. connect() parses the address, looks up the host and starts the first TCP connect;
 * later polls move through TLS (for wss) and the upgrade to frames. Received bytes pass through
 * on_receive and frames into the inbox for pop_message, while send_text and close only queue
 * frames, which flush writes during a poll. end() drops the transport but keeps received messages
 * readable; destroy() also frees the buffers and TLS context, and connect() starts from that
 * state.
 */
#include "platform/net/websocket.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string_view>
#include <vector>

// The connection (TCP, and TLS through OpenSSL), the upgrade and the frames are all done
// here: a general library's client reads frames a byte at a time through a call each,
// which cost more than everything else a message meets on its way to the listener.
namespace bx {

namespace {

struct Url {
  bool secure = false;
  std::string host;  // without brackets
  int port = 0;
  std::string path;  // with the query
  std::string host_header;
};

// Splits a ws or wss address, returning false to refuse it. For wss, "host:8443/chat?x=1#top"
// gives port 8443 and path "/chat?x=1"; the fragment is dropped because it is not part of what a
// server is asked for.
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
  // The query may follow the host directly: "?x=1" becomes "/?x=1", and "#top" becomes "/#top",
  // which the next step cuts to "/".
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
    // Without brackets the first colon starts the port, so an IPv6 address needs brackets: a bare
    // "::1" leaves an empty host and is refused below.
    auto colon = authority.find(':');
    out.host = authority.substr(0, colon);
    if (colon != std::string::npos) port_text = authority.substr(colon + 1);
  }
  if (out.host.empty()) return false;
  if (port_text.empty()) {
    out.port = out.secure ? 443 : 80;
  } else {
    // Five digits at most keep the number within what std::stoi can hold. 70000 passes here and is
    // refused by the range check.
    if (port_text.size() > 5 || !std::all_of(port_text.begin(), port_text.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return false;
    out.port = std::stoi(port_text);
    if (out.port <= 0 || out.port > 65535) return false;
  }
  // The Host header keeps brackets and port as written, while `host` has neither, as the name
  // lookup and certificate check need.
  out.host_header = authority;
  return true;
}

constexpr std::size_t MAX_HANDSHAKE = 16 * 1024;  // the server's upgrade answer
// make_request appends this to the key before hashing. The protocol fixes the text; with any
// other, no server's accept value would match.
constexpr const char* ACCEPT_GUID = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";

enum Opcode : unsigned { CONTINUATION = 0, TEXT = 1, BINARY = 2, CLOSE = 8, PING = 9, PONG = 10 };
enum Close : int { PROTOCOL_ERROR = 1002, TOO_BIG = 1009 };

bool iequals(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view trim(std::string_view v) {
  while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
  while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
  return v;
}

// Whether a comma-separated header value names `token` (case-insensitively).
bool lists_token(std::string_view value, std::string_view token) {
  while (!value.empty()) {
    auto comma = value.find(',');
    // With no comma left, substr takes the whole remainder, so "keep-alive, Upgrade" matches
    // "upgrade" on its second turn.
    if (iequals(trim(value.substr(0, comma)), token)) return true;
    if (comma == std::string_view::npos) break;
    value.remove_prefix(comma + 1);
  }
  return false;
}

std::string base64(const unsigned char* data, std::size_t n) {
  static constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve(4 * ((n + 2) / 3));
  // The 16-byte nonce leaves one byte in its last group and becomes 24 characters ending in "==";
  // the 20-byte digest leaves two and becomes 28 ending in "=".
  for (std::size_t i = 0; i < n; i += 3) {
    unsigned v = unsigned{data[i]} << 16;
    if (i + 1 < n) v |= unsigned{data[i + 1]} << 8;
    if (i + 2 < n) v |= data[i + 2];
    out += digits[(v >> 18) & 63];
    out += digits[(v >> 12) & 63];
    out += i + 1 < n ? digits[(v >> 6) & 63] : '=';
    out += i + 2 < n ? digits[v & 63] : '=';
  }
  return out;
}

constexpr std::size_t READ_PIECE = 256 * 1024;
// Bounds the reading of one poll, so a flood cannot stall a frame.
constexpr int READS_PER_POLL = 64;
constexpr std::chrono::seconds CLOSE_WAIT{3};  // for the peer to answer our close

// Writing to a connection the peer has cut must be an error, not the end of the process.
void ignore_broken_pipes() {
  static std::once_flag once;
  std::call_once(once, [] {
    struct sigaction old{};
    // Only the default action is replaced, so a handler the program installed stays. Plain sends
    // pass MSG_NOSIGNAL, but SSL_write has no such flag and depends on this.
    if (::sigaction(SIGPIPE, nullptr, &old) == 0 && old.sa_handler == SIG_DFL) std::signal(SIGPIPE, SIG_IGN);
  });
}

bool is_ip_literal(const std::string& host) {
  unsigned char buf[sizeof(in6_addr)];
  return ::inet_pton(AF_INET, host.c_str(), buf) == 1 || ::inet_pton(AF_INET6, host.c_str(), buf) == 1;
}

}  // namespace

struct WebSocket::Impl {
  // Phases advance in this order, skipping TLS for ws addresses. The public state stays CONNECTING
  // through the first three and becomes OPEN on entering FRAMES.
  enum class Phase { DIALING, TLS, UPGRADING, FRAMES };

  Options options;
  State state = State::CLOSED;
  Phase phase = Phase::DIALING;
  Url url;
  int fd = -1;
  addrinfo* addresses = nullptr;
  // The next address to dial, not the one being dialled. It points into the `addresses` list, so
  // it must be cleared when that list is freed.
  addrinfo* trying = nullptr;
  SSL_CTX* tls_context = nullptr;
  SSL* tls = nullptr;
  std::vector<unsigned char> piece;  // what one read takes

  std::string request;   // the upgrade request, until written
  std::size_t request_sent = 0;
  std::string expected;  // the Sec-WebSocket-Accept the server must answer
  std::string answer;    // the upgrade answer read so far
  bool upgraded = false;

  std::string pending;  // bytes of a frame not yet whole
  std::deque<std::string> inbox;
  std::string partial;  // a fragmented message's text so far
  bool in_message = false;
  bool partial_binary = false;
  std::size_t message_bytes = 0;  // of the message being read, binary ones too
  bool refused = false;           // nothing more is read: the connection is ending

  // A frame and what it takes of the send budget (control frames take nothing: they are
  // few and must not be refused).
  struct Outgoing {
    std::string bytes;
    std::size_t cost = 0;
  };
  std::deque<Outgoing> outbox;
  std::size_t outbox_bytes = 0;
  std::deque<Outgoing> control;  // pongs and the close frame, sent before the rest
  std::size_t front_sent = 0;    // of the frame being written
  bool front_is_control = false;
  bool writing = false;          // a frame is partly written
  bool close_wanted = false;     // a close frame is queued or sent
  bool close_sent = false;
  bool end_after_close = false;  // drop the connection once our close frame is out
  std::chrono::steady_clock::time_point close_deadline{};
  int close_code_in = 0;

  ~Impl() { destroy(); }

  // Ends the connection; what was received stays readable.
  void end() {
    // SSL_set_fd does not give the descriptor to OpenSSL, so the TLS object and the socket are
    // released separately.
    if (tls) {
      SSL_free(tls);
      tls = nullptr;
    }
    if (fd >= 0) {
      ::close(fd);
      fd = -1;
    }
    if (addresses) {
      ::freeaddrinfo(addresses);
      addresses = nullptr;
      trying = nullptr;
    }
    state = State::CLOSED;
  }

  // May be called repeatedly, since each handle is nulled once freed. The inbox and close code are
  // left alone, so both can still be read after the poll that finds the connection ended.
  void destroy() {
    end();
    if (tls_context) {
      SSL_CTX_free(tls_context);
      tls_context = nullptr;
    }
    outbox.clear();
    control.clear();
    outbox_bytes = 0;
    writing = false;
    partial.clear();
    pending.clear();
    answer.clear();
    request.clear();
  }

  // Resets only the per-connection values. It relies on destroy() having run first: the socket,
  // TLS objects and send queues are not touched here.
  void reset_for(const Url& u) {
    url = u;
    phase = Phase::DIALING;
    upgraded = false;
    request.clear();
    request_sent = 0;
    expected.clear();
    answer.clear();
    pending.clear();
    partial.clear();
    in_message = false;
    message_bytes = 0;
    refused = false;
    writing = false;
    close_wanted = false;
    close_sent = false;
    end_after_close = false;
    close_code_in = 0;
  }

  // Starts a non-blocking connect to the next address; false when none is left.
  bool dial_next() {
    if (fd >= 0) {
      ::close(fd);
      fd = -1;
    }
    for (; trying; trying = trying->ai_next) {
      fd = ::socket(trying->ai_family, trying->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, trying->ai_protocol);
      if (fd < 0) continue;
      int one = 1;
      ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
      if (::connect(fd, trying->ai_addr, trying->ai_addrlen) == 0 || errno == EINPROGRESS) {
        // Step past this address now, so that if its connect fails later, dial_next goes on to the
        // following one instead of repeating it.
        trying = trying->ai_next;
        return true;
      }
      ::close(fd);
      fd = -1;
    }
    return false;
  }

  bool start(const Url& u) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    std::string port = std::to_string(u.port);
    // The lookup is synchronous, so connect() can block here; only the TCP connect and what
    // follows are spread over polls.
    if (::getaddrinfo(u.host.c_str(), port.c_str(), &hints, &addresses) != 0) {
      // end() frees any non-null list, and a failed lookup gives none to free.
      addresses = nullptr;
      return false;
    }
    trying = addresses;
    // A failure from here on leaves the address list, and perhaps a TLS context, allocated;
    // connect() answers it with destroy().
    if (u.secure && !make_tls_context()) return false;
    return dial_next();
  }

  bool make_tls_context() {
    tls_context = SSL_CTX_new(TLS_client_method());
    if (!tls_context) return false;
    SSL_CTX_set_min_proto_version(tls_context, TLS1_2_VERSION);
    // This makes the handshake fail when the certificate chain does not verify. Whether the
    // certificate names the right host is set per connection in start_tls.
    SSL_CTX_set_verify(tls_context, SSL_VERIFY_PEER, nullptr);
    SSL_CTX_set_default_verify_paths(tls_context);
    // Adds to the system's certificates loaded above, and does not replace them.
    if (!options.ca_file.empty()) SSL_CTX_load_verify_locations(tls_context, options.ca_file.c_str(), nullptr);
    // Partial writes let SSL_write report progress on a large frame, which flush tracks in
    // front_sent. The second mode allows a retry to pass the same bytes from a different address.
    SSL_CTX_set_mode(tls_context, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    return true;
  }

  // The TCP connect has finished: true when it succeeded (another address may be tried).
  bool connected() {
    pollfd p{fd, POLLOUT, 0};
    // A zero timeout only asks: nothing ready means the connect is still under way, and the next
    // poll asks again.
    if (::poll(&p, 1, 0) <= 0) return false;
    int error = 0;
    socklen_t size = sizeof error;
    // A socket turns writable when its connect fails too, so only SO_ERROR tells success from
    // failure. On failure the next address is dialled and the phase stays DIALING, so a later poll
    // checks the new socket.
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) {
      if (!dial_next()) end();
      return false;
    }
    return true;
  }

  bool start_tls() {
    tls = SSL_new(tls_context);
    if (!tls || SSL_set_fd(tls, fd) != 1) return false;
    // The certificate must name the host dialled; a name goes out for servers that host several.
    if (is_ip_literal(url.host)) {
      if (X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(tls), url.host.c_str()) != 1) return false;
    } else {
      if (SSL_set1_host(tls, url.host.c_str()) != 1) return false;
      SSL_set_tlsext_host_name(tls, url.host.c_str());
    }
    return true;
  }

  // Runs the dial forward; true once frames may be read and written.
  void advance() {
    if (phase == Phase::DIALING) {
      if (!connected()) return;
      if (url.secure) {
        if (!start_tls()) return end();
        phase = Phase::TLS;
      } else {
        make_request();
        phase = Phase::UPGRADING;
      }
    }
    if (phase == Phase::TLS) {
      // SSL_get_error also looks at the thread's error queue, so an old entry left there could
      // make a mere wait look like a failure. The same holds before SSL_read and SSL_write.
      ERR_clear_error();
      int r = SSL_connect(tls);
      if (r != 1) {
        int e = SSL_get_error(tls, r);
        // Wanting to read or write only means the handshake waits for the network; it resumes here
        // on the next poll. Anything else, a failed certificate check included, ends the
        // connection.
        if (e != SSL_ERROR_WANT_READ && e != SSL_ERROR_WANT_WRITE) end();
        return;
      }
      make_request();
      phase = Phase::UPGRADING;
    }
  }

  // Bytes read: > 0, 0 when nothing is waiting, -1 when the connection ended or failed.
  long read_some(unsigned char* out, std::size_t n) {
    if (tls) {
      ERR_clear_error();
      int r = SSL_read(tls, out, static_cast<int>(n));
      if (r > 0) return r;
      int e = SSL_get_error(tls, r);
      return e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE ? 0 : -1;
    }
    ssize_t r = ::recv(fd, out, n, 0);
    if (r > 0) return r;
    if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return 0;
    // recv returning 0 means the peer closed its side, which is reported as an end, unlike having
    // nothing to read yet.
    return -1;
  }

  // Bytes written: >= 0, -1 when the connection failed.
  long write_some(const char* data, std::size_t n) {
    if (tls) {
      ERR_clear_error();
      int r = SSL_write(tls, data, static_cast<int>(n));
      if (r > 0) return r;
      int e = SSL_get_error(tls, r);
      return e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE ? 0 : -1;
    }
    ssize_t r = ::send(fd, data, n, MSG_NOSIGNAL);
    if (r >= 0) return r;
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? 0 : -1;
  }

  void random(void* out, std::size_t n) {
    if (RAND_bytes(static_cast<unsigned char*>(out), static_cast<int>(n)) != 1) {
      // Never a fixed key: the process's generator only if the system's fails.
      auto* b = static_cast<unsigned char*>(out);
      for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<unsigned char>(std::rand());
    }
  }

  void make_request() {
    unsigned char nonce[16];
    random(nonce, sizeof nonce);
    std::string key = base64(nonce, sizeof nonce);
    // The server proves it understood the upgrade by returning the base64 of the SHA-1 of key and
    // GUID joined; answer_ok compares that text exactly, case included.
    std::string joined = key + ACCEPT_GUID;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digest_size = 0;
    EVP_Digest(joined.data(), joined.size(), digest, &digest_size, EVP_sha1(), nullptr);
    expected = base64(digest, digest_size);
    request = "GET " + url.path + " HTTP/1.1\r\nHost: " + url.host_header + "\r\nOrigin: " + url.host_header +
              "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: " + key +
              "\r\nSec-WebSocket-Version: 13\r\n\r\n";
    request_sent = 0;
  }

  // The server's answer to the upgrade: 101, the upgrade headers and our key's digest.
  bool answer_ok(std::string_view head) const {
    auto line_end = head.find("\r\n");
    std::string_view status = head.substr(0, line_end);
    // The character after the code must be a space or absent, so "HTTP/1.1 1015" does not pass as
    // 101.
    if (status.rfind("HTTP/1.1 101", 0) != 0 || (status.size() > 12 && status[12] != ' ')) return false;
    bool upgrade = false, connection = false, accept = false;
    std::string_view rest = head.substr(line_end + 2);
    while (!rest.empty()) {
      auto end = rest.find("\r\n");
      std::string_view line = rest.substr(0, end);
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 2);
      auto colon = line.find(':');
      if (colon == std::string_view::npos) continue;
      std::string_view name = trim(line.substr(0, colon)), value = trim(line.substr(colon + 1));
      if (iequals(name, "upgrade")) upgrade = iequals(value, "websocket");
      else if (iequals(name, "connection")) connection = lists_token(value, "upgrade");
      else if (iequals(name, "sec-websocket-accept")) accept = value == expected;
      else if (iequals(name, "sec-websocket-extensions") || iequals(name, "sec-websocket-protocol")) return false;
    }
    // All three headers are required, in any order. An extension or subprotocol header has already
    // refused the answer above, because make_request offers neither.
    return upgrade && connection && accept;
  }

  // One masked frame.
  std::string frame(unsigned opcode, std::string_view payload) {
    std::string f;
    // The longest head is 14 bytes: 2 fixed, 8 of extended length and 4 of mask.
    f.reserve(14 + payload.size());
    // 0x80 marks a final frame, so each message sent is a single frame. The text "Hi" becomes
    // 0x81, 0x82, four mask bytes and two masked bytes.
    f += static_cast<char>(0x80 | opcode);
    std::size_t n = payload.size();
    if (n < 126) {
      f += static_cast<char>(0x80 | n);
    } else if (n < 65536) {
      // Lengths from 126 to 65535 use the marker 126 and two bytes, high byte first: 200 is sent
      // as 126, 0x00, 0xC8.
      f += static_cast<char>(0x80 | 126);
      f += static_cast<char>(n >> 8);
      f += static_cast<char>(n & 0xFF);
    } else {
      f += static_cast<char>(0x80 | 127);
      for (int shift = 56; shift >= 0; shift -= 8) f += static_cast<char>((static_cast<std::uint64_t>(n) >> shift) & 0xFF);
    }
    unsigned char mask[4];
    random(mask, sizeof mask);
    f.append(reinterpret_cast<const char*>(mask), 4);
    std::size_t at = f.size();
    f.append(payload);
    // The mask repeats every four bytes, so payload byte 5 is combined with mask[1].
    for (std::size_t i = 0; i < n; ++i) f[at + i] = static_cast<char>(f[at + i] ^ mask[i & 3]);
    return f;
  }

  // The first close wins and later ones are ignored, so at most one close frame is sent per
  // connection. From here on send_text refuses and pings go unanswered.
  void queue_close(int code, bool end_after) {
    if (close_wanted) return;
    close_wanted = true;
    end_after_close = end_after;
    // The code goes out high byte first: 1000 is 0x03E8, sent as 0x03, 0xE8.
    char body[2] = {static_cast<char>((code >> 8) & 0xFF), static_cast<char>(code & 0xFF)};
    control.push_back({frame(CLOSE, std::string_view(body, 2))});
  }

  // Stops reading and ends the connection with `code` once the close frame is out.
  void fail(int code) {
    // This also stops the loops in frames() and receive(), so nothing after the offending frame is
    // looked at.
    refused = true;
    pending = std::string();
    partial = std::string();
    queue_close(code, true);
  }

  // Returns -1 when the connection must be dropped at once, as for a bad upgrade answer. A
  // protocol error among frames returns 0 instead, because its close frame still has to be
  // written.
  int on_receive(const unsigned char* data, std::size_t len) {
    if (refused) return 0;
    if (!upgraded) {
      answer.append(reinterpret_cast<const char*>(data), len);
      auto end = answer.find("\r\n\r\n");
      // Without this limit, a server that never ends its headers could make `answer` grow without
      // bound.
      if (end == std::string::npos) return answer.size() > MAX_HANDSHAKE ? -1 : 0;
      if (end > MAX_HANDSHAKE || !answer_ok(std::string_view(answer).substr(0, end))) return -1;
      upgraded = true;
      phase = Phase::FRAMES;
      state = State::OPEN;
      // The server may send its first frames right behind the upgrade answer, in the same read.
      // They are copied out before `answer` is emptied and parsed as frames straight away.
      std::string rest = answer.substr(end + 4);
      answer = std::string();
      return rest.empty() ? 0 : read_frames(reinterpret_cast<const unsigned char*>(rest.data()), rest.size());
    }
    return read_frames(data, len);
  }

  // Whole frames are read from where they lie; a piece of one waits in `pending`.
  int read_frames(const unsigned char* data, std::size_t len) {
    if (pending.empty()) {
      std::size_t used = 0;
      int r = frames(data, len, used);
      if (r == 0 && !refused && used < len) pending.assign(reinterpret_cast<const char*>(data) + used, len - used);
      return r;
    }
    pending.append(reinterpret_cast<const char*>(data), len);
    std::size_t used = 0;
    // The bytes are moved out first because fail() and on_peer_close() reset `pending` while
    // frames() is still reading from this buffer.
    std::string buffer = std::move(pending);
    pending = std::string();
    int r = frames(reinterpret_cast<const unsigned char*>(buffer.data()), buffer.size(), used);
    if (r == 0 && !refused && used < buffer.size()) {
      if (used == 0) {
        // Nothing was consumed, so the buffer is moved back without a copy; otherwise only the
        // unread tail is kept.
        pending = std::move(buffer);
      } else {
        pending.assign(buffer, used, std::string::npos);
      }
    }
    return r;
  }

  // Parses as many whole frames as the n bytes hold. `at` moves only past a complete frame, so
  // every break leaves a partial one, head included, to be parsed again from its start when more
  // arrives.
  int frames(const unsigned char* p, std::size_t n, std::size_t& at) {
    while (!refused && n - at >= 2) {
      const unsigned char b0 = p[at], b1 = p[at + 1];
      const bool fin = (b0 & 0x80) != 0;
      const unsigned op = b0 & 0x0F;
      std::size_t head = 2;
      std::uint64_t size = b1 & 0x7F;
      // A server never masks, and no extension was agreed.
      if ((b1 & 0x80) != 0 || (b0 & 0x70) != 0) {
          fail(PROTOCOL_ERROR);
          return 0;
        }
      if (size == 126) {
        if (n - at < 4) break;
        // The two bytes are a big-endian length: 0x01, 0x00 means 256.
        size = (std::uint64_t{p[at + 2]} << 8) | p[at + 3];
        head = 4;
      } else if (size == 127) {
        if (n - at < 10) break;
        size = 0;
        for (int i = 0; i < 8; ++i) size = (size << 8) | p[at + 2 + i];
        head = 10;
      }
      const bool is_control = op >= 8;
      if (is_control) {
        // Control frames may not be fragmented and carry at most 125 bytes, but they may come
        // between the fragments of a message, so in_message is not consulted here.
        if (!fin || size > 125 || (op != CLOSE && op != PING && op != PONG)) {
          fail(PROTOCOL_ERROR);
          return 0;
        }
      } else {
        // A continuation needs a message in progress, and a new text or binary frame needs none.
        // Text without its final bit followed by another text frame is therefore an error.
        if (op > BINARY || (op == CONTINUATION) != in_message) {
          fail(PROTOCOL_ERROR);
          return 0;
        }
        // Refused by its announced length, before its bytes are read.
        const std::size_t so_far = op == CONTINUATION ? message_bytes : 0;
        // The first test keeps a huge announced length from wrapping the sum in the second. With a
        // limit of 1000 and 700 bytes already read, a continuation of 300 passes and one of 301 is
        // refused.
        if (size > options.receive_buffer || so_far + size > options.receive_buffer) {
          fail(TOO_BIG);
          return 0;
        }
      }
      // The checks above ensure that at least `head` bytes remain, so the subtraction cannot wrap.
      if (n - at - head < size) break;
      const char* payload = reinterpret_cast<const char*>(p + at + head);
      const std::size_t length = static_cast<std::size_t>(size);
      at += head + length;
      if (is_control) {
        if (op == PING) {
          if (!close_wanted) {
            control.push_back({frame(PONG, std::string_view(payload, length))});
          }
        } else if (op == CLOSE) {
          return on_peer_close(payload, length);
        }
        continue;
      }
      // A new message starts: its kind is remembered for the continuations, which do not carry it,
      // and its byte count starts again.
      if (op != CONTINUATION) {
        in_message = true;
        partial_binary = op == BINARY;
        message_bytes = 0;
        partial.clear();
      }
      message_bytes += length;
      // An unfragmented text goes straight from the read buffer to the inbox; fragments gather in
      // `partial` until the final one. Binary messages count towards the size limit but are never
      // delivered.
      if (fin && op != CONTINUATION) {
        if (!partial_binary) inbox.emplace_back(payload, length);
      } else if (!partial_binary) {
        partial.append(payload, length);
        if (fin) {
          inbox.push_back(std::move(partial));
          partial = std::string();
        }
      }
      if (fin) in_message = false;
    }
    return 0;
  }

  int on_peer_close(const char* payload, std::size_t length) {
    // The code is two bytes, high byte first. A close with fewer than two bytes of payload is
    // recorded as 0 and answered with 1000 below.
    close_code_in = length >= 2 ? (static_cast<unsigned char>(payload[0]) << 8) | static_cast<unsigned char>(payload[1]) : 0;
    refused = true;
    pending = std::string();
    if (close_sent) return -1;  // the answer to our close: done
    state = State::CLOSING;
    queue_close(close_code_in ? close_code_in : 1000, true);
    // Set again here because queue_close does nothing when our own close is already queued; the
    // connection should still end once that frame is out, as the peer has closed already.
    end_after_close = true;
    return 0;
  }

  // Writes what waits, the upgrade request first, then control frames, then the rest;
  // true when anything left.
  bool flush() {
    bool progress = false;
    if (request_sent < request.size()) {
      long n = write_some(request.data() + request_sent, request.size() - request_sent);
      if (n < 0) return end(), false;
      request_sent += static_cast<std::size_t>(n);
      // Frames must not overtake the request, so a partly written one ends this flush, and the
      // next continues from request_sent.
      if (request_sent < request.size()) return n > 0;
      request = std::string();
      request_sent = 0;
      progress = true;
    }
    if (!upgraded) return progress;
    while (!close_sent) {
      if (!writing) {
        // The choice is made only between frames and kept until the frame is whole. A pong queued
        // while a text frame is half written waits, since bytes mixed into that frame would
        // corrupt the stream.
        front_is_control = !control.empty();
        if (!front_is_control && outbox.empty()) break;
        writing = true;
        front_sent = 0;
      }
      Outgoing& out = front_is_control ? control.front() : outbox.front();
      long n = write_some(out.bytes.data() + front_sent, out.bytes.size() - front_sent);
      if (n < 0) return end(), false;
      if (n == 0) break;
      progress = true;
      front_sent += static_cast<std::size_t>(n);
      if (front_sent < out.bytes.size()) break;
      writing = false;
      // Read the opcode before the pop below, which destroys the frame that `out` refers to.
      const bool is_close = front_is_control && (static_cast<unsigned char>(out.bytes[0]) & 0x0F) == CLOSE;
      // The budget is given back only when the whole frame is written, so a half-sent one still
      // counts in full.
      outbox_bytes -= out.cost;
      (front_is_control ? control : outbox).pop_front();
      if (is_close) {
        close_sent = true;
        // Nothing may follow a close frame, so texts still queued are discarded. Control frames go
        // first, so close() can drop texts that send_text had accepted.
        outbox.clear();
        outbox_bytes = 0;
        if (end_after_close) return end(), true;
        // The wait starts when the frame has left, not when close() was called; service() ends the
        // connection if the peer has not answered by then.
        close_deadline = std::chrono::steady_clock::now() + CLOSE_WAIT;
      }
    }
    return progress;
  }

  // Reads what arrived; true when anything did.
  bool receive() {
    bool progress = false;
    // The buffer is allocated on the first read and then reused by later polls and connections.
    if (piece.size() < READ_PIECE) piece.resize(READ_PIECE);
    for (int i = 0; i < READS_PER_POLL && fd >= 0 && !refused; ++i) {
      long n = read_some(piece.data(), piece.size());
      if (n < 0) return end(), true;
      if (n == 0) break;
      progress = true;
      if (on_receive(piece.data(), static_cast<std::size_t>(n)) < 0) return end(), true;
    }
    return progress;
  }

  void service() {
    if (fd < 0) return;
    if (phase != Phase::UPGRADING && phase != Phase::FRAMES) advance();
    if (fd < 0 || (phase != Phase::UPGRADING && phase != Phase::FRAMES)) return;
    // Repeating lets a pong leave in the same poll that read its ping, and stops early when a
    // round moves nothing. A round reads at most 64 pieces of 256 KiB, or 16 MiB, so eight rounds
    // read at most 128 MiB.
    for (int round = 0; round < 8 && fd >= 0; ++round) {
      bool progress = flush();
      if (fd >= 0 && !refused) progress = receive() || progress;
      if (!progress) break;
    }
    if (fd >= 0 && close_sent && std::chrono::steady_clock::now() > close_deadline) end();
  }
};

WebSocket::WebSocket() : WebSocket(Options{}) {}
WebSocket::WebSocket(Options options) : _impl(std::make_unique<Impl>()) { _impl->options = std::move(options); }
WebSocket::~WebSocket() = default;

bool WebSocket::connect(const std::string& url) {
  Impl& d = *_impl;
  // Any earlier connection is dropped without a close frame, and its unread messages go too, even
  // if the new address is then refused.
  d.destroy();
  d.inbox.clear();
  Url u;
  if (!parse_url(url, u)) return false;
  ignore_broken_pipes();
  d.reset_for(u);
  if (!d.start(u)) {
    d.destroy();
    return false;
  }
  d.state = State::CONNECTING;
  return true;
}

void WebSocket::poll() {
  Impl& d = *_impl;
  d.service();
  // Cleanup waits until service() has returned, because end() is called from within code that
  // still uses the queues and buffers.
  if (d.state == State::CLOSED) d.destroy();
}

WebSocket::State WebSocket::state() const { return _impl->state; }

bool WebSocket::send_text(std::string_view text) {
  Impl& d = *_impl;
  // The state can still be OPEN after fail() has queued a close for a protocol error, so
  // close_wanted is checked as well.
  if (d.state != State::OPEN || d.fd < 0 || d.close_wanted) return false;
  // Every frame costs its bookkeeping too, so a flood of tiny ones (pongs) stays in budget.
  std::size_t cost = FRAME_COST + text.size();
  // A refused text is not queued at all, so the caller may try again once polls have drained the
  // queue.
  if (d.outbox_bytes + cost > d.options.send_buffer) return false;
  d.outbox.push_back({d.frame(TEXT, text), cost});
  d.outbox_bytes += cost;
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
      d.state = State::CLOSING;
      // Reading goes on after this, so messages may still arrive until the peer answers with its
      // own close or the wait runs out.
      d.queue_close(code, false);
      break;
    case State::CONNECTING:
      // No frames can be exchanged before the upgrade, so the attempt is dropped at once and the
      // state becomes CLOSED.
      d.destroy();
      break;
    case State::CLOSING:
    case State::CLOSED:
      break;
  }
}

int WebSocket::close_code() const { return _impl->close_code_in; }

// Counts the bookkeeping cost of each waiting text as well as its bytes, but not control frames or
// the upgrade request.
std::size_t WebSocket::queued_bytes() const { return _impl->outbox_bytes; }

}  // namespace bx
