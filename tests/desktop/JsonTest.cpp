// Event lines must stay valid JSON whatever the game logs.
#include <gtest/gtest.h>

#include <cmath>

#include "Json.h"

// Feeds the JSON writers strings, numbers and nested values, and compares the exact text they
// give, including member order.
TEST(Json, EscapesAndNumbers) {
  EXPECT_EQ(jsonString("a\"b\\c\n\t\x01"), "\"a\\\"b\\\\c\\n\\t\\u0001\"");
  EXPECT_EQ(jsonNumber(3), "3");
  // 0.91f widened to double is about 0.91000003, so the expected text needs float precision, not
  // the double's own digits.
  EXPECT_EQ(jsonNumber(double(0.91f)), "0.91");
  EXPECT_EQ(jsonNumber(-2.5), "-2.5");
  EXPECT_EQ(jsonNumber(NAN), "null");
  EXPECT_EQ(jsonNumber(INFINITY), "null");
  JsonObject o;
  o.addFixed("t", 1.23456, 3).add("ev", "x").add("ok", true).add("args", std::vector<std::string>{"a", "b"});
  o.add("box", std::vector<double>{1, 2.5}).add("inner", JsonObject().add("k", 1));
  EXPECT_EQ(o.str(), "{\"t\":1.235,\"ev\":\"x\",\"ok\":true,\"args\":[\"a\",\"b\"],\"box\":[1,2.5],\"inner\":{\"k\":1}}");
}
