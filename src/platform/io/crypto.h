#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace bx {

// SHA-256 of the bytes of `text`, as 64 lower-case hexadecimal characters.
std::string sha256_hex(std::string_view text);

// `count` bytes from the system's cryptographic random source.
std::string random_bytes(std::size_t count);

// Lower-case hexadecimal of raw bytes.
std::string to_hex(std::string_view bytes);

}  // namespace bx
