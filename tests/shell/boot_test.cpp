#include <gtest/gtest.h>

#include "core/session.h"
#include "platform/gui/button.h"
#include "support/app_harness.h"
#include "support/stand_in.h"
#include "ui/account/login_screen.h"
#include "ui/lobby/menu_screen.h"
#include "ui/shell/app.h"
#include "ui/shell/boot_screen.h"

using brelvano::BootScreen;
using brelvano::LoginScreen;
using brelvano::MenuScreen;
using test::AppHarness;

namespace {

constexpr const char* EMAIL = "demo@brelvano.test";
constexpr const char* PASSWORD = "Demo1234";

// One stand-in with the demo account for the whole suite.
struct BootTest : ::testing::Test {
  static void SetUpTestSuite() { server = new test::StandIn("--seed-demo"); }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  void SetUp() override { server->control("reset"); }
  inline static test::StandIn* server = nullptr;
};

}  // namespace

TEST_F(BootTest, WithoutAStoredTokenTheBootGoesToTheLogInScreen) {
  AppHarness h(*server, {.profile = "boot_fresh"});
  ASSERT_TRUE(h.top_is<BootScreen>());
  EXPECT_TRUE(h.shows("Conectando…"));
  h.shot("boot");
  ASSERT_TRUE(h.step_until([&] { return h.top_is<LoginScreen>(); }, "the log-in screen"));
  EXPECT_EQ(h.app().depth(), 1);
  h.wait(0.3);
  h.shot("login");
}

TEST_F(BootTest, SigningInWithTheDemoAccountReachesHome) {
  AppHarness h(*server, {.profile = "boot_demo"});
  ASSERT_TRUE(h.step_until([&] { return h.top_is<LoginScreen>(); }, "the log-in screen"));
  ASSERT_TRUE(h.type("Usuario o correo", EMAIL));
  ASSERT_TRUE(h.type("Contraseña", PASSWORD));
  ASSERT_TRUE(h.press("Entrar"));
  ASSERT_TRUE(h.step_until([&] { return h.top_is<MenuScreen>(); }, "the home screen"));
  EXPECT_TRUE(h.session().is_open());
  EXPECT_TRUE(h.step_until([&] { return h.shows("demo"); }, "the player's name"));
  h.wait(0.3);
  h.shot("home");
}

TEST_F(BootTest, AStoredSessionResumesStraightToHome) {
  ASSERT_TRUE(AppHarness::store_session(*server, EMAIL, PASSWORD, "boot_stored"));
  AppHarness h(*server, {.profile = "boot_stored", .keep_files = true});
  ASSERT_TRUE(h.step_until([&] { return h.top_is<MenuScreen>(); }, "the home screen"));
  EXPECT_EQ(h.session().user().username, "demo");
}

TEST_F(BootTest, ARefusedTokenLeadsToTheLogInScreenWithTheExpiryToast) {
  ASSERT_TRUE(AppHarness::store_session(*server, EMAIL, PASSWORD, "boot_refused"));
  server->control("revoke", {{"email", EMAIL}});
  AppHarness h(*server, {.profile = "boot_refused", .keep_files = true});
  ASSERT_TRUE(h.step_until([&] { return h.top_is<LoginScreen>(); }, "the log-in screen"));
  EXPECT_EQ(h.toasts(), std::vector<std::string>{"Tu sesión terminó. Entra de nuevo."});
}

TEST_F(BootTest, WhileTheServerIsDownTheBootOffersARetryThatWorksOnceItIsBack) {
  ASSERT_TRUE(AppHarness::store_session(*server, EMAIL, PASSWORD, "boot_down"));
  server->control("script", {{"path", "/auth/refresh"}, {"status", 503}, {"times", 2}});
  AppHarness h(*server, {.profile = "boot_down", .keep_files = true});
  ASSERT_TRUE(h.step_until([&] { return h.shows("No hay conexión con el servidor."); }, "the offline status"));
  ASSERT_TRUE(h.shows("Reintentar"));
  h.shot("boot_offline");

  // Still refused once: the screen stays as it was.
  ASSERT_TRUE(h.press("Reintentar"));
  EXPECT_FALSE(h.shows("Reintentar"));
  ASSERT_TRUE(h.step_until([&] { return h.shows("Reintentar"); }, "the second offer to retry"));
  EXPECT_TRUE(h.top_is<BootScreen>());

  ASSERT_TRUE(h.press("Reintentar"));
  ASSERT_TRUE(h.step_until([&] { return h.top_is<MenuScreen>(); }, "the home screen"));
}
