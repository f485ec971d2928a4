// Whole-file writes done off the frame: the bytes are made on a worker as well (a picture's PNG
// encoding, say), then written atomically as FileUtils::writeFileAtomic does, so the frame that
// asks pays for neither. Writes run one at a time in the order asked, so two writes of one file
// land in that order. What each came to is handed back on the frame's thread, in order: its log
// line on failure and the write observer, then the caller's done.
// The director polls once a frame with the game clock; a write not finished kWaitAfter game
// seconds after it was asked is waited for there, so what follows it happens by then on any
// machine, and a test that advances the clock past it meets the same game. The host waits for
// all of them (finish) before pausing and at shutdown: a file is then whole or untouched.
// A browser build without threads makes and writes the file at once, in the asking frame.
// Where the folder has a keeper (FileUtils::setKeeper), a write is done only when the keeper
// answered: that answer cannot be waited for, so a later poll reports it, and the writes after
// it wait their turn.
#pragma once
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace pw {

class FileWrites {
 public:
  static constexpr double kWaitAfter = 0.25;  // game seconds

  static FileWrites& shared();
  ~FileWrites();

  // Runs on the worker: fills bytes, or returns why it could not ("" when it did).
  using Make = std::function<std::string(std::vector<uint8_t>& bytes)>;
  using Done = std::function<void(bool ok)>;  // on the frame's thread
  void write(const std::string& fullPath, Make make, Done done);

  // The frame's thread, with the game clock: reports the writes that are done, and waits for
  // those asked kWaitAfter seconds before now or earlier.
  void poll(double now);
  // Waits for every write asked, then reports them all (but those a keeper has not answered).
  void finish();
  bool busy() const { return !jobs_.empty(); }
  // A write is with the keeper, not answered yet: a stepped loop holds its next frame for it.
  bool awaitingKeeper() const;

 private:
  struct Result {
    bool ok = false;
    std::string error;
  };
  struct Kept {
    bool answered = false;
    Result result;
  };
  struct Job {
    std::string path;
    Done done;
    double due;
    std::shared_future<Result> result;
    std::shared_ptr<Kept> kept;  // once handed to the keeper
  };
  bool settled(Job& j);       // its result is ready: hands it to the keeper, says if it answered
  void report(size_t count);  // the first count jobs, which are settled

  std::vector<Job> jobs_;  // in the order asked
  double now_ = 0;         // the clock at the last poll
};

}  // namespace pw
