/*
 * Turns the text of a surface program into one self-contained string and reads from it what the
 * renderer must know. resolve() expands includes through Resolver, then runs parse_inputs() and
 * two searches over the expanded text, so declarations in included files count as well.
 * may_discard() works separately on a whole stage text: CodeLines feeds it comment-free lines, and
 * Condition judges each `#if` in three-valued logic. Where it cannot decide, it leans towards yes,
 * because a wrong no would hide a discard that really runs. define_lines() turns a define list
 * into the lines put before a program.
 */
#include "platform/render/shader_source.h"

// GCC 12 warns falsely inside the standard regex once sanitizers are on.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "platform/base/color.h"
#include "platform/base/resources.h"

namespace bx {
namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Expands includes depth first into `out`. `files` gives each text its number for `#line`, and
// `error` keeps the first problem while expansion goes on.
struct Resolver {
  std::set<std::string> seen;
  std::vector<std::string> files;
  std::string out;
  std::string error;

  void add(std::string_view text, const std::string& name, int depth) {
    int index = static_cast<int>(files.size());
    files.push_back(name);
    out += "#line 1 " + std::to_string(index) + "\n";
    int line_no = 0;
    size_t pos = 0;
    // The test is <= so that an empty text, or the empty piece after a final newline, still passes
    // through once; the break below ends the loop.
    while (pos <= text.size()) {
      size_t end = text.find('\n', pos);
      if (end == std::string_view::npos) end = text.size();
      std::string_view line = text.substr(pos, end - pos);
      ++line_no;
      std::string_view t = trim(line);
      if (t.rfind("#include", 0) == 0) {
        size_t q1 = t.find('"');
        size_t q2 = q1 == std::string_view::npos ? q1 : t.find('"', q1 + 1);
        if (q2 == std::string_view::npos) {
          if (error.empty()) error = name + ":" + std::to_string(line_no) + ": malformed #include";
        } else {
          std::string inc(t.substr(q1 + 1, q2 - q1 - 1));
          std::string rel = "shaders/" + inc;
          if (!seen.count(rel)) {
            // Marked before it is read, so files that include each other end here instead of
            // recursing, and a file that cannot be read is reported once.
            seen.insert(rel);
            std::string body;
            if (depth > 32 || !read_resource(rel, body)) {
              if (error.empty()) error = name + ":" + std::to_string(line_no) + ": cannot include \"" + inc + "\"";
            } else {
              add(body, rel, depth + 1);
            }
          }
          out += "#line " + std::to_string(line_no + 1) + " " + std::to_string(index) + "\n";
        }
      } else {
        out.append(line);
        out += '\n';
      }
      if (end == text.size()) break;
      pos = end + 1;
    }
  }
};


// The cast matters: std::isalnum is undefined for negative values, which bytes above 127 can have
// as plain char.
bool ident_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Matches whole identifiers, so "discard;" counts while "discarded" and "no_discard" do not.
bool has_token(std::string_view text, std::string_view word) {
  for (size_t pos = 0; (pos = text.find(word, pos)) != std::string_view::npos; pos += word.size()) {
    const bool left = pos == 0 || !ident_char(text[pos - 1]);
    const bool right = pos + word.size() >= text.size() || !ident_char(text[pos + word.size()]);
    if (left && right) return true;
  }
  return false;
}

// A preprocessor condition as far as it can be read here.
enum class Truth { NO, PERHAPS, YES };
// The three helpers rely on the order NO < PERHAPS < YES, which makes AND the minimum and OR the
// maximum.
Truth both(Truth a, Truth b) { return std::min(a, b); }
Truth either(Truth a, Truth b) { return std::max(a, b); }
Truth negate(Truth a) { return a == Truth::YES ? Truth::NO : a == Truth::NO ? Truth::YES : Truth::PERHAPS; }

// Macro names the text has defined or undefined so far; the compiler's own may be either.
struct MacroNames {
  std::map<std::string, Truth, std::less<>> set;
  Truth defined(std::string_view name) const {
    // These prefixes belong to the compiler and its extensions, so the text alone cannot settle
    // them.
    if (name.rfind("GL_", 0) == 0 || name.rfind("__", 0) == 0) return Truth::PERHAPS;
    auto it = set.find(name);
    return it == set.end() ? Truth::NO : it->second;
  }
};

// One `#if`/`#elif` expression: defined, !, &&, ||, parentheses and whole numbers. Anything
// else (a macro's value, a comparison) makes the whole expression PERHAPS.
class Condition {
 public:
  Condition(std::string_view text, const MacroNames& names) : _s(text), _names(names) {}
  // Text left over after a full expression means it was not understood: in "defined(A) > 1"
  // parsing stops at ">", and the answer becomes PERHAPS.
  Truth value() {
    Truth v = any();
    return _unread || !next().empty() ? Truth::PERHAPS : v;
  }

