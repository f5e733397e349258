#include "platform/net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include "platform/net/http_job.h"

namespace bx {

namespace {

std::once_flag g_curl_once;

// curl's side of one request, alive while the worker runs it.
struct Transfer {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  char error[CURL_ERROR_SIZE] = {};
};

Transfer& transfer(HttpClient::Job& job) { return *static_cast<Transfer*>(job.native.get()); }

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto* job = static_cast<HttpClient::Job*>(user);
  // A request whose owner is gone stops receiving at once, and so does a body over its cap
  // (curl hands over decoded bytes, so a small compressed answer cannot grow past it).
  if (job->abandoned() || !job->take(data, size * count)) return 0;
  return size * count;
}

}  // namespace

bool is_web_address(const std::string& url) {
  auto lower = url.substr(0, 8);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

struct HttpClient::Worker {
  // Finished handles kept for the next requests: a reset handle keeps its buffers and
  // caches, so a request does not pay for building a handle anew.
  static constexpr std::size_t IDLE_HANDLES = 8;

  CURLM* multi = nullptr;
  std::vector<CURL*> idle;
  std::thread thread;
  mutable std::mutex mutex;
  std::vector<std::shared_ptr<Job>> incoming;
  std::vector<std::shared_ptr<Job>> running;
  std::atomic<bool> stop{false};
  std::atomic<std::size_t> count{0};

  void finish(const std::shared_ptr<Job>& job, bool deliver_it) {
    Transfer& t = transfer(*job);
    if (t.easy) {
      curl_multi_remove_handle(multi, t.easy);
      release(t.easy);
    }
    curl_slist_free_all(t.headers);
    t.easy = nullptr;
    t.headers = nullptr;
    if (deliver_it) deliver(job);
    --count;
  }

  CURL* take_handle() {
    if (idle.empty()) return curl_easy_init();
    CURL* e = idle.back();
    idle.pop_back();
    curl_easy_reset(e);
    return e;
  }

  void release(CURL* e) {
    if (idle.size() < IDLE_HANDLES) idle.push_back(e);
    else curl_easy_cleanup(e);
  }

  ~Worker() {
    for (CURL* e : idle) curl_easy_cleanup(e);
  }

  bool begin(const std::shared_ptr<Job>& job) {
    const HttpRequest& r = job->request;
    Transfer& t = transfer(*job);
    CURL* e = take_handle();
    if (!e) return false;
    t.easy = e;
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(1.0, r.timeout * 1000)));
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.error);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, on_body);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, job.get());
    curl_easy_setopt(e, CURLOPT_PRIVATE, job.get());
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    bool with_body = !r.body.empty() || r.method == "POST" || r.method == "PATCH" || r.method == "PUT";
    if (with_body) {
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
      curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, r.body.c_str());
    }
    if (r.method == "HEAD") curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    else if (r.method != "GET" && !(r.method == "POST" && with_body))
      curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
    for (const auto& h : r.headers) t.headers = curl_slist_append(t.headers, h.c_str());
    // curl would otherwise wait for a "100 Continue" on larger bodies.
    t.headers = curl_slist_append(t.headers, "Expect:");
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
    if (curl_multi_add_handle(multi, e) != CURLM_OK) return false;
    job->response.started = true;
    return true;
  }

  void run() {
    while (!stop) {
      {
        std::lock_guard lock(mutex);
        for (auto& job : incoming) {
          if (begin(job)) {
            running.push_back(std::move(job));
          } else {
            Transfer& t = transfer(*job);
            if (t.easy) release(t.easy);
            curl_slist_free_all(t.headers);
            t.easy = nullptr;
            t.headers = nullptr;
            job->response.started = false;
            deliver(job);
            --count;
          }
        }
        incoming.clear();
      }
      // Requests whose owner went away are dropped, never delivered.
      std::erase_if(running, [this](const std::shared_ptr<Job>& job) {
        if (!job->abandoned()) return false;
        finish(job, false);
        return true;
      });
      int active = 0;
      curl_multi_perform(multi, &active);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Job* raw = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
        auto it = std::find_if(running.begin(), running.end(), [raw](auto& j) { return j.get() == raw; });
        if (it == running.end()) continue;
        auto job = *it;
        running.erase(it);
        Transfer& t = transfer(*job);
        if (msg->data.result == CURLE_OK) {
          long status = 0;
          curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
          // Reading the body as JSON happens here, on the worker.
          job->complete(static_cast<int>(status));
        } else {
          job->fail(t.error[0] ? t.error : curl_easy_strerror(msg->data.result));
          if (job->over_cap) job->fail("answer body over " + std::to_string(job->request.max_body) + " bytes");
        }
        finish(job, !job->abandoned());
      }
      // Wakes for sockets, for a new request (curl_multi_wakeup), or to look at owners again.
      curl_multi_poll(multi, nullptr, 0, running.empty() ? 1000 : 50, nullptr);
    }
    for (auto& job : running) finish(job, false);
    running.clear();
  }
};

HttpClient::HttpClient() : _worker(std::make_unique<Worker>()) {
  std::call_once(g_curl_once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  _worker->multi = curl_multi_init();
  _worker->thread = std::thread([w = _worker.get()] { w->run(); });
}

HttpClient::~HttpClient() {
  // Requests still running are dropped; answers already handed to the loop still arrive.
  _worker->stop = true;
  curl_multi_wakeup(_worker->multi);
  _worker->thread.join();
  curl_multi_cleanup(_worker->multi);
}

std::size_t HttpClient::in_flight() const { return _worker->count; }

void HttpClient::submit(std::shared_ptr<Job> job) {
  job->native = std::make_shared<Transfer>();
  ++_worker->count;
  {
    std::lock_guard lock(_worker->mutex);
    _worker->incoming.push_back(std::move(job));
  }
  curl_multi_wakeup(_worker->multi);
}

}  // namespace bx
