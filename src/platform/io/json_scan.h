#pragma once
// The pieces of the strict JSON reader that its two forms share: the reader that builds a
// value (json.cpp) and the cursor that reads value by value (json_cursor.cpp). Internal to
// platform/io.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/io/json.h"

namespace bx {

// A number as read, in the kind the library would give it.
struct JsonNumber {
  enum class Kind { SIGNED, UNSIGNED, REAL };
  Kind kind = Kind::REAL;
  std::int64_t i = 0;
  std::uint64_t u = 0;
  double d = 0;
  static JsonNumber of(std::int64_t v) { return {Kind::SIGNED, v, 0, static_cast<double>(v)}; }
  static JsonNumber of(std::uint64_t v) { return {Kind::UNSIGNED, 0, v, static_cast<double>(v)}; }
  static JsonNumber of(double v) { return {Kind::REAL, 0, 0, v}; }
  Json value() const {
    switch (kind) {
      case Kind::SIGNED: return Json(i);
      case Kind::UNSIGNED: return Json(u);
      case Kind::REAL: break;
    }
    return Json(d);
  }
};

// Reads the text's tokens from _p; each reader passes what it read, or gives false.
class JsonScanner {
 public:
  explicit JsonScanner(std::string_view text) : _p(text.data()), _end(text.data() + text.size()) {}

 protected:
  void skip_ws() {
    while (_p < _end && (*_p == ' ' || *_p == '\n' || *_p == '\r' || *_p == '\t')) ++_p;
  }

  bool literal(std::string_view word) {
    if (static_cast<std::size_t>(_end - _p) < word.size() || std::string_view(_p, word.size()) != word) return false;
    _p += word.size();
    return true;
  }

  static int hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  bool hex4(unsigned& out) {
    if (_end - _p < 4) return false;
    out = 0;
    for (int i = 0; i < 4; ++i) {
      int h = hex(_p[i]);
      if (h < 0) return false;
      out = (out << 4) | static_cast<unsigned>(h);
    }
    _p += 4;
    return true;
  }

