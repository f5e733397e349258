#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "core/session.h"
#include "core/settings.h"
#include "net/api.h"
#include "net/realtime.h"
#include "platform/io/user_data.h"
#include "support/run_task.h"
#include "support/stand_in_suite.h"

using brelvano::Api;
using brelvano::ApiResult;
using brelvano::Realtime;
using brelvano::Session;
using brelvano::Settings;
using nlohmann::json;

namespace {

struct ApiTest : test::StandInSuite {
  void SetUp() override {
    server->control("reset");
    std::filesystem::remove(bx::user_data_path("api_session.dat"));
  }
  std::unique_ptr<Settings> settings_for(const std::string& url) {
    // The slash added here means the server address has one at its end while every path begins
    // with one, so the join between them is exercised by each call.
    return std::make_unique<Settings>(std::vector<std::string>{"--profile=api", "--server=" + url + "/"});
  }
  // A session signed in as a fresh account, through the real log-in.
  void sign_in() {
    // The account is created through the control channel, so no registration call is needed first.
    server->control("account", {{"username", "ana"}, {"email", "ana@x.co"}, {"password", "Secreta123"}});
    auto r = test::run(loop, session->login("ana", "Secreta123", true));
    ASSERT_TRUE(r && r->ok) << (r ? r->message : "no answer");
    // Empties the server's list of requests, so a test that reads it finds what came after the
    // log-in.
    server->control("requests", {{"clear", true}});
  }
  // A call that does not end in time records a failure and gives an empty result, so the test can
  // go on to its other checks.
  ApiResult call(bx::Task<ApiResult> task) {
    auto r = test::run(loop, std::move(task));
    EXPECT_TRUE(r) << "no result in time";
    return r ? *r : ApiResult{};
  }