 private:
  // Looks at the next token without consuming it. "&&" and "||" are one token, an identifier or
  // number is one, and any other character stands alone; empty means the end.
  std::string_view next() {
    while (_at < _s.size() && (_s[_at] == ' ' || _s[_at] == '\t')) ++_at;
    if (_at >= _s.size()) return {};
    size_t end = _at + 1;
    if (ident_char(_s[_at])) {
      while (end < _s.size() && ident_char(_s[end])) ++end;
    } else if ((_s[_at] == '&' || _s[_at] == '|') && end < _s.size() && _s[end] == _s[_at]) {
      ++end;
    }
    return _s.substr(_at, end - _at);
  }
  std::string_view take() {
    std::string_view t = next();
    _at += t.size();
    return t;
  }
  // any() calls all(), which calls one(), so && binds tighter than ||. Both operands are parsed
  // even when the first decides the result, because parsing is what moves _at forward.
  Truth any() {
    Truth v = all();
    while (next() == "||") {
      take();
      v = either(v, all());
    }
    return v;
  }
  Truth all() {
    Truth v = one();
    while (next() == "&&") {
      take();
      v = both(v, one());
    }
    return v;
  }
  // Reads one operand. A bare macro name gives PERHAPS without setting _unread, so "defined(A) &&
  // B" is still NO when A is not defined.
  Truth one() {
    std::string_view t = take();
    if (t == "!") return negate(one());
    if (t == "(") {
      Truth v = any();
      if (take() != ")") _unread = true;
      return v;
    }
    if (t == "defined") {
      const bool paren = next() == "(";
      if (paren) take();
      std::string_view name = take();
      if (name.empty() || !ident_char(name[0]) || (paren && take() != ")")) _unread = true;
      return _names.defined(name);
    }
    if (!t.empty() && std::isdigit(static_cast<unsigned char>(t[0]))) {
      // "0" and "00" are NO and "12" is YES. A form such as "0x1" passes both tests and ends as
      // PERHAPS.
      if (t.find_first_not_of('0') == std::string_view::npos) return Truth::NO;
      if (t.find_first_not_of("0123456789") == std::string_view::npos) return Truth::YES;
    }
    if (t.empty() || !ident_char(t[0])) _unread = true;
    return Truth::PERHAPS;  // a macro, whose value is not read here
  }

  std::string_view _s;
  const MacroNames& _names;
  size_t _at = 0;
  bool _unread = false;
};

// The text's code without comments, one logical line (continuations joined) at a time.
class CodeLines {
 public:
  explicit CodeLines(std::string_view text) : _text(text) {}
  // _at moves one past the end after the last line, which is how the following call knows to
  // return false. _in_comment outlives the call, so a block comment may span lines.
  bool next(std::string& line) {
    if (_at > _text.size()) return false;
    line.clear();
    while (_at <= _text.size()) {
      size_t end = _text.find('\n', _at);
      if (end == std::string_view::npos) end = _text.size();
      std::string_view raw = _text.substr(_at, end - _at);
      _at = end + 1;
      if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
      const bool continued = !raw.empty() && raw.back() == '\\';
      if (continued) raw.remove_suffix(1);
      strip(raw, line);
      if (!continued) break;
    }
    return true;
  }

