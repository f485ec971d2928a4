/*
 * Keeps one handler list and walks it twice per event: first the targeted handlers, touch by
 * touch, then the others with the touches nobody swallowed. Callbacks may add or remove handlers
 * or dispatch again, so the walk holds order numbers and looks each entry up afresh. While
 * dispatching_ is above zero, entries are only flagged or appended; the outermost dispatch sorts
 * and erases at its end.
 */
#include "input/TouchDispatcher.h"

#include <algorithm>

#include "base/Log.h"

namespace pw {

void TouchDispatcher::addTargetedHandler(TouchTarget* h, int priority, bool swallows) {
  PW_ASSERT(h != nullptr, "null touch handler");
  // Registering again replaces the old entry together with its claims, so touches it had already
  // accepted send it no more moves or ends.
  removeHandler(h);
  handlers_.push_back({h, priority, swallows, true, nextOrder_++, {}});
  sortAndCompact();
}

void TouchDispatcher::addStandardHandler(TouchTarget* h, int priority) {
  PW_ASSERT(h != nullptr, "null touch handler");
  removeHandler(h);
  handlers_.push_back({h, priority, false, false, nextOrder_++, {}});
  sortAndCompact();
}

void TouchDispatcher::removeHandler(TouchTarget* h) {
  for (auto& x : handlers_)
    if (x.target == h) x.removed = true;
  sortAndCompact();
}

void TouchDispatcher::removeAllHandlers() {
  for (auto& x : handlers_) x.removed = true;
  sortAndCompact();
}

bool TouchDispatcher::hasHandler(const TouchTarget* h) const {
  return std::any_of(handlers_.begin(), handlers_.end(), [&](const Handler& x) { return x.target == h && !x.removed; });
}

void TouchDispatcher::sortAndCompact() {
  // Erasing or sorting in mid-walk would shift entries that a dispatch further up the stack still
  // points to.
  if (dispatching_) return;
  std::erase_if(handlers_, [](const Handler& x) { return x.removed; });
  // Priority/order pairs 0/3, -1/5 and 0/7 end up as -1/5, 0/7, 0/3.
  std::stable_sort(handlers_.begin(), handlers_.end(), [](const Handler& a, const Handler& b) {
    // Among equal priorities the latest registration goes first: what entered last is on top.
    return a.priority != b.priority ? a.priority < b.priority : a.order > b.order;
  });
}

void TouchDispatcher::dispatch(Phase phase, const TouchSet& touches, bool toTargeted) {
  if (!enabled_ || touches.empty()) return;
  ++dispatching_;
  TouchSet left = touches;
  // Snapshot by order: a handler added during dispatch waits for the next event, one removed
  // is skipped (its entry stays, flagged, until the walk ends).
  std::vector<unsigned long> orders;
  for (auto& h : handlers_) orders.push_back(h.order);
  auto find = [&](unsigned long order) -> Handler* {
    for (auto& h : handlers_)
      if (h.order == order) return &h;
    return nullptr;
  };

  for (unsigned long ord : orders) {
    Handler* h = find(ord);
    if (!h || h->removed || !h->targeted || !toTargeted) continue;
    // Iterates over a copy, since a swallowed touch is erased from left inside the loop.
    for (Touch* t : TouchSet(left)) {
      h = find(ord);
      if (!h || h->removed) break;
      auto it = std::find(h->claimed.begin(), h->claimed.end(), t->id());
      bool claimed = it != h->claimed.end();
      bool take = false;
      if (phase == Phase::Began) {
        if (claimed) h->claimed.erase(it);  // a new touch reusing an id
        take = h->target->onTouchBegan(t);
        // The callback may have grown handlers_ and moved its entries, so the old pointer can no
        // longer be used.
        h = find(ord);
        if (take && h && !h->removed) h->claimed.push_back(t->id());
      } else if (claimed) {
        take = true;
        TouchTarget* target = h->target;
        bool swallows = h->swallows;
        // Done before the callback, while the iterator is still valid; target and swallows were
        // copied out for the same reason.
        if (phase != Phase::Moved) h->claimed.erase(it);
        if (phase == Phase::Moved) target->onTouchMoved(t);
        else if (phase == Phase::Ended) target->onTouchEnded(t);
        else target->onTouchCancelled(t);
        if (swallows) std::erase(left, t);
        continue;
      }
      if (take && h && h->swallows) std::erase(left, t);
    }
  }

  if (!left.empty()) {
    for (unsigned long ord : orders) {
      Handler* h = find(ord);
      if (!h || h->removed || h->targeted) continue;
      switch (phase) {
        case Phase::Began: h->target->touchesBegan(left); break;
        case Phase::Moved: h->target->touchesMoved(left); break;
        case Phase::Ended: h->target->touchesEnded(left); break;
        case Phase::Cancelled: h->target->touchesCancelled(left); break;
      }
    }
  }
  --dispatching_;
  sortAndCompact();
}

}  // namespace pw
