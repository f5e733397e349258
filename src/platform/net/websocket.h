#pragma once
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

namespace bx {

// A WebSocket client connection (ws:// or wss://) that carries text messages.
// It has no thread of its own: poll() does all network work and is meant to be called
// once per frame from the main loop. Binary messages are dropped on arrival.
class WebSocket {
 public:
  enum class State { CONNECTING, OPEN, CLOSING, CLOSED };

  // What one queued frame costs in the send budget besides its text: the headroom the
  // library writes its header into and the queue's own bookkeeping.
  static constexpr std::size_t FRAME_COST = 64;

  struct Options {
    // Largest message taken (binary ones too, though they are dropped); a bigger one closes
    // the connection (1009) as soon as its announced length or the sum of its fragments so
    // far passes this, before the rest is read.
    std::size_t receive_buffer = std::size_t{1} << 20;
    // The send budget: bytes that may wait to be sent, each queued frame counted with its
    // FRAME_COST; a send that does not fit is refused.
    std::size_t send_buffer = std::size_t{1} << 18;
    // Extra trust anchors (PEM file) for wss; the system's are used as well.
    std::string ca_file;
  };

  WebSocket();
  explicit WebSocket(Options options);
  ~WebSocket();
  WebSocket(const WebSocket&) = delete;
  WebSocket& operator=(const WebSocket&) = delete;

  // Starts connecting. False when the address is not a ws/wss URL or the connection
  // cannot even be started; the state is then CLOSED.
  bool connect(const std::string& url);

  // Does the pending network work: connects, reads, writes, closes. Never blocks.
  void poll();

  State state() const;

  // Queues one text message. False when the socket is not open or the send buffer
  // cannot take it; nothing is queued then.
  bool send_text(std::string_view text);

  // Text messages that arrived, oldest first.
  bool has_message() const;
  std::string pop_message();

  // Starts a clean close; the state goes CLOSING, then CLOSED after later polls.
  void close(int code = 1000);

  // The close code the peer sent, 0 when none came.
  int close_code() const;

  // The send budget in use: the frames waiting, each with its FRAME_COST.
  std::size_t queued_bytes() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> _impl;
};

}  // namespace bx
