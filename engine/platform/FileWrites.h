// Whole-file writes done off the frame: the bytes are made on a worker as well (a picture's PNG
// encoding, say), then written atomically as FileUtils::writeFileAtomic does, so the frame that
// asks pays for neither. Writes run one at a time in the order asked, so two writes of one file
// land in that order. What each came to is handed back on the frame's thread, in order: its log
// line on failure and the write observer, then the caller's done.
// The director polls once a frame with the game clock. When a result is handed back is the
// handback's choice: a game on the player's clock gets it at the first poll after the worker is
// done; a game in fixed steps (a script, the monkey, a test) at the first poll kWaitAfter game
// seconds after it was asked, never sooner, so one seed replays the same frames however fast the
// worker is. Either way a write not finished by then is waited for there. The host waits for all
// of them (finish) before pausing and at shutdown: a file is then whole or untouched.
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

  enum class Handback { AsSoonAsDone, OnTheClock };
  // How fast the worker is, to show that a replay does not depend on it: as it comes; made and
  // written in the asking frame (the fastest it can be); or each starting lateMs late.
  enum class Pace { Worker, AtOnce, Late };

  static FileWrites& shared();
  ~FileWrites();

  void setHandback(Handback h) { handback_ = h; }
  Handback handback() const { return handback_; }
  void setPace(Pace p, int lateMs = 0);

  // Runs on the worker: fills bytes, or returns why it could not ("" when it did).
  using Make = std::function<std::string(std::vector<uint8_t>& bytes)>;
  using Done = std::function<void(bool ok)>;  // on the frame's thread
  void write(const std::string& fullPath, Make make, Done done);

  // The frame's thread, with the game clock: hands back what the handback says is due now,
  // waiting for those asked kWaitAfter seconds before now or earlier.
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
  Handback handback_ = Handback::AsSoonAsDone;
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  Pace pace_ = Pace::AtOnce;  // no thread to run it on
#else
  Pace pace_ = Pace::Worker;
#endif
  int lateMs_ = 0;
};

}  // namespace pw
