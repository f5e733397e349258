#pragma once
#include <functional>
#include <string>

#include "platform/base/object.h"
#include "platform/base/task.h"
#include "platform/gui/control.h"
#include "platform/io/json.h"

namespace bx {
class Box;
class Button;
class Label;
}  // namespace bx

namespace brelvano {

// The base of every page on the shell's stack: a control over the whole window that lets
// the pointer through. A screen builds its children in its constructor and starts its
// loads when it enters the tree. The stack owns it from `push` or `go` of App until it is
// popped or replaced; it is then freed at the end of the frame.
class Screen : public bx::Control {
 public:
  explicit Screen(std::string name = "screen");
  ~Screen() override;

  // The shared 3D table shows behind this screen instead of the flat backdrop.
  bool shows_table = false;
  // Pixels at the right covered by this screen's own panel; the table view keeps the
  // table in the part left free.
  float covered_right = 0;
  // The content column that `layout` made; null before.
  bx::Box* content = nullptr;
  // The head row's title that `layout` made; null before.
  bx::Label* title_label = nullptr;

  // Called when the screen becomes the top again after a pop, and by the shell when the
  // server's mode changes over some screens. Nothing by default.
  virtual void resumed() {}
  // Asked by the shell's back action: true when the screen handled it and stays.
  virtual bool back() { return false; }

  // The standard page: margins, the head row (back button, title and, with balances, the
  // balance tags) and below it the content column, which is returned and kept as `content`.
  bx::Box* layout(const std::string& title, bool balances = true);

  // Fills `box` from a GET of `path`: a loading notice, then `build` with the answer's
  // data, or the failure's message with "Reintentar". Dropped quietly when the screen or
  // the box was freed meanwhile. Several loads may run at once, each on its own box.
  using Build = std::function<void(const bx::Json& data)>;
  void load_into(bx::Box* box, std::string path, Build build);

  // Runs `operation` unless one started through `once` on this screen is still running;
  // `button` (may be null) stays disabled while it runs.
  void once(bx::Button* button, std::function<bx::Task<void>()> operation);
  bool busy() const { return _busy; }

  // True once the screen has been replaced or popped: a coroutine checks this after each
  // wait, since the screen lives on until the end of that frame.
  bool leaving() const { return queued_for_free(); }

 protected:
  // A centred paragraph at least 110 px high, for loading, empty and error states.
  static std::unique_ptr<bx::Label> notice(const std::string& text);

 private:
  bx::Task<void> load(bx::Weak<bx::Box> box, std::string path, Build build);
  bx::Task<void> guarded(bx::Weak<bx::Button> button, std::function<bx::Task<void>()> operation);

  bool _busy = false;
};

}  // namespace brelvano
