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
  jobs_.push_back({fullPath, std::move(done), now_ + kWaitAfter, std::move(result)});
}

void FileWrites::poll(double now) {
  now_ = now;
  size_t n = 0;
  for (; n < jobs_.size(); ++n) {
    const Job& j = jobs_[n];
    bool ready = j.result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    if (ready && handback_ == Handback::AsSoonAsDone) continue;
    if (now < j.due) break;
    j.result.wait();
  }
  if (n) report(n);
}

void FileWrites::finish() {
  while (!jobs_.empty()) {  // a done may ask for another write
    for (Job& j : jobs_) j.result.wait();
    report(jobs_.size());
  }
}

void FileWrites::report(size_t count) {
  std::vector<Job> done(std::make_move_iterator(jobs_.begin()), std::make_move_iterator(jobs_.begin() + ptrdiff_t(count)));
  jobs_.erase(jobs_.begin(), jobs_.begin() + ptrdiff_t(count));
  for (Job& j : done) {
    const Result& r = j.result.get();
    FileUtils::shared().reportWrite(j.path, r.ok, r.error);
    if (j.done) j.done(r.ok);
  }
}

}  // namespace pw
