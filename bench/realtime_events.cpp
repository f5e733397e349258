// Events per second decoded and handed to a listener by our realtime client, beside the same
// count received by the official JavaScript client from the same server on this machine.
// The server is the stand-in's raw one: it writes the events straight to the socket in
// large pieces, so each client's reading sets the pace. Both clients time the same span:
// from the request for the events to the last event handled; ours hands each shot chunk on
// as its typed record (PhysicsChunk), so the figure runs from the text to the record.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "game/balls/shot_records.h"
#include "net/realtime.h"
#include "platform/base/loop.h"
#include "support/stand_in.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using brelvano::PhysicsChunk;
using brelvano::Realtime;
using nlohmann::json;
using clock_type = std::chrono::steady_clock;

const char* kToken = "bench-token";
const char* kOpen = R"(0{"sid":"bench","upgrades":[],"pingInterval":25000,"pingTimeout":20000,"maxPayload":1000000})";
constexpr int kRounds = 7;

json wallet_event() { return {{"seq", 1}, {"coins", {{"available", 12500}, {"locked", 0}}}, {"disponible", "2500.75"}}; }

double rounded(double v, int digits) {
  const double k = std::pow(10.0, digits);
  return std::round(v * k) / k;
}

// One chunk of the shot stream as the server writes it (poses rounded as it rounds them),
// about 1.3 KB: one frame of sixteen balls and two events.
json physics_event() {
  json poses = json::array();
  for (int n = 0; n < 16; ++n)
    poses.push_back({n, rounded(-1.1 + 0.1371 * n, 5), rounded(0.53 - 0.0613 * n, 5), rounded(0.0312 * n, 3),
                     rounded(-0.021 * n, 3), rounded(0.0012 * n, 4), -0.7071, rounded(0.0123 * n, 4), 0.7071, false});
  return {{"shotId", 42},
          {"frames", json::array({json::array({0.4833, poses})})},
          {"events", json::array({{{"type", "ball"}, {"t", 0.4816}, {"a", 0}, {"b", 3}, {"x", 0.2125}, {"y", -0.113}, {"speed", 2.75}},
                                  {{"type", "cushion"}, {"t", 0.4829}, {"a", 5}, {"x", -1.2}, {"y", 0.61}, {"speed", 0.8}}})},
          {"simTimeMs", 500},
          {"final", false}};
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The official client in a node process of its own, driven round by round over its input
// so that its rounds and ours alternate and share the same load of the machine.
class OfficialClient {
 public:
  OfficialClient(const std::string& url, int count, const std::string& event, const json& payload) {
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, in[0], 0);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_addclose(&fa, in[1]);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    std::string script = std::string(BRELVANO_TEST_SERVER_DIR) + "/../../bench/realtime_js_client.js";
    std::vector<std::string> args{"node", script, url, kToken, std::to_string(count), payload.dump(), event};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int rc = posix_spawnp(&_pid, "node", &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    ::close(in[0]);
    ::close(out[1]);
    _to = in[1];
    _from = out[0];
    if (rc != 0) _pid = -1;
    _ready = _pid > 0 && line() == "READY";
  }
  ~OfficialClient() {
    if (_to >= 0) ::close(_to);
    if (_pid > 0) {
      int status = 0;
      ::waitpid(_pid, &status, 0);
    }
    if (_from >= 0) ::close(_from);
  }
  bool ready() const { return _ready; }
  // One round; 0 when the client gave no figure.
  double round() {
    if (!_ready || ::write(_to, "go\n", 3) != 3) return 0;
    return std::atof(line().c_str());
  }

 private:
  std::string line() {
    std::string out;
    char c;
    while (::read(_from, &c, 1) == 1 && c != '\n') out += c;
    return out;
  }
  pid_t _pid = -1;
  int _to = -1, _from = -1;
  bool _ready = false;
};

// What the listener makes of each event: the shot stream's typed record, read from the
// event's text as the match screen reads it, or (small events) one field read as a screen would.
enum class Listener { FIELD, PHYSICS_CHUNK };

void run(benchmark::State& state, const json& payload, Listener listener) {
  const std::string event = listener == Listener::PHYSICS_CHUNK ? "game:physics" : "bench";
  const int count = static_cast<int>(state.range(0));
  test::StandIn server;
  int port = server.control("raw/script", {{"open", kOpen}, {"accept", true}})["port"];
  std::string url = "http://127.0.0.1:" + std::to_string(port);

  bx::Loop loop;
  Realtime::Links links;
  links.token = [] { return std::string(kToken); };
  links.server = [url] { return url; };
  Realtime rt(links, &loop);
  long got = 0, touched = 0;
  rt.received.connect([&](const std::string&, const std::string&, const json& p) {
    touched += p.contains("seq") ? 1 : 0;
    ++got;
  });
  rt.received_text.connect([&](const std::string&, const std::string&, std::string_view text) {
    const std::optional<PhysicsChunk> chunk = PhysicsChunk::from_text(text);
    touched += chunk && chunk->valid ? static_cast<long>(chunk->frames.size()) : 0;
    ++got;
  });
  rt.open();
  auto last = clock_type::now();
  auto step = [&] {
    auto now = clock_type::now();
    loop.step(std::chrono::duration<double>(now - last).count());
    last = now;
  };
  for (auto deadline = clock_type::now() + std::chrono::seconds(10); !rt.online() && clock_type::now() < deadline;) step();
  if (!rt.online()) {
    state.SkipWithError("the client did not come online");
    return;
  }

  OfficialClient official(url, count, event, payload);
  if (!official.ready()) {
    state.SkipWithError("the official client did not start");
    return;
  }
  std::vector<double> ours, theirs;
  json request = {{"count", count}, {"event", event}, {"payload", payload}};
  auto one_round = [&] {
    got = 0;
    auto start = clock_type::now();
    rt.send("/game", "blast", request);
    while (got < count && clock_type::now() - start < std::chrono::seconds(60)) step();
    return std::chrono::duration<double>(clock_type::now() - start).count();
  };
  // Warm up as the official client does.
  one_round();
  one_round();
  for (auto _ : state) {
    double seconds = one_round();
    state.SetIterationTime(seconds);
    ours.push_back(count / seconds);
    state.PauseTiming();
    theirs.push_back(official.round());
    state.ResumeTiming();
  }
  benchmark::DoNotOptimize(touched);

  double our_rate = median(ours), their_rate = median(theirs);
  state.SetItemsProcessed(state.iterations() * count);
  // ratio_vs_js: our events per second over the JavaScript client's, medians of this run.
  state.counters["ours_per_s"] = our_rate;
  state.counters["js_per_s"] = their_rate;
  state.counters["ratio_vs_js"] = their_rate > 0 ? our_rate / their_rate : 0;
  if (their_rate <= 0) state.SkipWithError("the official client gave no figures");
}

void BM_RealtimeSmallEvents(benchmark::State& state) { run(state, wallet_event(), Listener::FIELD); }
void BM_RealtimePhysicsChunks(benchmark::State& state) { run(state, physics_event(), Listener::PHYSICS_CHUNK); }

BENCHMARK(BM_RealtimeSmallEvents)->Arg(200000)->Iterations(kRounds)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RealtimePhysicsChunks)->Arg(50000)->Iterations(kRounds)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
