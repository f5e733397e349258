/*
 * Builds the common page frame and runs a screen's asynchronous work as coroutines spawned with
 * the screen as their owner. A load shows a notice, awaits the fetch, then passes the data to the
 * caller's build function or offers a button that starts the same load again. Exclusive operations
 * share one busy flag, set before their coroutine starts and cleared once the awaited operation
 * returns.
 */
#include "ui/shell/screen.h"

#include "net/api.h"
#include "platform/gui/box.h"
#include "platform/gui/button.h"
#include "platform/gui/label.h"
#include "platform/gui/margin_box.h"
#include "ui/shell/app.h"
#include "ui/ui.h"
#include "ui/widgets/balance_pill.h"
#include "ui/widgets/mode_tag.h"
#include "ui/widgets/refresh_button.h"

namespace brelvano {

Screen::Screen(std::string name) : bx::Control(std::move(name)) {
  set_preset(bx::Preset::FULL_RECT);
  set_mouse_filter(bx::MouseFilter::IGNORE);
}

Screen::~Screen() = default;

bx::Box* Screen::layout(const std::string& title, bool balances) {
  auto* page = make<bx::MarginBox>(bx::vec4(36, 18, 36, 18));
  page->set_preset(bx::Preset::FULL_RECT);
  page->set_mouse_filter(bx::MouseFilter::IGNORE);
  auto* column = page->add(Ui::column(16));
  column->set_mouse_filter(bx::MouseFilter::IGNORE);
  auto* head = column->add(Ui::row(14));
  head->set_mouse_filter(bx::MouseFilter::IGNORE);
  auto* back = head->add(Ui::button("", [] { App::current().back(); }, "quiet", "back"));
  back->set_tooltip("Volver");
  back->set_accessible_name("Volver");
  title_label = head->add(Ui::label(title, 42, Ui::CREAM, Ui::FONT_LOGO));
  Ui::grow(title_label);
  if (balances) {
    head->add(std::make_unique<ModeTag>());
    head->add(std::make_unique<BalancePill>("COP"));
    head->add(std::make_unique<BalancePill>("COINS"));
    head->add(RefreshButton::balance());
  }
  content = column->add(Ui::column(14));
  content->set_v_flags(bx::SIZE_EXPAND_FILL);
  content->set_mouse_filter(bx::MouseFilter::IGNORE);
  return content;
}

std::unique_ptr<bx::Label> Screen::notice(const std::string& text) {
  auto l = Ui::paragraph(text, 21);
  l->set_align(bx::HAlign::CENTER, bx::VAlign::CENTER);
  l->set_min_size({0, 110});
  return l;
}

void Screen::load_into(bx::Box* box, std::string path, Build build) {
  if (!box) return;
  Ui::clear(box);
  box->add(notice("Cargando…"));
  bx::spawn(this, load(box, std::move(path), std::move(build)));
}

bx::Task<void> Screen::load(bx::Weak<bx::Box> box, std::string path, Build build) {
  ApiResult r = co_await Api::current().fetch(path);
  // The weak box is tested first, because the other calls need a live one; a box queued for
  // deletion still exists here but must not be filled.
  if (!box || leaving() || box->queued_for_free()) co_return;
  Ui::clear(box.get());
  if (r.ok) {
    build(r.data);
    co_return;
  }
  auto* failed = box->add(Ui::column(14));
  failed->add(notice(r.message));
  // The closure keeps its own copies of path and build, so a retry that fails can offer another. A
  // box freed by then arrives as null and load_into returns at once.
  auto* retry = failed->add(Ui::button(
      "Reintentar", [this, box, path, build] { load_into(box.get(), path, build); }, "secondary", "refresh"));
  retry->set_h_flags(bx::SIZE_SHRINK_CENTER);
}

void Screen::once(bx::Button* button, std::function<bx::Task<void>()> operation) {
  if (_busy || !operation) return;
  // Set before the spawn, so a second call finds it even if the first operation has not reached a
  // wait.
  _busy = true;
  if (button) button->set_disabled(true);
  bx::spawn(this, guarded(button, std::move(operation)));
}

bx::Task<void> Screen::guarded(bx::Weak<bx::Button> button, std::function<bx::Task<void>()> operation) {
  // The closure lives in this coroutine's frame until the wait ends, which keeps the captures of a
  // lambda coroutine alive.
  co_await operation();
  // Owned by the screen: reaching here means it still exists.
  _busy = false;
  if (button) button->set_disabled(false);
}

}  // namespace brelvano
