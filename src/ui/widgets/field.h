#pragma once
#include <string>

#include "platform/base/signal.h"
#include "platform/gui/box.h"

namespace bx {
class Button;
class Label;
class TextField;
}  // namespace bx

namespace brelvano {

// What a Field takes beside its title and first value.
struct FieldOptions {
  enum class Keyboard { PLAIN, EMAIL, NUMBER, PHONE };
  std::string hint;                     // placeholder text
  int max = 150;                        // largest number of characters
  Keyboard keyboard = Keyboard::PLAIN;  // the on-screen keyboard asked for
  bool digits = false;                  // every character but 0 to 9 is removed as it is typed
  bool secret = false;                  // a password input with a button that shows it

  FieldOptions& with_hint(std::string text) {
    hint = std::move(text);
    return *this;
  }
  FieldOptions& with_max(int characters) {
    max = characters;
    return *this;
  }
  FieldOptions& with_keyboard(Keyboard k) {
    keyboard = k;
    return *this;
  }
  FieldOptions& only_digits() {
    digits = true;
    return *this;
  }
  FieldOptions& password() {
    secret = true;
    return *this;
  }
};

// A labelled text input with its own error line, for every form: the title above, the
// input (and, for secrets, the eye button) in a row, the error below, hidden while empty.
// Every edit clears the error.
class Field : public bx::Box {
 public:
  using Options = FieldOptions;
  static constexpr const char* SHOW = "Mostrar contraseña";
  static constexpr const char* HIDE = "Ocultar contraseña";

  explicit Field(std::string title, std::string value = {}, Options options = {});

  // The text input itself: callers read and set its text, focus it and follow its changes.
  bx::TextField* input() const { return _input; }
  // The text without white space at either end.
  std::string value() const;
  // Shows the message under the input (hides the line when empty); true when an error now shows.
  bool fail(const std::string& message);
  const std::string& error() const;
  bool failing() const;

  // The eye button of a secret field (nullptr otherwise) and whether the text is hidden.
  bx::Button* eye() const { return _eye; }
  bool masked() const;

  // The player confirmed the input (Enter or the keyboard's send key).
  bx::Signal<> submitted;

 private:
  void edited(const std::string& text);
  void toggle_mask();

  bx::Label* _title = nullptr;
  bx::TextField* _input = nullptr;
  bx::Button* _eye = nullptr;
  bx::Label* _error = nullptr;
  bool _digits = false;
};

}  // namespace brelvano
