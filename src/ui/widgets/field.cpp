/*
 * Builds a titled text input with an error line and, for secrets, a button that switches the
 * masking. Changes to the text arrive in edited, which clears the error and, for digit fields,
 * writes back a filtered text. Callers validate through value and fail, while the input's own
 * confirmation is passed on as submitted.
 */
#include "ui/widgets/field.h"

#include "platform/base/utf8.h"
#include "platform/gui/button.h"
#include "platform/gui/gui_root.h"
#include "platform/gui/label.h"
#include "platform/gui/text_field.h"
#include "platform/os/device.h"
#include "ui/ui.h"

namespace brelvano {

namespace {
bx::KeyboardHint hint_of(FieldOptions::Keyboard k) {
  switch (k) {
    case FieldOptions::Keyboard::EMAIL:
      // Browsers' e-mail keyboards fight the field's own text handling.
      return bx::os::flags().web ? bx::KeyboardHint::PLAIN : bx::KeyboardHint::EMAIL;
    case FieldOptions::Keyboard::NUMBER:
      return bx::KeyboardHint::NUMBER;
    case FieldOptions::Keyboard::PHONE:
      return bx::KeyboardHint::PHONE;
    case FieldOptions::Keyboard::PLAIN:
      break;
  }
  return bx::KeyboardHint::PLAIN;
}

// Works byte by byte, which is sound for UTF-8: the bytes of a multi-byte character lie outside
// the range of '0' to '9', so they are dropped whole.
std::string only_digits(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c >= '0' && c <= '9') out += c;
  return out;
}
}  // namespace

Field::Field(std::string title, std::string value, Options options) : bx::Box(true, 5), _digits(options.digits) {
  set_h_flags(bx::SIZE_EXPAND_FILL);
  // Copied before the title is moved into its label, because the input needs the same text as its
  // accessible name.
  const std::string name = title;
  _title = add(Ui::label(std::move(title), 18, Ui::MUTED));

  auto* line = add(Ui::row(6));
  auto input = std::make_unique<bx::TextField>();
  input->set_min_size({0, 56});
  input->set_accessible_name(name);
  input->set_h_flags(bx::SIZE_EXPAND_FILL);
  input->set_placeholder(options.hint);
  // A maximum of 0 or less falls back to 150 characters.
  input->set_max_length(options.max > 0 ? options.max : 150);
  // A secret field asks for the password keyboard whatever keyboard the options name.
  input->set_keyboard(options.secret ? bx::KeyboardHint::PASSWORD : hint_of(options.keyboard));
  input->set_secret(options.secret);
  _input = line->add(std::move(input));
  // Set before text_changed is connected: edited uses _error, which is still null at this point. A
  // digit field filters its first value too.
  _input->set_text(_digits ? only_digits(value) : std::move(value));
  _input->caret_to_end();
  _input->text_changed.connect(this, [this](const std::string& text) { edited(text); });
  _input->submitted.connect(this, [this](const std::string&) { submitted.emit(); });

  if (options.secret) {
    auto eye = Ui::button(
        "", [this] { toggle_mask(); }, "secondary", "eye");
    eye->set_min_size({60, 56});
    eye->set_tooltip(SHOW);
    _eye = line->add(std::move(eye));
  }

  auto error = Ui::label("", 17, Ui::CORAL);
  error->set_wrap(true);
  error->set_h_flags(bx::SIZE_EXPAND_FILL);
  error->hide();
  _error = add(std::move(error));
}

std::string Field::value() const { return bx::utf8::trim(_input->text()); }

// The result lets a caller show a problem and stop in one step; an empty message clears the line
// and returns false.
bool Field::fail(const std::string& message) {
  _error->set_text(message);
  _error->set_visible(!message.empty());
  return !message.empty();
}

const std::string& Field::error() const { return _error->text(); }
bool Field::failing() const { return _error->visible(); }
bool Field::masked() const { return _input->secret(); }

void Field::edited(const std::string& text) {
  fail("");
  if (!_digits) return;
  std::string kept = only_digits(text);
  // Filtering can only remove characters, so equal sizes mean nothing changed. "12a3" is rewritten
  // as "123"; should that write signal a change again, the second pass ends here instead of
  // looping.
  if (kept.size() == text.size()) return;
  _input->set_text(std::move(kept));
  _input->caret_to_end();
}

void Field::toggle_mask() {
  const bool hide = !_input->secret();
  _input->set_secret(hide);
  // The tooltip and icon follow the new state: hidden text offers SHOW with "eye", visible text
  // offers HIDE with "eye_off".
  _eye->set_tooltip(hide ? SHOW : HIDE);
  _eye->set_icon(Ui::icon_file(hide ? "eye" : "eye_off"));
}

}  // namespace brelvano
