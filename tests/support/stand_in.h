#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace test {

// The stand-in game server (tests/server), started on a free loopback port for the
// life of this object. Extra arguments go to the server's command line.
class StandIn {
 public:
  explicit StandIn(std::string extra_args = "");
  ~StandIn();
  StandIn(const StandIn&) = delete;
  StandIn& operator=(const StandIn&) = delete;

  bool running() const { return _pid > 0 && _port > 0; }
  int port() const { return _port; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(_port); }

  // A plain blocking HTTP request to the server (for test set-up and its control endpoint).
  // Returns the status; the body goes to *body when given.
  int request(const std::string& method, const std::string& path, const nlohmann::json& payload = nullptr,
              std::string* body = nullptr) const;
  nlohmann::json control(const std::string& path, const nlohmann::json& payload = nlohmann::json::object()) const;

  // Stops the process and starts it again on the same port.
  void restart();
  void stop();

 private:
  void start(int port);
  std::string _args;
  int _pid = -1;
  int _port = 0;
  int _out = -1;
};

// A loopback port nothing listens on.
int closed_port();

}  // namespace test
