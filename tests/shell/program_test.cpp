#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "support/app_harness.h"
#include "support/stand_in.h"

namespace {

// The paths the client asks for, in order.
std::vector<std::string> asked(const test::StandIn& server) {
  std::vector<std::string> out;
  const nlohmann::json seen = server.control("requests");
  for (const auto& r : seen["requests"]) out.push_back(r["method"].get<std::string>() + " " + r["path"].get<std::string>());
  return out;
}

bool contains(const std::vector<std::string>& list, const std::string& s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

}  // namespace

// The program itself, as the README's run command starts it, on a stored session of the
// demo account: it boots, resumes the session and opens the home screen, which fetches the
// player, the store and the tournament; the realtime link joins every namespace.
TEST(ClientProgram, StartsAndReachesHomeOnAStoredSession) {
  test::StandIn server("--seed-demo");
  ASSERT_TRUE(test::AppHarness::store_session(server, "demo@brelvano.test", "Demo1234", "program"));
  server.control("requests", {{"clear", true}});

  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string server_arg = "--server=" + server.url();
    execl(BRELVANO_CLIENT, BRELVANO_CLIENT, "--profile=program", server_arg.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  bool home = false;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!home && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      ADD_FAILURE() << "the client ended early, status " << status;
      return;
    }
    const auto paths = asked(server);
    const nlohmann::json stats = server.control("realtime/stats");
    home = contains(paths, "POST /auth/refresh") && contains(paths, "GET /users/me") &&
           contains(paths, "GET /store") && contains(paths, "GET /tournaments/active") &&
           stats["joins"].size() >= 5;
  }
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(home) << "requests seen: " << testing::PrintToString(asked(server));
}
