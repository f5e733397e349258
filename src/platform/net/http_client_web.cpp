// HTTP through the browser's own requests: no worker thread, the browser does the network
// work between frames and calls back on the main thread; the answer then resumes the
// awaiting task on the next frame, as on the desktop. The browser decodes compressed
// answers itself; the size cap is checked as the body arrives and once more when it is whole.
#include <emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "platform/net/http_client.h"
#include "platform/net/http_job.h"

namespace bx {

namespace {

// The browser's side of one request: headers kept alive while the browser may read them.
struct Transfer {
  std::vector<std::string> header_text;
  std::vector<const char*> header_ptrs;
  std::size_t* count = nullptr;
};

Transfer& transfer(HttpClient::Job& job) { return *static_cast<Transfer*>(job.native.get()); }

// Jobs the browser is working on, by the address it hands back. They outlive the client
// that made them: a request cannot be taken back from the browser once sent.
std::unordered_map<void*, std::shared_ptr<HttpClient::Job>>& running() {
  static std::unordered_map<void*, std::shared_ptr<HttpClient::Job>> jobs;
  return jobs;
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

// The job leaves the browser's hands: counted out and handed to the loop.
void settle(const std::shared_ptr<HttpClient::Job>& job) {
  Transfer& t = transfer(*job);
  if (t.count && *job->client_alive) --*t.count;
  t.count = nullptr;
  if (!job->abandoned()) deliver(job);
}

std::shared_ptr<HttpClient::Job> take_job(emscripten_fetch_t* fetch) {
  auto it = running().find(fetch->userData);
  if (it == running().end()) return nullptr;
  std::shared_ptr<HttpClient::Job> job = std::move(it->second);
  running().erase(it);
  return job;
}

// Set while this file closes a request the browser is still working on: closing one calls
// its error handler at once, which must then leave it alone.
bool g_closing = false;

void finished(emscripten_fetch_t* fetch, bool transport_ok) {
  std::shared_ptr<HttpClient::Job> job = take_job(fetch);
  if (!job) {
    if (!g_closing) emscripten_fetch_close(fetch);
    return;
  }
  job->response.started = true;
  // A status with the request done means an answer came, whatever its status.
  if (transport_ok || (fetch->status != 0 && fetch->readyState == 4)) {
    int status = fetch->status;
    bool taken = !fetch->data || fetch->numBytes == 0 ||
                 job->take(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    emscripten_fetch_close(fetch);
    // Read here, on the main thread: the size cap bounds how long that takes.
    if (taken) job->complete(status);
    else job->fail("answer body over " + std::to_string(job->request.max_body) + " bytes");
  } else {
    emscripten_fetch_close(fetch);
    job->fail("no answer (network error or timeout)");
  }
  settle(job);
}

void on_success(emscripten_fetch_t* fetch) { finished(fetch, true); }
void on_error(emscripten_fetch_t* fetch) { finished(fetch, false); }

// An answer announced or arriving bigger than its cap is cut off at once.
void on_progress(emscripten_fetch_t* fetch) {
  auto it = running().find(fetch->userData);
  if (it == running().end()) return;
  std::size_t cap = it->second->request.max_body;
  std::uint64_t so_far = fetch->dataOffset + fetch->numBytes;
  if (fetch->totalBytes <= cap && so_far <= cap) return;
  std::shared_ptr<HttpClient::Job> job = take_job(fetch);
  // Closing the fetch alone would leave the browser's request running and writing into it:
  // the request itself is aborted first (its handlers then see it done and call nothing).
  EM_ASM({
    var xhr = Fetch.xhrs[$0 - 1];
    if (xhr) xhr.abort();
  }, fetch->id);
  g_closing = true;
  emscripten_fetch_close(fetch);
  g_closing = false;
  job->response.started = true;
  job->fail("answer body over " + std::to_string(cap) + " bytes");
  settle(job);
}

}  // namespace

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

struct HttpClient::Worker {
  std::size_t count = 0;
};

HttpClient::HttpClient() : _worker(std::make_unique<Worker>()) {}

HttpClient::~HttpClient() { *_alive = false; }

std::size_t HttpClient::in_flight() const { return _worker->count; }

void HttpClient::submit(std::shared_ptr<Job> job) {
  auto native = std::make_shared<Transfer>();
  job->native = native;
  Transfer& t = *native;
  const HttpRequest& r = job->request;
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::string method = r.method.empty() ? "GET" : r.method;
  std::strncpy(attr.requestMethod, method.c_str(), sizeof attr.requestMethod - 1);
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = static_cast<unsigned long>(std::max(1.0, r.timeout * 1000));
  attr.onsuccess = on_success;
  attr.onerror = on_error;
  attr.onprogress = on_progress;
  for (const auto& h : r.headers) {
    auto colon = h.find(':');
    if (colon == std::string::npos || colon == 0) continue;
    std::string name = h.substr(0, colon);
    std::size_t start = h.find_first_not_of(" \t", colon + 1);
    std::string value = start == std::string::npos ? "" : h.substr(start);
    if (browser_owned_header(name)) continue;
    t.header_text.push_back(std::move(name));
    t.header_text.push_back(std::move(value));
  }
  for (const auto& text : t.header_text) t.header_ptrs.push_back(text.c_str());
  t.header_ptrs.push_back(nullptr);
  attr.requestHeaders = t.header_ptrs.data();
  bool with_body = !r.body.empty() || r.method == "POST" || r.method == "PATCH" || r.method == "PUT";
  if (with_body) {
    attr.requestData = r.body.data();
    attr.requestDataSize = r.body.size();
  }
  t.count = &_worker->count;
  ++_worker->count;
  // The address given to the browser is how its answer finds this job again.
  void* key = job.get();
  attr.userData = key;
  running()[key] = job;
  if (!emscripten_fetch(&attr, r.url.c_str())) {
    running().erase(key);
    job->fail("the browser refused the request");
    settle(job);
  }
}

}  // namespace bx
