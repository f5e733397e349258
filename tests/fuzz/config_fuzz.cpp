// The configuration reader on any bytes: never a crash, and what it reads is written back so
// that reading that again gives the same sections, keys and values, and the same text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/io/config_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bx::ConfigFile first;
  first.parse(std::string(reinterpret_cast<const char*>(data), size));
  std::string text = first.text();
  bx::ConfigFile second;
  second.parse(text);
  if (second.text() != text || second.sections() != first.sections()) __builtin_trap();
  for (const auto& section : first.sections()) {
    if (second.keys(section) != first.keys(section)) __builtin_trap();
    for (const auto& key : first.keys(section))
      if (bx::format_config_value(*second.get(section, key)) != bx::format_config_value(*first.get(section, key)))
        __builtin_trap();
  }
  return 0;
}
