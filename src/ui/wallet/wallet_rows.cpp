/*
 * Builds two kinds of row from plain strings and hands each back as an owned control for the
 * caller to place in its own list or card. In both, the text that takes the free width goes in
 * first and the value after it, which pushes the value towards the right.
 */
#include "ui/wallet/wallet_rows.h"

#include "platform/gui/box.h"
#include "platform/gui/button.h"
#include "platform/gui/label.h"
#include "platform/gui/panel_box.h"
#include "ui/ui.h"

namespace brelvano {

std::unique_ptr<bx::Control> WalletRows::entry(std::string title, std::string detail, std::string tail,
                                               bx::Color tail_color, std::unique_ptr<bx::Button> action) {
  auto row = Ui::row(14);
  auto* text = Ui::grow(row->add(Ui::column(2)));
  text->add(Ui::heading(std::move(title), 24));
  auto* small = text->add(Ui::label(std::move(detail), 16, Ui::MUTED));
  // Ellipsis, expanding width and a minimum of 1 work together: a long detail is cut to the column
  // instead of widening the row.
  small->set_ellipsis(true);
  small->set_h_flags(bx::SIZE_EXPAND_FILL);
  small->set_min_size({1, 0});
  auto* state = row->add(Ui::label(std::move(tail), 22, tail_color, Ui::FONT_HEAD));
  state->set_v_flags(bx::SIZE_SHRINK_CENTER);
  // The action defaults to null, and the row then ends with the state.
  if (action) row->add(std::move(action))->set_v_flags(bx::SIZE_SHRINK_CENTER);
  return Ui::panel(std::move(row), Ui::PANEL, 14);
}

std::unique_ptr<bx::Control> WalletRows::line(std::string title, std::string value, bool emphasised) {
  auto row = Ui::row(10);
  auto* name = Ui::grow(row->add(Ui::label(std::move(title), emphasised ? 20 : 18, Ui::MUTED)));
  name->set_v_flags(bx::SIZE_SHRINK_CENTER);
  row->add(Ui::label(std::move(value), emphasised ? 34 : 22, emphasised ? Ui::AMBER : Ui::CREAM,
                     emphasised ? Ui::FONT_LOGO : Ui::FONT_HEAD));
  return row;
}

}  // namespace brelvano
