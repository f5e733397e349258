#include "platform/io/json.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace bx {

namespace {

using json = Json;

class Reader {
 public:
  Reader(std::string_view text, int max_depth) : _p(text.data()), _end(text.data() + text.size()), _max(max_depth) {}

  bool document(json& out) {
    // A byte order mark in front is passed over, as the library does.
    if (_end - _p >= 3 && std::string_view(_p, 3) == "\xEF\xBB\xBF") _p += 3;
    skip_ws();
    if (!value(out, 0)) return false;
    skip_ws();
    return _p == _end;
  }

 private:
  void skip_ws() {
    while (_p < _end && (*_p == ' ' || *_p == '\n' || *_p == '\r' || *_p == '\t')) ++_p;
  }

  bool literal(std::string_view word) {
    if (static_cast<std::size_t>(_end - _p) < word.size() || std::string_view(_p, word.size()) != word) return false;
    _p += word.size();
    return true;
  }

  bool value(json& out, int depth) {
    if (_p >= _end) return false;
    switch (*_p) {
      case '{':
        return object(out, depth + 1);
      case '[':
        return array(out, depth + 1);
      case '"': {
        std::string s;
        if (!string(s)) return false;
        out = std::move(s);
        return true;
      }
      case 't':
        out = true;
        return literal("true");
      case 'f':
        out = false;
        return literal("false");
      case 'n':
        out = nullptr;
        return literal("null");
      default:
        return number(out);
    }
  }

  bool array(json& out, int depth) {
    if (depth > _max) return false;
    ++_p;  // [
    out = json::array();
    auto& items = out.get_ref<json::array_t&>();
    items.reserve(flat_count());
    skip_ws();
    if (_p < _end && *_p == ']') {
      ++_p;
      return true;
    }
    for (;;) {
      skip_ws();
      items.emplace_back();
      if (!value(items.back(), depth)) return false;
      skip_ws();
      if (_p >= _end) return false;
      if (*_p == ',') {
        ++_p;
        continue;
      }
      if (*_p == ']') {
        ++_p;
        return true;
      }
      return false;
    }
  }

  // The item count of a list that holds only numbers and literals (the common heavy case:
  // ball poses), so it is allocated once; 0 for anything else.
  std::size_t flat_count() const {
    std::size_t commas = 0;
    bool any = false;
    for (const char* q = _p; q < _end; ++q) {
      char c = *q;
      if (c == ']') return any ? commas + 1 : 0;
      if (c == '[' || c == '{' || c == '"') return 0;
      if (c == ',') ++commas;
      else if (c != ' ' && c != '\n' && c != '\r' && c != '\t') any = true;
    }
    return 0;
  }

  bool object(json& out, int depth) {
    if (depth > _max) return false;
    ++_p;  // {
    out = json::object();
    auto& members = out.get_ref<json::object_t&>();
    skip_ws();
    if (_p < _end && *_p == '}') {
      ++_p;
      return true;
    }
    std::string key;
    for (;;) {
      skip_ws();
      if (_p >= _end || *_p != '"') return false;
      key.clear();
      if (!string(key)) return false;
      skip_ws();
      if (_p >= _end || *_p != ':') return false;
      ++_p;
      skip_ws();
      // The last of duplicate keys wins, as with the library's parser.
      json& slot = members[key];
      slot = json();
      if (!value(slot, depth)) return false;
      skip_ws();
      if (_p >= _end) return false;
      if (*_p == ',') {
        ++_p;
        continue;
      }
      if (*_p == '}') {
        ++_p;
        return true;
      }
      return false;
    }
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

  bool number(json& out) {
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
          out = v;
          return true;
        }
      } else if (exact && scale == 0) {
        out = mantissa;
        return true;
      } else {
        std::uint64_t v;
        auto r = std::from_chars(start, _p, v);
        if (r.ec == std::errc() && r.ptr == _p) {
          out = v;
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
      out = negative ? -d : d;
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
    out = d;
    return true;
  }

  const char* _p;
  const char* _end;
  int _max;
};

}  // namespace

std::optional<Json> parse_json(std::string_view text, int max_depth) {
  Json out;
  Reader reader(text, max_depth);
  if (!reader.document(out)) return std::nullopt;
  return out;
}

void release_json(Json& value) {
  if (value.is_array()) {
    auto& items = value.get_ref<Json::array_t&>();
    for (auto& item : items) release_json(item);
    items.clear();
  } else if (value.is_object()) {
    auto& members = value.get_ref<Json::object_t&>();
    for (auto& member : members) release_json(member.second);
    members.clear();
  }
}

std::string to_json_text(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace bx
