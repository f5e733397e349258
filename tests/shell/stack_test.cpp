#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "core/settings.h"
#include "game/view/table_view.h"
#include "net/api.h"
#include "platform/base/tween.h"
#include "platform/base/utf8.h"
#include "platform/gui/box.h"
#include "platform/gui/button.h"
#include "platform/gui/gui_root.h"
#include "platform/gui/label.h"
#include "platform/gui/text_field.h"
#include "platform/os/device.h"
#include "support/app_harness.h"
#include "support/stand_in_suite.h"
#include "ui/account/login_screen.h"
#include "ui/lobby/menu_screen.h"
#include "ui/shell/app.h"
#include "ui/shell/modal.h"
#include "ui/shell/screen.h"
#include "ui/ui.h"

using brelvano::ApiResult;
using brelvano::App;
using brelvano::Modal;
using brelvano::Screen;
using brelvano::ToastKind;
using brelvano::Ui;
using test::AppHarness;

namespace {

// A page that counts what the shell asks of it.
struct Page : Screen {
  explicit Page(std::string title, bool table = false, bool keep_on_back = false) : Screen("page"), keep(keep_on_back) {
    shows_table = table;
    layout(title, false);
  }
  void resumed() override { ++resumes; }
  // True keeps the page on the stack. False leaves the decision to the shell, which pops the page
  // or, at the root, may quit. The call is counted either way.
  bool back() override {
    ++backs;
    return keep;
  }
  // Read afresh on each back(), so a test can flip it between two presses.
  bool keep;
  int resumes = 0;
  int backs = 0;
};

// A dialog that counts its dismissals.
struct Counting : Modal {
  explicit Counting(bool can_dismiss) : Modal("Diálogo") { dismissable = can_dismiss; }
  // Counts before passing the call on, so a dialog that refuses to be dismissed still shows that
  // back reached it.
  void dismiss() override {
    ++dismissals;
    Modal::dismiss();
  }
  int dismissals = 0;
};

struct ShellTest : test::StandInSuite {
  // The server is reset before the app exists, so the first requests already meet a fresh state. A
  // failed ASSERT here makes gtest skip the test body, so tests may take a running app for
  // granted.
  void SetUp() override {
    server->control("reset");
    h = std::make_unique<AppHarness>(*server, AppHarness::Options{.profile = "shell"});
    ASSERT_TRUE(h->step_until([&] { return h->top_is<brelvano::LoginScreen>(); }, "the log-in screen"));
  }
  // The app goes first, while the device flags it ran under still hold. The flags live outside the
  // harness, so an override left in place would reach the next test.
  void TearDown() override {
    h.reset();
    bx::os::reset_flags();
  }
  App& app() { return h->app(); }
  // The pointer is taken before the move, since the app owns the screen afterwards. It dangles
  // once the screen has left the stack and a frame has ended; tests that look past that point hold
  // a bx::Weak instead.
  template <class T>
  T* go(std::unique_ptr<T> s) {
    T* raw = s.get();
    app().go(std::move(s));
    return raw;
  }
  template <class T>
  T* push(std::unique_ptr<T> s) {
    T* raw = s.get();
    app().push(std::move(s));
    return raw;
  }
  std::unique_ptr<AppHarness> h;
};

}  // namespace

TEST_F(ShellTest, PushHidesTheTopAndBackFreesItAtTheFrameEndAndResumesTheOneBelow) {
  auto* a = go(std::make_unique<Page>("Primera"));
  auto* b = push(std::make_unique<Page>("Segunda"));
  // Weak, because the test must ask after the page once it has been freed.
  bx::Weak<Page> c = push(std::make_unique<Page>("Tercera"));
  EXPECT_EQ(app().depth(), 3);
  EXPECT_FALSE(a->visible());
  EXPECT_FALSE(b->visible());

  h->back();
  EXPECT_EQ(c->backs, 1);
  EXPECT_EQ(app().top(), b);
  EXPECT_TRUE(b->visible());
  EXPECT_EQ(b->resumes, 1);
  EXPECT_TRUE(c) << "freed while its back was still on the call stack";
  h->frames(1);
  EXPECT_FALSE(c);

  // Closing the top page uncovers the one below without a frame in between. The first page has
  // resumed just once, because popping the third one uncovered only the second.
  app().close(b);
  EXPECT_EQ(app().top(), a);
  EXPECT_EQ(a->resumes, 1);
}

