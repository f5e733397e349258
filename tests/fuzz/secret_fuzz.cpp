// The encrypted file reader on any bytes: never a crash and never an unbounded key
// derivation, whatever the header claims; what opens is read as the session's JSON.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/io/json.h"
#include "platform/io/secret_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The seeds are sealed with this pass, so mutations of them reach the decryption.
  auto plain = bx::open_secret("fuzz", std::string(reinterpret_cast<const char*>(data), size));
  if (plain) (void)bx::parse_json(*plain);
  return 0;
}
