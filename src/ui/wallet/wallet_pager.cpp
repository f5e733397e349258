/*
 * Empties the row and refills it from the given numbers, so it can be called again after each
 * loaded page.
 */
#include "ui/wallet/wallet_pager.h"

#include "platform/gui/box.h"
#include "platform/gui/button.h"
#include "platform/gui/label.h"
#include "ui/ui.h"

namespace brelvano {

void WalletPager::fill(bx::Box* row, std::int64_t page, std::int64_t pages, std::function<void(std::int64_t)> go) {
  if (!row) return;
  // Cleared before the count is checked, so old buttons vanish when the list shrinks to one page.
  Ui::clear(row);
  if (pages < 2) return;
  auto* before = row->add(Ui::button("Anterior", [go, page] { go(page - 1); }, "secondary"));
  // On page 1 of 3 this button is off, on page 3 the other, which keeps `go` from pages 0 and 4.
  before->set_disabled(page <= 1);
  auto* text = row->add(Ui::label("Página " + std::to_string(page) + " de " + std::to_string(pages), 19, Ui::MUTED));
  text->set_v_flags(bx::SIZE_SHRINK_CENTER);
  auto* after = row->add(Ui::button("Siguiente", [go, page] { go(page + 1); }, "secondary"));
  after->set_disabled(page >= pages);
}

}  // namespace brelvano
