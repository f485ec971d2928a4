#include "platform/FramePacer.h"

#include <algorithm>

namespace pw {
namespace {
// A frame may start this early: timer wake-ups are late or early by a little, and an average
// above the display rate is still impossible because the next deadline follows the last one.
constexpr double kEarlySeconds = 0.001;
}  // namespace

FramePacer::FramePacer(double hz) : period_(1.0 / (hz > 0 && hz < kDefaultHz ? hz : kDefaultHz)) {}

double FramePacer::secondsUntilDue(double now) const {
  if (last_ < 0) return 0;
  double left = due_ - now;
  return left > kEarlySeconds ? left : 0;
}

float FramePacer::startFrame(double now) {
  double dt = last_ < 0 ? 0 : now - last_;
  last_ = now;
  // Deadlines follow each other a period apart; after a long frame or a stall the next one
  // counts from now, so missed frames are not made up in a burst.
  due_ = due_ + period_;
  if (due_ < now) due_ = now + period_;
  return float(std::clamp(dt, 0.0, kMaxFrameSeconds));
}

bool FramePacer::turn(const Loop& loop) {
  for (;;) {
    double wait = secondsUntilDue(loop.now());
    if (wait <= 0) break;
    if (!loop.wait(wait)) return false;
  }
  loop.frame(startFrame(loop.now()));
  return true;
}

}  // namespace pw
