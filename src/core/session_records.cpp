#include "core/session_records.h"

#include <charconv>
#include <cmath>

namespace brelvano {

namespace {
const bx::Json& null_json() {
  static const bx::Json n = nullptr;
  return n;
}

std::int64_t cut(double d, std::int64_t fallback) {
  if (!std::isfinite(d) || std::fabs(d) > 9.0e18) return fallback;
  return static_cast<std::int64_t>(std::trunc(d));
}
}  // namespace

std::string json_text(const bx::Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number()) return value.dump();
  return "";
}

std::int64_t json_integer(const bx::Json& value, std::int64_t fallback) {
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (value.is_number_unsigned()) {
    auto u = value.get<std::uint64_t>();
    return u > static_cast<std::uint64_t>(INT64_MAX) ? fallback : static_cast<std::int64_t>(u);
  }
  if (value.is_number_float()) return cut(value.get<double>(), fallback);
  if (value.is_string()) {
    const auto& s = value.get_ref<const std::string&>();
    std::size_t a = s.find_first_not_of(' ');
    std::size_t b = s.find_last_not_of(' ');
    if (a == std::string::npos) return fallback;
    const char* first = s.data() + a;
    const char* last = s.data() + b + 1;
    if (*first == '+') ++first;
    double d = 0;
    auto r = std::from_chars(first, last, d, std::chars_format::fixed);
    if (r.ec != std::errc() || r.ptr != last) return fallback;
    return cut(d, fallback);
  }
  return fallback;
}

const bx::Json& Record::field(std::string_view key) const {
  if (!json.is_object()) return null_json();
  auto it = json.find(key);
  return it == json.end() ? null_json() : *it;
}

std::int64_t WalletBalance::coins() const {
  const bx::Json& c = field("coins");
  if (!c.is_object()) return 0;
  auto it = c.find("available");
  return it == c.end() ? 0 : json_integer(*it);
}

std::int64_t WalletBalance::disponible() const { return json_integer(field("disponible")); }

ItemDesign StoreItem::design() const {
  ItemDesign d;
  if (has_design()) d.json = field("design");
  return d;
}

std::vector<StoreItem> StoreCatalog::items() const {
  std::vector<StoreItem> out;
  const bx::Json& list = field("items");
  if (!list.is_array()) return out;
  for (const auto& e : list) {
    StoreItem item;
    if (e.is_object()) item.json = e;
    out.push_back(std::move(item));
  }
  return out;
}

Account LoginAnswer::user() const {
  Account a;
  if (field("user").is_object()) a.json = field("user");
  return a;
}

SessionFile SessionFile::from_json(const bx::Json& json) {
  SessionFile f;
  if (!json.is_object()) return f;
  if (auto it = json.find("device_id"); it != json.end() && it->is_string()) f.device_id = it->get<std::string>();
  if (auto it = json.find("token"); it != json.end() && it->is_string()) f.token = it->get<std::string>();
  return f;
}

}  // namespace brelvano
