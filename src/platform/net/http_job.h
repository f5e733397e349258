#pragma once
// What the desktop and browser HTTP clients share: the job that carries one request from the
// awaiting task to the network code and its answer back, with the body's size cap, reading
// it as JSON and the whole-call time limit. Internal to platform/net.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/loop.h"
#include "platform/net/http_client.h"

namespace bx {

struct HttpClient::Job {
  using Clock = std::chrono::steady_clock;

  HttpRequest request;
  std::weak_ptr<const void> owner;
  bool owned = false;
  std::shared_ptr<std::atomic<bool>> client_alive;
  Loop* loop = nullptr;
  std::function<void()> resume;
  std::shared_ptr<std::optional<HttpResponse>> result;
  Clock::time_point deadline;
  HttpResponse response;
  bool over_cap = false;
  // The platform's own state of the transfer.
  std::shared_ptr<void> native;

  bool abandoned() const { return !*client_alive || (owned && owner.expired()); }
  bool past_deadline() const { return Clock::now() > deadline; }

  // Adds a piece of the decoded body; false once the body would pass its cap, which drops
  // what came so far: the transfer is to end now.
  bool take(const char* data, std::size_t size);
  // A whole answer came with this status: read the body as JSON when asked, unless the time
  // limit passed meanwhile, which makes it no answer after all.
  void complete(int status);
  // No answer, for this reason (for developers).
  void fail(std::string why);
};

// Hands the response to the main loop, where the awaiting task resumes; nothing when the
// job was abandoned by then. Safe from any thread.
void deliver(const std::shared_ptr<HttpClient::Job>& job);

// Whether a request to this address can be made at all; each platform judges it its way.
bool is_web_address(const std::string& url);

}  // namespace bx