  // The order of these members matters: they are built from top to bottom and destroyed in
  // reverse. The Api's link reads the settings, and the Session is built from the settings, the
  // Api and the realtime link, so those must come first.
  bx::Loop loop;
  std::unique_ptr<Settings> settings = settings_for(server->url());
  std::unique_ptr<Api> api = std::make_unique<Api>(Api::Links{.server = [this] { return settings->server(); }});
  std::unique_ptr<Realtime> realtime = std::make_unique<Realtime>();
  std::unique_ptr<Session> session = std::make_unique<Session>(*settings, *api, *realtime);
};

TEST_F(ApiTest, FailureStatusesGiveTheirMessages) {
  // Statuses 429, 500 and 503 give a fixed message whatever the server wrote. Otherwise a text is
  // passed on as it is and 42 becomes "42", while an empty text, 0, false, null or a missing
  // message gives the generic one. From a list the first text that opens with a capital is taken,
  // accented ones included, so "Ángel sí" wins over "ésta no"; with none, the user is asked to
  // check the data.
  struct Case {
    int status;
    json body;  // a text is sent as a body that is not JSON
    std::string message;
  } cases[] = {
      {429, {{"message", "Too many"}}, Api::TOO_MANY},
      {503, {{"message", "Mantenimiento"}}, Api::SERVER_PROBLEM},
      {500, nullptr, Api::SERVER_PROBLEM},
      {400, {{"message", {"email must be an email", "El correo no es válido."}}}, "El correo no es válido."},
      {400, {{"message", {"ésta no", "Ángel sí"}}}, "Ángel sí"},
      {400, {{"message", {"lower", "9 digits", "¿signo?", 5}}}, Api::CHECK_DATA},
      {422, {{"message", "Ese usuario ya está ocupado."}}, "Ese usuario ya está ocupado."},
      {409, {{"message", 42}}, "42"},
      {404, "<html>No</html>", Api::GENERIC},
      {403, {{"message", ""}}, Api::GENERIC},
      {400, {{"message", 0}}, Api::GENERIC},
      {400, {{"message", false}}, Api::GENERIC},
      {400, {{"message", nullptr}}, Api::GENERIC},
      {400, {{"error", "x"}}, Api::GENERIC},
      {400, json::array({"Texto"}), Api::GENERIC},
      {418, nullptr, Api::GENERIC},
  };
  for (const auto& c : cases) {
    server->control("script", {{"path", "/wallet/me"}, {"status", c.status}, {"body", c.body}});
    ApiResult r = call(api->fetch("/wallet/me"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.message, c.message) << c.status << " " << c.body.dump();
    // A failure keeps its parsed body as well; the data is null just when the body was absent or
    // not JSON.
    if (c.body.is_string() || c.body.is_null()) EXPECT_TRUE(r.data.is_null());
    else EXPECT_EQ(r.data, c.body);
  }
}

TEST_F(ApiTest, SuccessesKeepTheirParsedBody) {
  struct Case {
    int status;
    json body;
    // Differs from the body in the last row alone: a 200 that cannot be parsed is still a success,
    // with null data.
    json want;
  } cases[] = {
      {200, {{"a", 1}}, {{"a", 1}}},
      {201, json::array({1, "x"}), json::array({1, "x"})},
      {200, 7, 7},
      {204, nullptr, nullptr},
      {200, "not json {", nullptr},
  };
  for (const auto& c : cases) {
    server->control("script", {{"path", "/x"}, {"status", c.status}, {"body", c.body}});
    ApiResult r = call(api->post("/x"));
    EXPECT_TRUE(r.ok) << c.status;
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.data, c.want);
    EXPECT_EQ(r.message, "");
  }
}

TEST_F(ApiTest, FramesRequestsWithTheRightHeadersAndBodies) {
  // These two requests leave before the log-in, and sign_in clears them from the list. They are
  // repeated below, signed out, where their headers are checked.
  call(api->fetch("/platform/mode?x=1%202"));
  call(api->post("/users/resend-otp", {{"email", "ñ@x.co"}}));
  sign_in();
  call(api->patch("/users/me"));
  call(api->remove("/friends/3"));
  auto seen = server->control("requests")["requests"];
  // Requests of the sign-in were cleared; the first two came before it.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0]["method"], "PATCH");
  // A patch called without a body still sends an empty object, and so has a content type; the
  // delete sends neither.
  EXPECT_EQ(seen[0]["body"], json::object());
  EXPECT_EQ(seen[0]["headers"]["content-type"], "application/json");
  EXPECT_EQ(seen[0]["headers"]["authorization"], "Bearer " + session->token());
  EXPECT_EQ(seen[0]["headers"]["accept"], "application/json");
  EXPECT_EQ(seen[1]["method"], "DELETE");
  EXPECT_EQ(seen[1]["path"], "/friends/3");
  EXPECT_FALSE(seen[1]["headers"].contains("content-type"));

  server->control("reset");
  // Drops the token, so the same calls can be seen going out without an authorization header.
  session->expire("");
  call(api->fetch("/platform/mode?x=1%202"));
  call(api->post("/users/resend-otp", {{"email", "ñ@x.co"}}));
  seen = server->control("requests")["requests"];
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_FALSE(seen[0]["headers"].contains("authorization"));
  EXPECT_FALSE(seen[0]["headers"].contains("content-type"));
  // The path's own escape arrives decoded once. If the client had escaped it again, the server
  // would read "1%202".
  EXPECT_EQ(seen[0]["query"]["x"], "1 2");
  EXPECT_EQ(seen[1]["body"], json({{"email", "ñ@x.co"}}));
}

TEST_F(ApiTest, NoAnswerGivesStatusZero) {
  // Nothing listens on this port, so the connection itself fails.
  auto closed = settings_for("http://127.0.0.1:" + std::to_string(test::closed_port()));
  Api to_closed({.server = [&] { return closed->server(); }});
  ApiResult r = call(to_closed.fetch("/platform/mode"));
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.data.is_null());
  EXPECT_EQ(r.message, Api::NO_CONNECTION);

  // A scheme the client does not take: the request never starts. The status is 0 as before, but
  // the message is a different one.
  auto bad = settings_for("ftp://127.0.0.1");
  Api to_bad({.server = [&] { return bad->server(); }});
  r = call(to_bad.fetch("/platform/mode"));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.message, Api::NOT_STARTED);

  api->set_timeout(0.5);
  // The server accepts this request and never answers, so the time limit of half a second has to
  // end it.
  server->control("script", {{"path", "/platform/mode"}, {"hang", true}});
  auto start = std::chrono::steady_clock::now();
  r = call(api->fetch("/platform/mode"));
  double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.message, Api::NO_CONNECTION);
  // Shows that the call waited for its limit instead of failing at once. The 0.05 seconds of slack
  // allow for the timer's steps.
  EXPECT_GE(took, 0.45);
}