TEST_F(ShellTest, GoReplacesTheWholeStack) {
  bx::Weak<Page> a = go(std::make_unique<Page>("Primera"));
  bx::Weak<Page> b = push(std::make_unique<Page>("Segunda"));
  auto* c = go(std::make_unique<Page>("Tercera"));
  EXPECT_EQ(app().depth(), 1);
  EXPECT_EQ(app().top(), c);
  // The stack is already down to one page, but the replaced ones live on until the frame ends.
  h->frames(1);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
}

TEST_F(ShellTest, ClosingAScreenThatIsNotOnTopOrIsAloneGoesHome) {
  struct Case {
    const char* name;
    bool alone;
  };
  // In the first round the closed page lies under another, at depth 2; in the second it is the
  // whole stack, and closing it would leave nothing to show. Each round starts with go(), which
  // clears the menu left by the round before.
  for (const Case& k : {Case{"not on top", false}, Case{"the only one", true}}) {
    SCOPED_TRACE(k.name);
    auto* a = go(std::make_unique<Page>("Primera"));
    if (!k.alone) push(std::make_unique<Page>("Segunda"));
    app().close(a);
    EXPECT_TRUE(h->top_is<brelvano::MenuScreen>());
    EXPECT_EQ(app().depth(), 1);
  }
}

TEST_F(ShellTest, ATableScreenOverAFlatOneSwapsTheBackdropForTheTableAndOnlyFades) {
  auto* flat = go(std::make_unique<Page>("Plana"));
  // Lets the first page finish coming in, so that its transition does not mix with the one under
  // test.
  h->wait(0.3);
  // The backdrop is found by position, as the first child of "interface"; a node placed before it
  // would break this lookup.
  auto* backdrop = dynamic_cast<bx::Control*>(app().gui().find_child("interface")->child(0));
  ASSERT_TRUE(backdrop);
  EXPECT_TRUE(backdrop->visible());
  EXPECT_FALSE(app().table().visible());

  auto* table = push(std::make_unique<Page>("Con mesa", true));
  EXPECT_FALSE(flat->visible());
  EXPECT_FALSE(backdrop->visible());
  EXPECT_TRUE(app().table().visible());
  // Read before any frame has run, so these are the starting values of the transition: no sideways
  // offset, fully transparent.
  EXPECT_FLOAT_EQ(table->offsets().x, 0) << "a table screen does not slide";
  EXPECT_FLOAT_EQ(table->alpha(), 0);
  // The extra 0.05 s carries the tween past its end, so the alpha can be compared with its final
  // value.
  h->wait(App::FADE + 0.05);
  EXPECT_FLOAT_EQ(table->alpha(), 1);

  // Back to the flat page: the backdrop returns and the page slides in from the left.
  h->back();
  EXPECT_TRUE(backdrop->visible());
  EXPECT_FALSE(app().table().visible());
  EXPECT_FLOAT_EQ(flat->offsets().x, -App::SLIDE_PX);
  h->wait(App::SLIDE + 0.05);
  EXPECT_FLOAT_EQ(flat->offsets().x, 0);
}

TEST_F(ShellTest, BackGoesToTheTopDialogFirstThenTheScreenAndQuitsAtTheRootOnlyOnAndroid) {
  auto* root = go(std::make_unique<Page>("Raíz"));
  auto* page = push(std::make_unique<Page>("Encima", false, true));
  // Dialogs stack like screens: the second one shown is on top and is the first to hear back.
  auto* lower = app().show_modal(std::make_unique<Counting>(true));
  auto* stuck = app().show_modal(std::make_unique<Counting>(false));
  EXPECT_TRUE(app().has_modal());

  // A dialog that cannot be dismissed hears back, and nothing else moves.
  h->back();
  EXPECT_EQ(stuck->dismissals, 1);
  EXPECT_EQ(lower->dismissals, 0);
  EXPECT_EQ(page->backs, 0);
  EXPECT_EQ(app().top_modal(), stuck);

  // finish() removes the dialog that back could not, which leaves the lower one to take the next
  // press.
  stuck->finish();
  h->back();
  EXPECT_EQ(lower->dismissals, 1);
  EXPECT_FALSE(app().has_modal());

  // The screen keeps itself; then, once it lets go, it is popped.
  h->back();
  EXPECT_EQ(page->backs, 1);
  EXPECT_EQ(app().top(), page);
  page->keep = false;
  h->back();
  EXPECT_EQ(app().top(), root);

  struct Case {
    const char* name;
    bx::os::DeviceFlags flags;
    bool quits;
  };
  // The root page returns false from back(), so the outcome rests on the device flags alone. The
  // rounds share one loop, so the case that quits comes last and cannot affect the others.
  for (const Case& k : {Case{"desktop", {}, false}, Case{"browser", {.web = true}, false},
                        Case{"android", {.mobile = true, .android = true}, true}}) {
    SCOPED_TRACE(k.name);
    bx::os::override_flags(k.flags);
    h->back();
    EXPECT_EQ(h->loop.quitting(), k.quits);
    EXPECT_EQ(app().top(), root);
  }
}

