/*
 * Runs bx::WebSocket against a scriptable raw server that belongs to the test suite. A test hands
 * that server a JSON script of what to send on opening and which steps follow, connects to the
 * port it answers with, and polls the socket from the test thread until a condition holds. What
 * came in is read from the socket's inbox, and what reached the other end from the server's own
 * log. Messages, state changes and queued sends are all worked off by polling, so a wait has to go
 * through pump() rather than a plain sleep.
 */
#include "platform/net/websocket.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "support/stand_in_suite.h"

using bx::WebSocket;
using nlohmann::json;

namespace {

// Polls until done() holds or the time runs out; true when done.
bool pump(WebSocket& ws, const std::function<bool()>& done, double seconds = 5.0) {
  // The condition is checked after each poll, so it may drain the inbox or ask the server for its
  // log. It can run hundreds of times, so whatever it collects must live outside it.
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    ws.poll();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // One last check without another poll: a condition that depends on the server may have come true
  // during the final sleep.
  return done();
}

// Empties the inbox in the order pop_message() gives, so a second call returns only what arrived
// since.
std::vector<std::string> drain(WebSocket& ws) {
  std::vector<std::string> out;
  while (ws.has_message()) out.push_back(ws.pop_message());
  return out;
}

class WebSocketTest : public test::StandInSuite {
 protected:
  // Loads the script first and then builds the address from the port in the server's reply, so the
  // server is already prepared when the test connects.
  std::string script(const json& s) {
    int port = server->control("raw/script", s)["port"];
    return "ws://127.0.0.1:" + std::to_string(port) + "/socket.io/?EIO=4&transport=websocket";
  }
};

TEST_F(WebSocketTest, TextArrivesInOrderAndBinaryIsDropped) {
  std::string url = script({{"open", "first"},
                            {"steps", json::array({{{"binary", "not for us"}},
                                                   {{"text", "second"}},
                                                   {{"binary", "nor this"}},
                                                   {{"text", "ünïcode ✓"}}})}});
  WebSocket ws;
  ASSERT_TRUE(ws.connect(url));
  EXPECT_EQ(ws.state(), WebSocket::State::CONNECTING);
  std::vector<std::string> got;
  ASSERT_TRUE(pump(ws, [&] {
    // drain() empties the inbox on each round, so the messages are gathered in got, outside the
    // lambda.
    for (auto& m : drain(ws)) got.push_back(m);
    // Three texts are due: the opening one and two steps. A binary frame that got through would
    // take one of the three places and fail the comparison below.
    return got.size() >= 3;
  }));
  EXPECT_EQ(got, (std::vector<std::string>{"first", "second", "ünïcode ✓"}));
  EXPECT_EQ(ws.state(), WebSocket::State::OPEN);

  // What we send reaches the server as text, in order.
  EXPECT_TRUE(ws.send_text("3"));
  EXPECT_TRUE(ws.send_text("42/game,[\"x\",{}]"));
  json log;
  ASSERT_TRUE(pump(ws, [&] {
    log = server->control("raw/log");
    // The log holds one list per connection, so this waits for one connection with two messages.
    return log["received"].size() == 1 && log["received"][0].size() == 2;
  }));
  EXPECT_EQ(log["received"][0], json::array({"3", "42/game,[\"x\",{}]"}));
}

TEST_F(WebSocketTest, FragmentsAreJoinedAndPingsAnsweredBetweenThem) {
  // Three pieces of one message with pings between them, a big message after it, then a
  // ping on its own: the pieces arrive as one message and every ping gets its pong.
  std::string big(70000, 'g');
  // At 70000 bytes the big text is past 65535, the most a 16-bit frame length can hold, so it also
  // exercises the 64-bit length form.
  std::string url = script({{"open", "0"},
                            {"steps", json::array({{{"fragments", {"uno ", "dós ", "tres"}}},
                                                   {{"text", big}},
                                                   {{"ping", "solo"}}})}});
  WebSocket ws;
  ASSERT_TRUE(ws.connect(url));
  std::vector<std::string> got;
  json log;
  ASSERT_TRUE(pump(ws, [&] {
    for (auto& m : drain(ws)) got.push_back(m);
    log = server->control("raw/log");
    return got.size() >= 3 && log["received"].size() == 1 && log["received"][0].size() == 3;
  }));
  EXPECT_EQ(got, (std::vector<std::string>{"0", "uno dós tres", big}));
  // Three fragments leave two gaps, hence pongs 0 and 1, and the lone ping adds the third entry.
  EXPECT_EQ(log["received"][0], json::array({"<pong between 0>", "<pong between 1>", "<pong solo>"}));
}

TEST_F(WebSocketTest, FramesNoServerMaySendEndTheLinkAsAProtocolError) {
  struct Case {
    const char* name;
    const char* bytes;
  };
  // Each follows a good message; none of them may reach the inbox.
  std::vector<Case> cases = {
      {"masked by the server", "8182010203046069"},
      {"reserved bit set", "c1026869"},
      {"unknown opcode", "83026869"},
      {"continuation with nothing to continue", "80026869"},
      {"text inside a fragmented message", "0102686981026869"},
      {"fragmented ping", "09026869"},
      {"control frame over 125 bytes", "897e0080"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    WebSocket ws;
    ASSERT_TRUE(ws.connect(script({{"open", "bien"}, {"steps", json::array({{{"wait", 20}}, {{"bytes", c.bytes}}})}})));
    ASSERT_TRUE(pump(ws, [&] { return ws.state() == WebSocket::State::CLOSED; }));
    // The inbox outlives the link: a message received before the bad frame can still be read once
    // the state is CLOSED.
    EXPECT_EQ(drain(ws), std::vector<std::string>{"bien"});
    json log;
    ASSERT_TRUE(pump(ws, [&] {
      log = server->control("raw/log");
      // The socket may be closed on our side before the server has logged it, so the log is polled
      // for separately. One close per case also means the log starts afresh with each script.
      return log["closes"].size() == 1;
    }));
    // 1002 is the WebSocket close code for a protocol error.
    EXPECT_EQ(log["closes"][0], 1002);
  }
}

TEST_F(WebSocketTest, MessagesUpToTheReceiveBufferArriveAndABiggerOneClosesCleanly) {
  WebSocket::Options small;
  small.receive_buffer = 1000;
  // The limit is inclusive: 1000 bytes fill the buffer exactly and arrive, 1001 are one too many
  // and end the link.
  std::string url = script({{"open", std::string(1000, 'a')}, {"steps", json::array({{{"text", std::string(1001, 'b')}}})}});
  WebSocket ws(small);
  ASSERT_TRUE(ws.connect(url));
  std::vector<std::string> got;
  ASSERT_TRUE(pump(ws, [&] {
    for (auto& m : drain(ws)) got.push_back(m);
    return ws.state() == WebSocket::State::CLOSED;
  }));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], std::string(1000, 'a'));
}