 private:
  void strip(std::string_view raw, std::string& out) {
    for (size_t i = 0; i < raw.size(); ++i) {
      if (_in_comment) {
        if (raw.compare(i, 2, "*/") == 0) {
          _in_comment = false;
          ++i;
          out += ' ';
        }
      } else if (raw.compare(i, 2, "/*") == 0) {
        _in_comment = true;
        ++i;
      } else if (raw.compare(i, 2, "//") == 0) {
        return;
      } else {
        out += raw[i];
      }
    }
  }
  std::string_view _text;
  size_t _at = 0;
  bool _in_comment = false;
};

}  // namespace

// Walks the text once with a stack of open conditionals and returns at the first discard in code
// that is, or may be, compiled. Macro names are tracked on the way, so the defines must come
// before the code that tests them.
bool ShaderSource::may_discard(std::string_view text) {
  struct Branch {
    Truth outer;  // whether the enclosing code is compiled
    Truth here;   // whether this branch is
    Truth taken;  // whether any branch so far was
  };
  std::vector<Branch> open;
  MacroNames names;
  // The innermost entry is enough, because `outer` already holds the state of everything around it
  // when it was pushed.
  auto live = [&] { return open.empty() ? Truth::YES : both(open.back().outer, open.back().here); };
  CodeLines lines(text);
  for (std::string line; lines.next(line);) {
    std::string_view t = trim(line);
    if (t.empty() || t[0] != '#') {
      if (live() != Truth::NO && has_token(t, "discard")) return true;
      continue;
    }
    t = trim(t.substr(1));
    size_t word_end = 0;
    while (word_end < t.size() && ident_char(t[word_end])) ++word_end;
    const std::string_view word = t.substr(0, word_end);
    const std::string_view rest = trim(t.substr(word_end));
    const std::string_view name = rest.substr(0, std::find_if_not(rest.begin(), rest.end(), ident_char) - rest.begin());
    if (word == "if" || word == "ifdef" || word == "ifndef") {
      Truth cond = word == "if" ? Condition(rest, names).value() : names.defined(name);
      if (word == "ifndef") cond = negate(cond);
      open.push_back({live(), cond, cond});
    } else if ((word == "elif" || word == "else") && !open.empty()) {
      Branch& b = open.back();
      const Truth cond = word == "else" ? Truth::YES : Condition(rest, names).value();
      // A branch is compiled when no earlier one was and its own condition holds. After "#if 0"
      // and "#elif 1", `taken` is YES, so the "#else" is NO; after an unreadable "#if", the
      // "#else" is PERHAPS.
      b.here = both(negate(b.taken), cond);
      b.taken = either(b.taken, cond);
    } else if (word == "endif" && !open.empty()) {
      open.pop_back();
    } else if (word == "define" && live() != Truth::NO) {
      // A macro whose body discards may be used anywhere after.
      if (has_token(rest.substr(name.size()), "discard")) return true;
      // A name defined in a PERHAPS branch is itself PERHAPS, so a later "#ifdef" on it keeps both
      // of its sides possible.
      names.set[std::string(name)] = live();
    } else if (word == "undef" && live() != Truth::NO) {
      names.set[std::string(name)] = live() == Truth::YES ? Truth::NO : Truth::PERHAPS;
    }
  }
  return false;
}

