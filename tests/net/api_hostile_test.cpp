// Answers a hostile or broken server may give, through the real HTTP client against the
// stand-in: each ends as the result record it must be, within the call's time limit, with
// the client's memory bounded, and nothing crashes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "net/api.h"
#include "platform/os/process_memory.h"
#include "support/run_task.h"
#include "support/stand_in_suite.h"

using brelvano::Api;
using brelvano::ApiResult;
using nlohmann::json;

namespace {

struct ApiHostileTest : test::StandInSuite {
  void SetUp() override { server->control("reset"); }

  // The call's result, how long it took and the most memory it held on top of what was in
  // use before (sampled every frame).
  struct Outcome {
    std::optional<ApiResult> result;
    double seconds = 0;
    std::int64_t grew = 0;
  };
  Outcome call(const std::string& path) {
    Outcome out;
    auto result = std::make_shared<std::optional<ApiResult>>();
    bx::spawn([](Api& api, std::string p, std::shared_ptr<std::optional<ApiResult>> r) -> bx::Task<void> {
      r->emplace(co_await api.fetch(std::move(p)));
    }(*api, path, result));
    std::int64_t before = bx::os::memory_in_use();
    auto start = std::chrono::steady_clock::now();
    test::pump_until(loop, [&] {
      out.grew = std::max(out.grew, bx::os::memory_in_use() - before);
      return result->has_value();
    }, 20);
    out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    out.result = *result;
    return out;
  }

  bx::Loop loop;
  std::unique_ptr<Api> api =
      std::make_unique<Api>(Api::Links{.server = [url = server->url()] { return url; }});
};

std::string nested(int levels, const std::string& inner = "1") {
  return std::string(levels, '[') + inner + std::string(levels, ']');
}

TEST_F(ApiHostileTest, HostileAnswersEndAsTheirResultRecordsInTimeAndInBoundedMemory) {
  const std::size_t cap = bx::HttpRequest::MAX_BODY;
  const json not_json = nullptr;
  struct Case {
    const char* name;
    json script;  // the stand-in's answer
    int status;   // 0: no answer came
    std::string message;
    json data;  // null when the body is not to be read as JSON
  } cases[] = {
      {"deep nesting in a success", {{"raw", nested(100000)}}, 200, "", not_json},
      {"deep nesting in a failure", {{"status", 400}, {"raw", nested(100000)}}, 400, Api::GENERIC, not_json},
      {"deep nesting in a failure's message",
       {{"status", 422}, {"raw", "{\"message\":" + nested(5000, "\"Texto\"") + "}"}}, 422, Api::GENERIC, not_json},
      {"nesting within the limit", {{"raw", nested(bx::JSON_MAX_DEPTH)}}, 200, "", json::parse(nested(64))},
      {"a NUL then garbage after a success", {{"raw", std::string("{\"ok\":true}\0garbage", 18)}}, 200, "", not_json},
      {"a NUL then garbage after a failure",
       {{"status", 409}, {"raw", std::string("{\"message\":\"Ocupado\"}\0x", 24)}}, 409, Api::GENERIC, not_json},
      {"a body just under the cap", {{"sized", cap}}, 200, "", json::array({std::string(cap - 4, 'x')})},
      {"a body just over the cap", {{"sized", cap + 1}}, 0, Api::NO_CONNECTION, not_json},
      {"a failure body over the cap", {{"status", 500}, {"sized", cap + 1}}, 0, Api::NO_CONNECTION, not_json},
      {"an endless body", {{"endless", true}}, 0, Api::NO_CONNECTION, not_json},
      {"a body announced at 8 GB", {{"announce", 8000000000LL}}, 0, Api::NO_CONNECTION, not_json},
      {"a gzip bomb", {{"gzip_bomb", 256 << 20}}, 0, Api::NO_CONNECTION, not_json},
      {"a small gzip answer", {{"gzip_bomb", 1000}}, 200, "", json::array()},
      {"a slow trickle past the time limit", {{"trickle", 100}}, 0, Api::NO_CONNECTION, not_json},
  };
  api->set_timeout(2.0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    json script = c.script;
    script["path"] = "/hostile";
    server->control("script", script);
    Outcome out = call("/hostile");
    ASSERT_TRUE(out.result) << "no result";
    const ApiResult& r = *out.result;
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.ok, c.status >= 200 && c.status <= 299);
    EXPECT_EQ(r.message, c.message);
    EXPECT_TRUE(r.data == c.data) << r.data.dump().substr(0, 80);
    // Within the call's time limit, and never more than a few bodies' worth of memory.
    EXPECT_LT(out.seconds, api->timeout() + 1.0);
    EXPECT_LT(out.grew, std::int64_t{64} << 20);
  }
}

TEST_F(ApiHostileTest, TheCapIsSetPerRequest) {
  bx::HttpClient http;
  struct Case {
    std::size_t cap;
    bool completes;
  } cases[] = {{100, true}, {99, false}, {1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cap);
    server->control("script", {{"path", "/sized"}, {"sized", 100}});
    bx::HttpRequest r;
    r.url = server->url() + "/api/sized";
    r.max_body = c.cap;
    r.read_json = true;
    auto got = test::run(loop, [](bx::HttpClient& h, bx::HttpRequest q) -> bx::Task<bx::HttpResponse> {
      co_return co_await h.send(std::move(q));
    }(http, r));
    ASSERT_TRUE(got);
    EXPECT_EQ(got->completed, c.completes);
    EXPECT_EQ(got->json.has_value(), c.completes);
    EXPECT_EQ(got->status, c.completes ? 200 : 0);
  }
}

}  // namespace
