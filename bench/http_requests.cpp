// 1,000 sequential GETs to the stand-in on loopback: the API client (worker thread, hand-back
// to the main loop, JSON parsing) against a plain blocking curl loop in the same run. The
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

constexpr int REQUESTS = 1000;

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

std::size_t discard(char*, std::size_t size, std::size_t n, void* out) {
  static_cast<std::string*>(out)->append(size * n, ' ');
  return size * n;
}

std::vector<double> raw_curl(const std::string& url) {
  std::vector<double> times;
  CURL* e = curl_easy_init();
  std::string body;
  curl_slist* headers = curl_slist_append(nullptr, "Accept: application/json");
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, discard);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &body);
  for (int i = 0; i < REQUESTS; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    body.clear();
    curl_easy_perform(e);
    times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(e);
  return times;
}

bx::Task<void> one_call(brelvano::Api& api, bool* done, bool* ok) {
  brelvano::ApiResult r = co_await api.fetch("/platform/mode");
  *ok = r.ok;
  *done = true;
}

std::vector<double> client(bx::Loop& loop, brelvano::Api& api) {
  std::vector<double> times;
  for (int i = 0; i < REQUESTS; ++i) {
    bool done = false, ok = false;
    auto t0 = std::chrono::steady_clock::now();
    bx::spawn(one_call(api, &done, &ok));
    while (!done) loop.step(0);
    times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    if (!ok) break;
  }
  return times;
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
    auto raw = raw_curl(url);
    auto ours = client(loop, api);
    if (ours.size() < REQUESTS) {
      state.SkipWithError("the client's requests failed");
      break;
    }
    double raw_median = median(raw), ours_median = median(ours);
    state.counters["raw_median_us"] = raw_median;
    state.counters["client_median_us"] = ours_median;
    state.counters["added_us"] = ours_median - raw_median;
    // ratio_vs_curl: the client's median request over the plain curl loop's, this run.
    state.counters["ratio_vs_curl"] = ours_median / raw_median;
  }
}
BENCHMARK(BM_ClientOverRawCurl)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