// Errors do not stop the work: the remaining text is still expanded and scanned, so the caller has
// to look at `error`.
ShaderSource ShaderSource::resolve(std::string_view text, std::string_view name) {
  Resolver r;
  // The renderer puts these around every program itself.
  r.seen = {"shaders/include/surface.glsl", "shaders/include/lighting.glsl"};
  r.add(text, std::string(name), 0);
  ShaderSource s;
  s.text = std::move(r.out);
  s.files = std::move(r.files);
  s.error = std::move(r.error);
  s.inputs = parse_inputs(s.text);
  static const std::regex has_vertex(R"((^|\n)[ \t]*#[ \t]*define[ \t]+HAS_VERTEX\b)");
  s.has_vertex = std::regex_search(s.text, has_vertex);
  // A plain word search, so a comment or an inactive branch counts here, unlike in may_discard().
  s.uses_discard = has_token(s.text, "discard");
  return s;
}

// Reads line by line, and the whole line must fit the pattern: one name per declaration, with
// nothing but a comment after the semicolon. "uniform float w[3]; // = 1, 2, 3" gives type float,
// array_size 3 and three defaults.
std::vector<ShaderInput> ShaderSource::parse_inputs(std::string_view text) {
  static const std::regex decl(
      R"(^[ \t]*uniform[ \t]+(?:(?:lowp|mediump|highp)[ \t]+)?(\w+)[ \t]+(\w+)[ \t]*(?:\[[ \t]*(\d+)[ \t]*\])?[ \t]*;[ \t]*(?://(.*))?$)");
  static const std::regex note(R"(^[ \t]*(color[ \t]*)?=[ \t]*(.*)$)");
  std::vector<ShaderInput> inputs;
  std::set<std::string> names;
  std::string all(text);
  std::istringstream in(all);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::smatch m;
    if (!std::regex_match(line, m, decl)) continue;
    ShaderInput inp;
    inp.type = m[1];
    inp.name = m[2];
    if (inp.name.rfind("u_", 0) == 0) continue;  // the renderer's own
    if (m[3].matched) inp.array_size = std::stoi(m[3]);
    std::smatch d;
    std::string comment = m[4].matched ? m[4].str() : std::string();
    if (std::regex_match(comment, d, note)) {
      inp.color = d[1].matched;
      // The view points into a temporary string that dies with this statement, so the copy has to
      // be made here.
      std::string v = std::string(trim(std::string_view(d[2].str())));
      if (inp.color) {
        // A colour that does not parse leaves the defaults empty, which means zero.
        if (auto c = Color::parse(v)) {
          inp.defaults = {c->r, c->g, c->b, c->a};
        }
      } else {
        std::stringstream ss(v);
        std::string item;
        // Reading stops at the first item that is not a number and keeps those before it: "= 1, 2,
        // x" gives 1 and 2.
        while (std::getline(ss, item, ',')) {
          std::string_view t = trim(item);
          if (t == "true") inp.defaults.push_back(1.0f);
          else if (t == "false") inp.defaults.push_back(0.0f);
          else {
            try {
              inp.defaults.push_back(std::stof(std::string(t)));
            } catch (...) {
              break;  // a comment that is not a value list
            }
          }
        }
      }
    }
    // The first declaration of a name wins, so one repeated in another `#if` branch adds no second
    // input.
    if (names.insert(inp.name).second) inputs.push_back(std::move(inp));
  }
  return inputs;
}

// "KIND=5" and "KIND 5" both become "#define KIND 5", and "CUT" becomes "#define CUT". Blank
// entries are skipped, and the order of the list is kept.
std::string ShaderSource::define_lines(const std::vector<std::string>& defines) {
  std::string out;
  for (const std::string& d : defines) {
    std::string_view t = trim(d);
    if (t.empty()) continue;
    // Just the first separator splits, so "A=B=2" defines A as "B=2".
    size_t cut = t.find_first_of("= \t");
    out += "#define ";
    if (cut == std::string_view::npos) {
      out.append(t);
    } else {
      out.append(t.substr(0, cut));
      out += ' ';
      out.append(trim(t.substr(cut + 1)));
    }
    out += '\n';
  }
  return out;
}

}  // namespace bx
