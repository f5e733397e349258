// The account-entry calls the screens make, end to end against the stand-in: registration,
// availability, the e-mail code, password recovery, and a second device's log-in.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/session.h"
#include "core/settings.h"
#include "net/api.h"
#include "net/realtime.h"
#include "platform/io/user_data.h"
#include "support/run_task.h"
#include "support/stand_in.h"

using brelvano::Api;
using brelvano::ApiResult;
using nlohmann::json;

namespace {

// One long story in which the steps depend on each other: the account made first is confirmed,
// gets a new password and signs in again. A step cannot be moved or dropped alone.
TEST(ApiAccountEntry, RegisterConfirmRecoverAndSignInAgain) {
  test::StandIn server;
  bx::Loop loop;
  // A session file left by an earlier run would be found by this profile. It is removed before the
  // Session is built, so the test starts signed out.
  std::filesystem::remove(bx::user_data_path("entry_session.dat"));
  brelvano::Settings settings({"--profile=entry", "--server=" + server.url()});
  Api api({.server = [&] { return settings.server(); }});
  brelvano::Realtime realtime;
  brelvano::Session session(settings, api, realtime);
  // Runs the loop until the call ends. If it does not end in time an empty result is returned, so
  // the checks that follow fail instead of reading an empty optional.
  auto call = [&](bx::Task<ApiResult> t) {
    auto r = test::run(loop, std::move(t));
    return r ? *r : ApiResult{};
  };

  json form = {{"username", "ana_99"}, {"email", "ana@x.co"}, {"password", "Secreta123"},
               {"password_confirmation", "Secreta123"}, {"accept_terms", true}};
  ApiResult r = call(api.post("/users", form));
  ASSERT_TRUE(r.ok) << r.message;
  r = call(api.post("/users", form));
  EXPECT_EQ(r.status, 409);
  EXPECT_EQ(r.message, "Ese usuario o correo ya tiene una cuenta.");
  r = call(api.post("/users", {{"username", "1x"}, {"email", "no"}}));
  EXPECT_EQ(r.status, 400);
  EXPECT_EQ(r.message, "El usuario no es válido.");  // the first capitalised text of the list

  // False means the name is taken, as it is by the account above; true means free.
  r = call(api.fetch("/users/availability?username=ana_99"));
  EXPECT_EQ(r.data, json({{"username", false}}));
  r = call(api.fetch("/users/availability?email=otra%40x.co"));
  EXPECT_EQ(r.data, json({{"email", true}}));

  r = call(session.login("ana_99", "Secreta123", true));
  ASSERT_TRUE(r.ok);
  // An unconfirmed account may sign in, but it stays pending until its code is accepted.
  EXPECT_EQ(session.user().status, "PENDING");
  EXPECT_EQ(r.data["previous_session_closed"], false);
  std::string otp = server.control("otp", {{"email", "ana@x.co"}})["otp"];
  r = call(api.post("/users/validate", {{"email", "ana@x.co"}, {"otp", "000000"}}));
  // The real code could happen to be the one tried here, and then there is no refusal to check.
  if (otp != "000000") {
    EXPECT_EQ(r.message, "El código no es válido.");
  }
  r = call(api.post("/users/validate", {{"email", "ana@x.co"}, {"otp", otp}}));
  ASSERT_TRUE(r.ok);
  // The session still holds the user as read at log-in; the new status shows after fetching it
  // again.
  test::run(loop, session.refresh_user());
  EXPECT_EQ(session.user().status, "ACTIVE");

  r = call(api.post("/users/forgot-password", {{"email", "ana@x.co"}}));
  ASSERT_TRUE(r.ok);
  EXPECT_FALSE(r.data["message"].get<std::string>().empty());
  std::string code = server.control("otp", {{"email", "ana@x.co"}})["resetCode"];
  // A password that is too short is refused without using up the code, which the next call sends
  // again.
  r = call(api.post("/users/reset-password", {{"email", "ana@x.co"}, {"code", code}, {"password", "corta"}}));
  EXPECT_EQ(r.status, 400);
  r = call(api.post("/users/reset-password", {{"email", "ana@x.co"}, {"code", code}, {"password", "Nueva12345"}}));
  ASSERT_TRUE(r.ok);

  // The reset closed the old session on the server: the next call with it ends ours.
  std::vector<std::string> ended;
  // Connected before the call that ends the session, so that ending is counted.
  session.ended.connect([&](const std::string& m) { ended.push_back(m); });
  test::run(loop, session.refresh_store());
  EXPECT_EQ(ended.size(), 1u);
  EXPECT_FALSE(session.is_open());

  r = call(session.login("ana@x.co", "Secreta123", true));
  EXPECT_EQ(r.status, 401);
  EXPECT_EQ(r.message, "Usuario o contraseña incorrectos.");
  EXPECT_EQ(ended.size(), 1u);  // a refused log-in ends nothing
  r = call(session.login("ana@x.co", "Nueva12345", true));
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(session.is_open());
}

}  // namespace
