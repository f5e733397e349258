// Decoding the shot stream: defaults for what is missing, nothing kept that cannot mean anything.
#include "game/balls/shot_records.h"

#include <gtest/gtest.h>

#include "game/table_geometry.h"
#include "platform/io/json.h"

#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace brelvano;
using bx::Json;

TEST(ShotRecords, PackedBallsNeedTenItemsAndNumbersWhereNumbersAreRead) {
  struct Case {
    const char* name;
    Json value;
    bool kept;
  };
  // Items 0 to 2 are the number and position, 5 to 8 the rotation and 9 the pocketed flag. Items 3
  // and 4 are never read, which is why text and null pass there but a null at item 6 drops the
  // ball.
  const Case cases[] = {
      {"well formed", Json::array({3, 0.1, -0.2, 0, 0, 0, 0, 0, 1, false}), true},
      {"pocketed as a number", Json::array({3, 0.1, -0.2, 0, 0, 0, 0, 0, 1, 1}), true},
      {"unread items may be anything", Json::array({3, 0.1, -0.2, "x", nullptr, 0, 0, 0, 1, 0}), true},
      {"nine items", Json::array({3, 0.1, -0.2, 0, 0, 0, 0, 0, 1}), false},
      {"ball 16", Json::array({16, 0.1, -0.2, 0, 0, 0, 0, 0, 1, false}), false},
      {"ball -1", Json::array({-1, 0.1, -0.2, 0, 0, 0, 0, 0, 1, false}), false},
      {"ball 2.5", Json::array({2.5, 0.1, -0.2, 0, 0, 0, 0, 0, 1, false}), false},
      {"x as text", Json::array({3, "0.1", -0.2, 0, 0, 0, 0, 0, 1, false}), false},
      {"quaternion with null", Json::array({3, 0.1, -0.2, 0, 0, 0, nullptr, 0, 1, false}), false},
      {"pocketed as text", Json::array({3, 0.1, -0.2, 0, 0, 0, 0, 0, 1, "yes"}), false},
      {"a record", Json{{"n", 3}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PackedBall::from(c.value).has_value(), c.kept);
  }
  // Items 5 to 8 are 0, 1, 0, 0 in x, y, z, w order, a half turn about y. It must come out with z
  // at -1 and w at 0.
  const PackedBall b = *PackedBall::from(Json::array({5, 0.25, -0.5, 0, 0, 0, 1, 0, 0, 1}));
  EXPECT_EQ(b.number, 5);
  EXPECT_EQ(b.pos, bx::vec2(0.25f, -0.5f));
  EXPECT_TRUE(b.pocketed);
  // The server's half turn about table y is a half turn about world -z.
  EXPECT_NEAR(b.rotation.z, -1.0f, 1e-6f);
  EXPECT_NEAR(b.rotation.w, 0.0f, 1e-6f);
}

TEST(ShotRecords, EventsTakeTheirDefaultsAndNeedATime) {
  // Only the time and type are given, so every other value checked here is a default. -1 stands
  // for no ball or no pocket.
  const PhysicsEvent e = *PhysicsEvent::from({{"t", 0.25}, {"type", "cushion"}});
  EXPECT_EQ(e.type, HitKind::CUSHION);
  EXPECT_EQ(e.x, 0.0f);
  EXPECT_EQ(e.y, 0.0f);
  EXPECT_EQ(e.speed, 1.0f);
  EXPECT_EQ(e.a, -1);
  EXPECT_EQ(e.b, -1);
  EXPECT_TRUE(e.rail);
  EXPECT_EQ(e.pocket, -1);

  const PhysicsEvent full = *PhysicsEvent::from(
      {{"t", 1}, {"type", "pocket"}, {"x", 1.1}, {"y", -0.5}, {"speed", 2.5}, {"a", 7}, {"pocket", 4}, {"rail", false}});
  EXPECT_EQ(full.type, HitKind::POCKET);
  EXPECT_EQ(full.a, 7);
  EXPECT_EQ(full.pocket, 4);
  EXPECT_FALSE(full.rail);
  EXPECT_FLOAT_EQ(full.speed, 2.5f);

  // Mistyped fields fall back one by one; an unknown type is kept as such.
  const PhysicsEvent odd = *PhysicsEvent::from(
      {{"t", 0.5}, {"type", "spin"}, {"x", "1"}, {"speed", nullptr}, {"a", 22}, {"b", "0"}, {"pocket", 9}, {"rail", 0}});
  // The event survives because its time is good. Ball 22 and pocket 9 are numbers but out of
  // range, so they become -1 just as the text in b does.
  EXPECT_EQ(odd.type, HitKind::OTHER);
  EXPECT_EQ(odd.x, 0.0f);
  EXPECT_EQ(odd.speed, 1.0f);
  EXPECT_EQ(odd.a, -1);
  EXPECT_EQ(odd.b, -1);
  EXPECT_EQ(odd.pocket, -1);
  // A rail of 0 is a number, not a boolean, so it falls back to true. The pocketed item of a
  // packed ball is looser and does take 0 or 1.
  EXPECT_TRUE(odd.rail);

  // Without a numeric time there is no event at all: the time is missing, is text, or the value is
  // not a record.
  for (const Json& bad : {Json{{"type", "ball"}}, Json{{"t", "0.2"}}, Json::array({0.2}), Json(nullptr)}) {
    SCOPED_TRACE(bad.dump());
    EXPECT_FALSE(PhysicsEvent::from(bad).has_value());
  }
}

TEST(ShotRecords, ChunksKeepOnlyWellFormedFramesAndEvents) {
  const Json frame = Json::array({0.1, Json::array({Json::array({0, 0.1, 0, 0, 0, 0, 0, 0, 1, false}),
                                                    Json::array({99, 0.1, 0, 0, 0, 0, 0, 0, 1, false})})});
  const PhysicsChunk c = PhysicsChunk::from(
      {{"shotId", 12},
       {"frames", Json::array({frame, Json::array({0.2}), Json::array({"0.3", Json::array()}), Json::array({0.4, 5}),
                               Json{{"t", 0.5}}})},
       {"events", Json::array({Json{{"t", 0.1}, {"type", "ball"}}, Json{{"type", "ball"}}})},
       {"simTimeMs", 120},
       {"final", true}});
  EXPECT_TRUE(c.valid);
  EXPECT_EQ(c.shot_id, 12);
  // One of five frames is left. The others lack a ball list, have a time in text, have 5 in place
  // of the list, or are a record instead of an array.
  ASSERT_EQ(c.frames.size(), 1u);
  EXPECT_EQ(c.frames[0].balls.size(), 1u);  // ball 99 dropped
  EXPECT_EQ(c.events.size(), 1u);
  EXPECT_DOUBLE_EQ(c.sim_time_ms, 120);
  EXPECT_TRUE(c.final);

  const PhysicsChunk bare = PhysicsChunk::from({{"shotId", 3}});
  EXPECT_TRUE(bare.valid);
  EXPECT_TRUE(bare.frames.empty());
  EXPECT_FALSE(bare.final);
  // Validity hangs on a whole-number shot id. Missing frames or events leave a chunk valid, as the
  // bare one above shows, but a missing, text or fractional id does not.
  for (const Json& bad : {Json{{"frames", Json::array()}}, Json{{"shotId", "3"}}, Json{{"shotId", 1.5}}, Json::array()}) {
    SCOPED_TRACE(bad.dump());
    EXPECT_FALSE(PhysicsChunk::from(bad).valid);
  }
}

TEST(ShotRecords, AShotInFlightAndBallPositions) {
  const ShotInFlight s = ShotInFlight::from(
      {{"shotId", 4}, {"durationMs", 5200}, {"elapsedMs", 2000},
       {"balls", Json::array({Json::array({0, 0.1, 0, 0, 0, 0, 0, 0, 1, false}), Json::array({1})})}});
  EXPECT_TRUE(s.valid);
  EXPECT_EQ(s.shot_id, 4);
  EXPECT_DOUBLE_EQ(s.duration_ms, 5200);
  EXPECT_DOUBLE_EQ(s.elapsed_ms, 2000);
  EXPECT_EQ(s.balls.size(), 1u);
  EXPECT_FALSE(ShotInFlight::from(nullptr).valid);

  const auto list = BallPosition::from_list(Json::array({
      Json{{"ballNumber", 8}, {"x", 0.5}, {"y", 0.1}, {"pocketed", false}, {"q", Json::array({0, 0, 0, 1})}},
      Json{{"ballNumber", 3}, {"pocketed", true}},
      Json{{"ballNumber", 16}, {"x", 0.5}},
      Json{{"x", 0.5}},
      Json{{"ballNumber", 2}, {"q", Json::array({0, 0, "z", 1})}},
  }));
  // Five entries go in. Ball 16 and the one without a number are dropped, while ball 3 without a
  // position and ball 2 with a bad rotation stay.
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].ball_number, 8);
  EXPECT_EQ(list[0].q.size(), 4u);
  EXPECT_TRUE(list[1].pocketed);
  EXPECT_EQ(list[1].x, 0.0f);
  EXPECT_TRUE(list[2].q.empty());  // a broken rotation is no rotation
}

