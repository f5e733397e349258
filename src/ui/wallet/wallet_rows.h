#pragma once
#include <memory>
#include <string>

#include "platform/base/color.h"

namespace bx {
class Button;
class Control;
}  // namespace bx

namespace brelvano {

// The rows the money screens share: an entry of a list (a title over a small detail, and at
// the right a value or state in its colour and an optional button), and a card's line.
class WalletRows {
 public:
  WalletRows() = delete;

  static std::unique_ptr<bx::Control> entry(std::string title, std::string detail, std::string tail,
                                            bx::Color tail_color, std::unique_ptr<bx::Button> action = nullptr);
  // A muted title taking the free width and the value at the right in the heading font;
  // the emphasised line is larger and amber.
  static std::unique_ptr<bx::Control> line(std::string title, std::string value, bool emphasised = false);
};

}  // namespace brelvano
