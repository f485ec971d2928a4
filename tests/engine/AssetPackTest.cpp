// The asset pack check against its manifest: a good pack, files missing or not as listed, and
// folders that are not packs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/AssetPack.h"

using namespace pw;
namespace fs = std::filesystem;

namespace {
// Builds a small pack in a temporary folder, then spoils files or the manifest and checks the
// verdict, the lists of names and the reason. Setup writes just the two files; each test supplies
// the manifest, since a folder without one is itself a case.
class AssetPackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("pwpack-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    put("a.png", "123456789");
    put("b.plist", "plist");
  }
  void TearDown() override { fs::remove_all(dir); }
  void put(const std::string& name, const std::string& bytes) {
    // Truncating lets a test overwrite a file with new content; the stream closes with the
    // statement, so the check sees all of it.
    std::ofstream(dir / name, std::ios::binary | std::ios::trunc) << bytes;
  }
  // "123456789" has the CRC-32 check value cbf43926.
  void manifest(const std::string& extra = "") {
    // Each entry is name, size and checksum, separated by tabs. The second checksum comes from the
    // function under test, so a known value has to vouch for that function separately.
    put("manifest.txt", std::string("pebblewick-pack 1\na.png\t9\tcbf43926\nb.plist\t5\t") + hex(packChecksum("plist", 5)) +
                            "\n" + extra);
  }
  static std::string hex(uint32_t v) {
    char b[16];
    // Padded to eight digits, so a checksum with leading zeros keeps its full width.
    std::snprintf(b, sizeof b, "%08x", v);
    return b;
  }
  fs::path dir;
};
}  // namespace

TEST_F(AssetPackTest, AGoodPackIsGoodAndEveryFileNotAsListedIsNamed) {
  // Anchors the checksum to the published CRC-32 value before the manifest relies on it.
  EXPECT_EQ(packChecksum("123456789", 9), 0xcbf43926u);
  manifest();
  PackCheck good = checkAssetPack(dir.string());
  EXPECT_EQ(good.verdict, PackCheck::Verdict::Good) << good.reason;
  EXPECT_EQ(good.listed, 2u);

  // The size still matches, so only the checksum can reveal this change.
  put("a.png", "123456780");  // same size, one byte changed
  fs::remove(dir / "b.plist");
  manifest("c.m4a\t3\t00000000\n");
  // Two bytes where three are listed: present but wrong, hence damaged and not missing.
  put("c.m4a", "ab");  // cut short
  PackCheck bad = checkAssetPack(dir.string());
  EXPECT_EQ(bad.verdict, PackCheck::Verdict::Damaged);
  // The count covers entries in the manifest, including those whose files are absent or spoiled.
  EXPECT_EQ(bad.listed, 3u);
  EXPECT_EQ(bad.missing, std::vector<std::string>{"b.plist"});
  EXPECT_EQ(bad.damaged, (std::vector<std::string>{"a.png", "c.m4a"}));
}

TEST_F(AssetPackTest, FoldersThatAreNotPacksSayWhy) {
  struct Case {
    const char* manifest;  // null: none
    const char* reason;
  } cases[] = {
      {nullptr, "no readable manifest.txt"},
      {"a.png\t9\tcbf43926\n", "does not start with"},
      {"pebblewick-pack 1\n", "lists no file"},
      {"pebblewick-pack 1\na.png\t9\tcbf43926\na.png 9 cbf43926\n", "damaged at line 3"},
      {"pebblewick-pack 1\n../etc/passwd\t9\tcbf43926\n", "damaged at line 2"},
      {"pebblewick-pack 1\na.png\t-9\tcbf43926\n", "damaged at line 2"},
  };
  for (const Case& c : cases) {
    // Removing the previous row's manifest first means a null row really has none.
    fs::remove(dir / "manifest.txt");
    if (c.manifest) put("manifest.txt", c.manifest);
    PackCheck r = checkAssetPack(dir.string());
    EXPECT_EQ(r.verdict, PackCheck::Verdict::NotAPack) << (c.manifest ? c.manifest : "none");
    EXPECT_NE(r.reason.find(c.reason), std::string::npos) << r.reason;
  }
  EXPECT_EQ(checkAssetPack((dir / "nothing").string()).verdict, PackCheck::Verdict::NotAPack);
  // A path to an ordinary file must be turned down just like a missing folder.
  EXPECT_EQ(checkAssetPack((dir / "a.png").string()).verdict, PackCheck::Verdict::NotAPack);
}
