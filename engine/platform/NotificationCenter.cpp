/*
 * Keeps all observers in one list in order of adding, which every call scans from end to end.
 */
#include "platform/NotificationCenter.h"

#include <algorithm>

namespace pw {

NotificationCenter& NotificationCenter::shared() {
  static NotificationCenter c;
  return c;
}

void NotificationCenter::addObserver(const void* target, const std::string& name, Handler h) {
  // One handler per target and name: adding the pair again replaces the old handler and moves it
  // to the end of the order.
  removeObserver(target, name);
  entries_.push_back({target, name, std::move(h)});
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
  std::erase_if(entries_, [&](const Entry& e) { return e.target == target && e.name == name; });
}

void NotificationCenter::removeAllObservers(const void* target) {
  std::erase_if(entries_, [&](const Entry& e) { return e.target == target; });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
  // Handlers are copied out first because one may add or remove observers, which would invalidate
  // a loop over entries_.
  std::vector<Handler> handlers;
  for (const auto& e : entries_)
    if (e.name == name) handlers.push_back(e.handler);
  for (auto& h : handlers) h(object);
}

size_t NotificationCenter::observerCount(const std::string& name) const {
  return size_t(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; }));
}

}  // namespace pw
