// Launching the client: the time from starting its program to its first presented frame, and
// its resident memory once the home screen stands. The demo player's session is stored ahead
// against a seeded stand-in, so each launch boots straight into home, as a returning player's
// does. The first launch finds no cached shader programs (`cold_first_frame_s`); the others
// find the ones it left (`first_frame_s`, their median); `home_s` and `cold_home_s` are the
// same to the first frame of the home screen (a server round trip included). The client reports through
// BRELVANO_START_REPORT (see ui/shell/start_report.h), headless on the offscreen video driver.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/app_harness.h"
#include "support/stand_in.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* PROFILE = "launch";

double steady_seconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The client's program sits beside the benchmark folder.
fs::path client_program() {
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "brelvano";
}

struct Launch {
  double first_frame = 0;  // seconds from the start of the program
  double home_at = 0;      // the same, to the first frame of the home screen
  double resident_mb = 0, peak_mb = 0;
  bool home = false;
};

// One run of the client until it reports home (or gives up); nullopt when it did not start.
std::optional<Launch> launch(const test::StandIn& server) {
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) return std::nullopt;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, pipe_fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&fa, pipe_fds[0]);
  // LAUNCH_WRAPPER runs the client under a profiler ("perf record -g -o /tmp/launch.data").
  std::vector<std::string> args;
  if (const char* wrapper = std::getenv("LAUNCH_WRAPPER")) {
    std::istringstream words(wrapper);
    for (std::string w; words >> w;) args.push_back(w);
  }
  args.push_back(client_program().string());
  args.push_back(std::string("--profile=") + PROFILE);
  args.push_back("--server=" + server.url());
  const std::string program = args.front();
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const double started = steady_seconds();
  const int rc = posix_spawnp(&pid, program.c_str(), &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  ::close(pipe_fds[1]);
  if (rc != 0) {
    ::close(pipe_fds[0]);
    return std::nullopt;
  }
  Launch out;
  std::FILE* in = ::fdopen(pipe_fds[0], "r");
  char line[512];
  while (in && std::fgets(line, sizeof line, in)) {
    double at = 0, resident = 0, peak = 0;
    if (std::sscanf(line, "start first_frame=%lf", &at) == 1) {
      out.first_frame = at - started;
    } else if (std::sscanf(line, "start home=%lf resident_mb=%lf peak_mb=%lf", &at, &resident, &peak) == 3) {
      out.home = true;
      out.home_at = at - started;
      out.resident_mb = resident;
      out.peak_mb = peak;
    }
  }
  if (in) std::fclose(in);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (out.first_frame <= 0) return std::nullopt;
  return out;
}

void BM_LaunchToFirstFrame(benchmark::State& state) {
  // A private data folder: its own session, settings and shader cache, inherited by the client.
  const fs::path data = fs::temp_directory_path() / ("brelvano_launch_" + std::to_string(::getpid()));
  fs::remove_all(data);
  fs::create_directories(data);
  ::setenv("XDG_DATA_HOME", data.c_str(), 1);
  ::setenv("BRELVANO_START_REPORT", "1", 1);
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  test::StandIn server("--seed-demo");
  if (!server.running()) return state.SkipWithError("the stand-in did not start");
  if (!test::AppHarness::store_session(server, "demo@brelvano.test", "Demo1234", PROFILE))
    return state.SkipWithError("could not sign the demo player in");

  std::vector<double> firsts, homes_at;
  std::optional<Launch> cold;
  Launch last;
  int homes = 0, launches = 0;
  for (auto _ : state) {
    auto run = launch(server);
    if (!run) return state.SkipWithError("the client did not present a frame");
    state.SetIterationTime(run->first_frame);
    ++launches;
    if (run->home) {
      ++homes;
      last = *run;
    }
    if (cold && run->home) homes_at.push_back(run->home_at);
    if (!cold) cold = run;
    else firsts.push_back(run->first_frame);
  }
  std::sort(firsts.begin(), firsts.end());
  std::sort(homes_at.begin(), homes_at.end());
  state.counters["cold_first_frame_s"] = cold ? cold->first_frame : 0;
  state.counters["first_frame_s"] = firsts.empty() ? 0 : firsts[firsts.size() / 2];
  state.counters["cold_home_s"] = cold && cold->home ? cold->home_at : 0;
  state.counters["home_s"] = homes_at.empty() ? 0 : homes_at[homes_at.size() / 2];
  state.counters["home_resident_mb"] = last.resident_mb;
  state.counters["home_peak_mb"] = last.peak_mb;
  state.counters["homes"] = homes;
  state.counters["launches"] = launches;
  fs::remove_all(data);
}
BENCHMARK(BM_LaunchToFirstFrame)->Iterations(6)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
