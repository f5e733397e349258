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

bool has_token(const std::string& text, const std::string& word) {
  size_t pos = 0;
  auto ident = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  while ((pos = text.find(word, pos)) != std::string::npos) {
    bool left = pos == 0 || !ident(text[pos - 1]);
    bool right = pos + word.size() >= text.size() || !ident(text[pos + word.size()]);
    if (left && right) return true;
    pos += word.size();
  }
  return false;
}

}  // namespace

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
  s.uses_discard = has_token(s.text, "discard");
  return s;
}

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
      std::string v = std::string(trim(std::string_view(d[2].str())));
      if (inp.color) {
        if (auto c = Color::parse(v)) {
          inp.defaults = {c->r, c->g, c->b, c->a};
        }
      } else {
        std::stringstream ss(v);
        std::string item;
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
    if (names.insert(inp.name).second) inputs.push_back(std::move(inp));
  }
  return inputs;
}

std::string ShaderSource::define_lines(const std::vector<std::string>& defines) {
  std::string out;
  for (const std::string& d : defines) {
    std::string_view t = trim(d);
    if (t.empty()) continue;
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