TEST_F(WebSocketTest, AMessageAnnouncedOverTheLimitIsRefusedBeforeItIsRead) {
  // The frame announces 64 MiB and its bytes come at 3 MiB a second: reading it to its end
  // would take twenty seconds, refusing it by its announced length a fraction of one.
  WebSocket ws;
  ASSERT_TRUE(ws.connect(script({{"open", "hola"}, {"steps", json::array({{{"announce", 64 << 20}}})}})));
  // The three-second deadline is the real check here, since 64 MiB at 3 MiB a second would need
  // about 21 seconds.
  ASSERT_TRUE(pump(ws, [&] { return ws.state() == WebSocket::State::CLOSED; }, 3.0));
  ASSERT_TRUE(ws.has_message());
  EXPECT_EQ(ws.pop_message(), "hola");
  EXPECT_FALSE(ws.has_message());
}

TEST_F(WebSocketTest, EveryQueuedFrameCountsAgainstTheSendBudget) {
  // Without polls nothing leaves the queue: a flood of one-byte frames (pongs) must run out
  // of budget as each frame's bookkeeping adds up, not only its one byte.
  WebSocket::Options small;
  small.send_buffer = 64 * 1024;
  WebSocket ws(small);
  ASSERT_TRUE(ws.connect(script({{"open", "0"}})));
  // The opening message shows that the link is up and sends are accepted, before the flood begins.
  ASSERT_TRUE(pump(ws, [&] { return ws.has_message(); }));
  std::size_t taken = 0;
  for (int i = 0; i < 200000; ++i) taken += ws.send_text("3") ? 1 : 0;
  // Each frame is charged FRAME_COST plus its one byte, so the count is 65536 divided by that sum,
  // rounded down. It can't exceed 65536 whatever the cost, so 200000 tries are sure to reach the
  // limit.
  EXPECT_EQ(taken, small.send_buffer / (WebSocket::FRAME_COST + 1));
  EXPECT_LE(ws.queued_bytes(), small.send_buffer);
  // Once written out, the budget is free again.
  ASSERT_TRUE(pump(ws, [&] { return ws.queued_bytes() == 0; }));
  EXPECT_TRUE(ws.send_text("3"));
}

