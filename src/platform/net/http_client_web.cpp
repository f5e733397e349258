// HTTP through the browser's own requests: no worker thread, the browser does the network
// work between frames and calls back on the main thread; the answer then resumes the
// awaiting task on the next frame, as on the desktop.
#include <emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "platform/net/http_client.h"

namespace bx {

struct HttpClient::Job {
  HttpRequest request;
  std::weak_ptr<const void> owner;
  bool owned = false;
  std::shared_ptr<bool> client_alive;
  Loop* loop = nullptr;
  std::function<void()> resume;
  std::shared_ptr<std::optional<HttpResponse>> result;
  std::size_t* count = nullptr;
  // Kept alive while the browser may read them.
  std::vector<std::string> header_text;
  std::vector<const char*> header_ptrs;

  bool abandoned() const { return !*client_alive || (owned && owner.expired()); }
};

struct HttpClient::Worker {
  std::size_t count = 0;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

namespace {

// Jobs the browser is working on, by the address it hands back. They outlive the client
// that made them: a request cannot be taken back from the browser once sent.
std::unordered_map<void*, std::shared_ptr<HttpClient::Job>>& running() {
  static std::unordered_map<void*, std::shared_ptr<HttpClient::Job>> jobs;
  return jobs;
}

// The browser throws on an address it cannot parse instead of failing the request, so the
// address is parsed the browser's way first.
bool is_web_address(const std::string& url) {
  return EM_ASM_INT({
    try {
      var u = new URL(UTF8ToString($0));
      return u.protocol === "http:" || u.protocol === "https:" ? 1 : 0;
    } catch (e) {
      return 0;
    }
  }, url.c_str()) != 0;
}

// Headers the browser sets itself; asking to set them is refused with a console error.
bool browser_owned_header(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  static const char* const OWNED[] = {"accept-charset", "accept-encoding", "access-control-request-headers",
                                      "access-control-request-method", "connection", "content-length", "cookie",
                                      "cookie2", "date", "dnt", "expect", "host", "keep-alive", "origin", "referer",
                                      "set-cookie", "te", "trailer", "transfer-encoding", "upgrade", "user-agent",
                                      "via"};
  for (const char* h : OWNED)
    if (name == h) return true;
  return name.rfind("proxy-", 0) == 0 || name.rfind("sec-", 0) == 0;
}

void deliver(const std::shared_ptr<HttpClient::Job>& job, HttpResponse response) {
  if (job->count && *job->client_alive) --*job->count;
  if (job->abandoned()) return;
  job->loop->post([job, response = std::move(response)]() mutable {
    if (job->abandoned()) return;
    *job->result = std::move(response);
    if (auto r = std::exchange(job->resume, {})) r();
  });
}

void finished(emscripten_fetch_t* fetch, bool transport_ok) {
  auto it = running().find(fetch->userData);
  if (it == running().end()) {
    emscripten_fetch_close(fetch);
    return;
  }
  std::shared_ptr<HttpClient::Job> job = std::move(it->second);
  running().erase(it);
  HttpResponse response;
  response.started = true;
  // A status with the request done means an answer came, whatever its status.
  if (transport_ok || (fetch->status != 0 && fetch->readyState == 4)) {
    response.completed = true;
    response.status = fetch->status;
    if (fetch->data && fetch->numBytes > 0) response.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
  } else {
    response.error = "no answer (network error or timeout)";
  }
  emscripten_fetch_close(fetch);
  deliver(job, std::move(response));
}

void on_success(emscripten_fetch_t* fetch) { finished(fetch, true); }
void on_error(emscripten_fetch_t* fetch) { finished(fetch, false); }

}  // namespace

HttpClient::HttpClient() : _worker(std::make_unique<Worker>()) {}

HttpClient::~HttpClient() { *_worker->alive = false; }

std::size_t HttpClient::in_flight() const { return _worker->count; }

HttpCall HttpClient::send(HttpRequest request) { return HttpCall(*this, std::move(request)); }

void HttpClient::submit(std::shared_ptr<Job> job) {
  const HttpRequest& r = job->request;
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::string method = r.method.empty() ? "GET" : r.method;
  std::strncpy(attr.requestMethod, method.c_str(), sizeof attr.requestMethod - 1);
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = static_cast<unsigned long>(std::max(1.0, r.timeout * 1000));
  attr.onsuccess = on_success;
  attr.onerror = on_error;
  for (const auto& h : r.headers) {
    auto colon = h.find(':');
    if (colon == std::string::npos || colon == 0) continue;
    std::string name = h.substr(0, colon);
    std::size_t start = h.find_first_not_of(" \t", colon + 1);
    std::string value = start == std::string::npos ? "" : h.substr(start);
    if (browser_owned_header(name)) continue;
    job->header_text.push_back(std::move(name));
    job->header_text.push_back(std::move(value));
  }
  for (const auto& t : job->header_text) job->header_ptrs.push_back(t.c_str());
  job->header_ptrs.push_back(nullptr);
  attr.requestHeaders = job->header_ptrs.data();
  bool with_body = !r.body.empty() || r.method == "POST" || r.method == "PATCH" || r.method == "PUT";
  if (with_body) {
    attr.requestData = r.body.data();
    attr.requestDataSize = r.body.size();
  }
  job->count = &_worker->count;
  ++_worker->count;
  // The address given to the browser is how its answer finds this job again.
  void* key = job.get();
  attr.userData = key;
  running()[key] = job;
  if (!emscripten_fetch(&attr, r.url.c_str())) {
    running().erase(key);
    HttpResponse response;
    response.error = "the browser refused the request";
    deliver(job, std::move(response));
  }
}

HttpCall::HttpCall(HttpClient& client, HttpRequest request)
    : _client(&client), _request(std::move(request)), _result(std::make_shared<std::optional<HttpResponse>>()) {}

void HttpCall::start(std::function<void()> resume, std::weak_ptr<const void> owner, bool owned) {
  auto job = std::make_shared<HttpClient::Job>();
  job->request = std::move(_request);
  job->owner = std::move(owner);
  job->owned = owned;
  job->client_alive = _client->_worker->alive;
  job->loop = &Loop::current();
  job->resume = std::move(resume);
  job->result = _result;
  if (!is_web_address(job->request.url)) {
    // Not an address this client can ask: answered on the next frame, never sent.
    HttpResponse response;
    response.error = "not an http or https address";
    deliver(job, std::move(response));
    return;
  }
  _client->submit(std::move(job));
}

HttpResponse HttpCall::await_resume() { return _result->has_value() ? std::move(**_result) : HttpResponse{}; }

}  // namespace bx
