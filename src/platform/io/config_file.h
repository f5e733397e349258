#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace bx {

// A value of the sectioned key-value file. `Unparsed` keeps a line this program does not
// understand, so it is written back exactly as it was read.
struct Unparsed {
  std::string text;
  bool operator==(const Unparsed&) const = default;
};
using ConfigValue = std::variant<bool, std::int64_t, double, std::string, Unparsed>;

// The sectioned key-value file:
//   [section]
//   key=value
// with typed values: true/false, integers, reals (always written with a "." or an exponent,
// whatever the locale) and quoted texts. Sections and keys keep their order; those the
// program never touches are written back as read.
class ConfigFile {
 public:
  // False (and the file left empty) when the file is missing or unreadable.
  bool load(const std::string& path);
  bool parse(const std::string& text);
  // Saved atomically: a crash mid-save leaves the old file.
  bool save(const std::string& path) const;
  std::string text() const;

  const ConfigValue* get(const std::string& section, const std::string& key) const;
  void set(const std::string& section, const std::string& key, ConfigValue value);
  bool has_section(const std::string& section) const;
  std::vector<std::string> sections() const;
  std::vector<std::string> keys(const std::string& section) const;
  void clear() { _sections.clear(); }

 private:
  struct Entry {
    std::string key;
    ConfigValue value;
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;
  };
  Section* find(const std::string& name);
  const Section* find(const std::string& name) const;
  std::vector<Section> _sections;
};

// The value as the file writes it, and back; exposed for tests of the format.
std::string format_config_value(const ConfigValue& value);
ConfigValue parse_config_value(const std::string& text);

}  // namespace bx
