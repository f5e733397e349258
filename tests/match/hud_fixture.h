/*
 * Boots the app signed in against a StandIn server that the whole suite shares, opens a match and
 * hands the test a MatchScreen whose controls are on. A test calls boot first and our_turn next,
 * since our_turn needs the session and the realtime link; it also sets `room_id`. The remaining
 * helpers pull the power strip, read back what the server heard and measure angles.
 */
#pragma once
// The match HUD's test fixture: the app against the stand-in's computer rival, on our turn.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/session.h"
#include "game/table_geometry.h"
#include "net/realtime.h"
#include "support/app_harness.h"
#include "support/stand_in.h"
#include "ui/lobby/menu_screen.h"
#include "ui/match/match_screen.h"
#include "ui/match/power_slider.h"

namespace hud {

using brelvano::MatchScreen;
using nlohmann::json;
using test::AppHarness;

constexpr float R = brelvano::TableGeometry::BALL_RADIUS;

// Signed angle in radians from one direction to the other, by atan2 of cross and dot product, so
// neither needs unit length. From (1, 0) to (0, 1) it is +pi/2, and the reverse is -pi/2.
inline double turned(bx::vec2 from, bx::vec2 to) {
  return std::atan2(from.x * to.y - from.y * to.x, glm::dot(from, to));
}

inline bx::vec2 rotated(bx::vec2 v, double a) {
  const float c = static_cast<float>(std::cos(a)), s = static_cast<float>(std::sin(a));
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

struct HudTest : ::testing::Test {
  static void SetUpTestSuite() { server = new test::StandIn("--seed-demo"); }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  void SetUp() override { server->control("reset"); }

  std::unique_ptr<AppHarness> boot(const std::string& profile, bx::ivec2 window = {1280, 720}) {
    EXPECT_TRUE(AppHarness::store_session(*server, "demo@brelvano.test", "Demo1234", profile));
    auto h = std::make_unique<AppHarness>(*server,
                                          AppHarness::Options{.profile = profile, .window = window, .keep_files = true});
    EXPECT_TRUE(h->step_until([&] { return h->top_is<brelvano::MenuScreen>(); }, "the home screen"));
    EXPECT_TRUE(h->step_until([&] { return h->realtime().online(); }, "the realtime link"));
    return h;
  }

  // A room against the computer rival, on our turn, with the balls where `place` puts them.
  MatchScreen* our_turn(AppHarness& h, json place = json::object()) {
    const json room = server->control("world/room", {{"seats", {h.session().id(), "rival"}}, {"breaker", 0}});
    room_id = room.value("roomId", std::string());
    server->control("realtime/emit",
                    {{"namespace", "/game-table"}, {"event", "game:start"}, {"payload", {{"roomId", room_id}}}});
    if (!h.step_until([&] {
          auto* m = h.top_as<MatchScreen>();
          return m && m->room_id == room_id && m->state().valid;
        }, "the match screen"))
      return nullptr;
    MatchScreen* m = h.top_as<MatchScreen>();
    place["roomId"] = room_id;
    place["turn"] = h.session().id();
    // The defaults fill only what the caller left out, so a test can ask for the ball in hand or a
    // later shot. The shot number is read back below because the wait needs it to tell the placed
    // state from the room's first one.
    if (!place.contains("shotNumber")) place["shotNumber"] = 1;
    if (!place.contains("ballInHand")) place["ballInHand"] = false;
    const int shot = place["shotNumber"];
    server->control("world/place", place);
    if (!h.step_until([&] { return m->state().shot_number == shot && m->controls_on(); }, "our turn")) return nullptr;
    h.wait(0.3);
    return m;
  }

  // Pulls the power strip to `power` and lets go.
  static void shoot(AppHarness& h, MatchScreen& m, double power) {
    const bx::Rect2 strip = m.slider()->global_rect();
    // Power is measured from where the press lands: at 0.4 the drag ends 0.4 of this travel below
    // the grip.
    const float travel = strip.size.y - 2 * brelvano::PowerSlider::PAD - 30;
    const bx::vec2 grip = {strip.center().x, strip.top() + 60};
    h.drag(grip, grip + bx::vec2(0, static_cast<float>(travel * power)), 6);
  }

  // The payloads the stand-in has heard from clients on "/game" as `event`, oldest first.
  static std::vector<json> heard(const std::string& event) {
    std::vector<json> out;
    // The server's log covers all clients and namespaces, hence the filter; an event sent without
    // arguments is kept as a null entry, so the count stays right.
    for (const json& r : server->control("realtime/stats").value("received", json::array()))
      if (r.value("namespace", "") == "/game" && r.value("event", "") == event)
        out.push_back(r.contains("args") && !r["args"].empty() ? r["args"][0] : json());
    return out;
  }

  // The other seat's user.
  static std::int64_t rival_of(AppHarness& h, const MatchScreen& m) {
    const std::int64_t me = h.session().id();
    return m.state().player1.user_id == me ? m.state().player2.user_id : m.state().player1.user_id;
  }

  inline static test::StandIn* server = nullptr;
  std::string room_id;
};

}  // namespace hud
