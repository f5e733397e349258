/*
 * Converts between UTF-8 bytes and code points, with next() as the one decoder that every reading
 * function except trim relies on, directly or through offset and decode. Because next() moves on
 * by at least one byte, the loops end on malformed input too, and a bad byte counts as one code
 * point in all of them. Positions passed to take, slice and offset count code points, while the
 * result of offset is in bytes.
 */
#include "platform/base/utf8.h"

namespace bx::utf8 {
namespace {
// Decodes one code point at s[i]; returns its byte length (1 for a malformed byte).
std::size_t next(std::string_view s, std::size_t i, char32_t& cp) {
  auto u = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = u(i);
  std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
  if (len == 0 || i + len > s.size()) {
    cp = 0xFFFD;
    return 1;
  }
  if (len == 1) {
    cp = c;
    return 1;
  }
  // Keeps the payload bits of the lead byte: for é, C3 A9, 0xC3 & 0x1f is 3, and (3 << 6) | 0x29
  // is 0xE9.
  char32_t v = c & (0x7f >> len);
  for (std::size_t k = 1; k < len; ++k) {
    // Only the lead byte is given up, so C3 41 reads as U+FFFD and then 'A'.
    if ((u(i + k) & 0xc0) != 0x80) {
      cp = 0xFFFD;
      return 1;
    }
    v = (v << 6) | (u(i + k) & 0x3f);
  }
  // Smallest value allowed for each length; it rejects overlong forms such as C0 80, which would
  // decode to 0.
  static constexpr char32_t min_for[] = {0, 0, 0x80, 0x800, 0x10000};
  if (v < min_for[len] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) {
    cp = 0xFFFD;
    return 1;
  }
  cp = v;
  return len;
}
}  // namespace

std::size_t length(std::string_view s) {
  std::size_t n = 0;
  char32_t cp;
  for (std::size_t i = 0; i < s.size(); i += next(s, i, cp)) ++n;
  return n;
}

std::u32string decode(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  char32_t cp;
  for (std::size_t i = 0; i < s.size();) {
    i += next(s, i, cp);
    out.push_back(cp);
  }
  return out;
}

void append(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xc0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xe0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3f)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
  } else {
    out.push_back(static_cast<char>(0xf0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3f)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3f)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
  }
}

std::string encode(std::u32string_view cps) {
  std::string out;
  out.reserve(cps.size());
  for (char32_t c : cps) append(out, c);
  return out;
}

std::size_t offset(std::string_view s, std::size_t idx) {
  std::size_t i = 0;
  char32_t cp;
  // Stops at the end of the text, so the result stays within s.size() and substr accepts it.
  while (idx > 0 && i < s.size()) {
    i += next(s, i, cp);
    --idx;
  }
  return i;
}

std::string take(std::string_view s, std::size_t n) { return std::string(s.substr(0, offset(s, n))); }

std::string slice(std::string_view s, std::size_t from, std::size_t count) {
  std::size_t a = offset(s, from);
  std::string_view rest = s.substr(a);
  return std::string(rest.substr(0, count == std::string::npos ? rest.size() : offset(rest, count)));
}

bool valid(std::string_view s) {
  char32_t cp;
  for (std::size_t i = 0; i < s.size();) {
    std::size_t n = next(s, i, cp);
    // A U+FFFD written in the text itself takes three bytes, while a decoding failure reports one.
    if (cp == 0xFFFD && !(n == 3 && s.substr(i, 3) == "\xEF\xBF\xBD")) return false;
    i += n;
  }
  return true;
}

namespace {
char32_t map_case(char32_t c, bool up) {
  if (up) {
    if (c >= 'a' && c <= 'z') return c - 32;
    // 0xF7 (÷) sits among the letters but has no case.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;  // Latin-1 letters
  } else {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
  }
  return c;
}
std::string map(std::string_view s, bool up) {
  std::u32string cps = decode(s);
  for (auto& c : cps) c = map_case(c, up);
  return encode(cps);
}
}  // namespace

std::string upper(std::string_view s) { return map(s, true); }
std::string lower(std::string_view s) { return map(s, false); }

std::string trim(std::string_view s) {
  // Single bytes can be tested because ASCII values do not occur inside a multi-byte sequence.
  auto ws = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && ws(s.front())) s.remove_prefix(1);
  while (!s.empty() && ws(s.back())) s.remove_suffix(1);
  return std::string(s);
}

}  // namespace bx::utf8
