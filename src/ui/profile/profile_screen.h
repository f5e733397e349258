#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/task.h"
#include "ui/profile/account_edit.h"
#include "ui/shell/screen.h"

namespace bx {
class Box;
class Button;
class OptionList;
}  // namespace bx

namespace brelvano {

class Field;
class Tabs;

// "Perfil": the player's own profile on two tabs. "Mi tarjeta": the profile card with the
// achievement badges, the seven worn-look slots and the avatar choice. "Cuenta": the account
// and identity form (identity locked once approved), the e-mail change confirmed with the
// current password, and the password change. Every edit goes to the server, whose answer
// replaces the whole account; the open tab is built again from it (unsaved typing is lost).
// The form's save and a store avatar's equip share the screen's single-flight guard.
class ProfileScreen : public Screen {
 public:
  enum Tab { CARD = 0, ACCOUNT = 1 };
  // A worn-look slot: the kind's singular name and icon as the item pictures name them, and
  // what it reads with nothing worn ("De la casa" for the kinds with a house item).
  struct Slot {
    std::string_view kind;
    std::string_view caption;
    std::string_view icon;
    std::string_view empty;
  };
  static constexpr std::array<std::string_view, 7> SLOT_KINDS{"FRAME", "BACKGROUND", "CUE",  "TABLE",
                                                               "BALLS", "EFFECT",     "ROOM"};
  static Slot slot(std::string_view kind);
  struct Kyc {
    std::string_view state;
    std::string_view text;
  };
  static constexpr std::array<Kyc, 4> KYC{{
      {"NONE", "Sin verificar"},
      {"PENDING", "En revisión"},
      {"APPROVED", "Verificada"},
      {"REJECTED", "Rechazada"},
  }};
  static constexpr float AVATAR_BUTTON = 70;
  static constexpr float FORM_WIDTH = 900;  // the account panel; at least 720

  ProfileScreen();

  void resumed() override;

  int tab() const { return _tab; }
  Tabs* tabs() const { return _tabs; }
  const std::vector<std::string>& badges() const { return _badges; }
  // "Sin verificar" for a missing or unknown state.
  static std::string_view kyc_text(std::string_view state);
  // The avatar ids offered: the twelve built-in ones, then the owned store avatars' models.
  static std::vector<std::string> avatar_choices();
  // What the form holds now (empty before the "Cuenta" tab is built).
  AccountForm form() const;
  Field* field(std::string_view title) const;
  bx::OptionList* documents() const { return _documents; }
  bx::Button* save_button() const { return _save; }

 protected:
  void entered_tree() override;

 private:
  void rebuild();
  void build_card();
  void build_account();
  std::unique_ptr<bx::Control> slot_button(const Slot& slot) const;
  std::unique_ptr<bx::Control> avatar_button(const std::string& id, bool in_use);
  void choose_avatar(const std::string& id);
  bx::Task<void> built_in_avatar(std::string id);
  bx::Task<void> load_badges();
  void save_pressed();
  bx::Task<void> save_form(AccountEdit edit);
  bx::Task<bool> save(AccountEdit edit, std::string success);
  bx::Task<std::string> ask_password();

  Tabs* _tabs = nullptr;
  bx::Box* _page = nullptr;
  int _tab = CARD;
  std::vector<std::string> _badges;
  std::vector<Field*> _fields;
  bx::OptionList* _documents = nullptr;
  bx::Button* _save = nullptr;
  bool _wired = false;
};

}  // namespace brelvano
