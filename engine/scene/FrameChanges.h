// Whether anything that shows on screen changed since the last frame was drawn. Nodes mark it
// when a drawn property really changes (place, size, turn, scale, picture, opacity, colour,
// visibility, children, order); actions and scheduled call-backs that ran, particles that move,
// render targets drawn into, input and scene switches mark it too. A driver that skips
// unchanged frames (Director::setDrawOnlyChanges) draws only when it is set.
#pragma once

namespace pw {

class FrameChanges {
 public:
  static void mark() { pending_ = true; }
  static bool pending() { return pending_; }
  static void clear() { pending_ = false; }

 private:
  static inline bool pending_ = true;  // nothing has been drawn yet
};

}  // namespace pw
