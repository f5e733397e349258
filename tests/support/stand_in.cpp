/*
 * Runs the Node.js game server as a child process and talks to it over loopback sockets. The
 * constructor calls start, which spawns the process with its stdout on a pipe, reads the port from
 * the line it prints and leaves a detached thread to drain the rest. After that, request opens a
 * new connection for each call, and control builds on it for the server's control paths. The child
 * belongs to this object: stop ends and reaps it, and the destructor calls stop.
 */
#include "support/stand_in.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

extern char** environ;

namespace test {
namespace {
// Returns a connected socket that the caller must close, or -1 when the connection fails.
int connect_loopback(int port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

std::vector<std::string> split_args(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  // Splits on whitespace alone, with no quoting, so a single server argument cannot contain a
  // space.
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}
}  // namespace

// Port 0 leaves the choice to the server; start learns the real port from its output.
StandIn::StandIn(std::string extra_args) : _args(std::move(extra_args)) { start(0); }

StandIn::~StandIn() { stop(); }

void StandIn::start(int port) {
  int pipefd[2];
  if (::pipe(pipefd) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  // The child's stdout becomes the pipe's write end. The parent closes its own copy after the
  // spawn, otherwise a read here would not see end of file when the child exits.
  posix_spawn_file_actions_adddup2(&fa, pipefd[1], 1);
  posix_spawn_file_actions_addclose(&fa, pipefd[0]);
  std::string script = std::string(BRELVANO_TEST_SERVER_DIR) + "/server.js";
  std::vector<std::string> args{"node", script, "--port=" + std::to_string(port)};
  for (auto& a : split_args(_args)) args.push_back(a);
  std::vector<char*> argv;
  // argv points into the strings of args, so args must be complete before this loop and stay
  // unchanged until the spawn.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  // The "p" variant looks node up in PATH, and the child inherits this process's environment.
  int rc = posix_spawnp(&pid, "node", &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  ::close(pipefd[1]);
  if (rc != 0) {
    ::close(pipefd[0]);
    throw std::runtime_error("cannot start node");
  }
  _pid = pid;
  _out = pipefd[0];
  // Wait for "LISTENING <port>".
  std::string line;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // One read may bring only part of the line, so text gathers until a newline arrives. The 200 ms
  // poll lets the deadline be checked while the server is silent, and end of file stops the wait
  // early.
  while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd p{_out, POLLIN, 0};
    if (::poll(&p, 1, 200) > 0) {
      char buf[256];
      ssize_t n = ::read(_out, buf, sizeof buf);
      if (n <= 0) break;
      line.append(buf, static_cast<size_t>(n));
    }
  }
  auto at = line.find("LISTENING ");
  if (at == std::string::npos) {
    stop();
    throw std::runtime_error("stand-in server did not start: " + line);
  }
  // "LISTENING " is 10 characters long, so for "LISTENING 40123" the number starts at at + 10.
  _port = std::stoi(line.substr(at + 10));
  // Keep draining its output so the server never blocks on a full pipe.
  int fd = _out;
  // The thread takes the descriptor by value because stop resets _out and the object may be gone
  // before the thread ends. It finishes when read reports end of file or an error.
  std::thread([fd] {
    char buf[512];
    while (::read(fd, buf, sizeof buf) > 0) {
    }
  }).detach();
}

void StandIn::stop() {
  if (_pid > 0) {
    ::kill(_pid, SIGTERM);
    int status = 0;
    // The child gets about one second to leave after SIGTERM (50 tries of 20 ms) before SIGKILL.
    // Both ways go through waitpid, so no zombie remains.
    for (int i = 0; i < 50; ++i) {
      if (::waitpid(_pid, &status, WNOHANG) == _pid) {
        _pid = -1;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (_pid > 0) {
      ::kill(_pid, SIGKILL);
      ::waitpid(_pid, &status, 0);
    }
    _pid = -1;
  }
  _out = -1;  // the drain thread closes nothing; the fd ends with the process
}

void StandIn::restart() {
  // Asking for the same port again keeps addresses handed out earlier by url() valid.
  int port = _port;
  stop();
  // The port may linger for a moment; retry briefly.
  for (int i = 0; i < 20; ++i) {
    try {
      start(port);
      return;
    } catch (const std::exception&) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  throw std::runtime_error("stand-in server did not restart");
}

int StandIn::request(const std::string& method, const std::string& path, const nlohmann::json& payload,
                     std::string* body) const {
  int fd = connect_loopback(_port);
  if (fd < 0) return 0;
  std::string data = payload.is_null() ? "" : payload.dump();
  // "Connection: close" matters: the receive loop below reads until the server closes the
  // connection and does not look at Content-Length.
  std::string req = method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
  if (!payload.is_null()) req += "Content-Type: application/json\r\n";
  req += "Content-Length: " + std::to_string(data.size()) + "\r\n\r\n" + data;
  ::send(fd, req.data(), req.size(), MSG_NOSIGNAL);
  std::string resp;
  char buf[4096];
  for (ssize_t n; (n = ::recv(fd, buf, sizeof buf, 0)) > 0;) resp.append(buf, static_cast<size_t>(n));
  ::close(fd);
  int status = 0;
  // The status code follows the 9 characters of "HTTP/1.1 ". Any other start of the reply leaves
  // 0, the same value a failed connection gives.
  if (resp.rfind("HTTP/1.1 ", 0) == 0) status = std::atoi(resp.c_str() + 9);
  if (body) {
    auto sep = resp.find("\r\n\r\n");
    *body = sep == std::string::npos ? "" : resp.substr(sep + 4);
    // Express answers small bodies with Content-Length; chunked answers are decoded here.
    if (resp.find("Transfer-Encoding: chunked") != std::string::npos) {
      std::string raw = *body, out;
      size_t i = 0;
      while (i < raw.size()) {
        size_t eol = raw.find("\r\n", i);
        if (eol == std::string::npos) break;
        // Chunk sizes are hexadecimal. For "5\r\nhello\r\n0\r\n\r\n", eol is 1, five bytes are
        // taken from index 3, and i moves to 10, where the size 0 ends the loop.
        size_t len = std::stoul(raw.substr(i, eol - i), nullptr, 16);
        if (len == 0) break;
        out += raw.substr(eol + 2, len);
        i = eol + 2 + len + 2;
      }
      *body = out;
    }
  }
  return status;
}

nlohmann::json StandIn::control(const std::string& path, const nlohmann::json& payload) const {
  std::string body;
  int status = request("POST", "/_control/" + path, payload, &body);
  if (status != 200) throw std::runtime_error("control " + path + " failed: " + std::to_string(status));
  // With exceptions turned off, a body that is not JSON gives a discarded value instead of a
  // throw.
  return nlohmann::json::parse(body, nullptr, false);
}

int closed_port() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  // Binding to port 0 makes the kernel pick a free port, which getsockname then reads back. The
  // socket never listens.
  addr.sin_port = 0;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  int port = ntohs(addr.sin_port);
  ::close(fd);
  return port;
}

}  // namespace test
