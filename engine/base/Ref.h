// Reference counting with an autorelease pool drained once per frame.
// Factories hand out autoreleased objects (count 1, owned by the pool until the drain);
// whoever keeps one calls retain(). Not thread-safe: everything runs on the frame thread.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pw {

class Ref {
 public:
  Ref();
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref();

  void retain();
  void release();      // deletes at zero
  Ref* autorelease();  // the pool releases once at its next drain
  unsigned refCount() const { return refs_; }
  // Never shared by two objects of one run, unlike an address a freed object leaves behind.
  uint64_t serial() const { return serial_; }

 private:
  unsigned refs_ = 1;
  uint64_t serial_;
};

template <class T>
T* autoreleased(T* obj) { obj->autorelease(); return obj; }

class AutoreleasePool {
 public:
  static AutoreleasePool& shared();
  void add(Ref* obj);
  void drain();  // releases everything added since the last drain
  bool contains(const Ref* obj) const;
  size_t size() const { return objects_.size(); }

 private:
  std::vector<Ref*> objects_;
};

// Owning handle for engine and game code that keeps a Ref outside the node tree.
template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }  // NOLINT: implicit on purpose
  RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
  RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
  ~RefPtr() { if (p_) p_->release(); }
  RefPtr& operator=(RefPtr o) { std::swap(p_, o.p_); return *this; }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  void reset() { RefPtr().swapWith(*this); }
  void swapWith(RefPtr& o) { std::swap(p_, o.p_); }

 private:
  T* p_ = nullptr;
};

}  // namespace pw
