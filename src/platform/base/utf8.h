#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace bx::utf8 {

// Code points in a UTF-8 text; a malformed byte counts as one.
std::size_t length(std::string_view s);
// Decodes to code points; malformed bytes become U+FFFD.
std::u32string decode(std::string_view s);
std::string encode(std::u32string_view cps);
void append(std::string& out, char32_t cp);
// The first n code points.
std::string take(std::string_view s, std::size_t n);
// Code points [from, from + count).
std::string slice(std::string_view s, std::size_t from, std::size_t count = std::string::npos);
// Byte offset of code point index i (clamped to the end).
std::size_t offset(std::string_view s, std::size_t i);
bool valid(std::string_view s);
std::string upper(std::string_view s);  // ASCII and Spanish letters (á é í ó ú ñ ü)
std::string lower(std::string_view s);
std::string trim(std::string_view s);

}  // namespace bx::utf8
