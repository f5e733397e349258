// The one reader of outside JSON: it reads what the library's strict parser reads, refuses
// what that parser wrongly takes, and bounds the nesting so every walk over a value is safe.
#include "platform/io/json.h"
#include "platform/io/json_cursor.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

std::optional<json> read_json(const std::string& text, int max_depth = bx::JSON_MAX_DEPTH) {
  return bx::parse_json(text, max_depth);
}

// Whether the cursor, walking the text value by value, takes it as one JSON text.
bool cursor_takes(const std::string& text, int max_depth = bx::JSON_MAX_DEPTH) {
  bx::JsonCursor c(text, max_depth);
  return c.skip() && c.finish();
}

// Same acceptance, same value, and the same kinds all the way down.
void expect_same(const std::string& text) {
  json want = json::parse(text, nullptr, false);
  auto got = read_json(text, 100000);
  ASSERT_EQ(got.has_value(), !want.is_discarded()) << "text: " << text;
  ASSERT_EQ(cursor_takes(text, 100000), got.has_value()) << "cursor, text: " << text;
  if (!got) return;
  EXPECT_EQ(*got, want) << text;
  EXPECT_EQ(got->dump(), want.dump()) << text;  // dump shows kinds: 1 vs 1.0, unsigned vs signed
  std::vector<std::pair<const json*, const json*>> todo{{&*got, &want}};
  while (!todo.empty()) {
    auto [a, b] = todo.back();
    todo.pop_back();
    ASSERT_EQ(a->type(), b->type()) << text;
    if (a->is_structured()) {
      ASSERT_EQ(a->size(), b->size());
      auto ia = a->begin();
      for (auto ib = b->begin(); ib != b->end(); ++ia, ++ib) todo.push_back({&*ia, &*ib});
    }
  }
}

TEST(Json, ReadsLikeTheLibrary) {
  const std::vector<std::string> cases = {
      // values
      "{}", "[]", "[1,2,3]", R"({"a":{"b":[true,false,null]}})", "  [ 1 , 2 ]\n", "\xEF\xBB\xBF[1]", "7", "\"x\"",
      "true", "null",
      // numbers and their kinds
      "0", "-0", "-0.0", "1.5", "-1.5e3", "1E5", "1e-5", "2.5E+2", "18446744073709551615", "18446744073709551616",
      "-9223372036854775808", "-9223372036854775809", "1e308", "1e309", "-1e309", "1e-400", "0.1", "123456789012345678901234567890",
      "0.0012", "-0.7071", "123.456e-7", "1e22", "1e23", "9007199254740993", "9007199254740993.0", "0.1e1",
      "12345678901234567890.5", "1234567890123456789012e-3", "4.9406564584124654e-324", "2.2250738585072014e-308",
      "1.7976931348623157e308", "-1.5e-7", "0e0", "-0e-0", "100e-2", "0.000000000000000000000000000001",
      // bad numbers
      "01", "-", "1.", ".5", "+1", "1e", "1e+", "--1", "0x10", "NaN", "Infinity", "1.5.5",
      // strings
      R"("a\"b\\c\/d\b\f\n\r\t")", R"("\u00e9\u20AC")", R"("\ud83d\ude00")", R"("\u0000")", "\"ñandú ✓ 😀\"",
      R"("\ud83d")", R"("\ude00")", R"("\ud83d\u0041")", R"("\x")", R"("\u12")", "\"tab\there\"", "\"line\nbreak\"",
      "\"\xC3\x28\"", "\"\xE0\x80\xAF\"", "\"\xED\xA0\x80\"", "\"\xF4\x90\x80\x80\"", "\"\xC0\xAF\"", "\"\xFF\"",
      "\"open", "\"\xE2\x82\"",
      // structure
      R"({"a":1,"a":2})", R"({"a":1,})", "[1,]", "[,1]", R"({"a" 1})", R"({a:1})", "[1 2]", "[", "]", "", " ",
      "[1]x", "[1] [2]", "/*c*/[1]", "[1]//c", "{\"a\":[1,{\"b\":{}}],\"c\":\"\"}",
      "[\"bench\",{\"seq\":42,\"t\":0.4833,\"balls\":[[0,-1.1,0.53,0.031,0,-0.7071,0,0.7071]]}]",
  };
  for (const auto& c : cases) expect_same(c);
}

