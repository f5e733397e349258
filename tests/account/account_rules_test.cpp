/*
 * Checks the account forms' local rules through static functions, with no screen or server
 * involved. Passwords, e-mail addresses and user names run through tables of cases, and each
 * case's text is put in the trace so a failure names it. The encoding of query values and the
 * shape of the terms text are checked directly.
 */
#include <gtest/gtest.h>

#include "ui/account/auth_screen.h"
#include "ui/account/register_screen.h"

using brelvano::AuthScreen;
using brelvano::RegisterScreen;

namespace {
// The expected messages are compared whole; an accepted value gives an empty text.
constexpr const char* LENGTH = "Usa entre 8 y 72 caracteres.";
constexpr const char* MIXED = "Incluye una mayúscula, una minúscula y un número.";
constexpr const char* EMAIL = "Escribe un correo válido.";
constexpr const char* NAME = "De 3 a 20 letras, números o guion bajo, empezando por letra.";
}  // namespace

// Length is judged before the mix of letters: the empty text lacks every kind of character, yet
// expects the length message. The upper limit is tried on both sides, with 2 + 70 = 72 characters
// accepted and 2 + 71 = 73 refused.
TEST(AccountRules, Passwords) {
  struct Case {
    std::string text;
    const char* error;
  };
  const Case cases[] = {
      {"Secreta1", ""},
      {"secreta1", MIXED},  // no upper-case letter
      {"SECRETA1", MIXED},  // no lower-case letter
      {"Secretaa", MIXED},  // no digit
      {"abcdefgh", MIXED},
      {"Secre1a", LENGTH},  // 7 characters
      {"", LENGTH},
      {"Ñandú12x", ""},  // accented letters count as letters
      {"ñandú12x", MIXED},
      {"Aña1ñañ", LENGTH},  // 7 characters in 10 bytes
      {"A1" + std::string(70, 'b'), ""},
      {"A1" + std::string(71, 'b'), LENGTH},
      {"Aa1" + std::string(66, 'x') + "ñ", ""},  // 70 characters, 71 bytes
      {"        Aa1", ""},                       // taken as typed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(AuthScreen::password_error(c.text), c.error);
  }
}

// An accepted address has one @ with text before it, no spaces, and a dot in the domain with text
// on both sides.
TEST(AccountRules, EmailAddresses) {
  struct Case {
    const char* text;
    bool ok;
  };
  const Case cases[] = {
      {"ana@x.co", true},
      {"ana.maria@mail.example.com", true},
      {"ñandú@correo.co", true},
      {"a@b.c", true},
      {"a@b.c.", false},  // the last dot needs something after it
      {"a@.c", false},
      {"a@b", false},
      {"@b.co", false},
      {"ana@", false},
      {"ana@@x.co", false},
      {"a@b@x.co", false},
      {"ana @x.co", false},
      {"ana@x .co", false},
      {"", false},
      {"a@b.", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(AuthScreen::email_error(c.text), c.ok ? "" : EMAIL);
  }
}

// The limits are tried at 20 letters, accepted, and 21, refused. Unlike in passwords and
// addresses, ñ does not count as a letter here.
TEST(AccountRules, UserNames) {
  struct Case {
    const char* text;
    bool ok;
  };
  const Case cases[] = {
      {"ana_99", true},
      {"Ana", true},
      {"a_b", true},
      {"abcdefghijklmnopqrst", true},
      {"abcdefghijklmnopqrstu", false},
      {"an", false},
      {"9ana", false},
      {"_ana", false},
      {"ñandu", false},
      {"ana-99", false},
      {"ana 99", false},
      {"añaa", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(AuthScreen::username_error(c.text), c.ok ? "" : NAME);
  }
}

TEST(AccountRules, AvailabilityValuesArePercentEncoded) {
  EXPECT_EQ(RegisterScreen::encode("ana_99"), "ana_99");
  EXPECT_EQ(RegisterScreen::encode("ana+x@b.co"), "ana%2Bx%40b.co");
  // Left bare, the & and = would start a second query parameter.
  EXPECT_EQ(RegisterScreen::encode("a&email=b c"), "a%26email%3Db%20c");
  // Encoding goes byte by byte, and ñ is two bytes in UTF-8.
  EXPECT_EQ(RegisterScreen::encode("ñ"), "%C3%B1");
}

TEST(AccountRules, TermsAreFourParagraphsApart) {
  const std::string t = RegisterScreen::terms();
  EXPECT_EQ(t.rfind("Brelvano se juega", 0), 0u);
  size_t breaks = 0;
  // Each search resumes two characters on, past the break just found, so three breaks mean four
  // paragraphs.
  for (size_t at = t.find("\n\n"); at != std::string::npos; at = t.find("\n\n", at + 2)) ++breaks;
  EXPECT_EQ(breaks, 3u);
}
