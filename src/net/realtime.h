#pragma once
#include <array>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/base/loop.h"
#include "platform/base/current.h"
#include "platform/base/object.h"
#include "platform/base/signal.h"

namespace bx {
class WebSocket;
}

namespace brelvano {

// What the link needs from the rest of the client. The start-up code gives `server`; the
// session store fills in the rest when it is made (link_session). Without a token nothing
// is dialled.
struct RealtimeLinks {
  std::function<std::string()> token = {};              // the session's token, "" when signed out
  std::function<std::string()> server = {};             // the server's http(s) address
  std::function<void()> refresh_user = {};              // after a refused or dropped namespace
  std::function<void(const std::string&)> expire = {};  // "session:closed", with its message
};

// The one realtime link to the game server: Socket.IO 4 over Engine.IO 4 on a WebSocket,
// polled once per frame. Joins the five namespaces with the session's token, is online only
// while all five are accepted, answers pings, drops a silent link, and dials again after a
// growing, jittered wait. "session:closed" ends the session instead of being handed on.
class Realtime : public bx::Object, public bx::Current<Realtime> {
 public:
  static constexpr std::array<std::string_view, 5> NAMESPACES{"/wallet", "/friends", "/game-table", "/game-challenge",
                                                              "/game"};
  static constexpr std::array<double, 5> BACKOFF{0.4, 1.0, 2.0, 4.0, 8.0};
  // The shot stream's events: the heavy ones, handed on as their payload's text on
  // received_text (never on received) for listeners that read them straight into records.
  static constexpr std::array<std::string_view, 2> TEXT_EVENTS{"game:physics", "practice:physics"};
  static constexpr std::size_t RECEIVE_BUFFER = std::size_t{1} << 20;
  static constexpr std::size_t SEND_BUFFER = std::size_t{1} << 18;
  static constexpr double DIAL_LIMIT = 10.0;       // seconds a dial may stay connecting
  static constexpr double FIRST_SILENCE = 20.0;    // silence limit of a connection before its open packet
  // The server's pingInterval and pingTimeout are each held to 0 .. 120 s, so the silence
  // limit (their sum plus 2 s) lies between 2 s and 242 s whatever the server says.
  static constexpr double LIVENESS_MIN_MS = 0.0;
  static constexpr double LIVENESS_MAX_MS = 120000.0;

  enum class State { IDLE, WAITING, CONNECTING, JOINING, ONLINE };

  using Links = RealtimeLinks;

  explicit Realtime(Links links = {}, bx::Loop* loop = nullptr);
  ~Realtime() override;

  // The WebSocket address for an http(s) server address.
  static std::string address_for(std::string_view server);

  bool online() const { return _online; }

  // The session's part of the links: its token, its user refresh and its ending.
  void link_session(std::function<std::string()> token, std::function<void()> refresh_user,
                    std::function<void(const std::string&)> expire);

  // Wants a connection and dials at once. Without a token it does nothing but close.
  void open();
  // Wants no connection and drops the socket; nothing is dialled until the next open().
  void close();
  // open() when a connection is wanted; otherwise nothing.
  void reconnect();
  // The application came back to the foreground.
  void foreground();

  // False, with nothing sent, while the namespace is not accepted on this socket; else
  // whether the socket took the event.
  bool send(std::string_view ns, std::string_view event, const nlohmann::json& payload = nlohmann::json::object());

  // Every server event but "session:closed" and the TEXT_EVENTS: namespace, event name,
  // payload object.
  bx::Signal<std::string, std::string, nlohmann::json> received;
  // The TEXT_EVENTS: namespace, event name, and the payload's JSON text as it came ("{}"
  // when there was none). Only packets that are well-formed JSON (bx::parse_json's checks,
  // the whole packet within its depth limit) get here; the text lives only during the call.
  bx::Signal<std::string, std::string, std::string_view> received_text;
  // The new value of online(), only when it flips.
  bx::Signal<bool> ready_changed;

  // The per-frame work; run by the loop's network hook.
  void step(double dt);

  // For the shell's diagnostics and for tests.
  State state() const;
  bool wanted() const { return _wanted; }
  int failures() const { return _failures; }
  double wait_left() const { return _wait; }
  double silence_limit() const { return _silence_limit; }

 private:
  void dial();
  void drop();
  void plan_redial();
  void handle(std::string_view packet);
  void handle_open(std::string_view body);
  void handle_socket_io(std::string_view packet);
  void handle_event(std::string_view ns, std::string_view body);
  bool handle_text_event(std::string_view ns, std::string_view body);
  std::string token() const;
  std::string server() const;

  Links _links;
  bx::Loop* _loop;
  bx::HookId _hook = 0;
  std::unique_ptr<bx::WebSocket> _socket;
  std::set<std::string, std::less<>> _accepted;
  bool _online = false;
  bool _wanted = false;
  double _silence = 0;
  double _silence_limit = FIRST_SILENCE;
  double _dialing = 0;
  int _failures = 0;
  double _wait = 0;
  std::mt19937 _random;
};

}  // namespace brelvano
