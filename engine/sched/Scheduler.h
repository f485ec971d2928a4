// One-shot and repeating call-backs per target, with interval and delay, in order of
// scheduling. A target can be paused (its timers keep their progress) and unscheduled while
// its call-backs run. The director's pause simply stops calling update().
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pw {

class Scheduler {
 public:
  using Callback = std::function<void(float dt)>;
  static constexpr unsigned kRepeatForever = 0xFFFFFFFEu;

  // repeat = how many more runs after the first (0 = run once); interval 0 = every frame.
  // Scheduling an existing (target, key) again replaces its interval, repeat and delay.
  void schedule(const void* target, const std::string& key, Callback fn, float interval, unsigned repeat,
                float delay, bool paused);
  void unschedule(const void* target, const std::string& key);
  void unscheduleAll(const void* target);
  void unscheduleEverything();
  bool isScheduled(const void* target, const std::string& key) const;
  void pauseTarget(const void* target);
  void resumeTarget(const void* target);

  void update(float dt);  // seconds since the last frame
  size_t timerCount() const;

 private:
  struct Timer {
    const void* target;
    std::string key;
    Callback fn;
    float interval, delay, elapsed = 0;
    unsigned repeat, timesRun = 0;
    bool paused, cancelled = false, useDelay;
  };
  std::vector<std::shared_ptr<Timer>> timers_;
  std::vector<const void*> pausedTargets_;
};

}  // namespace pw
