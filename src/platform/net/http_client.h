#pragma once
#include <atomic>
#include <coroutine>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/task.h"
#include "platform/io/json.h"

namespace bx {

struct HttpRequest {
  static constexpr std::size_t MAX_BODY = std::size_t{4} << 20;

  std::string method = "GET";        // GET, POST, PATCH, DELETE, ...
  std::string url;                   // http:// or https:// only
  std::vector<std::string> headers;  // "Name: value", sent in this order
  std::string body;                  // sent when not empty, or always for POST and PATCH
  // Seconds for the whole call, from the send to the answer in hand (decoded and, when asked,
  // read as JSON). Past it the call yields no answer.
  double timeout = 15;
  // The largest answer body taken, counted in decoded bytes as they arrive; a bigger one ends
  // the transfer at once and the call yields no answer.
  std::size_t max_body = MAX_BODY;
  // Read the body as JSON (parse_json) before handing it back, off the main thread where
  // there is a worker (but for an answer of at most 16 KiB that is whole by the time its
  // request is written); the result goes to HttpResponse::json.
  bool read_json = false;
};

struct HttpResponse {
  bool started = false;    // false: the request could not even be made (bad address, ...)
  bool completed = false;  // a whole answer came back
  int status = 0;          // the answer's status; 0 when none came
  std::string body;
  std::optional<Json> json;  // with read_json: the body as JSON; empty when it is not JSON
  std::string error;       // what went wrong in transport, for developers
};

class HttpCall;

// HTTP on one worker thread of its own (in a browser, the browser's own requests); once a
// connection is kept, a request is written from the caller's thread when curl is free, never
// waiting for the worker, so the worker wakes while the server works. Answers come back to
// the main loop and resume the task that awaits them; a request made from a
// task whose owner has been freed is cancelled on the worker and never delivered. Answers are
// decoded (gzip, deflate) with their size capped as above. TLS checks peers against the
// system's certificates. Destroy it before the loop: pending requests are then abandoned.
class HttpClient {
 public:
  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // co_await client.send(request) yields the HttpResponse.
  HttpCall send(HttpRequest request);

  // Requests handed to the worker and not yet answered (for tests).
  std::size_t in_flight() const;

  struct Job;
  struct Worker;

 private:
  friend class HttpCall;
  void submit(std::shared_ptr<Job> job);
  std::unique_ptr<Worker> _worker;
  // False once the client is gone; answers still on their way are then dropped.
  std::shared_ptr<std::atomic<bool>> _alive = std::make_shared<std::atomic<bool>>(true);
};

class HttpCall {
 public:
  HttpCall(HttpClient& client, HttpRequest request);
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    auto ctx = h.promise().ctx;
    const bool owned = ctx && ctx->owner.tied();
    start([ctx, h] { task_detail::resume(ctx, h); }, owned ? ctx->owner.life() : std::weak_ptr<const void>(), owned);
  }
  HttpResponse await_resume();

 private:
  void start(std::function<void()> resume, std::weak_ptr<const void> owner, bool owned);
  HttpClient* _client;
  HttpRequest _request;
  std::shared_ptr<std::optional<HttpResponse>> _result;
};

}  // namespace bx
