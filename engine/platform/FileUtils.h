// Asset search paths and the writable directory. Assets are found by bare file name in the
// search paths, first match wins; names holding ".." or starting with '/' are refused, so an
// asset name can never reach outside the pack. Writes are atomic (temp file + rename).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pw {

class FileUtils {
 public:
  static FileUtils& shared();

  void setSearchPaths(std::vector<std::string> dirs);
  void addSearchPath(const std::string& dir, bool front = false);
  const std::vector<std::string>& searchPaths() const { return searchPaths_; }

  // Full path of an asset, or "" when no search path holds it.
  std::string fullPathFor(const std::string& name) const;
  bool isFileExist(const std::string& fullPath) const;

  // Where the game may write; its last level is created here (the default's whole path on
  // first use). On the desktop under the user's data directory, in tests a temporary one.
  void setWritablePath(const std::string& dir);
  const std::string& writablePath() const;  // ends with '/'

  // Whole-file read; false (and a log line) when it cannot be read.
  bool readFile(const std::string& fullPath, std::vector<uint8_t>& out) const;
  // Writes to "<path>.tmp-<pid>" then renames over path and syncs the folder, so a crash, a
  // power cut or a full disk never leaves a half file in place of a good one. False (and a log
  // line) on failure. With a keeper, true says the folder has it; the keeper's answer is
  // reported when it comes.
  bool writeFileAtomic(const std::string& fullPath, const void* data, size_t size) const;
  // The same write for another thread: it logs nothing and tells no observer, but says why it
  // failed in error; reportWrite() then does both on the frame's thread.
  static bool writeFileAtomicSilently(const std::string& fullPath, const void* data, size_t size, std::string& error);
  void reportWrite(const std::string& fullPath, bool ok, const std::string& error) const;

  // At start-up, before anything is written: removes the "<name>.tmp-<pid>" files that writes
  // cut off by a kill left in the writable directory, for the names ours() accepts. Files of a
  // process still running, and anything not a plain file, are kept. Returns how many went.
  int removeLeftoverWrites(const std::function<bool(const std::string& name)>& ours) const;

  // Told of every write after it finished (the script runner's file events).
  using WriteObserver = std::function<void(const std::string& fullPath, bool ok)>;
  void setWriteObserver(WriteObserver o) { writeObserver_ = std::move(o); }
  const WriteObserver& writeObserver() const { return writeObserver_; }  // to chain another

  // A store that must take each written file as well before the write counts (the browser's
  // IndexedDB behind its in-memory folder). It answers later, on the frame's thread, with the
  // whole log line when it refused; until then the write is neither reported nor done.
  using Answer = std::function<void(bool ok, const std::string& error)>;
  using Keeper = std::function<void(const std::string& fullPath, Answer answer)>;
  void setKeeper(Keeper k) { keeper_ = std::move(k); }
  const Keeper& keeper() const { return keeper_; }

 private:
  std::vector<std::string> searchPaths_;
  std::string writable_;
  WriteObserver writeObserver_;
  Keeper keeper_;
};

}  // namespace pw
