/*
 * Reads single fields out of parsed records, giving a fallback instead of an error. The field
 * readers look the value up through json_field, which answers null for whatever is absent, and
 * then test its type, so a missing field and one of the wrong type take the same path.
 */
#include "platform/io/json_fields.h"

#include <charconv>
#include <cmath>

namespace bx {

namespace {
std::int64_t cut(double d, std::int64_t fallback) {
  // The limit lies just under 2^63, about 9.22e18, so the cast below cannot overflow. 2.9 gives 2
  // and -2.9 gives -2.
  if (!std::isfinite(d) || std::fabs(d) > 9.0e18) return fallback;
  return static_cast<std::int64_t>(std::trunc(d));
}
}  // namespace

const Json& json_field(const Json& object, std::string_view key) {
  // One shared null lets the function return a reference even when nothing is found. A found value
  // lives inside object, so the reference must not outlast it.
  static const Json none = nullptr;
  if (!object.is_object()) return none;
  auto it = object.find(key);
  return it == object.end() ? none : *it;
}

std::string json_text(const Json& value, std::string_view fallback) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number()) return value.dump();
  return std::string(fallback);
}

std::string text_field(const Json& object, std::string_view key, std::string_view fallback) {
  return json_text(json_field(object, key), fallback);
}

std::int64_t json_integer(const Json& value, std::int64_t fallback) {
  // Unsigned first: the library counts unsigned numbers as integers too, and those past the
  // signed range would wrap to negative ones.
  if (value.is_number_unsigned()) {
    auto u = value.get<std::uint64_t>();
    // 9223372036854775808, one past the signed maximum, gives the fallback.
    return u > static_cast<std::uint64_t>(INT64_MAX) ? fallback : static_cast<std::int64_t>(u);
  }
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (value.is_number_float()) return cut(value.get<double>(), fallback);
  if (value.is_string()) {
    const auto& s = value.get_ref<const std::string&>();
    std::size_t a = s.find_first_not_of(' ');
    std::size_t b = s.find_last_not_of(' ');
    if (a == std::string::npos) return fallback;
    const char* first = s.data() + a;
    const char* last = s.data() + b + 1;
    // from_chars takes a minus sign but no plus sign, so that one is passed by hand.
    if (*first == '+') ++first;
    double d = 0;
    // The fixed format refuses exponents: "1e3" stops at "e" and gives the fallback, while " +7.9
    // " gives 7.
    auto r = std::from_chars(first, last, d, std::chars_format::fixed);
    if (r.ec != std::errc() || r.ptr != last) return fallback;
    // from_chars also accepts "inf" and "nan", which cut turns into the fallback.
    return cut(d, fallback);
  }
  return fallback;
}

std::int64_t integer_field(const Json& object, std::string_view key, std::int64_t fallback) {
  return json_integer(json_field(object, key), fallback);
}

double number_field(const Json& object, std::string_view key, double fallback) {
  const Json& v = json_field(object, key);
  if (!v.is_number()) return fallback;
  double d = v.get<double>();
  return std::isfinite(d) ? d : fallback;
}

bool flag_field(const Json& object, std::string_view key, bool fallback) {
  const Json& v = json_field(object, key);
  return v.is_boolean() ? v.get<bool>() : fallback;
}

}  // namespace bx
