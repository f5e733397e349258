#pragma once
#include <string>

namespace bx {

// The system clipboard, with a copy of our own when the system has none (headless runs).
class Clipboard {
 public:
  static void set(const std::string& text);
  static std::string get();
};

}  // namespace bx
