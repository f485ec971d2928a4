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

// Host text is any bytes: what is not UTF-8 becomes U+FFFD, one for each byte that starts no
// whole character; what is UTF-8 passes as it is.
TEST(Json, TextThatIsNotUtf8BecomesReplacementCharacters) {
  struct Case {
    const char* what;
    std::string in, out;
  } cases[] = {
      {"valid, two to four bytes", "\xc3\xa9\xe2\x82\xac\xf0\x9f\xa6\xb6", "\xc3\xa9\xe2\x82\xac\xf0\x9f\xa6\xb6"},
      {"highest code point", "\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},
      {"Latin-1 byte", "caf\xe9!", "caf\\ufffd!"},
      {"lone continuation", "\x80x", "\\ufffdx"},
      {"cut off at the end", "a\xe2\x82", "a\\ufffd\\ufffd"},
      {"cut off by a quote", "\xe2\"", "\\ufffd\\\""},
      {"overlong slash", "\xc0\xaf", "\\ufffd\\ufffd"},
      {"overlong three bytes", "\xe0\x80\xaf", "\\ufffd\\ufffd\\ufffd"},
      {"surrogate", "\xed\xa0\x80", "\\ufffd\\ufffd\\ufffd"},
      {"above U+10FFFF", "\xf4\x90\x80\x80", "\\ufffd\\ufffd\\ufffd\\ufffd"},
      {"never a lead byte", "\xff\xfe", "\\ufffd\\ufffd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(jsonString(c.in), "\"" + c.out + "\"");
  }
}
