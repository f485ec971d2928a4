/*
 * Tests the writable folder by creating and deleting a temporary file in it, then has the asset
 * pack checked. The folder comes first, so when both are bad the status is 4 and the pack is not
 * looked at. The folder check hands back only a bare reason, which checkStartup wraps into a full
 * message on err.
 */
#include "StartupChecks.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "app/HostEntry.h"
#include "Script.h"  // quoted

namespace fs = std::filesystem;

namespace {
std::string quotedPath(const std::string& p) { return quoted(p, 4096); }
}  // namespace

bool prepareWritableDir(const std::string& dir, bool isDefault, std::string& error) {
  if (dir.empty()) {
    error = "the name is empty";
    return false;
  }
  fs::path p = fs::path(dir).lexically_normal();
  // Without this, the parent of "a/b/" would come out as "a/b" itself and the parent check below
  // would test the wrong folder. "/" has no relative part and stays whole.
  if (p.has_relative_path() && p.filename().empty()) p = p.parent_path();  // "a/b/" is "a/b"
  std::error_code ec;
  fs::file_status st = fs::status(p, ec);
  if (fs::exists(st) && !fs::is_directory(st)) {
    error = "it is not a folder";
    return false;
  }
  if (!fs::exists(st)) {
    fs::path parent = p.has_parent_path() ? p.parent_path() : fs::path(".");
    if (isDefault) {
      // A failure here is not read from ec; it surfaces as the errno of the mkdir below.
      fs::create_directories(parent, ec);
    } else if (!fs::is_directory(parent, ec)) {
      error = "its parent " + quotedPath(parent.string()) + " does not exist (only the last level is made)";
      return false;
    }
    // EEXIST passes because something may have made the folder since the status call; the probe
    // still decides.
    if (::mkdir(p.c_str(), 0755) != 0 && errno != EEXIST) {
      error = std::string("it cannot be made (") + std::strerror(errno) + ")";
      return false;
    }
  }
  // Permissions do not tell (root, read-only mounts, sysfs): a file written and removed does.
  std::string probe = (p / ".pebblewick-probe-XXXXXX").string();
  // mkstemp writes the real name over the X's in probe, which unlink needs later.
  int fd = ::mkstemp(probe.data());
  if (fd < 0) {
    error = std::string("it takes no file (") + std::strerror(errno) + ")";
    return false;
  }
  bool wrote = ::write(fd, "x", 1) == 1;
  // Saved now, since close and unlink may overwrite errno.
  int why = errno;
  ::close(fd);
  ::unlink(probe.c_str());
  if (!wrote) {
    error = std::string("it takes no file (") + std::strerror(why) + ")";
    return false;
  }
  return true;
}

int checkStartup(const std::string& assets, const std::string& writable, bool writableIsDefault, std::FILE* err) {
  std::string error;
  if (!prepareWritableDir(writable, writableIsDefault, error)) {
    std::fprintf(err, "pebblewick: cannot use %s as the writable folder: %s; name another with --writable DIR\n",
                 quotedPath(writable).c_str(), error.c_str());
    return kExitBadWritable;
  }
  pw::PackCheck pack = hostEntry::checkAssets(assets, hostEntry::PackReport::ByTheHost);
  if (pack.verdict == pw::PackCheck::Verdict::NotAPack) {
    std::fprintf(err, "pebblewick: %s is not an asset pack: %s; name one with --assets DIR\n", quotedPath(assets).c_str(),
                 pack.reason.c_str());
    return kExitBadPack;
  }
  if (pack.verdict == pw::PackCheck::Verdict::Damaged) {
    // With 2 missing and 1 damaged of 40 listed, this prints "3 of its 40 files".
    std::fprintf(err, "pebblewick: the asset pack %s has %zu of its %zu files not as listed: %s; playing on without them\n",
                 quotedPath(assets).c_str(), pack.missing.size() + pack.damaged.size(), pack.listed,
                 hostEntry::packDamage(pack).c_str());
  }
  return 0;
}
