// The writable folder after writes that were cut off, and the order a write makes durable:
// the half-written files a kill leaves are cleared at start-up (ours only), and a write syncs
// the file, renames it into place, then syncs the folder that holds the new name.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/HostEntry.h"
#include "platform/FileUtils.h"
#include "support/GameTest.h"

namespace fs = std::filesystem;

// Every fsync and rename of this process, in order, while recording: "fsync <path>" and
// "rename <to>" (the calls themselves go on to the C library).
namespace {
bool g_recording = false;
std::vector<std::string> g_calls;

std::string pathOfFd(int fd) {
  char link[64], out[PATH_MAX];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  ssize_t n = ::readlink(link, out, sizeof out - 1);
  return n > 0 ? std::string(out, size_t(n)) : "?";
}
}  // namespace

extern "C" int fsync(int fd) {
  static auto real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
  if (g_recording) g_calls.push_back("fsync " + pathOfFd(fd));
  return real(fd);
}

extern "C" int rename(const char* from, const char* to) noexcept {
  static auto real = reinterpret_cast<int (*)(const char*, const char*)>(::dlsym(RTLD_NEXT, "rename"));
  if (g_recording) g_calls.push_back(std::string("rename ") + to);
  return real(from, to);
}

namespace {

class WritableFolderTest : public GameTest {
 protected:
  std::string dir() const { return fs::canonical(writableDir()).string(); }
  void put(const std::string& name) const { std::ofstream(fs::path(writableDir()) / name) << "half a file"; }
  bool has(const std::string& name) const { return fs::exists(fs::symlink_status(fs::path(writableDir()) / name)); }
  static pid_t deadPid() {  // a process of ours that has ended: its id is free
    pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
  }
};

TEST_F(WritableFolderTest, StartUpClearsOnlyTheHalfFilesOurKilledWritesLeft) {
  const std::string dead = std::to_string(deadPid()), dead2 = std::to_string(deadPid());
  const std::string self = std::to_string(getpid());
  const std::string live = std::to_string(getppid());  // a process still running: maybe writing now
  std::vector<std::string> ours = {"settings.txt.tmp-" + dead, "Image_Save1.png.tmp-" + dead,
                                   "Image_Save.png.tmp-" + self,  // an earlier process with our id
                                   "settings.txt.bad.tmp-" + dead};
  std::vector<std::string> kept = {"settings.txt",          "notes.txt.tmp-" + dead,  // not a name of ours
                                   "settings.txt.tmp-",     "settings.txt.tmp-12a",
                                   "settings.txt.tmp-" + live, "Image_Save1.png.tmp-" + dead + ".png",
                                   "xsettings.txt.tmp-" + dead};
  for (const auto& n : ours) put(n);
  for (const auto& n : kept) put(n);
  fs::create_directory(fs::path(writableDir()) / ("Image_Save.png.tmp-" + dead));  // not a file we write
  fs::create_symlink(fs::path(writableDir()) / "settings.txt", fs::path(writableDir()) / ("Image_Save1.png.tmp-" + dead2));

  hostEntry::setPaths(std::getenv("PW_ASSETS") ? std::getenv("PW_ASSETS") : "assets", writableDir());

  for (const auto& n : ours) EXPECT_FALSE(has(n)) << n;
  for (const auto& n : kept) EXPECT_TRUE(has(n)) << n;
  EXPECT_TRUE(has("Image_Save.png.tmp-" + dead));
  EXPECT_TRUE(has("Image_Save1.png.tmp-" + dead2));
  EXPECT_EQ(loggedCount("removed 4 half-written file(s)"), 1);
}

TEST_F(WritableFolderTest, AWriteSyncsTheFileThenRenamesThenSyncsTheFolder) {
  const std::string path = dir() + "/Image_Save1.png";
  g_calls.clear();
  g_recording = true;
  bool ok = pw::FileUtils::shared().writeFileAtomic(path, "new", 3);
  g_recording = false;
  ASSERT_TRUE(ok);
  std::vector<std::string> want = {"fsync " + path + ".tmp-" + std::to_string(getpid()), "rename " + path,
                                   "fsync " + dir()};
  EXPECT_EQ(g_calls, want);
}

}  // namespace
