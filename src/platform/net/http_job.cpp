/*
 * Carries one request from the awaiting coroutine to the network code and back. HttpCall::start
 * moves the request into a job, fixes its deadline and hands it to the client's submit; take,
 * complete and fail then build the response inside the job. deliver posts it to the loop the
 * request was started on, where the result is stored before the task resumes, since await_resume
 * reads it from the slot the call and job share.
 */
#include "platform/net/http_job.h"

#include <algorithm>

namespace bx {

bool HttpClient::Job::take(const char* data, std::size_t size) {
  // The flag sticks. With a cap of 10 and 8 bytes held, 2 more are taken but 3 are refused, and so
  // is any later piece, even one that would fit the emptied body.
  if (over_cap || response.body.size() + size > request.max_body) {
    over_cap = true;
    response.body = std::string();
    return false;
  }
  response.body.append(data, size);
  return true;
}

void HttpClient::Job::complete(int status) {
  if (over_cap) return fail("answer body over " + std::to_string(request.max_body) + " bytes");
  if (past_deadline()) return fail("time limit reached");
  if (request.read_json) {
    response.json = parse_json(response.body);
    // Reading may itself take the call past its limit.
    if (past_deadline()) return fail("time limit reached");
  }
  response.completed = true;
  response.status = status;
}

void HttpClient::Job::fail(std::string why) {
  response.completed = false;
  response.status = 0;
  response.body = std::string();
  response.json.reset();
  response.error = std::move(why);
}

void deliver(const std::shared_ptr<HttpClient::Job>& job) {
  job->loop->post([job] {
    if (job->abandoned()) return;
    *job->result = std::move(job->response);
    // The callback is taken out of the job before it runs, so the job no longer holds it and
    // cannot resume the task twice.
    if (auto r = std::exchange(job->resume, {})) r();
  });
}

HttpCall HttpClient::send(HttpRequest request) { return HttpCall(*this, std::move(request)); }

HttpCall::HttpCall(HttpClient& client, HttpRequest request)
    : _client(&client), _request(std::move(request)), _result(std::make_shared<std::optional<HttpResponse>>()) {}

void HttpCall::start(std::function<void()> resume, std::weak_ptr<const void> owner, bool owned) {
  auto job = std::make_shared<HttpClient::Job>();
  job->request = std::move(_request);
  job->owner = std::move(owner);
  job->owned = owned;
  job->client_alive = _client->_alive;
  job->loop = &Loop::current();
  job->resume = std::move(resume);
  job->result = _result;
  // At least a millisecond, at most a day (no overflow, NaN included).
  double seconds = job->request.timeout > 0.001 ? std::min(job->request.timeout, 86400.0) : 0.001;
  job->request.timeout = seconds;
  job->deadline = HttpClient::Job::Clock::now() + std::chrono::duration_cast<HttpClient::Job::Clock::duration>(
                                                      std::chrono::duration<double>(seconds));
  if (!is_web_address(job->request.url)) {
    // Not an address this client can ask: answered on the next frame, never sent.
    job->response.error = "not an http or https address";
    deliver(job);
    return;
  }
  _client->submit(std::move(job));
}

HttpResponse HttpCall::await_resume() { return _result->has_value() ? std::move(**_result) : HttpResponse{}; }

}  // namespace bx
