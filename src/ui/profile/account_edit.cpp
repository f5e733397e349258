/*
 * Reduces an account form to the fields that changed and turns those into the JSON to send. An
 * unset optional means the field is left alone, and empty tells whether there is anything to send.
 * The typed password and document number are also kept out of the messages shown to the player, by
 * replacing a message that contains either.
 */
#include "ui/profile/account_edit.h"

#include <cstdio>

#include "net/api.h"
#include "platform/base/utf8.h"

namespace brelvano {

namespace {

// The trimmed text when it is not empty and differs from the stored one.
std::optional<std::string> changed(const std::string& stored, const std::string& typed) {
  std::string t = bx::utf8::trim(typed);
  // Clearing a field therefore does not erase the stored value; it counts as no change. A stored
  // "ana" typed as " ana " is no change either.
  if (t.empty() || t == stored) return std::nullopt;
  return t;
}

}  // namespace

AccountEdit AccountEdit::between(const Account& stored, const AccountForm& typed) {
  AccountEdit e;
  e.username = changed(stored.username, typed.username);
  e.email = changed(stored.email, typed.email);
  e.full_name = changed(stored.full_name, typed.full_name);
  e.document_number = changed(stored.document_number, typed.document_number);
  e.phone = changed(stored.phone, typed.phone);
  // The list shows the first type when none is stored, so that one goes out with a first
  // number unless the player picks another.
  const bool approved = stored.kyc_status == "APPROVED";
  // The number only has to be present, not changed, so a player can correct the type alone. Once
  // approved, the type is never included.
  if (!approved && !bx::utf8::trim(typed.document_number).empty() && typed.document_type != stored.document_type)
    e.document_type = typed.document_type;
  return e;
}

AccountEdit AccountEdit::of_avatar(std::string id) {
  AccountEdit e;
  e.avatar = std::move(id);
  return e;
}

std::string AccountEdit::built_in(int n) {
  char name[16];
  std::snprintf(name, sizeof name, "avatar_%02d", n);
  return name;
}

int AccountEdit::document_index(std::string_view code) {
  for (size_t i = 0; i < DOCUMENTS.size(); ++i)
    if (DOCUMENTS[i].code == code) return static_cast<int>(i);
  return 0;
}

std::string AccountEdit::shown(std::string message) const {
  // Unset values become empty strings, which without_secrets skips. The temporaries behind the
  // views live until the call has returned.
  return without_secrets(std::move(message), {current_password.value_or(""), document_number.value_or("")});
}

std::string without_secrets(std::string message, std::initializer_list<std::string_view> secrets) {
  for (std::string_view secret : secrets)
    if (!secret.empty() && message.find(secret) != std::string::npos) return Api::CHECK_DATA;
  return message;
}

bool AccountEdit::empty() const {
  // The password is not counted, since by itself it changes nothing.
  return !avatar && !username && !email && !full_name && !document_number && !phone && !document_type;
}

bx::Json AccountEdit::to_json() const {
  bx::Json out = bx::Json::object();
  // An avatar goes out alone; other fields set on the same edit are not written.
  if (avatar) {
    out["avatar"] = *avatar;
    return out;
  }
  const std::pair<const char*, const std::optional<std::string>*> fields[] = {
      {"username", &username},   {"email", &email}, {"full_name", &full_name}, {"document_number", &document_number},
      {"phone", &phone},         {"document_type", &document_type},
  };
  for (const auto& [key, value] : fields)
    if (*value) out[key] = **value;
  // The password accompanies a change of email and is left out of other edits even when it was
  // typed.
  if (email && current_password) out["current_password"] = *current_password;
  return out;
}

}  // namespace brelvano
