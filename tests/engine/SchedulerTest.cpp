// Scheduled call-backs: order, intervals, delays, repeats, cancelling and pausing.
#include <gtest/gtest.h>

#include "sched/Scheduler.h"

using pw::Scheduler;

TEST(Scheduler, RunsInOrderOfSchedulingWithIntervalsDelaysAndRepeats) {
  Scheduler s;
  std::vector<std::string> log;
  int a = 0, b = 0;
  // The numbers after the callback are interval, repeats and delay. Repeats count the runs after
  // the first, so 2 gives three runs and 0 gives one. The ints serve only as targets: their
  // addresses are the keys.
  s.schedule(&a, "every", [&](float) { log.push_back("every"); }, 0, Scheduler::kRepeatForever, 0, false);
  s.schedule(&a, "tenth", [&](float) { log.push_back("tenth"); }, 0.1f, 2, 0, false);     // 3 runs
  s.schedule(&b, "once", [&](float) { log.push_back("once"); }, 0, 0, 0.25f, false);      // one, after 0.25
  // Ten steps of 0.05 make half a second, enough for three runs a tenth apart and for the delay of
  // 0.25.
  for (int i = 0; i < 10; ++i) s.update(0.05f);
  int every = 0, tenth = 0, once = 0;
  for (auto& l : log) (l == "every" ? every : l == "tenth" ? tenth : once)++;
  EXPECT_EQ(every, 10);
  EXPECT_EQ(tenth, 3);
  EXPECT_EQ(once, 1);
  // Within one frame the order is the order of scheduling.
  EXPECT_EQ(log[0], "every");
  EXPECT_EQ(log[1], "every");
  EXPECT_EQ(log[2], "tenth");
  EXPECT_EQ(s.timerCount(), 1u);  // only the endless one is left
}

TEST(Scheduler, CancellingFromInsideACallbackStopsThatAndOtherTimers) {
  Scheduler s;
  int t = 0, runsA = 0, runsB = 0;
  // "a" was scheduled first, so it removes "b" before b's turn in the same update, then removes
  // itself while running. The second update finds nothing to run.
  s.schedule(&t, "a", [&](float) { ++runsA; s.unschedule(&t, "b"); s.unschedule(&t, "a"); }, 0, Scheduler::kRepeatForever, 0, false);
  s.schedule(&t, "b", [&](float) { ++runsB; }, 0, Scheduler::kRepeatForever, 0, false);
  s.update(0.016f);
  s.update(0.016f);
  EXPECT_EQ(runsA, 1);
  EXPECT_EQ(runsB, 0);
  EXPECT_FALSE(s.isScheduled(&t, "a"));
}

TEST(Scheduler, AOneShotCanScheduleItselfAgain) {
  Scheduler s;
  int t = 0, runs = 0;
  // The function refers to itself, so it needs a name that outlives the timers. It schedules under
  // the key it is running for, and the new timer must not be dropped along with the finished one.
  std::function<void(float)> fn = [&](float) {
    if (++runs < 3) s.schedule(&t, "poll", fn, 0, 0, 0.1f, false);
  };
  s.schedule(&t, "poll", fn, 0, 0, 0.1f, false);
  for (int i = 0; i < 40; ++i) s.update(0.05f);
  EXPECT_EQ(runs, 3);
}

TEST(Scheduler, PausedTargetsKeepTheirProgress) {
  Scheduler s;
  int t = 0, runs = 0;
  s.schedule(&t, "x", [&](float) { ++runs; }, 0, 0, 0.2f, false);
  s.update(0.15f);
  s.pauseTarget(&t);
  s.update(1.0f);
  EXPECT_EQ(runs, 0);
  s.resumeTarget(&t);
  // 0.15 before the pause and 0.06 after it make 0.21, past the delay of 0.2. The second spent
  // paused adds nothing, and 0.06 alone would not be enough.
  s.update(0.06f);
  EXPECT_EQ(runs, 1);
  // Scheduling for a paused target starts paused.
  s.pauseTarget(&t);
  s.schedule(&t, "y", [&](float) { ++runs; }, 0, 0, 0, false);
  s.update(0.1f);
  EXPECT_EQ(runs, 1);
  s.unscheduleAll(&t);
  EXPECT_EQ(s.timerCount(), 0u);
}
