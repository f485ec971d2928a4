/*
 * Looks assets up in the search paths and replaces files without exposing half-written content.
 * Both public writers go through writeAtomic, which fills a temporary sibling, syncs it and
 * renames it over the target. They differ in reporting: the silent one touches no member and hands
 * back its error text, so a worker thread can use it, while the other goes on to the keeper and
 * the observer.
 */
#include "platform/FileUtils.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "base/Log.h"

namespace pw {

FileUtils& FileUtils::shared() {
  static FileUtils f;
  return f;
}

void FileUtils::setSearchPaths(std::vector<std::string> dirs) { searchPaths_ = std::move(dirs); }

void FileUtils::addSearchPath(const std::string& dir, bool front) {
  if (front) searchPaths_.insert(searchPaths_.begin(), dir);
  else searchPaths_.push_back(dir);
}

std::string FileUtils::fullPathFor(const std::string& name) const {
  // Two dots are refused anywhere, so even a plain name like "a..b.png" is not found.
  if (name.empty() || name[0] == '/' || name.find("..") != std::string::npos) return {};
  for (const auto& dir : searchPaths_) {
    // An empty dir means the working directory; "assets" and "assets/" both give "assets/a.png".
    std::string p = dir.empty() ? name : (dir.back() == '/' ? dir + name : dir + "/" + name);
    if (isFileExist(p)) return p;
  }
  return {};
}

bool FileUtils::isFileExist(const std::string& fullPath) const {
  struct stat st;
  return ::stat(fullPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void FileUtils::setWritablePath(const std::string& dir) {
  writable_ = dir;
  if (!writable_.empty() && writable_.back() != '/') writable_ += '/';
  std::error_code ec;
  std::filesystem::create_directory(writable_, ec);  // its last level only: a typo makes no tree
  if (ec) logLine("FileUtils", "cannot create writable directory %s: %s", writable_.c_str(), ec.message().c_str());
}

const std::string& FileUtils::writablePath() const {
  if (writable_.empty()) {
    // Default for the desktop: $XDG_DATA_HOME/pebblewick or ~/.local/share/pebblewick.
    std::string base;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) base = x;
    else if (const char* h = std::getenv("HOME"); h && *h) base = std::string(h) + "/.local/share";
    else base = "/tmp";
    std::error_code ec;
    std::filesystem::create_directories(base, ec);  // the platform's own place: made whole
    // The const_cast lets a const getter cache the default, so the environment is read only while
    // no path is set.
    const_cast<FileUtils*>(this)->setWritablePath(base + "/pebblewick");
  }
  return writable_;
}

bool FileUtils::readFile(const std::string& fullPath, std::vector<uint8_t>& out) const {
  out.clear();
  FILE* f = std::fopen(fullPath.c_str(), "rb");
  if (!f) {
    logLine("FileUtils", "cannot open %s: %s", fullPath.c_str(), std::strerror(errno));
    return false;
  }
  uint8_t buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
  // fread returns 0 at the end and on an error alike; after an error, out keeps the bytes read so
  // far.
  bool ok = !std::ferror(f);
  std::fclose(f);
  if (!ok) logLine("FileUtils", "read error on %s", fullPath.c_str());
  return ok;
}

namespace {
constexpr const char* kTempMark = ".tmp-";

// Same folder as the target, because rename cannot cross file systems. Process 412 writes
// "save.dat" as "save.dat.tmp-412"; two writes of one path within a process share that name and
// must not overlap.
std::string tempPathFor(const std::string& fullPath) { return fullPath + kTempMark + std::to_string(::getpid()); }

// The rename is only a change of the folder: without this a power cut can bring back the old
// file, or none, after the new one was reported written.
void syncFolderOf(const std::string& fullPath) {
  size_t slash = fullPath.rfind('/');
  std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : fullPath.substr(0, slash);
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // some file systems cannot sync a folder; the file itself is in place either way
  ::close(fd);
}

// "NAME.tmp-PID" with PID all digits: the name our writer gives a file still being written.
bool splitTempName(const std::string& entry, std::string& name, long& pid) {
  // The last mark counts: "a.tmp-1.tmp-22" gives the name "a.tmp-1" and pid 22.
  size_t mark = entry.rfind(kTempMark);
  if (mark == std::string::npos || mark == 0) return false;
  std::string digits = entry.substr(mark + std::strlen(kTempMark));
  // At most nine digits keep the number within a 32-bit long.
  if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
  name = entry.substr(0, mark);
  pid = std::strtol(digits.c_str(), nullptr, 10);
  return true;
}

// Another process of ours may be writing that file right now: its half file is not a leftover.
bool anotherLiveProcess(long pid) {
  if (pid == long(::getpid())) return false;  // ids are reused: ours writes nothing yet at start-up
  // Signal 0 delivers nothing and only tests that the process exists; EPERM means it does, but we
  // may not signal it.
  return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

bool writeAtomic(const std::string& fullPath, const void* data, size_t size, std::string& error) {
  // Reads errno, so it has to run before the close and unlink of the clean-up, which may overwrite
  // it.
  auto fail = [&](const char* what) {
    error = std::string(what) + " " + fullPath + ": " + std::strerror(errno);
    return false;
  };
  std::string tmp = tempPathFor(fullPath);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("cannot write");
  const char* p = static_cast<const char*>(data);
  size_t left = size;
  while (left > 0) {
    ssize_t w = ::write(fd, p, left);
    if (w < 0) {
      if (errno == EINTR) continue;
      fail("cannot write");
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    // write may take fewer bytes than asked, and the loop goes on with the rest. With size 0 it
    // never runs and the file comes out empty.
    p += w;
    left -= static_cast<size_t>(w);
  }
  // The data must be on disk before the rename, or a power cut could leave the final name on an
  // incomplete file. close runs even when the sync failed, so the descriptor does not leak.
  bool synced = ::fsync(fd) == 0;
  bool closed = ::close(fd) == 0;
  if (!synced || !closed) {
    fail("cannot finish writing");
    ::unlink(tmp.c_str());
    return false;
  }
  if (::rename(tmp.c_str(), fullPath.c_str()) != 0) {
    fail("cannot replace");
    ::unlink(tmp.c_str());
    return false;
  }
  syncFolderOf(fullPath);
  return true;
}
}  // namespace

int FileUtils::removeLeftoverWrites(const std::function<bool(const std::string& name)>& ours) const {
  const std::string& dir = writablePath();
  DIR* d = ::opendir(dir.c_str());
  if (!d) return 0;
  int removed = 0;
  while (dirent* e = ::readdir(d)) {
    std::string entry = e->d_name, name;
    long pid = 0;
    if (!splitTempName(entry, name, pid) || !ours(name) || anotherLiveProcess(pid)) continue;
    std::string path = dir + entry;
    struct stat st;
    // lstat looks at the entry itself, so a link with a matching name is kept.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;  // only files our writer made
    if (::unlink(path.c_str()) == 0) ++removed;
  }
  ::closedir(d);
  if (removed) logLine("FileUtils", "removed %d half-written file(s) left in %s by a write that was cut off", removed, dir.c_str());
  return removed;
}

bool FileUtils::writeFileAtomic(const std::string& fullPath, const void* data, size_t size) const {
  std::string error;
  bool ok = writeAtomic(fullPath, data, size, error);
  if (ok && keeper_) {
    // The answer may come after this call has returned, so the path is captured by value, and this
    // object must still exist then. A failed write skips the keeper and is reported at once.
    keeper_(fullPath, [this, fullPath](bool kept, const std::string& why) { reportWrite(fullPath, kept, why); });
    return true;
  }
  reportWrite(fullPath, ok, error);
  return ok;
}

bool FileUtils::writeFileAtomicSilently(const std::string& fullPath, const void* data, size_t size, std::string& error) {
  error.clear();
  return writeAtomic(fullPath, data, size, error);
}

void FileUtils::reportWrite(const std::string& fullPath, bool ok, const std::string& error) const {
  if (!ok && !error.empty()) logLine("FileUtils", "%s", error.c_str());
  if (writeObserver_) writeObserver_(fullPath, ok);
}

}  // namespace pw
