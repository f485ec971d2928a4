// Hands touch events to handlers. Single-touch (targeted) handlers are asked first, lowest
// priority number first (ties: the latest registered first, as it entered on top); one that accepts a touch's begin gets
// its moves and end, and if it swallows, no later handler sees that touch at all. All-touches
// handlers then get the touches left, as one set per event. Handlers added or removed while
// an event is dispatched take effect for the next event.
#pragma once
#include <map>
#include <vector>

#include "input/Touch.h"
#include "input/TouchPhase.h"

namespace pw {

class TouchDispatcher {
 public:
  using Phase = TouchPhase;

  void addTargetedHandler(TouchTarget* h, int priority, bool swallows);
  void addStandardHandler(TouchTarget* h, int priority);
  void removeHandler(TouchTarget* h);
  void removeAllHandlers();
  bool hasHandler(const TouchTarget* h) const;
  void setEnabled(bool on) { enabled_ = on; }  // off while a transition runs
  bool isEnabled() const { return enabled_; }

  // One event of one phase with the touches it carries (design space). Touches begun with
  // toTargeted off go to the all-touches handlers only, as if no single-touch one were there.
  void dispatch(Phase phase, const TouchSet& touches, bool toTargeted = true);

 private:
  struct Handler {
    TouchTarget* target;
    int priority;
    bool swallows;
    bool targeted;
    unsigned long order;
    std::vector<int> claimed;  // ids of touches this handler accepted
    bool removed = false;
  };
  std::vector<Handler> handlers_;
  unsigned long nextOrder_ = 0;
  bool enabled_ = true;
  int dispatching_ = 0;
  void sortAndCompact();
};

}  // namespace pw
