// The game's main loop on a fixed-step clock, for tests and the script runner. Touches and the
// back key go through the director's input queue, the same path a window's events take.
// Points are given in design units (origin bottom-left) and converted to view pixels first.
#pragma once
#include "base/Geometry.h"

namespace pw {

class Harness {
 public:
  static constexpr float kStep = 1.0f / 60.0f;

  void frames(int n);            // run n frames of kStep; only the last one is drawn
  void advance(float seconds);   // whole frames covering the time
  double time() const;           // game seconds so far

  void down(Vec2 design, int id = 0);
  void move(Vec2 design, int id = 0);
  void up(Vec2 design, int id = 0);
  void cancel(Vec2 design, int id = 0);  // the touch taken by the system, then one frame
  void tap(Vec2 design, int id = 0);  // down, one frame, up, one frame
  void drag(Vec2 from, Vec2 to, int steps = 20, float seconds = 0.3f, int id = 0);
  void back();                        // the back key, then one frame
};

}  // namespace pw
