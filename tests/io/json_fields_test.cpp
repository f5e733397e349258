/*
 * Fixes what the readers of bx::Json fields return when a key is missing, holds another type or
 * sits in something that is no object: the caller's fallback instead of an exception. One table
 * runs the text, integer, number and flag readers over the same values, and a second test covers
 * list_field, which decodes the objects of a list and skips its other elements.
 */
#include <gtest/gtest.h>

#include "platform/io/json_fields.h"

using bx::Json;

namespace {

// The readers differ in what they convert. " 12 " gives the integer 12, but number_field takes no
// texts and gives -1. Fractions are cut toward zero, so -3.5 gives -3, and a number outside the
// int64 range gives the fallback.
TEST(JsonFields, MissingAndMistypedFieldsGiveTheFallback) {
  struct Case {
    Json value;
    std::string text;
    std::int64_t integer;
    double number;
    bool flag;
  } cases[] = {
      {"abc", "abc", -1, -1, false},
      {"", "", -1, -1, false},
      {" 12 ", " 12 ", 12, -1, false},
      {"+7.9", "+7.9", 7, -1, false},
      {"-3.5", "-3.5", -3, -1, false},
      {"1e3", "1e3", -1, -1, false},  // decimal texts only
      {"12abc", "12abc", -1, -1, false},
      {42, "42", 42, 42, false},
      {-2.75, "-2.75", -2, -2.75, false},
      {1e300, "1e+300", -1, 1e300, false},
      {18446744073709551615ull, "18446744073709551615", -1, 18446744073709551615.0, false},
      {9223372036854775808ull, "9223372036854775808", -1, 9223372036854775808.0, false},  // once wrapped below zero
      {true, "?", -1, -1, true},
      {false, "?", -1, -1, false},
      {"true", "true", -1, -1, false},
      {nullptr, "?", -1, -1, false},
      {Json::array({1}), "?", -1, -1, false},
      {Json::object(), "?", -1, -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.dump());
    Json object = {{"k", c.value}};
    EXPECT_EQ(bx::text_field(object, "k", "?"), c.text);
    EXPECT_EQ(bx::integer_field(object, "k", -1), c.integer);
    EXPECT_EQ(bx::number_field(object, "k", -1), c.number);
    EXPECT_EQ(bx::flag_field(object, "k", false), c.flag);
    // The same readers on a missing key and on a value that is not an object.
    for (const Json& holder : {Json::object(), Json(c.value), Json::array({object})}) {
      EXPECT_EQ(bx::text_field(holder, "k", "?"), "?");
      EXPECT_EQ(bx::integer_field(holder, "k", -1), -1);
      // The fallback is true here and false above, so a reader that returned a fixed false would
      // be caught.
      EXPECT_EQ(bx::flag_field(holder, "k", true), true);
    }
  }
}

TEST(JsonFields, ListsKeepOnlyTheirObjects) {
  auto decode = [](const Json& e) { return bx::integer_field(e, "n", -1); };
  Json object = {{"items", {{{"n", 1}}, "junk", 2, nullptr, {{"n", "x"}}, {{"n", 3}}}}, {"other", "not a list"}};
  // "junk", 2 and null are dropped, while {"n": "x"} is an object and stays, decoding to its own
  // fallback: hence 1, -1, 3.
  EXPECT_EQ(bx::list_field<std::int64_t>(object, "items", decode), (std::vector<std::int64_t>{1, -1, 3}));
  EXPECT_TRUE(bx::list_field<std::int64_t>(object, "other", decode).empty());
  EXPECT_TRUE(bx::list_field<std::int64_t>(object, "missing", decode).empty());
  EXPECT_TRUE(bx::list_field<std::int64_t>(Json("items"), "items", decode).empty());
}

}  // namespace
