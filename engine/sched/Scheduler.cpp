#include "sched/Scheduler.h"

#include <algorithm>

#include "scene/FrameChanges.h"

namespace pw {

void Scheduler::schedule(const void* target, const std::string& key, Callback fn, float interval, unsigned repeat,
                         float delay, bool paused) {
  for (auto& t : timers_) {
    if (t->target == target && t->key == key && !t->cancelled) {
      t->fn = std::move(fn);
      t->interval = interval;
      t->repeat = repeat;
      t->delay = delay;
      t->useDelay = delay > 0;
      t->elapsed = 0;
      t->timesRun = 0;
      return;
    }
  }
  bool targetPaused = paused || std::find(pausedTargets_.begin(), pausedTargets_.end(), target) != pausedTargets_.end();
  auto t = std::make_shared<Timer>(Timer{target, key, std::move(fn), interval, delay, 0, repeat, 0, targetPaused, false, delay > 0});
  timers_.push_back(std::move(t));
}

void Scheduler::unschedule(const void* target, const std::string& key) {
  for (auto& t : timers_)
    if (t->target == target && t->key == key) t->cancelled = true;
  std::erase_if(timers_, [](const auto& t) { return t->cancelled; });
}

void Scheduler::unscheduleAll(const void* target) {
  for (auto& t : timers_)
    if (t->target == target) t->cancelled = true;
  std::erase_if(timers_, [](const auto& t) { return t->cancelled; });
  std::erase(pausedTargets_, target);
}

void Scheduler::unscheduleEverything() {
  for (auto& t : timers_) t->cancelled = true;
  timers_.clear();
  pausedTargets_.clear();
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
  return std::any_of(timers_.begin(), timers_.end(),
                     [&](const auto& t) { return t->target == target && t->key == key && !t->cancelled; });
}

void Scheduler::pauseTarget(const void* target) {
  if (std::find(pausedTargets_.begin(), pausedTargets_.end(), target) == pausedTargets_.end())
    pausedTargets_.push_back(target);
  for (auto& t : timers_)
    if (t->target == target) t->paused = true;
}

void Scheduler::resumeTarget(const void* target) {
  std::erase(pausedTargets_, target);
  for (auto& t : timers_)
    if (t->target == target) t->paused = false;
}

size_t Scheduler::timerCount() const { return timers_.size(); }

void Scheduler::update(float dt) {
  // A snapshot: call-backs may schedule or cancel (themselves included) while we walk.
  auto snapshot = timers_;
  for (auto& t : snapshot) {
    if (t->cancelled || t->paused) continue;
    t->elapsed += dt;
    // At most a few runs per frame so a tiny interval cannot stall a long frame.
    for (int runs = 0; runs < 8 && !t->cancelled && !t->paused; ++runs) {
      float due = t->useDelay ? t->delay : t->interval;
      if (t->elapsed < due && !(due <= 0 && runs == 0)) break;
      float fired = t->interval > 0 || t->useDelay ? due : t->elapsed;
      t->elapsed -= fired;
      if (t->elapsed < 0) t->elapsed = 0;
      t->useDelay = false;
      bool last = t->repeat != kRepeatForever && t->timesRun >= t->repeat;
      ++t->timesRun;
      if (last) t->cancelled = true;  // before the call, so it may schedule itself anew
      auto fn = t->fn;                // the call may replace or drop the timer
      FrameChanges::mark();           // what it changes is not known: the frame is drawn
      fn(fired);
      if (t->interval <= 0) break;    // every-frame timers run once per frame
    }
  }
  std::erase_if(timers_, [](const auto& t) { return t->cancelled; });
}

}  // namespace pw
