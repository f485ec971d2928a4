// Paces a main loop to the display: frames start at most once per display period (60 Hz when
// the rate is unknown, never faster), even where the driver ignores the swap interval. Between
// frames the loop sleeps until the next one is due instead of spinning. Time is passed in, so a
// scripted clock drives it in tests. What one frame does is the caller's business (a browser
// calls the same frame body from its own animation callback and needs no pacer).
#pragma once
#include <functional>

namespace pw {

class FramePacer {
 public:
  static constexpr double kDefaultHz = 60;
  static constexpr double kMaxFrameSeconds = 0.1;  // a stall (debugger, window drag) is no leap

  // hz <= 0 (unknown) or above the default paces at the default.
  explicit FramePacer(double hz = kDefaultHz);
  double period() const { return period_; }

  // Seconds from now until the next frame is due; 0 when it is due.
  double secondsUntilDue(double now) const;
  // A frame starts now (it must be due): returns its dt, capped.
  float startFrame(double now);

  struct Loop {
    std::function<double()> now;                 // seconds, monotonic
    std::function<bool(double seconds)> wait;    // sleep (and take input) this long; false: quit
    std::function<void(float dt)> frame;         // one frame: input, logic, drawing if changed
  };
  // One turn: waits until the next frame is due (returning early when input comes), then runs
  // it. False once wait asked to quit.
  bool turn(const Loop& loop);

 private:
  double period_;
  double due_ = 0;      // when the next frame may start
  double last_ = -1;    // start of the last frame; < 0 before the first
};

}  // namespace pw
