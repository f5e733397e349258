/*
 * Reads JSON text into a Json tree by recursive descent, and frees and writes such trees.
 * parse_json runs one Reader, whose value method picks a method by the first character; array and
 * object call value again for what they hold. All of them move the one shared cursor _p forward
 * and build straight into their place in the tree. A false result passes up through every level,
 * and parse_json then drops the partly built tree.
 */
#include "platform/io/json.h"

#include <string>

#include "platform/io/json_scan.h"

namespace bx {

namespace {

using json = Json;

class Reader : JsonScanner {
 public:
  Reader(std::string_view text, int max_depth) : JsonScanner(text), _max(max_depth) {}

  bool document(json& out) {
    // A byte order mark in front is passed over, as the library does.
    if (_end - _p >= 3 && std::string_view(_p, 3) == "\xEF\xBB\xBF") _p += 3;
    skip_ws();
    if (!value(out, 0)) return false;
    skip_ws();
    // Anything left after the value and its white space makes the text invalid.
    return _p == _end;
  }

 private:
  bool value(json& out, int depth) {
    if (_p >= _end) return false;
    switch (*_p) {
      case '{':
        // Only lists and objects add a level. With a limit of 2, "[[1]]" passes and "[[[1]]]"
        // fails.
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
        // Set before the word is checked; on a mismatch the whole result is discarded anyway.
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
      // The item is built in place. Reading it does not touch this vector, so the reference from
      // back() holds throughout the call.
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
      // For "1, 2, 3]" two commas give 3 items; an empty list has nothing but white space and
      // gives 0.
      if (c == ']') return any ? commas + 1 : 0;
      // Stopping at the first nested list also means no byte is counted by two levels, so the
      // scans add up to one pass at most.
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

  bool number(json& out) {
    JsonNumber n;
    // Named in full because this class's own number hides the scanner's.
    if (!JsonScanner::number(n)) return false;
    out = n.value();
    return true;
  }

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
    // Children are emptied first, so clear finds only empty containers and plain values. The value
    // itself ends as an empty list or object, and plain values are left alone.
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