TEST(Json, MutatedDocumentsReadLikeTheLibrary) {
  // Small random edits of real payloads: whatever comes out, both readers agree.
  const std::vector<std::string> seeds = {
      R"(["wallet:balance",{"coins":{"available":12500,"locked":0},"disponible":"2500.75"}])",
      R"(["game:physics",{"seq":42,"t":0.4833,"balls":[[0,-1.1,0.53,0.031,0.0012,-0.7071,0,0.7071]],"events":[{"type":"hit","a":0,"b":3}]}])",
      R"(["friend:request_received",{"requester":{"username":"Ñoño \u00e9","id":-7},"ok":true,"x":null}])",
  };
  const std::string alphabet = "{}[],:\"\\0123456789-+.eEtrufalsn \xC3\xA9\xF0\x9F\x98\x80u";
  std::mt19937 rng(12345);
  for (int i = 0; i < 20000; ++i) {
    std::string t = seeds[rng() % seeds.size()];
    int edits = 1 + static_cast<int>(rng() % 3);
    for (int e = 0; e < edits && !t.empty(); ++e) {
      std::size_t at = rng() % t.size();
      switch (rng() % 3) {
        case 0: t.erase(at, 1); break;
        case 1: t.insert(at, 1, alphabet[rng() % alphabet.size()]); break;
        default: t[at] = alphabet[rng() % alphabet.size()]; break;
      }
    }
    expect_same(t);
    if (::testing::Test::HasFailure()) return;
  }
}

TEST(Json, NestingBeyondTheLimitIsRefused) {
  auto deep = [](int n) { return std::string(n, '[') + std::string(n, ']'); };
  EXPECT_TRUE(read_json(deep(bx::JSON_MAX_DEPTH)));
  EXPECT_FALSE(read_json(deep(bx::JSON_MAX_DEPTH + 1)));
  EXPECT_FALSE(read_json(deep(200000)));
  EXPECT_FALSE(read_json("[\"x\",{\"a\":" + deep(200) + "}]"));
  EXPECT_TRUE(read_json(deep(5), 5));
  EXPECT_FALSE(read_json(deep(6), 5));
  // The cursor keeps the same limit.
  EXPECT_TRUE(cursor_takes(deep(bx::JSON_MAX_DEPTH)));
  EXPECT_FALSE(cursor_takes(deep(bx::JSON_MAX_DEPTH + 1)));
  EXPECT_FALSE(cursor_takes(deep(200000)));
  EXPECT_FALSE(cursor_takes("{\"a\":" + deep(bx::JSON_MAX_DEPTH) + "}"));
}

TEST(Json, WhatTheLibraryWronglyTakesIsRefused) {
  // Each of these is not one JSON text; a NUL after the value must not end the reading early.
  const std::vector<std::string> cases = {
      std::string("{\"ok\":true}\0garbage", 18), std::string("{\"ok\":true}\0", 12), std::string("[1]\0]", 5),
      std::string("\0[1]", 4), std::string("\"a\0b\"", 5), "{} x", "[1] [2]", "// c\n{}", "/*c*/[1]", "NaN",
      "'a'", "\"\xff\"", "<html>404</html>", "", " ", "{\"a\":1,}",
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c));
    EXPECT_EQ(bx::parse_json(c), std::nullopt);
    EXPECT_FALSE(cursor_takes(c));
  }
  EXPECT_EQ(bx::parse_json(R"({"a":[1,2.5,"x",true,null]})")->at("a").size(), 5u);
  EXPECT_TRUE(bx::parse_json("\"texto\"")->is_string());
  EXPECT_TRUE(bx::parse_json(" \t\r\n7 \n")->is_number());
  // Writing out never throws: bytes that are not UTF-8 become U+FFFD.
  EXPECT_EQ(bx::to_json_text(bx::Json{{"s", "\xff"}}), "{\"s\":\"\xEF\xBF\xBD\"}");
}

// Runs work on a thread with a small stack, as a worker or a phone's secondary thread has.
void on_small_stack(std::size_t bytes, std::function<void()> work) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  ASSERT_EQ(pthread_attr_setstacksize(&attr, bytes), 0);
  pthread_t thread;
  auto run = [](void* p) -> void* {
    (*static_cast<std::function<void()>*>(p))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attr, run, &work), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
}

TEST(Json, EveryWalkOverTheDeepestAcceptedValueFitsASmallStack) {
  // The shapes that cost the most stack per level; two levels of headroom for the wrapping
  // that readers of events add ({"items": value}).
  const int n = bx::JSON_MAX_DEPTH;
  std::string lists = std::string(n, '[') + std::string(n, ']');
  std::string objects;
  for (int i = 0; i < n; ++i) objects += "{\"clave\":";
  objects += "\"ñ\"" + std::string(n, '}');
  std::string mixed;
  for (int i = 0; i < n / 2; ++i) mixed += "{\"a\":[1,";
  mixed += "null";
  for (int i = 0; i < n / 2; ++i) mixed += "]}";
  for (const auto* text : {&lists, &objects, &mixed}) {
    bool done = false;
    on_small_stack(128 * 1024, [&] {
      auto value = bx::parse_json(*text);
      if (!value) return;
      json wrapped = {{"items", json::array({*value})}};  // a copy, two levels deeper
      std::string dumped = wrapped.dump();
      std::string replaced = bx::to_json_text(wrapped);
      bool same = wrapped == json{{"items", json::array({*value})}};
      json moved = std::move(wrapped);
      moved = nullptr;  // the library's freeing
      bx::release_json(*value);
      done = same && dumped == replaced && !dumped.empty();
    });
    EXPECT_TRUE(done) << text->substr(0, 40);
  }
}

}  // namespace
