#pragma once
#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "core/session_records.h"
#include "platform/io/json.h"

namespace brelvano {

// What the account form holds when the player saves: the texts as typed and the chosen
// document code.
struct AccountForm {
  std::string username, email, full_name, document_number, phone;
  std::string document_type;  // a DOCUMENTS code
};

// The body of PATCH "/users/edit-profile": either the avatar alone, or the account fields
// that changed. A field goes out trimmed, only when it differs from the stored value and is
// not empty, so a stored value is never cleared here; the document type goes out only with
// a document number while the identity is not approved; the current password only with the
// e-mail. It holds a password: never log it or put it in a message.
struct AccountEdit {
  struct Document {
    std::string_view code;
    std::string_view name;
  };
  static constexpr std::array<Document, 4> DOCUMENTS{{
      {"CC", "Cédula de ciudadanía"},
      {"CE", "Cédula de extranjería"},
      {"PP", "Pasaporte"},
      {"NIT", "NIT"},
  }};
  static constexpr int BUILT_IN_AVATARS = 12;

  std::optional<std::string> avatar;
  std::optional<std::string> username, email, full_name, document_number, phone, document_type;
  std::optional<std::string> current_password;

  // The changes between the stored account and the form.
  static AccountEdit between(const Account& stored, const AccountForm& typed);
  // The avatar alone.
  static AccountEdit of_avatar(std::string id);
  // "avatar_%02d", n from 1 to BUILT_IN_AVATARS.
  static std::string built_in(int n);
  // The index in DOCUMENTS of a code; 0 (the first) for none or an unknown one.
  static int document_index(std::string_view code);

  // A server's words about this edit, shown only when they repeat neither the current
  // password nor the document number; else the plain request to check the data.
  std::string shown(std::string message) const;

  bool empty() const;
  bool changes_email() const { return email.has_value(); }
  // The JSON body: the avatar alone when set; else every field held, the current password
  // only together with the e-mail.
  bx::Json to_json() const;
  bool operator==(const AccountEdit&) const = default;
};

// The message, or the plain request to check the data when it holds any of the secrets
// (the non-empty ones) sent with the request that it answers.
std::string without_secrets(std::string message, std::initializer_list<std::string_view> secrets);

}  // namespace brelvano
