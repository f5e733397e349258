#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/json.h"

namespace bx {

// Readers for the decoders of records: each reads one field of an object and gives the
// fallback when the field is missing or of another type, or `object` is not an object.
// None of them throws, whatever the value.

// The field's value; null when missing or `object` is not an object.
const Json& json_field(const Json& object, std::string_view key);

// A text as is, a number in its shortest form; `fallback` for anything else.
std::string json_text(const Json& value, std::string_view fallback = {});
std::string text_field(const Json& object, std::string_view key, std::string_view fallback = {});

// A number, or a text holding a decimal number, cut toward zero; `fallback` otherwise
// (also for a value outside the 64-bit range).
std::int64_t json_integer(const Json& value, std::int64_t fallback = 0);
std::int64_t integer_field(const Json& object, std::string_view key, std::int64_t fallback = 0);

// A finite number (a text does not count); `fallback` otherwise.
double number_field(const Json& object, std::string_view key, double fallback = 0);

// Only a JSON true or false counts; "true" or 1 give the fallback.
bool flag_field(const Json& object, std::string_view key, bool fallback = false);

// A list of records: each element that is an object decoded by `decode`; anything else in
// the list, or a field that is not a list, gives nothing.
template <class T, class Decode>
std::vector<T> list_field(const Json& object, std::string_view key, Decode decode) {
  std::vector<T> out;
  const Json& list = json_field(object, key);
  if (!list.is_array()) return out;
  out.reserve(list.size());
  for (const auto& e : list)
    if (e.is_object()) out.push_back(decode(e));
  return out;
}

}  // namespace bx
