// The script language: what each command reads, and that every fault names its line.
#include <gtest/gtest.h>

#include "Options.h"
#include "Script.h"

namespace {
using Kind = ScriptCommand::Kind;

// Parses a line that must give exactly one command. The checks record a failure without stopping,
// so an empty result gives back a default command instead of indexing an empty vector.
ScriptCommand one(const std::string& line) {
  std::vector<ScriptCommand> out;
  std::string error;
  EXPECT_TRUE(parseScript(line, out, error)) << line << ": " << error;
  EXPECT_EQ(out.size(), 1u) << line;
  return out.empty() ? ScriptCommand{} : out[0];
}

std::string faultOf(const std::string& text) {
  std::vector<ScriptCommand> out;
  std::string error;
  EXPECT_FALSE(parseScript(text, out, error)) << text;
  return error;
}
}  // namespace

TEST(ScriptParser, CommandsReadTheirArgumentsAndDefaults) {
  ScriptCommand c = one("wait 1.5");
  EXPECT_EQ(c.kind, Kind::Wait);
  EXPECT_DOUBLE_EQ(c.seconds, 1.5);

  c = one("frames 12");
  EXPECT_EQ(c.kind, Kind::Frames);
  EXPECT_EQ(c.count, 12);

  c = one("down 10 20.5 3");
  EXPECT_EQ(c.kind, Kind::Down);
  EXPECT_FLOAT_EQ(c.points[0].at.x, 10);
  EXPECT_FLOAT_EQ(c.points[0].at.y, 20.5f);
  EXPECT_EQ(c.id, 3);
  EXPECT_EQ(one("up 1 2").id, 0);

  c = one("tap @forkSprites[0]");
  EXPECT_EQ(c.kind, Kind::Tap);
  EXPECT_EQ(c.points[0].node, "forkSprites[0]");

  // A node takes one word where coordinates take two, so 300 and 400 fall to the second point,
  // whose node stays empty. With no words left, steps and seconds take their defaults, 20 and 0.3.
  c = one("drag @towelSprite 300 400");
  EXPECT_EQ(c.kind, Kind::Drag);
  EXPECT_EQ(c.points[0].node, "towelSprite");
  EXPECT_TRUE(c.points[1].node.empty());
  EXPECT_FLOAT_EQ(c.points[1].at.y, 400);
  EXPECT_EQ(c.count, 20);
  EXPECT_DOUBLE_EQ(c.seconds, 0.3);
  // Six numbers: from (1, 2) to (3, 4), then 5 steps and 0.5 seconds.
  c = one("drag 1 2 3 4 5 0.5");
  EXPECT_EQ(c.count, 5);
  EXPECT_DOUBLE_EQ(c.seconds, 0.5);

  c = one("pinch 384 512 100 200");
  EXPECT_EQ(c.kind, Kind::Pinch);
  EXPECT_DOUBLE_EQ(c.d1, 100);
  EXPECT_DOUBLE_EQ(c.d2, 200);
  EXPECT_EQ(c.count, 20);

  c = one("host ScaleMyView 88");
  EXPECT_EQ(c.kind, Kind::Host);
  EXPECT_EQ(c.name, "ScaleMyView");
  EXPECT_EQ(c.text, "88");
  // The argument of host may be left out and is then empty, whereas a setting without a value is a
  // fault.
  EXPECT_EQ(one("host saveShareCallback").text, "");

  c = one("setting Greeting hello  there");  // the value is the rest of the line
  EXPECT_EQ(c.kind, Kind::Setting);
  EXPECT_EQ(c.name, "Greeting");
  // Both spaces must survive, so the value cannot be rebuilt from words split at blanks.
  EXPECT_EQ(c.text, "hello  there");

  EXPECT_EQ(one("shot shots/title screen.png").name, "shots/title screen.png");
  EXPECT_EQ(one("node playSprite").name, "playSprite");
  for (auto [word, kind] : std::vector<std::pair<std::string, Kind>>{{"back", Kind::Back},
                                                                     {"background", Kind::Background},
                                                                     {"foreground", Kind::Foreground},
                                                                     {"surface", Kind::Surface},
                                                                     {"dump", Kind::Dump}})
    EXPECT_EQ(one(word).kind, kind) << word;
}

TEST(ScriptParser, CommentsAndBlankLinesKeepLineNumbers) {
  std::vector<ScriptCommand> out;
  std::string error;
  ASSERT_TRUE(parseScript("# a comment\n\n  wait 1   # trailing\r\n\ttap 1 2\n", out, error)) << error;
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].line, 3);
  EXPECT_EQ(out[0].source, "wait 1");
  EXPECT_EQ(out[1].line, 4);
}

