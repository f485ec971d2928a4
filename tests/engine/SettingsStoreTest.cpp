// The settings store: defaults, reopening, interrupted and failed writes, damaged files.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "platform/SettingsStore.h"

using namespace pw;
namespace fs = std::filesystem;

namespace {
class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto t = (fs::temp_directory_path() / "pwsettings-XXXXXX").string();
    // mkdtemp replaces the X's in the buffer itself, so t must be writable; the returned pointer
    // is into t and is copied into dir.
    dir = mkdtemp(t.data());
    path = dir + "/settings.txt";
    setLogObserver([this](const std::string&, const std::string& text) { logs.push_back(text); });
  }
  void TearDown() override {
    // The observer holds this fixture and has to go before it does. The mode is put back next
    // because a test may stop while the directory is read-only, and its files could not be removed
    // then.
    setLogObserver(nullptr);
    ::chmod(dir.c_str(), 0755);
    fs::remove_all(dir);
  }
  std::string dir, path;
  std::vector<std::string> logs;
};
}  // namespace

TEST_F(SettingsStoreTest, ValuesSurviveAReopenAndMissingKeysGiveTheDefault) {
  SettingsStore s;
  s.open(path);
  EXPECT_EQ(s.getFloat("Scale_Ratio", 7.f), 7.f);
  EXPECT_FALSE(s.getBool("Ad_Gravity_Bottom"));
  s.setFloat("Scale_Ratio", 0.91f);
  s.setBool("Ad_Gravity_Bottom", true);
  s.setInt("count", -42);
  // The file has one entry a line, so a newline or a percent sign in a value must be escaped on
  // writing to come back unchanged.
  s.setString("name with spaces", "a b%c\nd");
  s.setString("empty", "");
  ASSERT_TRUE(s.flush());

  SettingsStore again;
  again.open(path);
  EXPECT_EQ(again.getFloat("Scale_Ratio"), 0.91f);
  EXPECT_TRUE(again.getBool("Ad_Gravity_Bottom"));
  EXPECT_EQ(again.getInt("count"), -42);
  EXPECT_EQ(again.getString("name with spaces"), "a b%c\nd");
  // An empty string is a stored value, not a missing key: has() is true and the default "x" is not
  // used.
  EXPECT_TRUE(again.has("empty"));
  EXPECT_EQ(again.getString("empty", "x"), "");
  EXPECT_EQ(again.getInt("Scale_Ratio", 3), 3);  // a key of another type gives the default
}

TEST_F(SettingsStoreTest, AnInterruptedWriteLeavesThePreviousFileWhole) {
  SettingsStore s;
  s.open(path);
  s.setFloat("Scale_Ratio", 1.0f);
  ASSERT_TRUE(s.flush());
  // A crash during the next write leaves only its temporary file behind.
  std::ofstream(path + ".tmp-99999") << "pebblewick-settings 1\nf Scale_Ra";
  // The half-written text sits under another name, and open() reads only the path it is given, so
  // the value from the last whole write is found.
  SettingsStore again;
  again.open(path);
  EXPECT_EQ(again.getFloat("Scale_Ratio"), 1.0f);
}

TEST_F(SettingsStoreTest, AFailedWriteIsReportedAndKeepsTheOldFile) {
  SettingsStore s;
  s.open(path);
  s.setInt("a", 1);
  ASSERT_TRUE(s.flush());
  // Permission bits do not stop root, so the write below would succeed. For other users mode 0555
  // still allows reading the directory but not creating a file in it.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes through a read-only directory";
  ::chmod(dir.c_str(), 0555);
  s.setInt("a", 2);
  EXPECT_FALSE(s.flush());
  EXPECT_FALSE(logs.empty());
  ::chmod(dir.c_str(), 0755);
  SettingsStore again;
  again.open(path);
  EXPECT_EQ(again.getInt("a"), 1);
}

// Binary mode returns the bytes as they are, so a damaged file can be compared exactly.
std::string slurp(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(SettingsStoreTest, ADamagedFileKeepsEveryGoodLineDropsTheRestOnceAndIsKeptBeside) {
  struct Case {
    const char* text;
    int kept;  // good keys among "good" and "other"
  };
  // In the third case one number is too large for an int, "maybe" is no boolean and %G1 is no hex
  // escape, so only "good" is left. The fourth shows that entries count even without the header
  // line, the fifth that a last line needs no newline. An empty file is treated as damaged too.
  const Case cases[] = {
      {"pebblewick-settings 1\ni good 7\ngarbage line here\ns other x\n", 2},
      {"pebblewick-settings 1\nq key 1\ni good 7\n", 1},
      {"pebblewick-settings 1\ni key 99999999999\ni good 7\nb key maybe\ns key %G1\n", 1},
      {"i good 7\ns other x\n", 2},  // first line lost
      {"\x01\xff\x7f binary\n\ni good 7", 1},
      {"", 0},
      {"garbage", 0},
  };
  for (const Case& c : cases) {
    std::ofstream(path, std::ios::trunc | std::ios::binary) << c.text;
    // The copy from the case before is removed, so the comparison further down can only be met by
    // a copy made in this round.
    fs::remove(path + ".bad");
    SettingsStore s;
    logs.clear();
    s.open(path);
    // One message for each open, however many lines are dropped: the third case has three bad
    // lines and still logs once.
    EXPECT_EQ(logs.size(), 1u) << c.text;
    EXPECT_EQ(int(s.has("good")) + int(s.has("other")), c.kept) << c.text;
    if (c.kept) {
      EXPECT_EQ(s.getInt("good"), 7) << c.text;
    }
    EXPECT_EQ(slurp(path + ".bad"), c.text);
    // The next write keeps every good key.
    s.setInt("key", 6);
    ASSERT_TRUE(s.flush());
    SettingsStore again;
    logs.clear();
    again.open(path);
    // The flush has written a whole file again, so the damage is reported on the first open and
    // not on the next.
    EXPECT_TRUE(logs.empty()) << c.text;
    EXPECT_EQ(again.getInt("key"), 6) << c.text;
    EXPECT_EQ(int(again.has("good")) + int(again.has("other")), c.kept) << c.text;
  }
}

TEST(FileUtils, AssetNamesCannotLeaveTheSearchPaths) {
  auto& f = FileUtils::shared();
  auto saved = f.searchPaths();
  // This needs a machine that has /etc/hostname. The two names after it would lead to that same
  // file, so their empty results come from the form of the name and not from a missing file.
  f.setSearchPaths({"/etc"});
  EXPECT_NE(f.fullPathFor("hostname"), "");
  EXPECT_EQ(f.fullPathFor("../etc/hostname"), "");
  EXPECT_EQ(f.fullPathFor("/etc/hostname"), "");
  EXPECT_EQ(f.fullPathFor("no such file.png"), "");
  // The file utilities are shared by the whole process, so the old paths are put back for the
  // tests that follow.
  f.setSearchPaths(saved);
}
