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
#include "ui/tournaments/tournaments_screen.h"

namespace cuptest {

using nlohmann::json;

constexpr const char* EMAIL = "demo@brelvano.test";
constexpr const char* PASSWORD = "Demo1234";
constexpr const char* PICTURES = "tournaments";  // build/test-output/tournaments/

// The demo player signed in on the home screen, online, against one stand-in per suite
// with its seeded tournaments.
struct CupTest : test::SignedInSuite {
  void SetUp() override {
    SignedInSuite::SetUp();
    brelvano::TournamentsScreen::choice = {};
  }

  static std::unique_ptr<test::AppHarness> signed_in(const std::string& profile) {
    auto h = SignedInSuite::signed_in(profile, ONLINE);
    h->wait(0.3);
    return h;
  }
  // Home's cup card, then the lobby with its cards and the centred category's rooms.
  static brelvano::TournamentsScreen* lobby(test::AppHarness& h) {
    EXPECT_TRUE(h.press("VER TORNEOS"));
    EXPECT_TRUE(h.step_until(
        [&] {
          auto* l = h.top_as<brelvano::TournamentsScreen>();
          return l && !l->cards().empty() && h.shows("Ver sala");
        },
        "the lobby with its rooms"));
    return h.top_as<brelvano::TournamentsScreen>();
  }
  // Some text on screen holds `part`.
  static bool shows_part(const test::AppHarness& h, const std::string& part) {
    for (const std::string& t : h.texts())
      if (t.find(part) != std::string::npos) return true;
    return false;
  }
  // A toast standing now reads `text`.
  static bool toasted(const test::AppHarness& h, const std::string& text) {
    for (const std::string& t : h.toasts())
      if (t == text) return true;
    return false;
  }
  // The "tournament:watch" payloads the server received so far.
  static json watches() {
    json out = json::array();
    for (const json& e : server->control("realtime/stats").value("received", json::array()))
      if (e.value("event", "") == "tournament:watch") out.push_back(e["args"].empty() ? json() : e["args"][0]);
    return out;
  }
  // The API requests whose path is `path`.
  static int requests_of(const std::string& method, const std::string& path) {
    int n = 0;
    for (const json& r : server->control("requests").value("requests", json::array()))
      if (r.value("method", "") == method && r.value("path", "") == path) ++n;
    return n;
  }
  // The stand-in's first room of that category in that state.
  static json room_of(const std::string& category, const std::string& status) {
    for (const json& r : server->control("tournaments/rooms").value("rooms", json::array()))
      if (r.value("categoryName", "") == category && r.value("status", "") == status) return r;
    return json();
  }

};

}  // namespace cuptest
