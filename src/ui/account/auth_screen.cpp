/*
 * Builds the side panel shared by the account screens and holds the checks on what is typed into
 * them. The constructor nests a column in a scroll area in the panel and leaves a pointer to the
 * column, to which derived screens add their controls. Entering the tree puts the shared table in
 * menu mode and racks its balls. The checks are static and return the message to show, or an empty
 * string when the text passes.
 */
#include "ui/account/auth_screen.h"

#include "game/balls/ball_set.h"
#include "game/view/table_view.h"
#include "platform/base/utf8.h"
#include "platform/gui/box.h"
#include "platform/gui/label.h"
#include "platform/gui/panel_box.h"
#include "platform/gui/style_box_flat.h"
#include "ui/shell/app.h"
#include "ui/smooth_scroll.h"
#include "ui/ui.h"

namespace brelvano {

namespace {
// Latin letters with their Spanish and other Latin-1 accents.
bool upper_letter(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7); }
// The range 0xDF to 0xFF holds the small accented letters of Latin-1, except 0xF7, which is the
// division sign.
bool lower_letter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 0xDF && c <= 0xFF && c != 0xF7); }
// Besides ASCII white space this takes in the no-break, figure and narrow no-break spaces, which
// can come along with pasted text.
bool blank(char32_t c) { return c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0xA0 || c == 0x2007 || c == 0x202F; }
bool ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
}  // namespace

AuthScreen::AuthScreen(std::string title, std::string subtitle, std::string name) : Screen(std::move(name)) {
  shows_table = true;
  covered_right = PANEL_WIDTH;

  auto side = std::make_unique<bx::PanelBox>();
  auto look = Ui::box(Ui::BG.with_alpha(0.96f), 0, 36);
  look->set_margin(1, 22);
  look->set_margin(3, 22);
  side->set_style_override("panel", look);
  side->set_anchors(1, 0, 1, 1);
  side->set_offsets(-PANEL_WIDTH, 0, 0, 0);

  auto column = Ui::column(12);
  column->set_align(bx::Box::Align::CENTER);
  column->set_v_flags(bx::SIZE_EXPAND_FILL);
  // Taken before the column is moved into the scroll area: ownership passes on, while this plain
  // pointer still reaches the column.
  form = column.get();
  form->add(Ui::label(std::move(title), 40, Ui::CREAM, Ui::FONT_LOGO));
  if (!subtitle.empty()) form->add(Ui::paragraph(std::move(subtitle), 19, Ui::MUTED));
  side->add(Ui::scroll(std::move(column)));
  add(std::move(side));
}

void AuthScreen::entered_tree() {
  Screen::entered_tree();
  TableView& table = App::current().table();
  table.set_menu_mode(true);
  if (table.balls) table.balls->rack();
}

std::string AuthScreen::password_error(const std::string& text) {
  // Decoding first makes the limits count characters, so "ñ" is one and not two. Letters outside
  // Latin-1 count towards the length but meet none of the three demands below.
  const std::u32string cps = bx::utf8::decode(text);
  if (cps.size() < 8 || cps.size() > 72) return "Usa entre 8 y 72 caracteres.";
  bool upper = false, lower = false, digit = false;
  for (char32_t c : cps) {
    upper = upper || upper_letter(c);
    lower = lower || lower_letter(c);
    digit = digit || (c >= '0' && c <= '9');
  }
  if (!upper || !lower || !digit) return "Incluye una mayúscula, una minúscula y un número.";
  return "";
}

std::string AuthScreen::email_error(const std::string& text) {
  const std::string BAD = "Escribe un correo válido.";
  const std::u32string cps = bx::utf8::decode(text);
  size_t at = std::u32string::npos;
  for (size_t i = 0; i < cps.size(); ++i) {
    if (blank(cps[i])) return BAD;
    if (cps[i] == U'@') {
      if (at != std::u32string::npos) return BAD;
      at = i;
    }
  }
  // An at sign in first place leaves nothing before it. One in last place passes here, but its
  // empty domain has no dot and is refused below.
  if (at == std::u32string::npos || at == 0) return BAD;
  const std::u32string domain = cps.substr(at + 1);
  const size_t dot = domain.rfind(U'.');
  if (dot == std::u32string::npos || dot == 0 || dot + 1 >= domain.size()) return BAD;
  return "";
}

std::string AuthScreen::username_error(const std::string& text) {
  const std::string BAD = "De 3 a 20 letras, números o guion bajo, empezando por letra.";
  // The size is in bytes, which equals characters here because the loop refuses every non-ASCII
  // byte. Testing it first also keeps text[0] off an empty string.
  if (text.size() < 3 || text.size() > 20 || !ascii_letter(text[0])) return BAD;
  for (char c : text)
    if (!ascii_letter(c) && !(c >= '0' && c <= '9') && c != '_') return BAD;
  return "";
}

}  // namespace brelvano
