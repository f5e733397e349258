#pragma once
// A realtime client on its own loop, driven in real time against the stand-in server.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "net/realtime.h"
#include "platform/io/json.h"
#include "platform/base/loop.h"
#include "support/stand_in_suite.h"

namespace rt_test {

using brelvano::Realtime;
using nlohmann::json;

struct Event {
  std::string ns, name;
  json payload;
};

class RealtimeFixture : public test::StandInSuite {
 protected:
  void SetUp() override {
    server->control("realtime/reset");
    server->control("realtime/token", {{"token", token}});
  }

  // The client, with links that record what it asks of the session.
  // `address` replaces the stand-in's own address (the raw server).
  void make(std::string address = "") {
    if (address.empty()) address = server->url();
    Realtime::Links links;
    links.token = [this] { return token; };
    links.server = [address] { return address; };
    links.refresh_user = [this] { ++refreshes; };
    links.expire = [this](const std::string& message) {
      expired.push_back(message);
      // What the session store does: its clearing closes the link.
      token.clear();
      rt->close();
    };
    rt = std::make_unique<Realtime>(links, &loop);
    rt->received.connect([this](const std::string& ns, const std::string& name, const json& payload) {
      events.push_back({ns, name, payload});
    });
    // The shot stream's events come as text; noted as values, in the same order.
    rt->received_text.connect([this](const std::string& ns, const std::string& name, std::string_view text) {
      events.push_back({ns, name, bx::parse_json(text).value_or(json())});
      text_events.push_back(name);
    });
    rt->ready_changed.connect([this](bool online) { flips.push_back(online); });
  }

  // Steps the loop in real time until done() holds; false when the time ran out.
  bool run_until(const std::function<bool()>& done, double seconds = 10.0) {
    using clock = std::chrono::steady_clock;
    auto start = clock::now(), last = start;
    auto end = start + std::chrono::duration<double>(seconds);
    while (clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      auto now = clock::now();
      loop.step(std::chrono::duration<double>(now - last).count());
      last = now;
      if (done()) return true;
    }
    return done();
  }
  void run_for(double seconds) { run_until([] { return false; }, seconds); }
  // Steps the loop with a made-up frame time (the network still runs in real time).
  void run_steps(int count, double dt) {
    for (int i = 0; i < count; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      loop.step(dt);
    }
  }
  bool go_online() {
    rt->open();
    return run_until([this] { return rt->online(); });
  }
  json stats() const { return server->control("realtime/stats"); }

  bx::Loop loop;
  std::string token = "token-of-ana";
  int refreshes = 0;
  std::vector<std::string> expired;
  std::vector<Event> events;
  std::vector<std::string> text_events;  // the names of those that came on received_text
  std::vector<bool> flips;
  std::unique_ptr<Realtime> rt;
};

}  // namespace rt_test
