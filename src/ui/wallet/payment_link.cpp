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

// The host of an authority without its port: "127.0.0.1", "localhost", "[::1]".
std::string_view host_of(std::string_view authority) {
  if (authority.starts_with('[')) return authority.substr(0, authority.find(']') + 1);
  return authority.substr(0, authority.find(':'));
}

bool loopback(std::string_view authority) {
  const std::string_view host = host_of(authority);
  if (host == "localhost" || host == "[::1]") return true;
  // 127.x.y.z written as an address, not a name that merely starts so.
  return host.starts_with("127.") && host.find_first_not_of("0123456789.") == std::string_view::npos;
}

}  // namespace

bool PaymentLink::allowed(std::string_view url, std::string_view server) {
  const auto page = origin_of(url);
  if (!page) return false;
  // A user part ("https://a@b") hides where the address really goes.
  if (page->authority.find('@') != std::string::npos) return false;
  if (page->scheme == "https") return true;
  // Plain http only for a server on this machine (the stand-in), and only on its own origin.
  const auto own = origin_of(server);
  return own && page->scheme == "http" && *page == *own && loopback(own->authority);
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
