#include "platform/io/crypto.h"

#include <sodium.h>

#include <cstdlib>

namespace bx {
namespace {
void ensure_sodium() {
  // sodium_init is safe to call more than once; it fails only when no random source exists,
  // and nothing here may go on without one.
  static const bool ready = sodium_init() >= 0;
  if (!ready) std::abort();
}
}  // namespace

std::string sha256_hex(std::string_view text) {
  ensure_sodium();
  unsigned char out[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(out, reinterpret_cast<const unsigned char*>(text.data()), text.size());
  return to_hex(std::string_view(reinterpret_cast<const char*>(out), sizeof out));
}

std::string random_bytes(std::size_t count) {
  ensure_sodium();
  std::string out(count, '\0');
  randombytes_buf(out.data(), count);
  return out;
}

std::string to_hex(std::string_view bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

}  // namespace bx
