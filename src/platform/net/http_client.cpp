#include "platform/net/http_client.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/net/http_job.h"

namespace bx {

namespace {

std::once_flag g_curl_once;

// curl's side of one request, alive while it runs.
struct Transfer {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  char error[CURL_ERROR_SIZE] = {};
  CURLcode result = CURLE_OK;  // how it ended
  long status = 0;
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
  using Clock = std::chrono::steady_clock;
  // Finished handles kept for the next requests: a reset handle keeps its buffers and
  // caches, so a request does not pay for building a handle anew.
  static constexpr std::size_t IDLE_HANDLES = 8;
  // The largest answer the caller's thread reads as JSON itself.
  static constexpr std::size_t SETTLE_HERE = 16 * 1024;

  CURLM* multi = nullptr;
  int wake_fd[2] = {-1, -1};  // a pipe: a byte written brings the worker out of its wait
  std::thread thread;
  std::atomic<bool> stop{false};
  std::atomic<std::size_t> count{0};

  // Requests handed to the worker to start, and ended ones for it to settle.
  std::mutex queue_mutex;
  std::vector<std::shared_ptr<Job>> incoming;
  std::vector<std::shared_ptr<Job>> unsettled;

  // Everything below is touched by both threads, only under this lock, and so are all calls
  // into curl (its socket and timer callbacks run inside them).
  std::mutex mutex;
  std::vector<CURL*> idle;
  std::vector<std::shared_ptr<Job>> running;
  std::vector<pollfd> watched;       // the sockets curl asked to watch, for what
  std::optional<Clock::time_point> timer;  // when curl wants to run with no socket ready
  // A transfer has ended, so connections (and TLS certificates) are in curl's caches: a
  // new request can go out from the caller's thread without connecting there.
  bool warm = false;

  static int on_socket(CURL*, curl_socket_t s, int what, void* user, void*) {
    auto& list = static_cast<Worker*>(user)->watched;
    auto it = std::find_if(list.begin(), list.end(), [s](const pollfd& p) { return p.fd == s; });
    if (what == CURL_POLL_REMOVE) {
      if (it != list.end()) list.erase(it);
      return 0;
    }
    short events = static_cast<short>(((what & CURL_POLL_IN) ? POLLIN : 0) | ((what & CURL_POLL_OUT) ? POLLOUT : 0));
    if (it == list.end()) list.push_back({s, events, 0});
    else it->events = events;
    return 0;
  }

  static int on_timer(CURLM*, long ms, void* user) {
    auto* w = static_cast<Worker*>(user);
    if (ms < 0) w->timer.reset();
    else w->timer = Clock::now() + std::chrono::milliseconds(ms);
    return 0;
  }

