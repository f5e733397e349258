#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "core/session.h"
#include "core/settings.h"
#include "net/api.h"
#include "net/realtime.h"
#include "platform/base/utf8.h"
#include "platform/io/crypto.h"
#include "platform/io/json.h"
#include "platform/io/secret_file.h"
#include "platform/io/user_data.h"
#include "platform/os/device.h"
#include "support/run_task.h"
#include "support/stand_in_suite.h"

using brelvano::Api;
using brelvano::ApiResult;
using brelvano::Realtime;
using brelvano::Session;
using brelvano::Settings;
using nlohmann::json;

namespace {

constexpr const char* PASSWORD = "Secreta123";

// The services as the program makes them, on one profile, against the stand-in. The realtime
// client has no server to dial: these tests only ask whether the session wants the link.
struct Services {
  // The profile becomes the prefix of the local files: "sess" gives sess_session.dat and
  // sess_settings.cfg, the two names SetUp deletes. Change one and the other must follow, or a
  // test starts with the files of the one before.
  explicit Services(const std::string& url, const std::string& profile = "sess")
      : settings(std::vector<std::string>{"--profile=" + profile, "--server=" + url}),
        api({.server = [this] { return settings.server(); }}),
        session(settings, api, realtime) {
    // Keeps the text of each ending in order, so tests can check both how many times the session
    // ended and why: "" after a log-out, a message after an expiry.
    session.ended.connect([this](const std::string& m) { ended.push_back(m); });
  }
  bool linked() const { return realtime.wanted(); }
  // Members are built in this order. The session is constructed from the three above it, so it has
  // to stay below them; that also means it is destroyed before them.
  Settings settings;
  Api api;
  Realtime realtime;
  Session session;
  std::vector<std::string> ended;
};

struct SessionTest : test::StandInSuite {
  void SetUp() override {
    // The server and the disk are emptied before Services is built, because a new Session already
    // takes its token and device id from the stored file. Built earlier, it would start from the
    // previous test's log-in.
    server->control("reset");
    std::filesystem::remove(bx::user_data_path("sess_session.dat"));
    std::filesystem::remove(bx::user_data_path("sess_settings.cfg"));
    // The money is given as text on purpose: "2500.75" has to come out of pesos() as 2500 once the
    // mode is real money.
    auto made = server->control("account", {{"username", "ana"}, {"email", "ana@x.co"}, {"password", PASSWORD},
                                            {"coins", 1500}, {"disponible", "2500.75"}});
    user_id = made["account"]["id"].get<int>();
    s = std::make_unique<Services>(server->url());
  }
  // One test overrides the platform flags. They are not part of the fixture object, so without
  // this the next test in the same process would still see them.
  void TearDown() override { bx::os::reset_flags(); }

  // The spaces around the name are there to be trimmed: the log-in test expects the server to
  // receive "ana". If the run yields no result, the expectation fails and an empty ApiResult is
  // returned, so the caller carries on without dereferencing nothing.
  ApiResult login(bool remember = true) {
    auto r = test::run(loop, s->session.login("  ana ", PASSWORD, remember));
    EXPECT_TRUE(r);
    return r ? *r : ApiResult{};
  }
  // Lists the requests since the last reset or clear as "METHOD /path", in the order they arrived.
  // Control calls do not show up in it, so tests can compare the whole list and notice an extra
  // request as well as a missing one.
  std::vector<std::string> paths() {
    std::vector<std::string> out;
    json seen = server->control("requests")["requests"];
    for (auto& r : seen) out.push_back(r["method"].get<std::string>() + " " + r["path"].get<std::string>());
    return out;
  }
  // Reads the file from disk with the current session's pass, so s must be set. An unreadable file
  // gives a null value, which equals neither an object nor "", so a check for an empty token
  // cannot pass by mistake.
  json stored_file() {
    auto plain = bx::read_secret_file(s->settings.path("session.dat"), s->session.pass());
    return plain ? *bx::parse_json(*plain) : json();
  }

