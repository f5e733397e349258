// Sequential GETs to the stand-in on loopback: the API client (worker thread, hand-back to
// the main loop, JSON parsing) against a plain blocking curl loop in the same run. The
// loop is stepped without pause, so the figure is the client's own cost, not the frame wait.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "core/settings.h"
#include "net/api.h"
#include "support/stand_in.h"

namespace {

constexpr int BLOCK = 100;  // requests of one loop before the other takes its turn
constexpr int BLOCKS = 10;
constexpr int PAIRS = 300;  // one request of each in turn: the worker wakes from idle each time

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

std::size_t discard(char*, std::size_t size, std::size_t n, void* out) {
  static_cast<std::string*>(out)->append(size * n, ' ');
  return size * n;
}

// The plain loop: one easy handle, kept and reused, blocking on each request.
class RawCurl {
 public:
  explicit RawCurl(const std::string& url) : _easy(curl_easy_init()) {
    _headers = curl_slist_append(nullptr, "Accept: application/json");
    curl_easy_setopt(_easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(_easy, CURLOPT_HTTPHEADER, _headers);
    curl_easy_setopt(_easy, CURLOPT_WRITEFUNCTION, discard);
    curl_easy_setopt(_easy, CURLOPT_WRITEDATA, &_body);
  }
  ~RawCurl() {
    curl_slist_free_all(_headers);
    curl_easy_cleanup(_easy);
  }
  bool get() {
    _body.clear();
    return curl_easy_perform(_easy) == CURLE_OK;
  }

 private:
  CURL* _easy;
  curl_slist* _headers = nullptr;
  std::string _body;
};

bx::Task<void> one_call(brelvano::Api& api, bool* done, bool* ok) {
  brelvano::ApiResult r = co_await api.fetch("/platform/mode");
  *ok = r.ok;
  *done = true;
}

bool client_get(bx::Loop& loop, brelvano::Api& api) {
  bool done = false, ok = false;
  bx::spawn(one_call(api, &done, &ok));
  while (!done) loop.step(0);
  return ok;
}

template <class F>
double micros(F&& f, bool& ok) {
  auto t0 = std::chrono::steady_clock::now();
  ok = f();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

void BM_ClientOverRawCurl(benchmark::State& state) {
  // Keep the session file away from the player's own folder.
  auto home = std::filesystem::temp_directory_path() / "brelvano-bench";
  std::filesystem::create_directories(home);
  setenv("XDG_DATA_HOME", home.c_str(), 1);

  test::StandIn server;
  bx::Loop loop;
  brelvano::Settings settings({"--profile=bench", "--server=" + server.url()});
  brelvano::Api api({.server = [&] { return settings.server(); }});
  const std::string url = server.url() + "/api/platform/mode";

  for (auto _ : state) {
    // The two loops take turns in blocks, so both meet the same load of the machine, and
    // then request by request.
    RawCurl plain(url);
    std::vector<double> raw, ours, raw_turns, ours_turns;
    bool ok = true;
    for (int b = 0; b < BLOCKS && ok; ++b) {
      for (int i = 0; i < BLOCK && ok; ++i) raw.push_back(micros([&] { return plain.get(); }, ok));
      for (int i = 0; i < BLOCK && ok; ++i) ours.push_back(micros([&] { return client_get(loop, api); }, ok));
    }
    for (int i = 0; i < PAIRS && ok; ++i) {
      raw_turns.push_back(micros([&] { return plain.get(); }, ok));
      if (ok) ours_turns.push_back(micros([&] { return client_get(loop, api); }, ok));
    }
    if (!ok) {
      state.SkipWithError("a request failed");
      return;
    }
    const double raw_median = median(raw), ours_median = median(ours);
    state.counters["raw_median_us"] = raw_median;
    state.counters["client_median_us"] = ours_median;
    state.counters["added_us"] = ours_median - raw_median;
    // ratio_vs_curl: the client's median request over the plain curl loop's, both run as
    // loops of requests, this run. ratio_vs_curl_turns: the same with the two taking turns
    // request by request, so the client's worker is woken from idle for each.
    state.counters["ratio_vs_curl"] = ours_median / raw_median;
    state.counters["ratio_vs_curl_turns"] = median(ours_turns) / median(raw_turns);
  }
}
BENCHMARK(BM_ClientOverRawCurl)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
