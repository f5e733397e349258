#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/json.h"
#include "platform/io/json_scan.h"

namespace bx {

// Reads one JSON text value by value, for decoders that fill their records straight from the
// text without building a Json first. The same checks as parse_json hold: RFC 8259 only,
// UTF-8 checked, at most max_depth levels, and finish() is true only when the whole text was
// one value and nothing after it but white space. After the first fault every call gives
// false, so a decoder may read on and look at ok() or finish() once at its end.
class JsonCursor : JsonScanner {
 public:
  enum class Kind { NONE, OBJECT, ARRAY, STRING, NUMBER, BOOLEAN, NUL };

  explicit JsonCursor(std::string_view text, int max_depth = JSON_MAX_DEPTH);

  // The kind of the value at the cursor; NONE at the end of the text or after a fault.
  Kind peek();

  // Steps into an object; then next_member gives each key (its colon passed) until the
  // object's end, where it gives false. The member's value must be read or skipped.
  bool enter_object();
  bool next_member(std::string& key);
  // Steps into a list; then next_item is true before each item and false at the end.
  bool enter_array();
  bool next_item();

  bool read_string(std::string& out);
  bool read_number(JsonNumber& out);
  bool read_bool(bool& out);
  bool skip();  // any value, checked in full

  // Where the cursor stands in the text (white space before the next token included).
  std::size_t offset() const { return static_cast<std::size_t>(_p - _begin); }
  bool ok() const { return !_failed; }
  // Everything was one well-formed value with nothing after it.
  bool finish();

 private:
  bool fail() {
    _failed = true;
    return false;
  }
  bool enter(char open);
  bool next(char close);

  const char* _begin;
  int _max;
  bool _failed = false;
  bool _started = false;      // the top value was begun
  std::vector<char> _first;  // per open list or object: nothing read in it yet
  std::vector<char> _open;   // while skipping: the closing bracket of each open level
  std::string _scratch;
};

}  // namespace bx
