#include "platform/io/json_cursor.h"

namespace bx {

JsonCursor::JsonCursor(std::string_view text, int max_depth) : JsonScanner(text), _begin(text.data()), _max(max_depth) {
  // A byte order mark in front is passed over, as parse_json does.
  if (_end - _p >= 3 && std::string_view(_p, 3) == "\xEF\xBB\xBF") _p += 3;
}

JsonCursor::Kind JsonCursor::peek() {
  if (_failed) return Kind::NONE;
  skip_ws();
  if (_p >= _end) return Kind::NONE;
  switch (*_p) {
    case '{': return Kind::OBJECT;
    case '[': return Kind::ARRAY;
    case '"': return Kind::STRING;
    case 't':
    case 'f': return Kind::BOOLEAN;
    case 'n': return Kind::NUL;
    default: return Kind::NUMBER;
  }
}

bool JsonCursor::enter(char open) {
  if (_failed) return false;
  skip_ws();
  if (_p >= _end || *_p != open) return fail();
  if (static_cast<int>(_first.size()) + 1 > _max) return fail();
  ++_p;
  _started = true;
  _first.push_back(1);
  return true;
}

bool JsonCursor::next(char close) {
  if (_failed || _first.empty()) return fail();
  skip_ws();
  if (_p >= _end) return fail();
  if (*_p == close) {
    ++_p;
    _first.pop_back();
    return false;
  }
  if (_first.back()) {
    _first.back() = 0;
    return true;
  }
  if (*_p != ',') return fail();
  ++_p;
  skip_ws();
  // "[1,]": what follows a comma must be a value, never the end.
  if (_p >= _end || *_p == close) return fail();
  return true;
}

bool JsonCursor::enter_object() { return enter('{'); }
bool JsonCursor::enter_array() { return enter('['); }
bool JsonCursor::next_item() { return next(']'); }

bool JsonCursor::next_member(std::string& key) {
  if (!next('}')) return false;
  if (_p >= _end || *_p != '"') return fail();
  key.clear();
  if (!string(key)) return fail();
  skip_ws();
  if (_p >= _end || *_p != ':') return fail();
  ++_p;
  return true;
}

bool JsonCursor::read_string(std::string& out) {
  if (_failed) return false;
  skip_ws();
  if (_p >= _end || *_p != '"') return fail();
  _started = true;
  out.clear();
  return string(out) || fail();
}

bool JsonCursor::read_number(JsonNumber& out) {
  if (_failed) return false;
  skip_ws();
  _started = true;
  return number(out) || fail();
}

bool JsonCursor::read_bool(bool& out) {
  if (_failed) return false;
  skip_ws();
  _started = true;
  if (literal("true")) {
    out = true;
    return true;
  }
  if (literal("false")) {
    out = false;
    return true;
  }
  return fail();
}

bool JsonCursor::skip() {
  switch (peek()) {
    case Kind::OBJECT: {
      if (!enter_object()) return false;
      while (next_member(_scratch))
        if (!skip()) return false;
      return ok();
    }
    case Kind::ARRAY: {
      if (!enter_array()) return false;
      while (next_item())
        if (!skip()) return false;
      return ok();
    }
    case Kind::STRING:
      return read_string(_scratch);
    case Kind::NUMBER:
      _started = true;
      return number_form() || fail();
    case Kind::BOOLEAN: {
      bool b;
      return read_bool(b);
    }
    case Kind::NUL:
      _started = true;
      return literal("null") || fail();
    case Kind::NONE:
      break;
  }
  return fail();
}

bool JsonCursor::finish() {
  if (_failed || !_started || !_first.empty()) return false;
  skip_ws();
  return _p == _end;
}

}  // namespace bx
