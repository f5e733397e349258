#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/base/node.h"
#include "platform/net/http_client.h"
#include "support/run_task.h"
#include "support/stand_in_suite.h"

namespace {

bx::Task<bx::HttpResponse> send(bx::HttpClient& http, bx::HttpRequest r) { co_return co_await http.send(std::move(r)); }

struct HttpClientTest : test::StandInSuite {
  void SetUp() override { server->control("reset"); }
  bx::Loop loop;
  bx::HttpClient http;
};

TEST_F(HttpClientTest, MethodsHeadersAndBodiesReachTheServer) {
  struct Case {
    const char* method;
    std::string body;
    int status;
  } cases[] = {{"GET", "", 200}, {"POST", "{\"a\":1}", 200}, {"PATCH", "{}", 404}, {"DELETE", "", 404}};
  for (const auto& c : cases) {
    server->control("requests", {{"clear", true}});
    bx::HttpRequest r;
    r.method = c.method;
    r.url = server->url() + "/api/platform/mode";
    r.headers = {"Accept: application/json", "Content-Type: application/json", "X-Test: uno dos"};
    r.body = c.body;
    auto got = test::run(loop, send(http, r));
    ASSERT_TRUE(got) << c.method;
    EXPECT_TRUE(got->started && got->completed) << got->error;
    EXPECT_EQ(got->status, c.method == std::string("GET") ? 200 : 404) << c.method;
    EXPECT_FALSE(got->body.empty());
    auto seen = server->control("requests")["requests"];
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0]["method"], c.method);
    EXPECT_EQ(seen[0]["headers"]["x-test"], "uno dos");
    if (!c.body.empty()) {
      EXPECT_EQ(seen[0]["body"], nlohmann::json::parse(c.body));
    }
  }
  // Handles are kept for later requests: a plain GET after them carries nothing of theirs
  // (method, headers, body).
  server->control("requests", {{"clear", true}});
  bx::HttpRequest plain;
  plain.url = server->url() + "/api/platform/mode";
  auto got = test::run(loop, send(http, plain));
  ASSERT_TRUE(got && got->completed);
  EXPECT_EQ(got->status, 200);
  auto seen = server->control("requests")["requests"];
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0]["method"], "GET");
  EXPECT_FALSE(seen[0]["headers"].contains("x-test"));
  EXPECT_FALSE(seen[0]["headers"].contains("content-type"));
  EXPECT_FALSE(seen[0]["headers"].contains("content-length"));
}

TEST_F(HttpClientTest, TransportFailuresAreValues) {
  bx::HttpRequest closed;
  closed.url = "http://127.0.0.1:" + std::to_string(test::closed_port()) + "/api/x";
  auto a = test::run(loop, send(http, closed));
  ASSERT_TRUE(a);
  EXPECT_TRUE(a->started);
  EXPECT_FALSE(a->completed);
  EXPECT_EQ(a->status, 0);

  for (const char* url : {"ftp://127.0.0.1/x", "file:///etc/passwd", "", "127.0.0.1/api"}) {
    bx::HttpRequest bad;
    bad.url = url;
    auto b = test::run(loop, send(http, bad));
    ASSERT_TRUE(b) << url;
    EXPECT_FALSE(b->started) << url;
    EXPECT_FALSE(b->completed) << url;
  }

  server->control("script", {{"path", "/users/me"}, {"drop", true}, {"times", 2}});
  bx::HttpRequest dropped;
  dropped.url = server->url() + "/api/users/me";
  auto c = test::run(loop, send(http, dropped));
  ASSERT_TRUE(c);
  EXPECT_FALSE(c->completed);
}

TEST_F(HttpClientTest, TimeLimitEndsAnAnswerThatNeverComes) {
  server->control("script", {{"path", "/platform/mode"}, {"hang", true}});
  bx::HttpRequest r;
  r.url = server->url() + "/api/platform/mode";
  r.timeout = 0.4;
  auto start = std::chrono::steady_clock::now();
  auto got = test::run(loop, send(http, r));
  double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ASSERT_TRUE(got);
  EXPECT_FALSE(got->completed);
  EXPECT_GE(took, 0.35);
  EXPECT_LT(took, 5.0);
}

bx::Task<void> fetch_into(bx::HttpClient& http, std::string url, std::optional<bx::HttpResponse>* out) {
  bx::HttpRequest r;
  r.url = std::move(url);
  r.read_json = true;
  *out = co_await http.send(std::move(r));
}

TEST_F(HttpClientTest, ManyRequestsAtOnceEachGetTheirOwnAnswerInWhateverOrderTheyCome) {
  // Warm first: later requests are written from this thread, the first ones by the worker.
  bx::HttpRequest warm;
  warm.url = server->url() + "/api/platform/mode";
  ASSERT_TRUE(test::run(loop, send(http, warm)));
  constexpr int N = 24;
  nlohmann::json scripts = nlohmann::json::array();
  for (int i = 0; i < N; ++i)
    scripts.push_back({{"path", "/n/" + std::to_string(i)}, {"status", 200}, {"body", {{"n", i}}},
                       {"delay", (N - i) % 5 * 40}});
  server->control("script", {{"answers", scripts}});
  std::vector<std::optional<bx::HttpResponse>> got(N);
  // Half are sent in one burst, the rest while those are on their way.
  for (int i = 0; i < N; ++i) {
    bx::spawn(fetch_into(http, server->url() + "/api/n/" + std::to_string(i), &got[i]));
    if (i == N / 2) loop.step(0.016);
  }
  ASSERT_TRUE(test::pump_until(loop, [&] { return std::all_of(got.begin(), got.end(), [](auto& g) { return g.has_value(); }); }));
  for (int i = 0; i < N; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(got[i]->completed) << got[i]->error;
    EXPECT_EQ(got[i]->status, 200);
    ASSERT_TRUE(got[i]->json);
    EXPECT_EQ((*got[i]->json)["n"], i);
  }
  EXPECT_EQ(http.in_flight(), 0u);
}

bx::Task<void> ask(bx::HttpClient& http, std::string url, bool* resumed, std::thread::id* on) {
  bx::HttpRequest r;
  r.url = std::move(url);
  co_await http.send(std::move(r));
  *resumed = true;
  *on = std::this_thread::get_id();
}

TEST_F(HttpClientTest, AnswersResumeOnTheMainThreadAndAFreedOwnersAreDropped) {
  bool resumed = false;
  std::thread::id on;
  bx::spawn(ask(http, server->url() + "/api/platform/mode", &resumed, &on));
  ASSERT_TRUE(test::pump_until(loop, [&] { return resumed; }));
  EXPECT_EQ(on, std::this_thread::get_id());

  // The owner goes while its answer is on the way: the task never resumes and the worker
  // lets go of the request.
  server->control("script", {{"path", "/platform/mode"}, {"delay", 300}});
  auto* owner = loop.root().make<bx::Node>();
  bool late = false;
  bx::spawn(owner, ask(http, server->url() + "/api/platform/mode", &late, &on));
  loop.step(0.016);
  EXPECT_EQ(http.in_flight(), 1u);
  owner->queue_free();
  loop.step(0.016);
  EXPECT_TRUE(test::pump_until(loop, [&] { return http.in_flight() == 0; }, 5));
  test::pump_until(loop, [] { return false; }, 0.5);
  EXPECT_FALSE(late);
}

}  // namespace
