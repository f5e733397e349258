#pragma once
#include <string>

#include "ui/shell/screen.h"

namespace bx {
class Box;
}

namespace brelvano {

// The base of the screens through which a player gets in: the shared table, racked and
// orbiting, behind a dark side panel on the right holding the title, an optional
// subtitle and the form, which each screen fills in order.
class AuthScreen : public Screen {
 public:
  static constexpr float PANEL_WIDTH = 540;

  explicit AuthScreen(std::string title, std::string subtitle = {}, std::string name = "auth_screen");

  // "" for an acceptable password (8 to 72 characters with an upper-case letter, a
  // lower-case letter and a digit), else the message. Lengths count characters.
  static std::string password_error(const std::string& text);
  // "" for one at sign between non-blank parts, the part after it holding a dot with
  // something on both sides of the last one; else the message. "a@b.c." is refused.
  static std::string email_error(const std::string& text);
  // "" for an ASCII letter followed by 2 to 19 ASCII letters, digits or underscores.
  static std::string username_error(const std::string& text);

  bx::Box* form = nullptr;

 protected:
  void entered_tree() override;
};

}  // namespace brelvano