TEST(ShotRecords, EventSoundsPlayWhereTheyHappen) {
  struct Case {
    const char* name;
    Json event;
    float x;
  };
  // The argument passed below, -0.4, is the cue ball's x, and it replaces the strike's own 0.9. A
  // pocket event with a valid index takes the pocket's x instead of its own, and a cushion ignores
  // the index.
  const Case cases[] = {
      {"strike: at the cue ball", {{"t", 0}, {"type", "strike"}, {"x", 0.9}}, -0.4f},
      {"pocket: at its pocket", {{"t", 0}, {"type", "pocket"}, {"x", 0.9}, {"pocket", 3}}, -1.155f},
      {"pocket without one: at its own x", {{"t", 0}, {"type", "pocket"}, {"x", 0.9}}, 0.9f},
      {"cushion: at its x", {{"t", 0}, {"type", "cushion"}, {"x", -0.7}, {"pocket", 2}}, -0.7f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FLOAT_EQ(PhysicsEvent::from(c.event)->sound_x(-0.4f), c.x);
  }
}

// The shot stream read straight from its text gives what reading it as a value and then
// decoding gives, for well-formed chunks, odd ones and random edits of them alike.
TEST(ShotRecords, ChunksReadFromTheirTextMatchTheValueDecoder) {
  // 64 arrays deep, or 65 levels once inside an object. The substr(1, 126) used below trims one
  // bracket from each end, giving 63 arrays and 64 levels, so the two readers are compared at
  // neighbouring depths.
  const std::string deep = std::string(64, '[') + std::string(64, ']');
  // The first three seeds are also the base for the random edits, so their order matters. In the
  // seed built with length 13, the text is 12 characters and the explicit length keeps the
  // trailing NUL byte in the string.
  const std::vector<std::string> seeds = {
      R"({"roomId":"m-7","shotId":42,"frames":[[0.4833,[[0,-1.1,0.53,0.031,0,0.0012,-0.7071,0.0123,0.7071,false],)"
      R"([15,1.2,-0.6,0,0,0,0,0,1,1]]]],"events":[{"type":"ball","t":0.4816,"a":0,"b":3,"x":0.2125,"y":-0.113,)"
      R"("speed":2.75},{"type":"pocket","t":0.5,"a":15,"pocket":4,"rail":false}],"simTimeMs":500,"final":true})",
      // duplicates: the last wins, a mistyped last one included
      R"({"shotId":1,"shotId":2,"frames":[[1,[[1,0,0,0,0,0,0,0,1,0]]]],"frames":[],"final":true,"final":1})",
      R"({"shotId":3,"events":[{"t":1,"t":"x"},{"t":1,"x":2,"x":null,"pocket":2,"pocket":9,"type":"ball","type":3}]})",
      R"({"shotId":3,"roomId":5,"roomId":1.5e3})", R"({"shotId":3,"roomId":true})", R"({"shotId":3,"roomId":null})",
      // kinds and ranges
      R"({"shotId":3.0,"simTimeMs":"9"})", R"({"shotId":3.5})", R"({"shotId":"3"})", R"({"shotId":18446744073709551615})",
      R"({"shotId":-9223372036854775808})", R"({"shotId":1e300})", R"({"frames":[[0,[]]]})",
      R"({"shotId":1,"frames":[[0,[],3],["t",[]],[0,{}],[0],{"t":0},[0,[[16,0,0,0,0,0,0,0,1,false],[2,0,0,0,0,0,0,0,1],)"
      R"([2,0,0,{},[],0,0,0,1,false,"more",{}],[2,0,0,0,0,0,0,0,0,true],"x",[-0.0,1,1,0,0,0,0,0,1,0.0]]]]})",
      R"({"shotId":1,"events":[1,"x",{"type":"cushion"},{"t":0,"a":-1,"b":2.0,"speed":"fast","rail":"no"}]})",
      R"([1,2])", R"("x")", "7", "null", R"({})", " \t{\"shotId\":1} \n", "\xEF\xBB\xBF{\"shotId\":1}",
      // not JSON
      R"({"shotId":1,})", R"({"shotId":1} x)", R"({"shotId":1,"s":"\ud800"})", "{\"shotId\":1,\"s\":\"\xff\"}",
      std::string("{\"shotId\":1}\0", 13), R"({"shotId":1,"x":1e999})", "{\"shotId\":1,\"x\":" + deep + "}",
      "{\"shotId\":1,\"x\":" + deep.substr(1, 126) + "}", "", "{",
  };
  // Both readers must refuse the same texts and agree on the rest. JSON that is no chunk, such as
  // [1,2], still yields a value from both, only one that is not valid.
  auto expect_same = [](const std::string& text) {
    const std::optional<Json> value = bx::parse_json(text);
    const std::optional<PhysicsChunk> read = PhysicsChunk::from_text(text);
    // Has to be fatal: if one reader refused the text and the other did not, the next line would
    // dereference an empty optional. It leaves only this lambda, so the seed loop carries on.
    ASSERT_EQ(read.has_value(), value.has_value()) << text;
    if (value) { EXPECT_EQ(*read, PhysicsChunk::from(*value)) << text; }
  };
  for (const std::string& s : seeds) {
    SCOPED_TRACE(testing::PrintToString(s));
    expect_same(s);
  }
  // Agreement alone would also hold if both readers dropped everything, so the first seed is
  // checked against known counts as well.
  const PhysicsChunk full = *PhysicsChunk::from_text(seeds[0]);
  EXPECT_TRUE(full.valid);
  EXPECT_EQ(full.room_id, "m-7");
  EXPECT_EQ(full.frames.size(), 1u);
  EXPECT_EQ(full.frames[0].balls.size(), 2u);
  EXPECT_EQ(full.events.size(), 2u);
  // A shot id past the signed range is not a shot id (it once wrapped to -1).
  EXPECT_FALSE(PhysicsChunk::from(*bx::parse_json(R"({"shotId":18446744073709551615})")).valid);

  // Picked one byte at a time, so the multi-byte characters at the end usually go in as broken
  // UTF-8. The letters are those of true, false and null, plus the exponent signs.
  const std::string alphabet = "{}[],:\"\\0123456789-+.eEtrufalsn \xC3\xA9\xF0\x9F\x98\x80u";
  // The fixed seed gives the same edits on every run, so a failure can be repeated.
  std::mt19937 rng(2024);
  for (int i = 0; i < 20000; ++i) {
    std::string t = seeds[rng() % 3];
    const int edits = 1 + static_cast<int>(rng() % 3);
    // Erasing can shorten the text, and an empty one would make the modulo below divide by zero.
    for (int e = 0; e < edits && !t.empty(); ++e) {
      const std::size_t at = rng() % t.size();
      switch (rng() % 3) {
        case 0: t.erase(at, 1); break;
        // Inserts before an existing byte, so this case never appends after the last one.
        case 1: t.insert(at, 1, alphabet[rng() % alphabet.size()]); break;
        default: t[at] = alphabet[rng() % alphabet.size()]; break;
      }
    }
    expect_same(t);
    // Stops at the first mismatch instead of reporting thousands. A failure among the seeds above
    // counts too and ends the loop after one edit.
    if (::testing::Test::HasFailure()) return;
  }
}