TEST_F(ShellTest, ConfirmAnswersYesOnlyForTheYesAction) {
  struct Case {
    const char* name;
    std::function<void()> answer;
    bool expected;
  };
  // Four ways for the dialog to go away. Only the button named in the confirm() call may give
  // true; closing it from outside must count as a no and must not leave the caller waiting.
  const std::vector<Case> cases = {
      {"yes", [&] { h->press("Borrar"); }, true},
      {"no", [&] { h->press("Volver"); }, false},
      {"back", [&] { h->back(); }, false},
      {"closed by the shell", [&] { app().close_modals(); }, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto* page = go(std::make_unique<Page>("Página"));
    // Empty means not answered yet, which a plain bool could not tell apart from a no.
    std::optional<bool> got;
    // once() marks the page busy while the task runs, and the task is suspended inside confirm()
    // for as long as the dialog is open.
    page->once(nullptr, [&]() -> bx::Task<void> {
      got = co_await app().confirm("¿Borrar?", "No se puede deshacer.", "Borrar", true);
    });
    h->frames(1);
    ASSERT_TRUE(app().has_modal());
    EXPECT_TRUE(page->busy());
    k.answer();
    ASSERT_TRUE(h->step_until([&] { return got.has_value(); }, "the answer"));
    EXPECT_EQ(*got, k.expected);
    EXPECT_FALSE(page->busy()) << "the guard clears once the dialog is gone";
    h->frames(1);
    EXPECT_FALSE(app().has_modal());
  }
}

TEST_F(ShellTest, ClosingDialogsEmitsNoFinishedAndResumesTheirWaitersWithNull) {
  auto* page = go(std::make_unique<Page>("Página"));
  bx::Weak<Modal> first = app().show_modal(std::make_unique<Modal>("Uno"));
  bx::Weak<Modal> second = app().show_modal(std::make_unique<Modal>("Dos"));
  int finished = 0;
  first->finished.connect([&](const bx::Json&) { ++finished; });
  second->finished.connect([&](const bx::Json&) { ++finished; });
  std::vector<bx::Json> answers;
  for (Modal* m : {first.get(), second.get()}) {
    // The pointers are passed as parameters and not captured: a coroutine copies its parameters
    // into its frame, while captures stay in the lambda object, a temporary that is gone by the
    // time the waiter resumes.
    bx::spawn(page, [](Modal* dialog, std::vector<bx::Json>* out) -> bx::Task<void> {
      out->push_back(co_await dialog->answer());
    }(m, &answers));
  }
  // Taken while both waiters are suspended, so a lower count later shows that their frames have
  // ended.
  const std::size_t tasks = h->loop.task_count();
  app().close_modals();
  EXPECT_FALSE(app().has_modal());
  // Gives the waiters time to resume with null and the dialogs time to be freed.
  h->frames(2);
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(answers, (std::vector<bx::Json>{nullptr, nullptr}));
  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
  EXPECT_LT(h->loop.task_count(), tasks) << "no waiting frame is left behind";
}

TEST_F(ShellTest, FinishCountsOnceAndFreesTheDialogAtTheFrameEnd) {
  go(std::make_unique<Page>("Página"));
  bx::Weak<Modal> m = app().show_modal(std::make_unique<Modal>("Uno"));
  std::vector<bx::Json> got;
  m->finished.connect([&](const bx::Json& v) { got.push_back(v); });
  // Finishes twice in one handler: 7 is emitted, 8 is ignored.
  m->add_action("Listo", [&] {
    m->finish(7);
    m->finish(8);
  });
  ASSERT_TRUE(h->press("Listo"));
  EXPECT_EQ(got, std::vector<bx::Json>{7});
  EXPECT_TRUE(m) << "freed while its own button handler ran";
  h->frames(1);
  EXPECT_FALSE(m);
}

TEST_F(ShellTest, ADialogTakesEveryClickMeantForTheScreenBelow) {
  auto* page = go(std::make_unique<Page>("Página"));
  int pressed = 0;
  auto* button = page->content->add(Ui::button("Tocar", [&] { ++pressed; }));
  h->wait(0.3);
  // Proves that the button works while uncovered; otherwise an unchanged count later would say
  // nothing.
  ASSERT_TRUE(h->press("Tocar"));
  EXPECT_EQ(pressed, 1);
  app().show_modal(std::make_unique<Modal>("Encima"));
  h->frames(1);
  // Clicks by position, so the press goes to whatever lies on top at that point.
  h->click_at(button->global_rect().center());
  EXPECT_EQ(pressed, 1);
}

TEST_F(ShellTest, ToastsStandThreeAtMostEachForItsOwnTime) {
  // 40 characters, "ñ" counting one: 2.4 s + 40 × 0.035 s = 3.8 s before the fade.
  const std::string forty = "Año nuevo, mañana: señal de compañía ñññ";
  // The two lengths must differ for the test to mean anything. The text takes 48 bytes in UTF-8;
  // counting those would give 2.4 + 48 × 0.035 = 4.08 s, and the toast would not yet be fading at
  // 3.9 s.
  ASSERT_EQ(bx::utf8::length(forty), 40u);
  ASSERT_GT(forty.size(), 40u);
  app().toast("");
  EXPECT_TRUE(h->toasts().empty());

  app().toast(forty);
  h->wait(1.0);
  app().toast("dos", ToastKind::ERROR);
  app().toast("tres", ToastKind::GOOD);
  app().toast("cuatro");
  // The fourth toast pushes out the oldest, though only 1.0 s of its 3.8 s has passed.
  EXPECT_EQ(h->toasts(), (std::vector<std::string>{"dos", "tres", "cuatro"}));

  // The others keep their own clocks: "dos" (2.505 s) fades from 2.505 s after it came.
  app().toast(forty);
  // The new toast pushes out "dos", leaving "tres", "cuatro" and the long one at index 2.
  auto* long_one = dynamic_cast<bx::Control*>(app().toasts()->child(2));
  ASSERT_TRUE(long_one);
  // 0.1 s before the fade is due. "tres" (2.54 s) and "cuatro" (2.61 s) have gone by now.
  h->wait(3.7);
  EXPECT_FLOAT_EQ(long_one->alpha(), 1.0f);
  EXPECT_EQ(h->toasts(), std::vector<std::string>{forty});
  // 3.9 s in all, so the fade has been running for 0.1 s.
  h->wait(0.2);
  EXPECT_LT(long_one->alpha(), 1.0f);
  h->wait(App::TOAST_FADE + 0.05);
  EXPECT_TRUE(h->toasts().empty());
}

TEST_F(ShellTest, AToastWiderThanItsLimitWraps) {
  const std::string line = "Un mensaje corto";
  std::string long_text;
  for (int i = 0; i < 6; ++i) long_text += "No se pudo completar la operación. ";
  app().toast(line);
  app().toast(long_text);
  // Sizes and line breaks are settled by layout, which needs a frame.
  h->frames(1);
  auto* a = dynamic_cast<bx::Label*>(app().toasts()->child(0)->child(0));
  auto* b = dynamic_cast<bx::Label*>(app().toasts()->child(1)->child(0));
  ASSERT_TRUE(a && b);
  EXPECT_FALSE(a->wrap());
  EXPECT_TRUE(b->wrap());
  EXPECT_NEAR(b->size().x, App::TOAST_WRAP, 1);
  EXPECT_GT(b->lines().size(), 1u);
  h->shot("toasts");
}

// Builds an answer whose status agrees with ok: 200 or 500.
ApiResult result(bool ok, std::string message) {
  ApiResult r;
  r.ok = ok;
  r.status = ok ? 200 : 500;
  r.message = std::move(message);
  return r;
}

TEST_F(ShellTest, ReportToastsByTheResult) {
  struct Case {
    const char* name;
    ApiResult result;
    std::string success;
    std::vector<std::string> toasts;
  };
  const std::vector<Case> cases = {
      {"ok, nothing to say", result(true, ""), "", {}},
      {"ok with a text", result(true, ""), "Guardado.", {"Guardado."}},
      {"failed", result(false, "El servidor tuvo un problema."), "Guardado.", {"El servidor tuvo un problema."}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Rounds follow each other with no time passing, so toasts from the last one would still
    // stand.
    app().toasts()->clear_children();
    // report() hands back ok. On success it toasts the given text, and an empty one shows nothing;
    // on failure it toasts the result's message and ignores the success text.
    EXPECT_EQ(app().report(k.result, k.success), k.result.ok);
    EXPECT_EQ(h->toasts(), k.toasts);
  }
}

TEST_F(ShellTest, OnAPhoneTheInterfaceRisesAboveTheKeyboardForAFocusedField) {
  bx::os::override_flags({.mobile = true});
  auto* page = go(std::make_unique<Page>("Formulario"));
  // Takes up the free height and pushes the field down to where the keyboard will cover it.
  auto* spacer = page->content->add(Ui::spacer());
  (void)spacer;
  auto* field = page->content->make<bx::TextField>();
  field->set_accessible_name("Campo");
  field->set_min_size({300, 50});
  h->wait(0.3);
  const float bottom = field->global_rect().bottom();
  ASSERT_GT(bottom, 600);

  app().gui().set_keyboard_height(720 * 0.4f);  // 40 % of the window
  ASSERT_TRUE(h->press("Campo"));
  h->frames(2);
  const float visible = 720 * 0.6f;
  // The field must end 20 px above the keyboard. With 432 px left visible, a bottom edge at 700
  // would need a lift of 700 + 20 - 432 = 288.
  EXPECT_NEAR(app().lift(), bottom + 20 - visible, 0.5);
  EXPECT_NEAR(field->global_rect().bottom() + 20, visible, 0.5);

  // The keyboard height is still set here, so it is the lost focus alone that brings the interface
  // down.
  field->release_focus();
  h->frames(1);
  EXPECT_FLOAT_EQ(app().lift(), 0);
  app().gui().set_keyboard_height(0);
}

TEST_F(ShellTest, ThePerformanceOverlayFollowsTheDiagnosticsSetting) {
  EXPECT_FALSE(app().overlay_shown());
  h->settings().write("diagnostics", true);
  EXPECT_TRUE(app().overlay_shown());
  h->settings().write("diagnostics", false);
  EXPECT_FALSE(app().overlay_shown());
}

TEST_F(ShellTest, LoadIntoShowsTheAnswerOrTheFailureWithARetry) {
  auto* page = go(std::make_unique<Page>("Lista"));
  auto* box = page->content->add(Ui::column(8));
  int built = 0;
  // The failure is never lifted before the retry, so the test relies on the script answering one
  // request only.
  server->control("script", {{"path", "/platform/mode"}, {"status", 500}});
  page->load_into(box, "/platform/mode", [&](const bx::Json& data) {
    ++built;
    box->add(Ui::label(data.value("label", ""), 20));
  });
  // Shown by the call itself, before any frame or answer.
  EXPECT_TRUE(h->shows("Cargando…"));
  ASSERT_TRUE(h->step_until([&] { return h->shows("Reintentar"); }, "the retry"));
  EXPECT_TRUE(h->shows(brelvano::Api::SERVER_PROBLEM));
  EXPECT_EQ(built, 0);
  ASSERT_TRUE(h->press("Reintentar"));
  ASSERT_TRUE(h->step_until([&] { return built == 1; }, "the list"));
  h->frames(1);
  EXPECT_TRUE(h->shows("Demo"));
  EXPECT_FALSE(h->shows("Reintentar"));
}

TEST_F(ShellTest, ALoadWhoseScreenLeftMeanwhileIsDropped) {
  auto* page = go(std::make_unique<Page>("Lista"));
  auto* box = page->content->add(Ui::column(8));
  int built = 0;
  server->control("script", {{"path", "/platform/mode"}, {"delay", 200}});
  page->load_into(box, "/platform/mode", [&](const bx::Json&) { ++built; });
  // Replaces the page while its request is still out; the box the answer was meant for goes with
  // it.
  go(std::make_unique<Page>("Otra"));
  // Long enough in real time for the delayed answer to come back.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  while (std::chrono::steady_clock::now() < until) h->frames(1);
  EXPECT_EQ(built, 0);
}