  static void put_utf8(std::string& s, unsigned cp) {
    if (cp < 0x80) {
      s += static_cast<char>(cp);
    } else if (cp < 0x800) {
      s += static_cast<char>(0xC0 | (cp >> 6));
      s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      s += static_cast<char>(0xE0 | (cp >> 12));
      s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      s += static_cast<char>(0xF0 | (cp >> 18));
      s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  // One UTF-8 sequence of two or more bytes starting at _p; false when it is not well formed.
  bool utf8_sequence() {
    auto b = [&](std::ptrdiff_t i) { return static_cast<unsigned char>(_p[i]); };
    auto cont = [&](std::ptrdiff_t i) { return _p + i < _end && (b(i) & 0xC0) == 0x80; };
    unsigned char c = b(0);
    if (c >= 0xC2 && c <= 0xDF) {
      if (!cont(1)) return false;
      _p += 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      if (!cont(1) || !cont(2)) return false;
      if (c == 0xE0 && b(1) < 0xA0) return false;   // overlong
      if (c == 0xED && b(1) > 0x9F) return false;   // surrogates
      _p += 3;
    } else if (c >= 0xF0 && c <= 0xF4) {
      if (!cont(1) || !cont(2) || !cont(3)) return false;
      if (c == 0xF0 && b(1) < 0x90) return false;   // overlong
      if (c == 0xF4 && b(1) > 0x8F) return false;   // above U+10FFFF
      _p += 4;
    } else {
      return false;
    }
    return true;
  }

  bool string(std::string& out) {
    ++_p;  // opening quote
    const char* run = _p;
    for (;;) {
      if (_p >= _end) return false;
      unsigned char c = static_cast<unsigned char>(*_p);
      if (c == '"') {
        out.append(run, _p);
        ++_p;
        return true;
      }
      if (c < 0x20) return false;
      if (c < 0x80) {
        if (c == '\\') {
          out.append(run, _p);
          if (!escape(out)) return false;
          run = _p;
        } else {
          ++_p;
        }
        continue;
      }
      if (!utf8_sequence()) return false;
    }
  }

  bool escape(std::string& out) {
    ++_p;  // backslash
    if (_p >= _end) return false;
    char e = *_p++;
    switch (e) {
      case '"': out += '"'; return true;
      case '\\': out += '\\'; return true;
      case '/': out += '/'; return true;
      case 'b': out += '\b'; return true;
      case 'f': out += '\f'; return true;
      case 'n': out += '\n'; return true;
      case 'r': out += '\r'; return true;
      case 't': out += '\t'; return true;
      case 'u': {
        unsigned cp;
        if (!hex4(cp)) return false;
        if (cp >= 0xD800 && cp <= 0xDBFF) {
          unsigned low;
          if (_end - _p < 2 || _p[0] != '\\' || _p[1] != 'u') return false;
          _p += 2;
          if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
          cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
          return false;
        }
        put_utf8(out, cp);
        return true;
      }
      default:
        return false;
    }
  }

  bool number(JsonNumber& out) {
    const char* start = _p;
    bool negative = false;
    if (_p < _end && *_p == '-') {
      negative = true;
      ++_p;
    }
    if (_p >= _end) return false;
    // The digits are gathered while checking the form; most numbers then need no second pass.
    std::uint64_t mantissa = 0;
    int digits = 0;  // significant digits gathered into mantissa
    bool exact = true;
    auto gather = [&](char c) {
      if (digits == 0 && c == '0') return;
      if (digits < 19) {
        mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
        ++digits;
      } else {
        exact = false;
      }
    };
    int scale = 0;  // power of ten applied to mantissa
    if (*_p == '0') {
      ++_p;
    } else if (*_p >= '1' && *_p <= '9') {
      while (_p < _end && *_p >= '0' && *_p <= '9') {
        if (digits >= 19) ++scale;
        gather(*_p++);
      }
    } else {
      return false;
    }
    bool integer = true;
    if (_p < _end && *_p == '.') {
      integer = false;
      ++_p;
      if (_p >= _end || *_p < '0' || *_p > '9') return false;
      while (_p < _end && *_p >= '0' && *_p <= '9') {
        if (digits < 19) --scale;
        gather(*_p++);
      }
    }
    if (_p < _end && (*_p == 'e' || *_p == 'E')) {
      integer = false;
      ++_p;
      bool down = false;
      if (_p < _end && (*_p == '+' || *_p == '-')) down = *_p++ == '-';
      if (_p >= _end || *_p < '0' || *_p > '9') return false;
      int e = 0;
      while (_p < _end && *_p >= '0' && *_p <= '9') {
        if (e < 100000) e = e * 10 + (*_p - '0');
        ++_p;
      }
      scale += down ? -e : e;
    }
    // Integers keep the library's kinds: unsigned when not negative, signed otherwise, and
    // a real number when they do not fit.
    if (integer) {
      if (negative) {
        std::int64_t v;
        auto r = std::from_chars(start, _p, v);
        if (r.ec == std::errc() && r.ptr == _p) {
          out = JsonNumber::of(v);
          return true;
        }
      } else if (exact && scale == 0) {
        out = JsonNumber::of(mantissa);
        return true;
      } else {
        std::uint64_t v;
        auto r = std::from_chars(start, _p, v);
        if (r.ec == std::errc() && r.ptr == _p) {
          out = JsonNumber::of(v);
          return true;
        }
      }
    }
    // Exact when both the digits and the power of ten are exact doubles: one rounding only.
    static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (exact && mantissa <= (std::uint64_t{1} << 53) && scale >= -22 && scale <= 22) {
      double d = static_cast<double>(mantissa);
      d = scale < 0 ? d / kPow10[-scale] : d * kPow10[scale];
      out = JsonNumber::of(negative ? -d : d);
      return true;
    }
    double d;
    auto r = std::from_chars(start, _p, d);
    if (r.ec == std::errc::result_out_of_range) {
      // Underflow reads as the nearest value, as strtod gives it; overflow is refused below.
      d = std::strtod(std::string(start, _p).c_str(), nullptr);
    } else if (r.ec != std::errc() || r.ptr != _p) {
      return false;
    }
    if (!std::isfinite(d)) return false;
    out = JsonNumber::of(d);
    return true;
  }

  // Passes a number, checking only its form where its value cannot overflow (no exponent,
  // at most 300 digits before the point); anything else is read in full to find out.
  bool number_form() {
    const char* start = _p;
    const char* q = _p;
    auto digit = [&](const char* at) { return at < _end && *at >= '0' && *at <= '9'; };
    if (q < _end && *q == '-') ++q;
    if (q >= _end) return false;
    if (*q == '0') {
      ++q;
    } else if (*q >= '1' && *q <= '9') {
      while (digit(q)) ++q;
    } else {
      return false;
    }
    const std::ptrdiff_t whole_digits = q - start;
    if (q < _end && *q == '.') {
      ++q;
      if (!digit(q)) return false;
      while (digit(q)) ++q;
    }
    if ((q < _end && (*q == 'e' || *q == 'E')) || whole_digits > 300) {
      JsonNumber n;
      return number(n);
    }
    _p = q;
    return true;
  }

  const char* _p;
  const char* _end;
};

}  // namespace bx