// Format and range are separate faults: inf is refused as a number, while 1e308 reads as one and
// then breaks the 3600 limit. A frame count too big for a 64-bit integer must still be told as
// over the limit.
TEST(ScriptParser, FaultsNameTheLineAndWhatIsWrong) {
  struct Case {
    const char* text;
    const char* expected;  // part of the message
  } cases[] = {
      {"wait 1\ntapp 1 2", "2: unknown command 'tapp'"},
      {"tap 1 abc", "1: bad number 'abc' for y"},
      {"tap 1", "1: missing y"},
      {"wait -1", "seconds must not be negative"},
      {"wait nan", "bad number 'nan'"},
      {"wait inf", "bad number 'inf'"},
      {"frames 1.5", "bad number '1.5' for frame count"},
      {"down 1 2 -1", "touch id must be 0 or more"},
      {"drag 1 2 3 4 0", "steps must be 1 or more"},
      {"tap 1 2 3", "unexpected '3' at the end"},
      {"back now", "unexpected 'now'"},
      {"tap @", "'@' wants a node name"},
      {"host ScaleMyWiew 88", "unknown host callback 'ScaleMyWiew'"},
      {"setting Scale_Ratio", "missing value"},
      {"shot", "missing file name"},
      {"\n\n\npinch 1 2 3", "4: missing end gap in 'pinch 1 2 3'"},
      // Times past an hour are refused, not wrapped round to nothing.
      {"wait 99999999", "seconds must be 3600 or less"},
      {"wait 1e308", "seconds must be 3600 or less"},
      {"drag 1 2 3 4 5 1e300", "seconds must be 3600 or less"},
      {"frames 99999999999999999999", "frame count must be 1000000 or less"},
  };
  // Searches for a part of the message, so a row pins just the words it lists; the rows whose
  // expected text begins with a number also pin the line.
  for (const Case& c : cases) {
    std::string error = faultOf(c.text);
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " gave: " << error;
  }
}

TEST(ScriptParser, MessagesQuoteTheInputEscaped) {
  // Binary garbage never reaches the terminal raw: control bytes, quotes and bytes that are not
  // UTF-8 are escaped, UTF-8 text stays readable, and a long line is cut.
  using namespace std::string_literals;
  // The s suffix makes a std::string that keeps the \x00 in its middle; a plain literal would end
  // there. The 300 letters push the line past the length at which it is cut.
  std::string error = faultOf("\x1b[2J\x07\xff'x\\ caf\xc3\xa9\x00z 1"s + std::string(300, 'a'));
  // The message spells ESC out as a backslash, x and two upper-case hex digits, hence the doubled
  // backslashes here. The command is quoted up to the first blank, then the line from its start.
  EXPECT_NE(error.find("unknown command '\\x1B[2J\\x07\\xFF\\'x\\\\' in '\\x1B[2J"), std::string::npos) << error;
  EXPECT_NE(error.find("caf\xc3\xa9\\x00z"), std::string::npos) << error;
  EXPECT_NE(error.find("aaa'..."), std::string::npos) << error;
  EXPECT_LT(error.size(), 200u);
  // Read as unsigned char: where char is signed, the two bytes of é would be negative and fail the
  // lower bound.
  for (unsigned char c : error) EXPECT_TRUE(c >= 0x20 && c != 0x7f) << int(c);

  Options o;
  EXPECT_FALSE(parseOptions({"--size", "\x1b]0;x\x07"}, o, error));
  EXPECT_NE(error.find("not '\\x1B]0;x\\x07'"), std::string::npos) << error;
}

TEST(Options, ParsesEveryOptionAndRefusesBadValues) {
  Options o;
  std::string error;
  // A lone - is a value for --script, not another option.
  ASSERT_TRUE(parseOptions({"--headless", "--seed", "42", "--size", "384x512", "--assets", "/a", "--writable",
                            "/w", "--script", "-", "--mute"},
                           o, error))
      << error;
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.mute);
  EXPECT_TRUE(o.hasSeed);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.width, 384);
  EXPECT_EQ(o.height, 512);
  EXPECT_EQ(o.assets, "/a");
  EXPECT_EQ(o.writable, "/w");
  EXPECT_EQ(o.script, "-");

  // The pace is either a number of milliseconds, which selects Late, or the word at-once.
  ASSERT_TRUE(parseOptions({"--write-pace", "250"}, o, error)) << error;
  EXPECT_EQ(o.writePace, Options::WritePace::Late);
  EXPECT_EQ(o.writeLateMs, 250);
  ASSERT_TRUE(parseOptions({"--write-pace", "at-once"}, o, error)) << error;
  EXPECT_EQ(o.writePace, Options::WritePace::AtOnce);

  // Takes the words that follow: the output first, then the pictures. An output with no picture is
  // refused below.
  ASSERT_TRUE(parseOptions({"--contact-sheet", "out.png", "a.png", "b.png"}, o, error));
  EXPECT_EQ(o.contactSheet, (std::vector<std::string>{"out.png", "a.png", "b.png"}));

  // 0x10 is a width of 0, not a hex number, and 10x20x has text left after the height. --headless
  // parses above beside other options but is refused alone.
  for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{
           {"--seed", "-3"}, {"--seed", "x"}, {"--seed"}, {"--size", "768"}, {"--size", "0x10"},
           {"--size", "10x20x"}, {"--size", "100000x100"}, {"--frobnicate"}, {"--headless"},
           {"--contact-sheet", "out.png"}, {"--write-pace", "soon"}, {"--write-pace", "-5"},
           {"--write-pace", "60001"}, {"--write-pace"}}) {
    EXPECT_FALSE(parseOptions(bad, o, error)) << bad[0];
    EXPECT_FALSE(error.empty());
  }
}
