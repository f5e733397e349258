// The platform's browser pieces, run for real against the stand-in server that served the
// page: the page origin as the server address, HTTP through the browser, the browser's
// WebSocket, coroutines and timers on browser frames, the session signed in and resumed,
// the realtime link joining its namespaces, and files kept in the browser's storage across a reload. Logs "check: NAME ok" or "check: NAME failed: WHY" per check,
// "kept: NAME VALUE" for what an earlier visit stored, then "checks: done".
#include <cstdio>
#include <string>

#include "core/session.h"
#include "core/settings.h"
#include "net/api.h"
#include "net/realtime.h"
#include "platform/base/loop.h"
#include "platform/base/task.h"
#include "platform/io/crypto.h"
#include "platform/io/secret_file.h"
#include "platform/io/user_data.h"
#include "platform/net/http_client.h"
#include "platform/net/websocket.h"
#include "platform/os/device.h"
#include "platform/os/page_origin.h"

namespace {

void report(const std::string& name, bool ok, const std::string& why = "") {
  if (ok) std::printf("check: %s ok\n", name.c_str());
  else std::printf("check: %s failed: %s\n", name.c_str(), why.c_str());
}

bx::Task<void> check_http(bx::HttpClient& http, const std::string& server) {
  bx::HttpRequest health;
  health.url = server + "/health";
  bx::HttpResponse r = co_await http.send(health);
  report("http-get", r.completed && r.status == 200 && r.body.find("\"ok\":true") != std::string::npos,
         "status " + std::to_string(r.status) + " body " + r.body + " " + r.error);

  // An error status is still an answer, with its body.
  bx::HttpRequest login;
  login.method = "POST";
  login.url = server + "/api/auth";
  login.headers = {"Content-Type: application/json", "Accept: application/json", "Content-Length: 99"};
  login.body = R"({"email":"nadie@example.com","password":"mal"})";
  r = co_await http.send(login);
  report("http-error-status", r.completed && r.status >= 400 && !r.body.empty(),
         "status " + std::to_string(r.status) + " " + r.error);

  bx::HttpRequest nowhere;
  nowhere.url = "ftp://127.0.0.1/";
  r = co_await http.send(nowhere);
  report("http-refuses-other-schemes", !r.completed && r.status == 0, r.error);
  // An address the browser cannot parse is refused, not thrown at the page.
  bx::HttpRequest broken;
  broken.url = "http://127.0.0.1:99999/";
  r = co_await http.send(broken);
  report("http-refuses-broken-address", !r.started && !r.completed, r.error);
  report("http-none-in-flight", http.in_flight() == 0, std::to_string(http.in_flight()));
}

bx::Task<void> check_websocket(const std::string& server) {
  std::string url = "ws" + server.substr(server.find(':')) + "/socket.io/?EIO=4&transport=websocket";
  bx::WebSocket ws;
  if (!ws.connect(url)) {
    report("websocket", false, "connect refused " + url);
    co_return;
  }
  std::string open;
  for (int i = 0; i < 600 && open.empty() && ws.state() != bx::WebSocket::State::CLOSED; ++i) {
    co_await bx::next_frame();
    ws.poll();
    if (ws.has_message()) open = ws.pop_message();
  }
  // The transport's open packet, then a namespace request answered by the server.
  bool opened = open.rfind("0{", 0) == 0;
  bool sent = opened && ws.send_text("40");
  std::string reply;
  for (int i = 0; i < 600 && sent && reply.empty() && ws.state() == bx::WebSocket::State::OPEN; ++i) {
    co_await bx::next_frame();
    ws.poll();
    if (ws.has_message()) reply = ws.pop_message();
  }
  report("websocket", opened && reply.rfind("4", 0) == 0, "open '" + open + "' reply '" + reply + "'");
  report("websocket-refuses-other-schemes", !bx::WebSocket().connect("http://127.0.0.1/"));
  bool bad_port = bx::WebSocket().connect("ws://127.0.0.1:99999/");
  bool fragment = bx::WebSocket().connect("ws://127.0.0.1/#x");
  report("websocket-refuses-broken-address", !bad_port && !fragment,
         std::string(bad_port ? "took port 99999 " : "") + (fragment ? "took a fragment" : ""));
  ws.close(1000);
  for (int i = 0; i < 600 && ws.state() != bx::WebSocket::State::CLOSED; ++i) co_await bx::next_frame();
  report("websocket-close", ws.state() == bx::WebSocket::State::CLOSED);
}

// Signs in on the first visit; a later visit resumes the session kept in the browser.
bx::Task<void> check_session(brelvano::Session& session) {
  std::printf("kept: session %s\n", session.is_open() ? "open" : "-");
  if (!session.is_open()) {
    brelvano::ApiResult r = co_await session.login("demo@brelvano.test", "Demo1234", true);
    report("login", r.ok && session.is_open(), r.message);
  } else {
    std::string how = co_await session.resume();
    report("resume", how == "ok", how);
  }
}

// The session opens the realtime link once signed in; it is online when every namespace
// has accepted the token.
bx::Task<void> check_realtime(brelvano::Realtime& realtime) {
  for (int i = 0; i < 900 && !realtime.online(); ++i) co_await bx::next_frame();
  report("realtime-online", realtime.online(), "state " + std::to_string(int(realtime.state())));
}

bx::Task<void> run_checks(bx::Loop& loop, brelvano::Settings& settings, brelvano::Session& session,
                          brelvano::Realtime& realtime, bx::HttpClient& http) {
  std::string origin = bx::os::page_origin();
  report("origin", origin.rfind("http://127.0.0.1:", 0) == 0, origin);
  report("server-is-origin", settings.server() == origin, settings.server());
  report("web-flags", bx::os::flags().web && !bx::os::flags().mobile && bx::os::unique_id().empty());

  double before = loop.time();
  co_await bx::wait(0.05);
  report("timer", loop.time() - before >= 0.05, std::to_string(loop.time() - before));

  report("sha256", bx::sha256_hex("abc") == "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad",
         bx::sha256_hex("abc"));
  report("random", bx::random_bytes(16).size() == 16 && bx::random_bytes(16) != bx::random_bytes(16));

  // What an earlier visit stored, then this visit's values for the next one.
  std::printf("kept: volume_music %g\n", settings.read("volume_music").as_real());
  std::string secret_path = bx::user_data_path("check.dat");
  auto secret = bx::read_secret_file(secret_path, "frase");
  std::printf("kept: secret %s\n", secret ? secret->c_str() : "-");
  settings.write("volume_music", 0.5);
  report("secret-write", bx::write_secret_file(secret_path, "frase", "guardado"));

  co_await check_http(http, settings.server());
  co_await check_session(session);
  co_await check_realtime(realtime);
  co_await check_websocket(settings.server());
  std::printf("checks: done\n");
}

}  // namespace

int main(int argc, char** argv) {
  bx::Loop loop;
  brelvano::Settings settings(brelvano::Settings::args_of(argc, argv), {bx::os::page_origin()});
  auto server = [&settings] { return settings.server(); };
  brelvano::Api api({.server = server});
  brelvano::Realtime realtime({.server = server});
  brelvano::Session session(settings, api, realtime);
  bx::HttpClient http;
  bx::spawn(run_checks(loop, settings, session, realtime, http));
  loop.run();
  return 0;
}
