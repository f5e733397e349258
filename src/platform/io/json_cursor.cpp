/*
 * Walks JSON text without building a tree, with the caller choosing what to read next. _first
 * holds one flag per list or object entered, so its size is the current depth; enter pushes a flag
 * and next pops it at the closing bracket. Each value must be read or skipped before the next
 * step, since next expects a comma or a closing bracket. A fault sets _failed, which later reads
 * check first, so a decoder can test for it once at the end.
 */
#include "platform/io/json_cursor.h"

namespace bx {

// _begin stays at the true start of the text, so offset() counts the three bytes of a mark that is
// passed over.
JsonCursor::JsonCursor(std::string_view text, int max_depth) : JsonScanner(text), _begin(text.data()), _max(max_depth) {
  // A byte order mark in front is passed over, as parse_json does.
  if (_end - _p >= 3 && std::string_view(_p, 3) == "\xEF\xBB\xBF") _p += 3;
}

// Judges by the first character alone and moves past white space only. Whatever fits no other kind
// is called NUMBER, and a bad character then fails when it is read.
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
  // False means either the end of the list or a fault; ok() tells which.
  if (_failed || _first.empty()) return fail();
  skip_ws();
  if (_p >= _end) return fail();
  if (*_p == close) {
    ++_p;
    _first.pop_back();
    return false;
  }
  // In "[1,2]" the first call clears the flag and takes no comma, the second passes the comma, and
  // the third meets the bracket and pops the level.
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
  // next has already passed the white space on both of its true paths, so the key must start right
  // here.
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
  // The second try relies on the first leaving the cursor in place when the word does not match.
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

// One loop over the bytes rather than a call per value: the realtime link checks every shot
// chunk this way before its listener reads it.
bool JsonCursor::skip() {
  if (_failed) return false;
  _started = true;
  _open.clear();
  // Levels already entered count toward the limit: with a limit of 64 and 2 levels open, the
  // skipped value may nest 62 deep.
  const std::size_t outer = _first.size();
  auto member_key = [&] {
    skip_ws();
    if (_p >= _end || *_p != '"') return false;
    _scratch.clear();
    if (!string(_scratch)) return false;
    skip_ws();
    if (_p >= _end || *_p != ':') return false;
    ++_p;
    return true;
  };
  for (;;) {
    // A value.
    skip_ws();
    if (_p >= _end) return fail();
    const char c = *_p;
    if (c == '{' || c == '[') {
      if (static_cast<int>(outer + _open.size()) + 1 > _max) return fail();
      ++_p;
      skip_ws();
      const char close = c == '{' ? '}' : ']';
      // An empty list or object is closed here, since the loop would otherwise demand a value. A
      // bracket after a comma does not come this way, so "[1,]" fails.
      if (_p < _end && *_p == close) {
        ++_p;
      } else {
        _open.push_back(close);
        // Passing the key and colon here means the loop's top stands before a value in objects and
        // lists alike.
        if (close == '}' && !member_key()) return fail();
        continue;
      }
    } else if (c == '"') {
      _scratch.clear();
      if (!string(_scratch)) return fail();
    } else if (c == 't') {
      if (!literal("true")) return fail();
    } else if (c == 'f') {
      if (!literal("false")) return fail();
    } else if (c == 'n') {
      if (!literal("null")) return fail();
    } else if (!number_form()) {
      return fail();
    }
    // After a value: the next one in its list or object, or the ends of those it closes.
    for (;;) {
      // The value asked for is complete; the comma or bracket after it is left for the caller's
      // next step.
      if (_open.empty()) return true;
      skip_ws();
      if (_p >= _end) return fail();
      if (*_p == ',') {
        ++_p;
        if (_open.back() == '}' && !member_key()) return fail();
        break;
      }
      if (*_p != _open.back()) return fail();
      ++_p;
      _open.pop_back();
    }
  }
}

bool JsonCursor::finish() {
  // A level still in _first means the caller stopped before next reached its closing bracket.
  if (_failed || !_started || !_first.empty()) return false;
  skip_ws();
  return _p == _end;
}

}  // namespace bx
