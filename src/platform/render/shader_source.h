#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace bx {

// One declared input of a surface program: `uniform TYPE NAME;` with an optional
// `// = V1, V2, ...` default, or `// color = #rrggbb[aa]` marking a colour (given in sRGB).
struct ShaderInput {
  std::string name;
  std::string type;  // GLSL type word: float, vec3, sampler2D, ...
  int array_size = 0;  // 0 for a single value
  bool color = false;
  std::vector<float> defaults;  // empty: zero
};

// The text of a surface program with its `#include "x"` lines resolved under shaders/
// (recursively, each file once), and what the renderer needs to know of it.
struct ShaderSource {
  std::string text;
  std::vector<ShaderInput> inputs;
  std::vector<std::string> files;  // source-string numbers in `#line` directives index this
  bool has_vertex = false;
  bool uses_discard = false;
  std::string error;  // a missing include; the text is then incomplete

  // `name` names the text in errors. Reads includes with read_resource("shaders/...").
  static ShaderSource resolve(std::string_view text, std::string_view name);
  static std::vector<ShaderInput> parse_inputs(std::string_view text);
  // The `#define` lines of a define list: "NAME", "NAME=VALUE" or "NAME VALUE".
  static std::string define_lines(const std::vector<std::string>& defines);
  // Whether a `discard` of this whole stage text (defines included) can outlive its
  // `#if`/`#ifdef`/`#ifndef`/`#elif`/`#else` lines. Comments do not count; a condition that
  // cannot be read here (a macro's value, a comparison) counts as possibly true.
  static bool may_discard(std::string_view text);
};

}  // namespace bx
