// The frame loop body the window and the browser share: the clock's steps as the game sees them.
#include <gtest/gtest.h>

#include "FrameLoop.h"
#include "scene/Director.h"

TEST(FrameLoop, StepsFollowTheClockButAStallIsNoLeapAndABackwardClockNoRewind) {
  int presented = 0;
  bool open = true;
  FrameLoop loop({[&] { return open; }, nullptr, [&] { ++presented; }}, 10.0);
  pw::Director* d = pw::Director::shared();
  struct Case { double now; double step; };
  for (Case c : {Case{10.016, 0.016}, Case{13.0, FrameLoop::kMaxFrameSeconds}, Case{12.5, 0.0}, Case{12.52, 0.02}}) {
    SCOPED_TRACE(c.now);
    const double before = d->totalTime();
    ASSERT_TRUE(loop.tick(c.now));
    EXPECT_NEAR(d->totalTime() - before, c.step, 1e-5);
  }
  EXPECT_EQ(presented, 4);
  loop.restartClock(100.0);  // the page came back after a while: no catch-up
  double before = d->totalTime();
  loop.tick(100.01);
  EXPECT_NEAR(d->totalTime() - before, 0.01, 1e-5);
  open = false;
  before = d->totalTime();
  EXPECT_FALSE(loop.tick(101.0)) << "the player closed the game";
  EXPECT_EQ(d->totalTime(), before) << "no frame after the close";
  EXPECT_EQ(presented, 5);
  d->reset();
}
