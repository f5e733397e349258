#pragma once
#include <coroutine>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/signal.h"
#include "platform/base/task.h"
#include "platform/gui/control.h"
#include "platform/io/json.h"

namespace bx {
class Box;
class Button;
class PanelBox;
}  // namespace bx

namespace brelvano {

// The base of every dialog: a shade over the whole window that takes every touch and click,
// and centred in it a card with the title, `body` and the action row. App's modal layer
// owns it from `show_modal` until `finish` (or `close_modals`) frees it at the frame's end.
//
// Two ways to hear the end: `finished` is emitted once, by `finish` only; `answer()` is
// awaited by the opener and resumes on the next frame with the result — with null as well
// when the shell closes the dialog without a result, so no waiter is ever left hanging.
class Modal : public bx::Control {
 public:
  static constexpr float WIDTH = 560;

  explicit Modal(std::string title = {}, float width = WIDTH);
  ~Modal() override;

  // Where the dialog's content goes (a column, 14 px gaps).
  bx::Box* body = nullptr;
  // Whether back closes the dialog with no result.
  bool dismissable = true;

  // A button appended to the action row (shown from the first one on), left to right.
  bx::Button* add_action(std::string text, std::function<void()> action, std::string_view kind = "secondary");
  // Only the first call counts: emits `finished` with the result and frees the dialog.
  void finish(bx::Json result = nullptr);
  // The back action: `finish` with null when dismissable, else nothing. Dialogs that must
  // answer someone when closed override it.
  virtual void dismiss();
  bool done() const { return _done; }

  // Closes without a result and without `finished`; waiters of `answer()` get null.
  // What `close_modals` of App does to every open dialog.
  void close_quietly();

  // Awaited by whoever opened the dialog: the result of `finish`, or null when closed.
  class Answer {
   public:
    explicit Answer(Modal* modal);
    bool await_ready() const noexcept { return _state->ready; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
      auto ctx = h.promise().ctx;
      _state->resume = [ctx, h] { bx::task_detail::resume(ctx, h); };
    }
    bx::Json await_resume() { return std::move(_state->result); }

   private:
    friend class Modal;
    struct State {
      bool ready = false;
      bx::Json result;
      std::function<void()> resume;
    };
    std::shared_ptr<State> _state;
  };
  Answer answer() { return Answer(this); }

  bx::Signal<bx::Json> finished;

  bx::PanelBox* card() const { return _card; }

 protected:
  void entered_tree() override;

 private:
  // Hands the result to every waiter on the next frame.
  void end_waiters(const bx::Json& result);

  bx::PanelBox* _card = nullptr;
  bx::Box* _actions = nullptr;
  bool _done = false;
  std::vector<std::shared_ptr<Answer::State>> _waiters;
};

}  // namespace brelvano
