#include "ui/wallet/payment_link.h"

#include <optional>

#include "core/settings.h"
#include "platform/base/utf8.h"
#include "ui/shell/app.h"

namespace brelvano {

namespace {

struct Origin {
  std::string scheme, authority;
  bool operator==(const Origin&) const = default;
};

// "scheme://authority" of an absolute address, lower-cased; none for anything else,
// including addresses with spaces or control characters.
std::optional<Origin> origin_of(std::string_view url) {
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f || c == '\\') return std::nullopt;
  const auto colon = url.find("://");
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  const auto rest = url.substr(colon + 3);
  const auto end = rest.find_first_of("/?#");
  const auto authority = rest.substr(0, end);
  if (authority.empty()) return std::nullopt;
  return Origin{bx::utf8::lower(url.substr(0, colon)), bx::utf8::lower(authority)};
}

}  // namespace

bool PaymentLink::allowed(std::string_view url, std::string_view server) {
  const auto page = origin_of(url);
  if (!page) return false;
  // A user part ("https://a@b") hides where the address really goes.
  if (page->authority.find('@') != std::string::npos) return false;
  if (page->scheme == "https") return true;
  const auto own = origin_of(server);
  return own && page->scheme == "http" && *page == *own;
}

bool PaymentLink::open(const std::string& url) {
  App& app = App::current();
  if (!allowed(url, Settings::current().server())) {
    app.toast(REFUSED, ToastKind::ERROR);
    return false;
  }
  if (!app.open_url(url)) {
    app.toast(NO_BROWSER, ToastKind::ERROR);
    return false;
  }
  return true;
}

}  // namespace brelvano