  Worker() {
    std::call_once(g_curl_once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi = curl_multi_init();
    curl_multi_setopt(multi, CURLMOPT_SOCKETFUNCTION, on_socket);
    curl_multi_setopt(multi, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(multi, CURLMOPT_TIMERFUNCTION, on_timer);
    curl_multi_setopt(multi, CURLMOPT_TIMERDATA, this);
    if (pipe(wake_fd) == 0) {
      for (int fd : wake_fd) {
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        fcntl(fd, F_SETFD, FD_CLOEXEC);
      }
    }
  }

  ~Worker() {
    curl_multi_cleanup(multi);
    for (CURL* e : idle) curl_easy_cleanup(e);
    for (int fd : wake_fd)
      if (fd >= 0) close(fd);
  }

  void wake() {
    const char one = 1;
    // A full pipe already holds a wake-up.
    [[maybe_unused]] auto n = write(wake_fd[1], &one, 1);
  }

  // Lets curl move the transfers on this socket (or, for CURL_SOCKET_TIMEOUT, those whose
  // time has come).
  void act(curl_socket_t s, int mask) {
    int left = 0;
    curl_multi_socket_action(multi, s, mask, &left);
  }

  // Takes the handle back from a job that has ended or gone.
  void detach(Job& job) {
    Transfer& t = transfer(job);
    if (t.easy) {
      curl_multi_remove_handle(multi, t.easy);
      release(t.easy);
    }
    curl_slist_free_all(t.headers);
    t.easy = nullptr;
    t.headers = nullptr;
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

  // On the caller's thread, which never waits for the worker's curl work. Where the
  // connection is likely kept and curl is free, the request is written here and now, so the
  // worker's wake-up overlaps the server's work instead of adding to it; otherwise the
  // worker starts it.
  void submit(std::shared_ptr<Job> job) {
    ++count;
    std::unique_lock lock(mutex, std::try_to_lock);
    if (!lock || !warm) {
      if (lock) lock.unlock();
      {
        std::lock_guard queued(queue_mutex);
        incoming.push_back(std::move(job));
      }
      return wake();
    }
    if (!start(job)) {
      lock.unlock();
      return refuse(job);
    }
    act(CURL_SOCKET_TIMEOUT, 0);
    // A server on this machine may have answered already (this thread can lose the
    // processor to it as the request goes out): a small answer is then settled here, rather
    // than waking the worker for it.
    std::vector<std::shared_ptr<Job>> ended;
    take_ended(ended);
    bool hand_over = !running.empty();
    lock.unlock();
    for (auto& done : ended) {
      if (done->response.body.size() <= SETTLE_HERE) {
        settle(done);
        continue;
      }
      std::lock_guard queued(queue_mutex);
      unsettled.push_back(std::move(done));
      hand_over = true;
    }
    if (hand_over) wake();
  }

  // Under the lock: adds the job's transfer to curl.
  bool start(const std::shared_ptr<Job>& job) {
    if (begin(job)) {
      running.push_back(job);
      return true;
    }
    detach(*job);
    return false;
  }

  // Off the lock: a request that could not even be made.
  void refuse(const std::shared_ptr<Job>& job) {
    job->response.started = false;
    deliver(job);
    --count;
  }

  // Under the lock: the jobs whose transfers ended, their handles taken back. Requests whose
  // owner went away are dropped here, never delivered.
  void take_ended(std::vector<std::shared_ptr<Job>>& ended) {
    std::erase_if(running, [this](const std::shared_ptr<Job>& job) {
      if (!job->abandoned()) return false;
      detach(*job);
      --count;
      return true;
    });
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Job* raw = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
      auto it = std::find_if(running.begin(), running.end(), [raw](auto& j) { return j.get() == raw; });
      if (it == running.end()) continue;
      Transfer& t = transfer(**it);
      t.result = msg->data.result;
      if (t.result == CURLE_OK) {
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &t.status);
        warm = true;
      }
      detach(**it);
      ended.push_back(std::move(*it));
      running.erase(it);
    }
  }

  // Off the lock: reads the body as JSON when asked, on the worker (or, for a small answer
  // that came at once, the caller's thread), and hands the answer to the loop.
  void settle(const std::shared_ptr<Job>& job) {
    Transfer& t = transfer(*job);
    if (t.result == CURLE_OK) {
      job->complete(static_cast<int>(t.status));
    } else {
      job->fail(t.error[0] ? t.error : curl_easy_strerror(t.result));
      if (job->over_cap) job->fail("answer body over " + std::to_string(job->request.max_body) + " bytes");
    }
    if (!job->abandoned()) deliver(job);
    --count;
  }

  void run() {
    std::vector<pollfd> fds;
    std::vector<std::shared_ptr<Job>> ended, arrived, refused;
    while (!stop) {
      int wait_ms = 0;
      {
        std::lock_guard queued(queue_mutex);
        arrived.swap(incoming);
        ended.swap(unsettled);
      }
      {
        std::lock_guard lock(mutex);
        for (auto& job : arrived)
          if (!start(job)) refused.push_back(std::move(job));
        arrived.clear();
        for (std::size_t i = 1; i < fds.size(); ++i) {
          const short got = fds[i].revents;
          if (!got) continue;
          act(fds[i].fd, ((got & POLLIN) ? CURL_CSELECT_IN : 0) | ((got & POLLOUT) ? CURL_CSELECT_OUT : 0) |
                             ((got & (POLLERR | POLLHUP | POLLNVAL)) ? CURL_CSELECT_ERR : 0));
          // A socket closed behind curl's back would make every wait return at once.
          if (got & POLLNVAL)
            std::erase_if(watched, [fd = fds[i].fd](const pollfd& p) { return p.fd == fd; });
        }
        if (timer && *timer <= Clock::now()) {
          timer.reset();
          act(CURL_SOCKET_TIMEOUT, 0);
        }
        take_ended(ended);
        fds.assign(1, pollfd{wake_fd[0], POLLIN, 0});
        fds.insert(fds.end(), watched.begin(), watched.end());
        // Wakes for sockets, for a new request, for curl's timer, or to look at owners again.
        wait_ms = running.empty() ? 1000 : 50;
        if (timer) {
          auto until = std::chrono::ceil<std::chrono::milliseconds>(*timer - Clock::now()).count();
          wait_ms = static_cast<int>(std::clamp<long long>(until, 0, wait_ms));
        }
      }
      for (auto& job : refused) refuse(job);
      refused.clear();
      for (auto& job : ended) settle(job);
      ended.clear();
      for (auto& p : fds) p.revents = 0;
      if (poll(fds.data(), fds.size(), wait_ms) > 0 && fds[0].revents) {
        char drained[64];
        while (read(wake_fd[0], drained, sizeof drained) > 0) {
        }
      }
    }
    std::lock_guard lock(mutex);
    for (auto& job : running) {
      detach(*job);
      --count;
    }
    running.clear();
  }
};

HttpClient::HttpClient() : _worker(std::make_unique<Worker>()) {
  _worker->thread = std::thread([w = _worker.get()] { w->run(); });
}

HttpClient::~HttpClient() {
  // Requests still running are dropped; answers already handed to the loop still arrive.
  _worker->stop = true;
  _worker->wake();
  _worker->thread.join();
}

std::size_t HttpClient::in_flight() const { return _worker->count; }

void HttpClient::submit(std::shared_ptr<Job> job) {
  job->native = std::make_shared<Transfer>();
  _worker->submit(std::move(job));
}

}  // namespace bx
