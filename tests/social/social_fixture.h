#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/session.h"
#include "net/realtime.h"
#include "support/app_harness.h"
#include "support/signed_in_suite.h"
#include "support/stand_in.h"
#include "ui/lobby/menu_screen.h"
#include "ui/shell/app.h"

namespace socialtest {

// Everything the program writes to its standard output and error while it lives.
class Captured {
 public:
  Captured() {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
  }
  ~Captured() { take(); }
  std::string take() {
    if (!_taken) {
      _taken = true;
      _text = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    }
    return _text;
  }

 private:
  bool _taken = false;
  std::string _text;
};

using nlohmann::json;

constexpr const char* EMAIL = "demo@brelvano.test";
constexpr const char* PASSWORD = "Demo1234";
constexpr const char* PICTURES = "social";  // build/test-output/social/

// The demo player signed in on the home screen, online, with the live table list, against
// one seeded stand-in per suite: friends (LuciaBillar available, MateoPro playing, CamiloR
// offline), a request from SofiaCue, one sent to Andrea_8, and others to find.
struct SocialTest : test::SignedInSuite {
  static std::unique_ptr<test::AppHarness> signed_in(const std::string& profile, bx::ivec2 window = {1280, 720}) {
    auto h = SignedInSuite::signed_in(profile, ONLINE | TABLES, window);
    h->wait(0.3);
    return h;
  }
  // The user id of an account by its user name.
  static std::int64_t id_of(const std::string& username) {
    return server->control("social/user", {{"username", username}}).value("userId", 0);
  }
  // The requests the API received on a path since the last reset.
  static int requests_to(const std::string& path) {
    int n = 0;
    for (const json& r : server->control("requests").value("requests", json::array()))
      if (r.value("path", "") == path) ++n;
    return n;
  }
  static json requests_on(const std::string& path) {
    json out = json::array();
    for (const json& r : server->control("requests").value("requests", json::array()))
      if (r.value("path", "") == path) out.push_back(r);
    return out;
  }
  // Every challenge event the server heard.
  static json heard() { return server->control("social/challenges").value("heard", json::array()); }

};

}  // namespace socialtest
