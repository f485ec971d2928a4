#include "base/Ref.h"

#include <algorithm>
#include <atomic>

#include "base/Log.h"

namespace pw {

namespace {
std::atomic<uint64_t> g_nextSerial{1};  // pictures are made on worker threads too
}  // namespace

Ref::Ref() : serial_(g_nextSerial.fetch_add(1, std::memory_order_relaxed)) {}
Ref::~Ref() = default;

void Ref::retain() {
  PW_ASSERT(refs_ > 0, "retain of a freed object");
  ++refs_;
}

void Ref::release() {
  PW_ASSERT(refs_ > 0, "release of a freed object");
  if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
  AutoreleasePool::shared().add(this);
  return this;
}

AutoreleasePool& AutoreleasePool::shared() {
  static AutoreleasePool pool;
  return pool;
}

void AutoreleasePool::add(Ref* obj) { objects_.push_back(obj); }

void AutoreleasePool::drain() {
  // Releasing may free objects whose destructors autorelease more; loop until empty.
  while (!objects_.empty()) {
    std::vector<Ref*> batch;
    batch.swap(objects_);
    for (Ref* o : batch) o->release();
  }
}

bool AutoreleasePool::contains(const Ref* obj) const {
  return std::find(objects_.begin(), objects_.end(), obj) != objects_.end();
}

}  // namespace pw
