// Post-by-name notifications to observers keyed by (target, name). Synchronous, in order of
// adding; observers added or removed during a post take effect for the next post.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace pw {

class Ref;

class NotificationCenter {
 public:
  using Handler = std::function<void(Ref* object)>;
  static NotificationCenter& shared();

  void addObserver(const void* target, const std::string& name, Handler h);
  void removeObserver(const void* target, const std::string& name);
  void removeAllObservers(const void* target);
  void postNotification(const std::string& name, Ref* object = nullptr);
  size_t observerCount(const std::string& name) const;

 private:
  struct Entry {
    const void* target;
    std::string name;
    Handler handler;
    bool removed = false;
  };
  std::vector<Entry> entries_;
};

}  // namespace pw