TEST_F(ApiTest, A401WithTheCurrentTokenEndsTheSessionOnceBeforeTheCallerHears) {
  sign_in();
  std::vector<std::string> ended;
  session->ended.connect([&](const std::string& m) { ended.push_back(m); });
  // Two refusals, one for each of the two calls below.
  server->control("script", {{"path", "/store"}, {"status", 401}, {"times", 2}, {"body", {{"message", "Sesión vencida."}}}});
  bool open_when_answered = true;
  std::size_t ended_when_answered = 0;
  // Notes the state of the session at the very moment the caller gets its answer, which a check
  // after the loop could not tell. The lambda has a name because its captures live in the lambda
  // object, which must outlast the suspended coroutine.
  auto first = [&]() -> bx::Task<ApiResult> {
    ApiResult r = co_await api->fetch("/store");
    open_when_answered = session->is_open();
    ended_when_answered = ended.size();
    co_return r;
  };
  // Two calls with the same token, both refused: the session ends once.
  auto a = std::make_shared<std::optional<ApiResult>>();
  auto b = std::make_shared<std::optional<ApiResult>>();
  // The task and the result slot are passed as parameters, not captured. This lambda is a
  // temporary that is gone after the statement, while parameters are kept in the coroutine's own
  // frame.
  bx::spawn([](bx::Task<ApiResult> t, std::shared_ptr<std::optional<ApiResult>> o) -> bx::Task<void> {
    o->emplace(co_await std::move(t));
  }(first(), a));
  bx::spawn([](bx::Task<ApiResult> t, std::shared_ptr<std::optional<ApiResult>> o) -> bx::Task<void> {
    o->emplace(co_await std::move(t));
  }(api->fetch("/store"), b));
  ASSERT_TRUE(test::pump_until(loop, [&] { return a->has_value() && b->has_value(); }));
  EXPECT_EQ((*a)->status, 401);
  EXPECT_EQ((*b)->status, 401);
  EXPECT_FALSE(open_when_answered);
  // Exactly one ending had been told by then, and the second refusal adds none.
  EXPECT_EQ(ended_when_answered, 1u);
  EXPECT_EQ(ended, std::vector<std::string>{"Sesión vencida."});
  EXPECT_EQ(session->token(), "");
}

TEST_F(ApiTest, A401ToAuthOrToAnOldTokenLeavesTheSessionAlone) {
  sign_in();
  int ended = 0;
  session->ended.connect([&](const std::string&) { ++ended; });
  const std::string token = session->token();
  // A 401 from this path speaks of the refresh attempt, so the token must survive it.
  server->control("script", {{"path", "/auth/refresh"}, {"status", 401}});
  ApiResult r = call(api->post("/auth/refresh"));
  EXPECT_EQ(r.status, 401);
  EXPECT_EQ(session->token(), token);

  // The token changes while a call is on its way: its 401 no longer speaks of this session.
  server->control("script", {{"path", "/users/me"}, {"status", 401}, {"delay", 300}});
  auto pending = std::make_shared<std::optional<ApiResult>>();
  bx::spawn([](bx::Task<ApiResult> t, std::shared_ptr<std::optional<ApiResult>> o) -> bx::Task<void> {
    o->emplace(co_await std::move(t));
  }(api->fetch("/users/me"), pending));
  // One step sends the request off with the old token. Without it, the resume below could change
  // the token first, and the 401 would then count against the current session.
  loop.step(0.016);
  auto fresh = test::run(loop, session->resume());
  ASSERT_EQ(fresh, "ok");
  // Makes sure the token really changed; with the same one, the late 401 would rightly end the
  // session.
  EXPECT_NE(session->token(), token);
  // The scripted delay holds the 401 back, so it arrives after the session has its new token.
  ASSERT_TRUE(test::pump_until(loop, [&] { return pending->has_value(); }));
  EXPECT_EQ((*pending)->status, 401);
  EXPECT_TRUE(session->is_open());
  EXPECT_EQ(ended, 0);
}

}  // namespace