TEST_F(WebSocketTest, TheDefaultBuffersTakeAShotStreamSizedMessage) {
  WebSocket ws;
  // 1048560 bytes, just short of 1 MiB.
  std::string url = script({{"open", std::string((1 << 20) - 16, 'p')}});
  ASSERT_TRUE(ws.connect(url));
  ASSERT_TRUE(pump(ws, [&] { return ws.has_message(); }));
  EXPECT_EQ(ws.pop_message().size(), (1u << 20) - 16);

  // The send buffer refuses what does not fit and keeps nothing of it.
  EXPECT_FALSE(ws.send_text(std::string((1 << 18) + 1, 's')));
  // 262145 bytes are refused whole and the link survives it: the 131072 bytes sent next are
  // accepted.
  EXPECT_EQ(ws.queued_bytes(), 0u);
  EXPECT_TRUE(ws.send_text(std::string(1 << 17, 's')));
}

TEST_F(WebSocketTest, PeerCloseAndCutConnectionsEndClosed) {
  struct Case {
    const char* name;
    json script;
    // What close_code() must report: the peer's own code if it sent a close frame, 0 if the
    // connection ended without one.
    int code;
  };
  std::vector<Case> cases = {
      {"close frame", {{"open", "0"}, {"steps", json::array({{{"wait", 20}}, {{"close", 4001}}})}}, 4001},
      {"connection cut", {{"open", "0"}, {"steps", json::array({{{"wait", 20}}, {{"destroy", true}}})}}, 0},
      {"cut mid-handshake", {{"handshake", "close"}}, 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    WebSocket ws;
    // connect() succeeds even in the case cut mid-handshake, because that failure only shows up
    // while polling.
    ASSERT_TRUE(ws.connect(script(c.script)));
    ASSERT_TRUE(pump(ws, [&] { return ws.state() == WebSocket::State::CLOSED; }));
    EXPECT_EQ(ws.close_code(), c.code);
    EXPECT_FALSE(ws.send_text("late"));
  }
}

TEST_F(WebSocketTest, AHungHandshakeStaysConnectingUntilClosed) {
  WebSocket ws;
  ASSERT_TRUE(ws.connect(script({{"handshake", "hang"}})));
  // The condition never holds, so this just polls for 0.3 seconds and the result is of no
  // interest.
  pump(ws, [] { return false; }, 0.3);
  EXPECT_EQ(ws.state(), WebSocket::State::CONNECTING);
  EXPECT_FALSE(ws.send_text("too early"));
  ws.close();
  // With no link open yet, close() goes straight to CLOSED without a poll. An open link passes
  // through CLOSING first, as the next test shows.
  EXPECT_EQ(ws.state(), WebSocket::State::CLOSED);
}

TEST_F(WebSocketTest, OurCloseReachesThePeer) {
  WebSocket ws;
  ASSERT_TRUE(ws.connect(script({{"open", "hello"}})));
  ASSERT_TRUE(pump(ws, [&] { return ws.state() == WebSocket::State::OPEN; }));
  ws.close();
  EXPECT_EQ(ws.state(), WebSocket::State::CLOSING);
  ASSERT_TRUE(pump(ws, [&] { return ws.state() == WebSocket::State::CLOSED; }));
  ASSERT_TRUE(pump(ws, [&] { return server->control("raw/log")["open"] == 0; }));
}

// A file that can't be opened gives an empty string, not an error.
std::string read_text(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST_F(WebSocketTest, SecureLinksCheckTheServersCertificate) {
  namespace fs = std::filesystem;
  // The process id keeps runs going on at the same time out of each other's directory.
  fs::path dir = fs::temp_directory_path() / ("brelvano-wss-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string cmd = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout '" +
                    (dir / "key.pem").string() + "' -out '" + (dir / "cert.pem").string() + "' >/dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) {
    // GTEST_SKIP returns from the test, so the directory has to be removed before it.
    fs::remove_all(dir);
    GTEST_SKIP() << "no openssl to make a certificate";
  }
  // Only the script matters here. The address returned is dropped, as the TLS listener has a port
  // of its own.
  script({{"open", "secure hello"}});
  int port = server->control("raw/tls", {{"cert", read_text(dir / "cert.pem")}, {"key", read_text(dir / "key.pem")}})["port"];
  std::string url = "wss://127.0.0.1:" + std::to_string(port) + "/socket.io/?EIO=4&transport=websocket";

  // Trusted: the link opens and carries text both ways.
  WebSocket::Options trusted;
  trusted.ca_file = (dir / "cert.pem").string();
  WebSocket ws(trusted);
  ASSERT_TRUE(ws.connect(url));
  ASSERT_TRUE(pump(ws, [&] { return ws.has_message(); }));
  EXPECT_EQ(ws.pop_message(), "secure hello");
  EXPECT_TRUE(ws.send_text("3"));
  ASSERT_TRUE(pump(ws, [&] { return server->control("raw/log")["received"][0].size() == 1; }));

  // A certificate nobody vouches for: the link never opens.
  WebSocket stranger;
  // The refusal may come from connect() itself or later while polling. Both are accepted, as long
  // as no message arrives.
  if (stranger.connect(url)) {
    EXPECT_TRUE(pump(stranger, [&] { return stranger.state() == WebSocket::State::CLOSED; }));
  }
  EXPECT_FALSE(stranger.has_message());
  fs::remove_all(dir);
}

TEST(WebSocketAddress, BadAddressesAndClosedPortsFail) {
  // Each address is turned down by connect() itself, with no polling: wrong or absent scheme,
  // empty host, port above 65535 or not a number, unclosed bracket, user name in front of the
  // host.
  for (std::string url : {"", "http://127.0.0.1:80/", "ws://", "ws://:80/", "ws://127.0.0.1:99999/", "ws://127.0.0.1:8x/",
                          "ws://[::1/", "ws://user@127.0.0.1/"}) {
    SCOPED_TRACE(url);
    WebSocket ws;
    EXPECT_FALSE(ws.connect(url));
    EXPECT_EQ(ws.state(), WebSocket::State::CLOSED);
  }
  WebSocket ws;
  std::string closed = "ws://127.0.0.1:" + std::to_string(test::closed_port()) + "/";
  // A refused connection may be noticed at once or only by a later poll, and both must end in
  // CLOSED.
  if (ws.connect(closed)) {
    EXPECT_TRUE(pump(ws, [&] { return ws.state() == WebSocket::State::CLOSED; }));
  }
  EXPECT_EQ(ws.state(), WebSocket::State::CLOSED);
}

}  // namespace
