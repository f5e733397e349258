#include "net/api.h"

#include "platform/base/utf8.h"

namespace brelvano {

namespace {
// Whether a text begins with a capital letter, accented ones included.
bool starts_capital(const std::string& text) {
  std::u32string cps = bx::utf8::decode(bx::utf8::take(text, 1));
  if (cps.empty()) return false;
  char32_t c = cps[0];
  if (c >= U'A' && c <= U'Z') return true;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return true;  // Latin-1: À..Þ
  if (c >= 0x100 && c <= 0x137) return c % 2 == 0;        // Latin Extended-A, pairs
  if (c >= 0x139 && c <= 0x148) return c % 2 == 1;
  if (c >= 0x14A && c <= 0x177) return c % 2 == 0;
  if (c == 0x178 || c == 0x179 || c == 0x17B || c == 0x17D) return true;
  if (c >= 0x391 && c <= 0x3A9) return true;              // Greek
  if (c >= 0x400 && c <= 0x42F) return true;              // Cyrillic
  return false;
}

bool usable(const bx::Json& v) {
  if (v.is_null()) return false;
  if (v.is_string()) return !v.get_ref<const std::string&>().empty();
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) return v.get<double>() != 0;
  if (v.is_array() || v.is_object()) return !v.empty();
  return true;
}
}  // namespace

Api::Api(Links links) : _links(std::move(links)) {}

Api::~Api() = default;

void Api::link_session(std::function<std::string()> token, std::function<void(const std::string&)> expire) {
  _links.token = std::move(token);
  _links.expire = std::move(expire);
}

bx::Task<ApiResult> Api::fetch(std::string path) { return call("GET", std::move(path), nullptr); }
bx::Task<ApiResult> Api::remove(std::string path) { return call("DELETE", std::move(path), nullptr); }

bx::Task<ApiResult> Api::post(std::string path, bx::Json body) {
  // The coroutine keeps its own copy of the body for as long as it runs.
  bx::Json held = std::move(body);
  co_return co_await call("POST", std::move(path), &held);
}

bx::Task<ApiResult> Api::patch(std::string path, bx::Json body) {
  bx::Json held = std::move(body);
  co_return co_await call("PATCH", std::move(path), &held);
}

std::string Api::failure_message(int status, const bx::Json& body) {
  if (status == 429) return TOO_MANY;
  if (status >= 500) return SERVER_PROBLEM;
  if (!body.is_object()) return GENERIC;
  auto it = body.find("message");
  if (it == body.end()) return GENERIC;
  const bx::Json& m = *it;
  if (m.is_array()) {
    for (const auto& e : m)
      if (e.is_string() && starts_capital(e.get<std::string>())) return e.get<std::string>();
    return CHECK_DATA;
  }
  if (!usable(m)) return GENERIC;
  return m.is_string() ? m.get<std::string>() : bx::to_json_text(m);
}

bx::Task<ApiResult> Api::call(std::string method, std::string path, const bx::Json* body) {
  bx::HttpRequest request;
  request.method = method;
  request.timeout = _timeout;
  request.read_json = true;
  request.url = (_links.server ? _links.server() : std::string()) + "/api" + path;
  request.headers.push_back("Accept: application/json");
  // The token sent, kept to judge a 401 by the token that was in force at the time.
  const std::string sent_token = token();
  if (!sent_token.empty()) request.headers.push_back("Authorization: Bearer " + sent_token);
  if (body) {
    request.headers.push_back("Content-Type: application/json");
    request.body = bx::to_json_text(body->is_null() ? bx::Json::object() : *body);
  }

  bx::Weak<Api> self(this);
  bx::HttpResponse response = co_await _http.send(std::move(request));

  ApiResult result;
  // Freed while the answer was on its way (shutting down): report no answer, touch nothing.
  if (!self) {
    result.message = NO_CONNECTION;
    co_return result;
  }
  if (!response.started) {
    result.message = NOT_STARTED;
    co_return result;
  }
  if (!response.completed) {
    result.message = NO_CONNECTION;
    co_return result;
  }
  result.status = response.status;
  // Read on the HTTP worker, with the strict, depth-limited reader: not JSON stays null.
  if (response.json) result.data = std::move(*response.json);
  if (response.status >= 200 && response.status <= 299) {
    result.ok = true;
    co_return result;
  }
  result.message = failure_message(response.status, result.data);
  if (response.status == 401 && !sent_token.empty() && sent_token == token() && path.rfind("/auth", 0) != 0 &&
      _links.expire)
    _links.expire(result.message);
  co_return result;
}

}  // namespace brelvano
