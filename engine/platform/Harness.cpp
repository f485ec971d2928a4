/*
 * Queues scripted touches and back keys with the director, then steps its main loop by kStep, so
 * every press, move or release is followed by at least one frame.
 */
#include "platform/Harness.h"

#include <cmath>

#include "scene/Director.h"

namespace pw {
namespace {
void queue(TouchDispatcher::Phase ph, Vec2 design, int id) {
  Director* d = Director::shared();
  d->queueTouch(ph, id, d->designToView(design));
}
}  // namespace

void Harness::frames(int n) {
  // Only the last frame of a stretch is drawn: tests look at that one.
  Director* d = Director::shared();
  for (int i = 0; i < n; ++i) {
    d->setDrawFrames(i == n - 1);
    d->mainLoop(kStep);
  }
  d->setDrawFrames(true);
}

// The small slack absorbs float error: a quotient a hair above 6 still runs 6 frames, not 7. Zero
// seconds runs none.
void Harness::advance(float seconds) { frames(int(std::ceil(seconds / kStep - 1e-4f))); }

double Harness::time() const { return Director::shared()->totalTime(); }

void Harness::down(Vec2 p, int id) { queue(TouchDispatcher::Phase::Began, p, id); frames(1); }
void Harness::move(Vec2 p, int id) { queue(TouchDispatcher::Phase::Moved, p, id); frames(1); }
void Harness::up(Vec2 p, int id) { queue(TouchDispatcher::Phase::Ended, p, id); frames(1); }
void Harness::cancel(Vec2 p, int id) { queue(TouchDispatcher::Phase::Cancelled, p, id); frames(1); }
void Harness::tap(Vec2 p, int id) {
  down(p, id);
  up(p, id);
}

void Harness::drag(Vec2 from, Vec2 to, int steps, float seconds, int id) {
  down(from, id);
  // With the defaults, 0.3 s is 18 frames over 20 steps; 0.9 rounds to 1, so the moves take 20
  // frames. The floor of 1 gives each move its own frame.
  int perStep = std::max(1, int(std::lround(seconds / kStep / float(std::max(1, steps)))));
  for (int i = 1; i <= steps; ++i) {
    float t = float(i) / float(steps);
    queue(TouchDispatcher::Phase::Moved, from + (to - from) * t, id);
    frames(perStep);
  }
  up(to, id);
}

void Harness::back() {
  Director::shared()->queueBackKey();
  frames(1);
}

}  // namespace pw
