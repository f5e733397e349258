// The JSON reader on any bytes: never a crash, and whatever it takes the library's strict
// parser takes too with the same value, and every walk over it (copy, writing out, reading
// that back, freeing) works.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/io/json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto value = bx::parse_json(text);
  if (!value) return 0;
  bx::Json library = bx::Json::parse(text.begin(), text.end(), nullptr, false);
  if (library.is_discarded() || library != *value) __builtin_trap();
  bx::Json wrapped = {{"items", bx::Json::array({*value})}};
  auto again = bx::parse_json(bx::to_json_text(wrapped));
  if (!again || *again != wrapped) __builtin_trap();
  bx::release_json(*again);
  bx::release_json(*value);
  return 0;
}
