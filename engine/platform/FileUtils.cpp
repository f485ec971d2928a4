#include "platform/FileUtils.h"

#include <fcntl.h>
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
  if (name.empty() || name[0] == '/' || name.find("..") != std::string::npos) return {};
  for (const auto& dir : searchPaths_) {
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
  bool ok = !std::ferror(f);
  std::fclose(f);
  if (!ok) logLine("FileUtils", "read error on %s", fullPath.c_str());
  return ok;
}

namespace {
bool writeAtomic(const std::string& fullPath, const void* data, size_t size, std::string& error) {
  auto fail = [&](const char* what) {
    error = std::string(what) + " " + fullPath + ": " + std::strerror(errno);
    return false;
  };
  std::string tmp = fullPath + ".tmp-" + std::to_string(::getpid());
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
    p += w;
    left -= static_cast<size_t>(w);
  }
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
  return true;
}
}  // namespace

bool FileUtils::writeFileAtomic(const std::string& fullPath, const void* data, size_t size) const {
  std::string error;
  bool ok = writeAtomic(fullPath, data, size, error);
  if (ok && keeper_) {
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
