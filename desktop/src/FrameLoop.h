// The body of the interactive frame loop, one for the desktop window and the browser: input,
// the clock's step (clamped, so a stall is not a leap), one game frame, then the driver's
// present. The desktop calls tick() when its pacer says a frame is due; the browser from its
// animation-frame callback. Where the director draws only changes, a frame that drew nothing
// runs neither afterFrame nor present.
#pragma once
#include <functional>

class FrameLoop {
 public:
  static constexpr float kMaxFrameSeconds = 0.1f;  // a stall (debugger, hidden tab) is not a leap

  struct Hooks {
    std::function<bool()> pump;        // input; false once the player closed the game
    std::function<void()> afterFrame;  // optional, e.g. a screenshot asked for (after a drawn frame)
    std::function<void()> present;     // optional: the browser presents by itself
  };

  FrameLoop(Hooks hooks, double nowSeconds) : hooks_(std::move(hooks)), last_(nowSeconds) {}

  // One frame at the clock's time; false (and no frame) once pump says the game was closed.
  bool tick(double nowSeconds);
  // The clock jumped or stood still (the page came back): the next frame starts from now.
  void restartClock(double nowSeconds) { last_ = nowSeconds; }

 private:
  Hooks hooks_;
  double last_;
};
