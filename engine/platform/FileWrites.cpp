#include "platform/FileWrites.h"

#include <cassert>
#include <chrono>
#include <thread>

#include "base/Worker.h"
#include "platform/FileUtils.h"

namespace pw {

FileWrites& FileWrites::shared() {
  static FileWrites w;
  return w;
}

FileWrites::~FileWrites() {
  // At exit no observer may be left to tell, but no file is left half made either.
  for (Job& j : jobs_) j.result.wait();
}

void FileWrites::setPace(Pace p, int lateMs) {
  assert(lateMs >= 0 && "a write cannot start before it is asked");
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  p = Pace::AtOnce;  // no thread to run it on
#endif
  pace_ = p;
  lateMs_ = p == Pace::Late ? lateMs : 0;
}

void FileWrites::write(const std::string& fullPath, Make make, Done done) {
  std::shared_future<Result> before;
  if (!jobs_.empty()) before = jobs_.back().result;
  auto work = [path = fullPath, make = std::move(make), before, lateMs = lateMs_]() mutable {
    if (before.valid()) before.wait();  // one at a time, in order
    if (lateMs) std::this_thread::sleep_for(std::chrono::milliseconds(lateMs));
    Result r;
    std::vector<uint8_t> bytes;
    std::string why = make(bytes);
    make = nullptr;  // what it held goes now, not when the result is collected
    if (!why.empty()) r.error = "cannot write " + path + ": " + why;
    else r.ok = FileUtils::writeFileAtomicSilently(path, bytes.data(), bytes.size(), r.error);
    return r;
  };
  std::shared_future<Result> result = runOnWorker(std::move(work)).share();
  if (pace_ == Pace::AtOnce) result.wait();
  jobs_.push_back({fullPath, std::move(done), now_ + kWaitAfter, std::move(result), nullptr});
  // Written already (at once, or no threads): the keeper takes it now, so its answer may come by
  // the next frame; one at a time, in order.
  for (Job& j : jobs_)
    if (j.result.wait_for(std::chrono::seconds(0)) != std::future_status::ready || !settled(j)) break;
}

bool FileWrites::settled(Job& j) {
  const FileUtils::Keeper& keeper = FileUtils::shared().keeper();
  if (!keeper || !j.result.get().ok) return true;
  if (!j.kept) {
    j.kept = std::make_shared<Kept>();
    keeper(j.path, [kept = j.kept](bool ok, const std::string& error) {
      kept->answered = true;
      kept->result = {ok, error};
    });
  }
  return j.kept->answered;
}

bool FileWrites::awaitingKeeper() const {
  for (const Job& j : jobs_)
    if (j.kept && !j.kept->answered) return true;
  return false;
}

void FileWrites::poll(double now) {
  now_ = now;
  size_t n = 0;
  for (; n < jobs_.size(); ++n) {
    Job& j = jobs_[n];
    const bool ready = j.result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    if (!ready || handback_ == Handback::OnTheClock) {
      if (now < j.due) break;
      j.result.wait();
    }
    if (!settled(j)) break;
  }
  if (n) report(n);
}

void FileWrites::finish() {
  // A keeper's answer cannot be waited for: what is still with it is left to a later poll.
  for (;;) {  // a done may ask for another write
    size_t n = 0;
    for (; n < jobs_.size(); ++n) {
      jobs_[n].result.wait();
      if (!settled(jobs_[n])) break;
    }
    if (!n) return;
    report(n);
  }
}

void FileWrites::report(size_t count) {
  std::vector<Job> done(std::make_move_iterator(jobs_.begin()), std::make_move_iterator(jobs_.begin() + ptrdiff_t(count)));
  jobs_.erase(jobs_.begin(), jobs_.begin() + ptrdiff_t(count));
  for (Job& j : done) {
    const Result& r = j.kept ? j.kept->result : j.result.get();
    FileUtils::shared().reportWrite(j.path, r.ok, r.error);
    if (j.done) j.done(r.ok);
  }
}

}  // namespace pw
