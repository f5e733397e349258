/*
 * Turns sectioned key=value text into typed values and back. parse cuts the text into lines and
 * passes each value through parse_config_value into set; text() walks the same ordered list of
 * sections and writes each value with format_config_value. The two value functions must stay
 * inverse, or a load followed by a save would change a value's type. Comments and blank lines are
 * not stored, so text() does not write them.
 */
#include "platform/io/config_file.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/io/user_data.h"

namespace bx {
namespace {

// Carriage returns count as white space here, so a file with CRLF line ends reads the same as one
// with LF.
std::string trim(const std::string& s) {
  std::size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  std::size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// A raw line break would split the entry in two when parse cuts the text into lines, so it is
// escaped. Each escape added here needs its counterpart in unquote.
std::string quote(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default: out += c;
    }
  }
  return out + "\"";
}

bool unquote(const std::string& s, std::string* out) {
  // The size test keeps a lone quote mark from serving as both the opening and the closing one.
  if (s.size() < 2 || s.front() != '"' || s.back() != '"') return false;
  out->clear();
  for (std::size_t i = 1; i + 1 < s.size(); ++i) {
    char c = s[i];
    // A bare quote mark inside means the text is not one quoted string, as in "a" "b".
    if (c == '"') return false;
    if (c != '\\') {
      *out += c;
      continue;
    }
    // The escaped character must come before the closing quote. For the three characters "\" the
    // index becomes 2, and 2 + 1 > 3 - 1 refuses it.
    if (++i + 1 > s.size() - 1) return false;
    switch (s[i]) {
      case '"': *out += '"'; break;
      case '\\': *out += '\\'; break;
      case 'n': *out += '\n'; break;
      case 'r': *out += '\r'; break;
      case 't': *out += '\t'; break;
      default: return false;
    }
  }
  return true;
}

}  // namespace

std::string format_config_value(const ConfigValue& value) {
  if (auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
  if (auto* i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
  if (auto* d = std::get_if<double>(&value)) {
    if (std::isnan(*d)) return "nan";
    if (std::isinf(*d)) return *d > 0 ? "inf" : "-inf";
    // to_chars ignores the locale, and its shortest form reads back to the same double.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, *d);
    std::string s(buf, r.ptr);
    // A whole real must still read back as a real, not an integer.
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s;
  }
  if (auto* s = std::get_if<std::string>(&value)) return quote(*s);
  return std::get<Unparsed>(value).text;
}

// Tries each type in turn and falls back to Unparsed, so no input is an error.
ConfigValue parse_config_value(const std::string& raw) {
  std::string t = trim(raw);
  if (t == "true") return true;
  if (t == "false") return false;
  // These words hold neither "." nor "e", so the test below would send them to the integer branch,
  // where they fail.
  if (t == "nan") return std::nan("");
  if (t == "inf") return HUGE_VAL;
  if (t == "-inf") return -HUGE_VAL;
  std::string s;
  if (unquote(t, &s)) return s;
  const char* b = t.data();
  const char* e = b + t.size();
  // The spelling picks the type: "3" becomes an integer, "3.0" and "3e0" become reals. An integer
  // beyond 64 bits is not turned into a real but stays Unparsed.
  if (!t.empty() && t.find_first_of(".eE") == std::string::npos) {
    std::int64_t i = 0;
    auto r = std::from_chars(b, e, i);
    // The whole text must be used up: "12abc" stops at "a" and so stays text.
    if (r.ec == std::errc() && r.ptr == e) return i;
  } else if (!t.empty()) {
    double d = 0;
    auto r = std::from_chars(b, e, d);
    if (r.ec == std::errc() && r.ptr == e) return d;
  }
  return Unparsed{t};
}

bool ConfigFile::load(const std::string& path) {
  // Cleared before reading, so a failed load does not leave the earlier content behind.
  _sections.clear();
  std::string text;
  if (!read_file(path, &text)) return false;
  return parse(text);
}

bool ConfigFile::parse(const std::string& text) {
  _sections.clear();
  std::string current;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t nl = text.find('\n', pos);
    std::string line = trim(text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos));
    // One past the size ends the loop. The size itself is still a valid start, so a text ending in
    // a line break gives one last empty line, which is skipped.
    pos = nl == std::string::npos ? text.size() + 1 : nl + 1;
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line.front() == '[' && line.back() == ']') {
      current = trim(line.substr(1, line.size() - 2));
      // A repeated header goes on filling the first section of that name, and a header without
      // keys is still recorded.
      if (!find(current)) _sections.push_back({current, {}});
      continue;
    }
    std::size_t eq = line.find('=');
    if (eq == std::string::npos) continue;  // a damaged line is dropped, the rest still counts
    // Only the first "=" splits the line, so "a=b=c" gives the key "a" and the value "b=c".
    std::string key = trim(line.substr(0, eq));
    if (key.empty()) continue;
    set(current, key, parse_config_value(line.substr(eq + 1)));
  }
  return true;
}

std::string ConfigFile::text() const {
  std::string out;
  for (const auto& s : _sections) {
    // Keys before any header belong to the unnamed section; so it needs no header only
    // when it comes first, and every other section needs one, an unnamed one too ("[]").
    bool headless = out.empty() && s.name.empty() && !s.entries.empty();
    if (!headless) {
      if (!out.empty()) out += "\n";
      out += "[" + s.name + "]\n";
    }
    for (const auto& e : s.entries) out += e.key + "=" + format_config_value(e.value) + "\n";
  }
  return out;
}

bool ConfigFile::save(const std::string& path) const {
  std::size_t slash = path.rfind('/');
  // A slash at position 0 means the file lies in the root directory, which needs no creating.
  if (slash != std::string::npos && slash > 0) make_dirs(path.substr(0, slash));
  return write_file_atomic(path, text(), 0644);
}

// The pointer leads into _sections and may dangle once a section is added.
ConfigFile::Section* ConfigFile::find(const std::string& name) {
  for (auto& s : _sections)
    if (s.name == name) return &s;
  return nullptr;
}
const ConfigFile::Section* ConfigFile::find(const std::string& name) const {
  for (const auto& s : _sections)
    if (s.name == name) return &s;
  return nullptr;
}

// The result points at the stored value, so use it before the next set, clear, parse or load.
const ConfigValue* ConfigFile::get(const std::string& section, const std::string& key) const {
  const Section* s = find(section);
  if (!s) return nullptr;
  for (const auto& e : s->entries)
    if (e.key == key) return &e.value;
  return nullptr;
}

void ConfigFile::set(const std::string& section, const std::string& key, ConfigValue value) {
  Section* s = find(section);
  if (!s) {
    _sections.push_back({section, {}});
    // Taken after push_back, which may have moved all the sections.
    s = &_sections.back();
  }
  for (auto& e : s->entries) {
    if (e.key == key) {
      // Replacing in place keeps the key's position and keeps keys unique within a section.
      e.value = std::move(value);
      return;
    }
  }
  s->entries.push_back({key, std::move(value)});
}

bool ConfigFile::has_section(const std::string& section) const { return find(section) != nullptr; }

std::vector<std::string> ConfigFile::sections() const {
  std::vector<std::string> out;
  for (const auto& s : _sections) out.push_back(s.name);
  return out;
}

// An unknown section gives an empty list, just like one without keys; has_section tells them
// apart.
std::vector<std::string> ConfigFile::keys(const std::string& section) const {
  std::vector<std::string> out;
  if (const Section* s = find(section))
    for (const auto& e : s->entries) out.push_back(e.key);
  return out;
}

}  // namespace bx