  // Declared before s so that it is destroyed after it: the services go away while their loop
  // still exists.
  bx::Loop loop;
  int user_id = 0;
  std::unique_ptr<Services> s;
};

// The device id exists before any log-in and must be the one sent and stored. The exact request
// list also shows that a log-in fetches neither the store nor the user record: the player id is
// known without GET /users/me.
TEST_F(SessionTest, LoginFetchesModeAndWalletThenOpensTheRealtimeLink) {
  const std::string device = s->session.device_id();
  ASSERT_EQ(device.size(), 32u);
  ApiResult r = login();
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_TRUE(s->session.is_open());
  EXPECT_EQ(s->session.id(), user_id);
  // The settings must learn the player id from the session, since camera values are kept per
  // player.
  EXPECT_EQ(s->settings.player(), user_id);
  EXPECT_EQ(s->session.coins(), 1500);
  EXPECT_EQ(s->session.mode().version, 1);
  EXPECT_TRUE(s->session.demo());
  EXPECT_TRUE(s->linked());
  EXPECT_EQ(paths(), (std::vector<std::string>{"POST /auth", "GET /platform/mode", "GET /wallet/me"}));
  json sent = server->control("requests")["requests"][0]["body"];
  EXPECT_EQ(sent["email"], "ana");
  EXPECT_EQ(sent["password"], PASSWORD);
  EXPECT_EQ(sent["device_id"], device);
  EXPECT_EQ(sent["platform"], "linux");
  EXPECT_LE(bx::utf8::length(sent["device_name"].get<std::string>()), 80u);
  // Compares the whole object, so storing any further field beside these two fails the test.
  EXPECT_EQ(stored_file(), json({{"device_id", device}, {"token", s->session.token()}}));

  struct stat st {};
  ASSERT_EQ(::stat(s->settings.path("session.dat").c_str(), &st), 0);
  // The mask drops the file type bits and leaves the permissions: read and write for the owner,
  // nothing for group and others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(SessionTest, ResumeFromTheStoredFileAndRefreshEveryRecord) {
  ASSERT_TRUE(login().ok);
  const std::string first_token = s->session.token();
  const std::string device = s->session.device_id();
  // Destroys the old services first. A plain assignment would build the new ones while the old
  // were still alive, which is not how a restart goes.
  s.reset();
  s = std::make_unique<Services>(server->url());
  EXPECT_EQ(s->session.token(), first_token);
  EXPECT_EQ(s->session.device_id(), device);
  // The file brings back the token and device id only. The user record stays empty until resume()
  // has asked the server.
  EXPECT_EQ(s->session.user(), brelvano::Account{});

  server->control("requests", {{"clear", true}});
  EXPECT_EQ(test::run(loop, s->session.resume()), "ok");
  // A resume swaps the token for a new one. The new one must reach the disk too, as checked below,
  // or the next start would present the old token.
  EXPECT_NE(s->session.token(), first_token);
  EXPECT_EQ(s->session.user().username, "ana");
  EXPECT_TRUE(s->linked());
  EXPECT_EQ(paths(), (std::vector<std::string>{"POST /auth/refresh", "GET /platform/mode", "GET /wallet/me"}));
  EXPECT_EQ(stored_file()["token"], s->session.token());

  // Connected after the resume so that its own signals are not counted. Each refresh below must
  // then signal its own record exactly once and none of the others.
  int looks = 0, users = 0, wallets = 0, modes = 0;
  s->session.look_changed.connect([&] { ++looks; });
  s->session.user_changed.connect([&] { ++users; });
  s->session.wallet_changed.connect([&] { ++wallets; });
  s->session.mode_changed.connect([&] { ++modes; });
  server->control("wallet", {{"userId", user_id}, {"coins", 99}});
  server->control("mode", {{"realMoney", true}, {"mode", "PRODUCTION"}});
  test::run(loop, s->session.refresh_store());
  test::run(loop, s->session.refresh_user());
  EXPECT_EQ(test::run(loop, s->session.refresh_wallet()), true);
  test::run(loop, s->session.refresh_mode());
  EXPECT_EQ(std::vector<int>({looks, users, wallets, modes}), std::vector<int>({1, 1, 1, 1}));
  EXPECT_EQ(s->session.coins(), 99);
  // This has to hold for the next money check: pesos() gives 0 outside real money, so 2500 appears
  // only because the mode was refreshed as well.
  EXPECT_TRUE(s->session.real_money());
  EXPECT_FALSE(s->session.demo());
  EXPECT_EQ(s->session.pesos(), 2500);
  EXPECT_EQ(s->session.model("TABLE"), "classic_club");
  EXPECT_EQ(s->session.model("ROOM"), "royal_club");
  EXPECT_EQ(s->session.model("EFFECT"), "");  // owned by nobody yet
  EXPECT_EQ(s->session.look(), (brelvano::PlayerLook{"", "felt", ""}));

  // A failed refresh keeps the record; a failed mode fetch empties the mode and signals.
  server->control("script", {{"path", "/users/me"}, {"status", 500}});
  server->control("script", {{"path", "/wallet/me"}, {"status", 503}});
  server->control("script", {{"path", "/platform/mode"}, {"status", 502}});
  test::run(loop, s->session.refresh_user());
  EXPECT_EQ(test::run(loop, s->session.refresh_wallet()), false);
  test::run(loop, s->session.refresh_mode());
  EXPECT_EQ(s->session.user().username, "ana");
  EXPECT_EQ(s->session.coins(), 99);
  // The failed fetch does not keep the last known mode, which was real money. The empty mode
  // counts as demo, and the change is signalled, taking the count from 1 to 2.
  EXPECT_EQ(s->session.mode(), brelvano::PlatformMode{});
  EXPECT_TRUE(s->session.demo());
  EXPECT_EQ(modes, 2);
}

// Of the failures listed, only 401 and 403 mean the server refused the token, so only they discard
// it. The rest, 404 and a dropped connection included, say nothing about the token; discarding it
// there would sign players out over a passing fault.
TEST_F(SessionTest, ResumeTellsExpiredFromOffline) {
  ASSERT_TRUE(login().ok);
  struct Case {
    int status;  // 0: the connection is dropped
    std::string want;
    bool keeps_token;
  } cases[] = {{503, "offline", true}, {429, "offline", true}, {0, "offline", true}, {404, "offline", true},
               {403, "expired", false}, {401, "expired", false}};
  for (const auto& c : cases) {
    // The first four cases leave the session open and share one log-in. The 403 closes it, so the
    // 401 case needs a new log-in to have a token to lose.
    if (!s->session.is_open()) {
      ASSERT_TRUE(login().ok);
    }
    const std::string token = s->session.token();
    if (c.status) server->control("script", {{"path", "/auth/refresh"}, {"status", c.status}});
    // Twice: curl asks again once when a kept-alive connection dies before any answer.
    else server->control("script", {{"path", "/auth/refresh"}, {"drop", true}, {"times", 2}});
    EXPECT_EQ(test::run(loop, s->session.resume()), c.want) << c.status;
    EXPECT_EQ(s->session.token() == token, c.keeps_token) << c.status;
    // A failed resume reports through its return value alone; listeners of ended must not hear of
    // it.
    EXPECT_TRUE(s->ended.empty()) << c.status;
  }
  // The last case was a 401, so the token on disk is blanked. The key itself stays in the file.
  EXPECT_EQ(stored_file()["token"], "");
}

// The log-in works as usual while the program runs, but the token is written as "". After the
// rebuild the session is therefore closed, while the device id is still the same.
TEST_F(SessionTest, StayingSignedInOffKeepsOnlyTheDeviceId) {
  ASSERT_TRUE(login(false).ok);
  const std::string device = s->session.device_id();
  EXPECT_EQ(stored_file(), json({{"device_id", device}, {"token", ""}}));
  s = std::make_unique<Services>(server->url());
  EXPECT_FALSE(s->session.is_open());
  EXPECT_EQ(s->session.device_id(), device);
}

TEST_F(SessionTest, LogoutAndExpiryEndTheSessionOnce) {
  ASSERT_TRUE(login().ok);
  const std::string device = s->session.device_id();
  test::run(loop, s->session.logout());
  EXPECT_EQ(s->ended, std::vector<std::string>{""});
  EXPECT_FALSE(s->session.is_open());
  EXPECT_EQ(s->session.user(), brelvano::Account{});
  EXPECT_NE(s->session.mode(), brelvano::PlatformMode{});  // the mode outlives the session
  EXPECT_EQ(s->settings.player(), 0);
  EXPECT_FALSE(s->linked());
  EXPECT_EQ(stored_file(), json({{"device_id", device}, {"token", ""}}));

  ASSERT_TRUE(login().ok);
  // An empty text is replaced by the standard expiry message. The second call finds the session
  // already ended, so its text is dropped and ended gains one entry, not two.
  s->session.expire("");
  s->session.expire("otra vez");
  EXPECT_EQ(s->ended, (std::vector<std::string>{"", Session::EXPIRED}));

  // An expiry while the log-out is on its way: still one ending.
  ASSERT_TRUE(login().ok);
  server->control("script", {{"path", "/auth/logout"}, {"delay", 300}});
  bool done = false;
  // The session and flag are passed as parameters, not captured: parameters are kept in the
  // coroutine's frame, while captures live in the lambda object, which is gone once this statement
  // ends and before the delayed answer comes.
  bx::spawn([](Session& session, bool* d) -> bx::Task<void> {
    co_await session.logout();
    *d = true;
  }(s->session, &done));
  // Lets the log-out get under way, so that the expiry lands while its answer is still 300 ms off.
  loop.step(0.016);
  s->session.expire("Se abrió tu sesión en otro dispositivo.");
  ASSERT_TRUE(test::pump_until(loop, [&] { return done; }));
  EXPECT_EQ(s->ended.back(), "Se abrió tu sesión en otro dispositivo.");
  // The three are the first log-out, the expiry above and this one. When the delayed log-out
  // finally resumes it must see that the session is over and add no fourth.
  EXPECT_EQ(s->ended.size(), 3u);

  // Log-out ends the session even when the server cannot be reached.
  ASSERT_TRUE(login().ok);
  server->control("script", {{"path", "/auth/logout"}, {"drop", true}, {"times", 2}});
  test::run(loop, s->session.logout());
  EXPECT_EQ(s->ended.size(), 4u);
  EXPECT_EQ(s->ended.back(), "");
}

// The log-in request itself succeeds here and a follow-up is refused. The session must not stay
// half open: the caller gets a failure, the token goes and the realtime link is not wanted.
TEST_F(SessionTest, A401DuringTheFollowUpsStopsLoginAndResume) {
  for (const char* path : {"/platform/mode", "/wallet/me"}) {
    // Both paths use the same services, so the list is cleared to make the count of one hold for
    // each path.
    s->ended.clear();
    server->control("script", {{"path", path}, {"status", 401}});
    ApiResult r = login();
    EXPECT_FALSE(r.ok) << path;
    EXPECT_EQ(r.message, Session::EXPIRED);
    EXPECT_FALSE(s->session.is_open());
    EXPECT_FALSE(s->linked()) << path;
    EXPECT_EQ(s->ended.size(), 1u) << path;
  }
  ASSERT_TRUE(login().ok);
  server->control("script", {{"path", "/wallet/me"}, {"status", 401}});
  EXPECT_EQ(test::run(loop, s->session.resume()), "expired");
  EXPECT_FALSE(s->linked());
  EXPECT_FALSE(s->session.is_open());
}

// Status 200 is not enough: the answer must be an object with a non-empty token. The four bodies
// try a missing token, an empty one, plain text and null, and each gives the generic message
// instead of opening a session.
TEST_F(SessionTest, ALoginAnswerWithoutATokenFails) {
  for (json body : {json({{"user", {{"id", 1}}}}), json({{"token", ""}}), json("texto"), json(nullptr)}) {
    server->control("script", {{"path", "/auth"}, {"status", 200}, {"body", body}});
    ApiResult r = login();
    EXPECT_FALSE(r.ok) << body.dump();
    EXPECT_EQ(r.message, Api::GENERIC);
    EXPECT_FALSE(s->session.is_open());
    EXPECT_FALSE(s->linked());
  }
  // A 401 on the log-in itself means wrong credentials, not an expired session. The server's own
  // text is passed on and ended stays silent, as there was no session to end.
  server->control("script", {{"path", "/auth"}, {"status", 401}, {"body", {{"message", "Usuario o contraseña incorrectos."}}}});
  ApiResult r = login();
  EXPECT_EQ(r.status, 401);
  EXPECT_EQ(r.message, "Usuario o contraseña incorrectos.");
  EXPECT_TRUE(s->ended.empty());
}

// Three refreshes are in flight when the player logs out. Their answers arrive afterwards and must
// not refill the emptied records, or the next player could see the last one's data.
TEST_F(SessionTest, AnswersToRequestsSentBeforeTheEndAreDropped) {
  ASSERT_TRUE(login().ok);
  server->control("wallet", {{"userId", user_id}, {"coins", 777}});
  for (const char* path : {"/users/me", "/wallet/me", "/store"}) server->control("script", {{"path", path}, {"delay", 300}});
  int pending = 3;
  // Counts a task as finished once its answer has been dealt with. The checks must wait for that:
  // made any sooner, they would find empty records merely because nothing had arrived yet.
  auto count_down = [](bx::Task<void> t, int* n) -> bx::Task<void> {
    co_await std::move(t);
    --*n;
  };
  // Fits refresh_wallet(), which returns a bool, to the Task<void> that count_down takes.
  auto wallet_then = [](Session& ss) -> bx::Task<void> { co_await ss.refresh_wallet(); };
  bx::spawn(count_down(s->session.refresh_user(), &pending));
  bx::spawn(count_down(wallet_then(s->session), &pending));
  bx::spawn(count_down(s->session.refresh_store(), &pending));
  // Gets the three requests going before the log-out starts; otherwise they would not be requests
  // from before the end.
  loop.step(0.016);
  test::run(loop, s->session.logout());
  ASSERT_TRUE(test::pump_until(loop, [&] { return pending == 0; }));
  EXPECT_EQ(s->session.user(), brelvano::Account{});
  EXPECT_EQ(s->session.wallet(), brelvano::WalletBalance{});
  EXPECT_EQ(s->session.store(), brelvano::StoreCatalog{});
  // Accepting a user record also sets the player in the settings, so a late one would bring the
  // old player's camera values back.
  EXPECT_EQ(s->settings.player(), 0);
}

TEST_F(SessionTest, CallersAskingForTheWalletTogetherShareOneRequest) {
  ASSERT_TRUE(login().ok);
  server->control("requests", {{"clear", true}});
  // The delay keeps the first request open long enough for the other two callers to join it.
  server->control("script", {{"path", "/wallet/me"}, {"delay", 100}});
  int changed = 0;
  s->session.wallet_changed.connect([&] { ++changed; });
  std::vector<bool> got;
  auto ask = [](Session& ss, std::vector<bool>* out) -> bx::Task<void> { out->push_back(co_await ss.refresh_wallet()); };
  for (int i = 0; i < 3; ++i) bx::spawn(ask(s->session, &got));
  ASSERT_TRUE(test::pump_until(loop, [&] { return got.size() == 3; }));
  // Every caller gets the result, yet the wallet changes, and signals, only once.
  EXPECT_EQ(got, std::vector<bool>({true, true, true}));
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(paths(), std::vector<std::string>{"GET /wallet/me"});

  // The first caller going away strands nobody: the request belongs to the session.
  server->control("script", {{"path", "/wallet/me"}, {"delay", 100}});
  got.clear();
  auto* owner = loop.root().make<bx::Node>();
  // This caller asks first but is tied to owner, so it goes away with that node and adds nothing
  // to got. The single entry expected below comes from the second caller.
  bx::spawn(owner, ask(s->session, &got));
  bx::spawn(ask(s->session, &got));
  owner->queue_free();
  ASSERT_TRUE(test::pump_until(loop, [&] { return got.size() == 1; }));
  EXPECT_EQ(got, std::vector<bool>{true});
}

// A record with a lower version than the current one is ignored; an equal or higher one replaces
// it whole. The signal follows a change of version or of real money: a new label alone is stored
// silently, as in the third step, where the count stays at 1.
TEST_F(SessionTest, ModeRecordsFollowTheirVersion) {
  int signals = 0;
  s->session.mode_changed.connect([&] { ++signals; });
  // The steps build on each other and must keep their order. In the fifth, "true" is text and not
  // a boolean, so it reads as false; real money goes from true to false and the count rises from 2
  // to 3.
  struct Step {
    json record;
    std::int64_t version;
    bool real_money;
    std::string label;
    // The running total after the step, not the number it adds.
    int signals;
  } steps[] = {
      {{{"version", 5}, {"status", "ACTIVE"}, {"realMoney", false}, {"label", "Demo"}}, 5, false, "Demo", 1},
      {{{"version", 4}, {"status", "PAUSED"}, {"realMoney", true}}, 5, false, "Demo", 1},
      {{{"version", 5}, {"status", "ACTIVE"}, {"realMoney", false}, {"label", "Otra"}}, 5, false, "Otra", 1},
      {{{"version", 5}, {"status", "ACTIVE"}, {"realMoney", true}, {"label", "Otra"}}, 5, true, "Otra", 2},
      {{{"version", 5}, {"status", "ACTIVE"}, {"realMoney", "true"}}, 5, false, "", 3},
      {{{"status", "ACTIVE"}}, 5, false, "", 3},
      {{{"version", 6}, {"status", "ACTIVE"}}, 6, false, "", 4},
  };
  for (const auto& st : steps) {
    s->session.set_mode(st.record);
    EXPECT_EQ(s->session.mode().version, st.version) << st.record.dump();
    EXPECT_EQ(s->session.real_money(), st.real_money) << st.record.dump();
    EXPECT_EQ(s->session.mode().label, st.label) << st.record.dump();
    EXPECT_EQ(signals, st.signals) << st.record.dump();
  }
}

TEST_F(SessionTest, RecordQueries) {
  // Amounts may be numbers or text, and the fraction is cut towards zero: "-3.5" gives -3, where
  // rounding down would give -4. Unreadable text and null give 0, and so does 5000 when the mode
  // is not real money.
  struct Pesos {
    json disponible;
    bool real;
    std::int64_t want;
  } pesos[] = {{1234.99, true, 1234}, {"1234.99", true, 1234}, {"-3.5", true, -3}, {"abc", true, 0},
               {nullptr, true, 0},    {5000, false, 0},        {" 12 ", true, 12}};
  for (const auto& p : pesos) {
    // Every row sends version 1. Equal versions are accepted, which is what lets real money switch
    // off for one row and on again for the next.
    s->session.set_mode({{"version", 1}, {"realMoney", p.real}});
    s->session.set_wallet({{"coins", {{"available", 10}}}, {"disponible", p.disponible}});
    EXPECT_EQ(s->session.pesos(), p.want) << p.disponible.dump() << p.real;
  }
  // Coins count only inside an object under "available"; a bare number reads as 0.
  s->session.set_wallet({{"coins", 10}});
  EXPECT_EQ(s->session.coins(), 0);
  s->session.set_wallet(json::array());
  EXPECT_EQ(s->session.wallet(), brelvano::WalletBalance{});

  // The worn item is the first equipped one of its kind: gold is skipped as not equipped, and
  // silver comes before bronze. A design that is no object gives an empty model, and the stray
  // text entry must not spoil the rest of the list.
  s->session.set_store({{"items",
                         {{{"kind", "FRAME"}, {"equipped", false}, {"design", {{"model", "gold"}}}},
                          {{"kind", "FRAME"}, {"equipped", true}, {"design", {{"model", "silver"}}}, {"id", 1}},
                          {{"kind", "FRAME"}, {"equipped", true}, {"design", {{"model", "bronze"}}}, {"id", 2}},
                          {{"kind", "BACKGROUND"}, {"equipped", true}, {"design", "not an object"}},
                          "junk"}}});
  EXPECT_EQ(s->session.worn("FRAME").id, 1);
  EXPECT_EQ(s->session.model("FRAME"), "silver");
  EXPECT_EQ(s->session.model("BACKGROUND"), "");
  EXPECT_EQ(s->session.worn("CUE"), brelvano::StoreItem{});

  // The id is accepted as text or as a real with a whole value, and it reaches the settings
  // without a log-in.
  s->session.set_user({{"id", "12"}});
  EXPECT_EQ(s->session.id(), 12);
  s->session.set_user({{"id", 7.0}});
  EXPECT_EQ(s->session.id(), 7);
  EXPECT_EQ(s->settings.player(), 7);
}

TEST_F(SessionTest, AnUnreadableFileGivesANewDeviceIdAndNoToken) {
  ASSERT_TRUE(login().ok);
  const std::string device = s->session.device_id();
  const std::string path = s->settings.path("session.dat");
  s.reset();
  std::string raw;
  ASSERT_TRUE(bx::read_file(path, &raw));
  // Flipping a single bit in the middle is enough for the whole file to be refused. The device id
  // is lost along with the token, since both live in it.
  raw[raw.size() / 2] ^= 0x20;
  ASSERT_TRUE(bx::write_file_atomic(path, raw, 0600));
  s = std::make_unique<Services>(server->url());
  EXPECT_FALSE(s->session.is_open());
  EXPECT_NE(s->session.device_id(), device);
  // The new id is already on disk although nobody has logged in. Kept in memory only, it would be
  // a different one at each start.
  EXPECT_EQ(stored_file(), json({{"device_id", s->session.device_id()}, {"token", ""}}));

  // A file that holds something other than a JSON object counts as empty too.
  ASSERT_TRUE(bx::write_secret_file(path, s->session.pass(), "[1,2]"));
  s = std::make_unique<Services>(server->url());
  EXPECT_EQ(s->session.device_id().size(), 32u);
}

// The pass is worked out when asked for: the same session gives a different one as soon as the
// flags say web. Changing either formula would change the pass under which existing files were
// written.
TEST_F(SessionTest, ThePassHangsOnTheMachineExceptInABrowser) {
  const std::string fixed = s->settings.project().get("brelvano/session/pass_text");
  EXPECT_EQ(fixed.size(), 9u);
  EXPECT_EQ(s->session.pass(), bx::sha256_hex(fixed + bx::os::unique_id()));
  bx::os::override_flags({.mobile = false, .web = true, .android = false});
  EXPECT_EQ(s->session.pass(), bx::sha256_hex(fixed));
}

}  // namespace
