// The monkey's options: it runs headless, without a script, for a positive number of events.
#include <gtest/gtest.h>

#include "Monkey.h"
#include "Options.h"

// Feeds argument lists to parseOptions and checks which are accepted, what a refusal says and
// which values an accepted list sets, then pins the list of screens the monkey counts. A refusal
// only has to contain the given part of its message, so the rest of the wording is free to change.
TEST(MonkeyOptions, OnlyHeadlessWithoutAScriptAndAtLeastOneEvent) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    const char* errorPart;
  } cases[] = {
      {{"--headless", "--monkey", "20000", "--seed", "3"}, true, ""},
      {{"--headless", "--monkey", "5", "--untimed"}, true, ""},
      {{"--monkey", "5"}, false, "headless"},
      {{"--headless", "--monkey", "0"}, false, "from 1 up"},
      {{"--headless", "--monkey", "-4"}, false, "from 1 up"},
      {{"--headless", "--monkey", "many"}, false, "from 1 up"},
      {{"--headless", "--monkey", "5", "--script", "x.txt"}, false, "without --script"},
      {{"--headless"}, false, "--monkey"},
      // The ways of drawing are for headless scripts only.
      {{"--headless", "--draw", "window", "--script", "x.txt"}, true, ""},
      {{"--headless", "--draw", "tiles", "--script", "x.txt"}, false, "whole, window or browser"},
      {{"--draw", "browser"}, false, "--headless --script"},
      {{"--headless", "--draw", "whole", "--monkey", "5"}, false, "--headless --script"},
  };
  for (const Case& c : cases) {
    // Fresh options and a fresh error for each case keep one case's values out of the next.
    Options o;
    std::string error;
    EXPECT_EQ(parseOptions(c.args, o, error), c.ok) << c.args.size() << " " << error;
    if (!c.ok) {
      EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    }
  }
  Options o;
  std::string error;
  // The fields are read only after a successful parse, so a refusal ends the test here.
  ASSERT_TRUE(parseOptions({"--headless", "--monkey", "7", "--seed", "9", "--untimed"}, o, error));
  EXPECT_EQ(o.monkeyEvents, 7u);
  EXPECT_EQ(o.seed, 9u);
  EXPECT_FALSE(o.monkeyFrameLimit);
}

TEST(MonkeyOptions, EightScreensAreCounted) {
  // Vectors compare by order as well as content, so a screen added or moved in monkeyScreens()
  // needs the same change here.
  EXPECT_EQ(monkeyScreens(), (std::vector<std::string>{"SplashActivity", "HelloWorld", "LevelScreen", "Playarea1",
                                                       "bandage_class", "CompleteBoard", "Playarea2", "Design"}));
}
