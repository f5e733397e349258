// Writes pre-built surface-program variants: each key ("finish KIND 5 CUT", "cloth PATTERN 3 LOW")
// becomes shaders/baked/<key in lower case, blanks as _>.glsl holding the program's define lines
// and its text with every include resolved, which the renderer loads in place of generating it.
//   bake_shaders [--out DIR] KEY...
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/resources.h"
#include "platform/render/shader_library.h"

namespace {

// "finish KIND 5 CUT" -> program "finish", defines {"KIND 5", "CUT"}: a number joins the word before it.
bool split(const std::string& key, std::string& program, std::vector<std::string>& defines) {
  std::vector<std::string> words;
  std::string w;
  for (char c : key + " ") {
    if (c == ' ') {
      if (!w.empty()) words.push_back(w);
      w.clear();
    } else {
      w += c;
    }
  }
  if (words.empty()) return false;
  program = words[0];
  for (size_t i = 1; i < words.size(); ++i) {
    const bool number = std::isdigit(static_cast<unsigned char>(words[i][0])) || words[i][0] == '-';
    if (number && !defines.empty()) defines.back() += " " + words[i];
    else defines.push_back(words[i]);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path out = std::filesystem::path(bx::source_dir());
  std::vector<std::string> keys;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--out" && i + 1 < argc) {
      out = argv[++i];
      continue;
    }
    keys.push_back(a);
  }
  if (keys.empty()) {
    std::fprintf(stderr, "usage: bake_shaders [--out DIR] \"PROGRAM DEFINE ...\"...\n");
    return 2;
  }
  int failed = 0;
  for (const std::string& key : keys) {
    std::string program;
    std::vector<std::string> defines;
    if (!split(key, program, defines)) continue;
    std::string error;
    std::string text = bx::ShaderLibrary::bake(program, defines, &error);
    if (text.empty()) {
      std::fprintf(stderr, "%s: %s\n", key.c_str(), error.c_str());
      ++failed;
      continue;
    }
    std::filesystem::path path = out / bx::ShaderLibrary::baked_path(key);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << "// pre-built variant \"" << key << "\"\n" << text;
    std::printf("%s\n", path.string().c_str());
  }
  return failed ? 1 : 0;
}
