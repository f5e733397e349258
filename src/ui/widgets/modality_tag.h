#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/color.h"
#include "platform/base/task.h"
#include "platform/gui/panel_box.h"
#include "ui/ui.h"
#include "ui/widgets/stake.h"

namespace bx {
class Label;
class PictureRect;
}  // namespace bx

namespace brelvano {

// One way a stake is paid, with everything the interface says about it.
struct StakeKind {
  std::string_view key;
  std::string_view text;  // the tag's caption
  std::string_view icon;  // assets/icons/<icon>.svg
  bx::Color tone;
  std::string_view balance;  // the balance that is used
  std::string_view mine;     // the player's balance in a sentence ("" when none)
  std::string_view note;     // shown under confirmations and details
};

// A chip naming how a table, tournament, challenge or rematch is paid; its class
// operations classify any stake record, say what the player lacks to enter and ask the
// standard entry confirmation.
class ModalityTag : public bx::PanelBox {
 public:
  static constexpr std::array<StakeKind, 3> KINDS{{
      {"REAL_MONEY", "DINERO REAL", "cash", Ui::GREEN, "Saldo real (pesos)", "tu saldo real",
       "Se juega con pesos de tu saldo real, la moneda verde. El premio también llega en pesos."},
      {"VIRTUAL_COINS", "FICHAS VIRTUALES", "coin", Ui::AMBER, "Fichas virtuales", "tus fichas virtuales",
       "Son las monedas amarillas del juego: no son dinero, no se retiran y el premio también es en monedas "
       "virtuales."},
      {"FREE", "GRATIS", "gift", Ui::CYAN, "Ninguno", "",
       "No usa ningún saldo: no pagas entrada ni hay premio. Solo ganas experiencia."},
  }};

  // Empty until show_kind.
  explicit ModalityTag(bool big = false);
  // Shows the stake's kind at once.
  explicit ModalityTag(const Stake& stake, bool big = false);

  void show_kind(std::string_view key);
  std::string_view shown() const { return _shown; }
  bx::Label* caption() const { return _caption; }
  bx::PictureRect* picture() const { return _icon; }

  // The record's modality when it names one; else free when its entry is 0; else real
  // money for pesos and virtual coins for anything else.
  static std::string_view kind(const Stake& stake);
  static const StakeKind& of(const Stake& stake);
  static const StakeKind& row(std::string_view key);
  // The player's balance in that currency (pesos count 0 while real money is off).
  static std::int64_t balance(std::string_view currency);
  // "" when the player can pay the entry, else how much is missing.
  static std::string shortage(const Stake& stake);
  // The entry confirmation with the stake's facts; true only when the player said yes.
  static bx::Task<bool> ask(Stake stake, std::string title, std::string yes, std::string extra = {});
  // One fact line: the title taking the free width, the value on the right.
  static void fact(bx::Control* container, std::string title, std::string value, bx::Color color = Ui::CREAM);

 private:
  bool _big;
  std::string_view _shown;
  bx::PictureRect* _icon = nullptr;
  bx::Label* _caption = nullptr;
};

}  // namespace brelvano
