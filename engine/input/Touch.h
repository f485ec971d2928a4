// A touch as the dispatcher hands it out: design-space points, origin bottom-left, y up.
#pragma once
#include <vector>

#include "base/Geometry.h"

namespace pw {

class Touch {
 public:
  int id() const { return id_; }
  Vec2 getLocation() const { return location_; }          // design units
  Vec2 getPreviousLocation() const { return previous_; }
  Vec2 getStartLocation() const { return start_; }
  // Which run of scenes the touch began in (the director's count of scene switches), or
  // kNoScene when input was off then: its moves and end reach no later scene.
  static constexpr unsigned kNoScene = ~0u;
  unsigned beganInScene() const { return scene_; }
  void setBeganInScene(unsigned run) { scene_ = run; }
  void set(int id, Vec2 location, bool began) {
    id_ = id;
    previous_ = began ? location : location_;
    if (began) start_ = location;
    location_ = location;
  }

 private:
  int id_ = 0;
  Vec2 location_, previous_, start_;
  unsigned scene_ = kNoScene;
};

using TouchSet = std::vector<Touch*>;

// Anything the dispatcher can hand touches to. Single-touch handlers use the first four,
// all-touches handlers the last four.
class TouchTarget {
 public:
  virtual ~TouchTarget() = default;
  virtual bool onTouchBegan(Touch*) { return false; }
  virtual void onTouchMoved(Touch*) {}
  virtual void onTouchEnded(Touch*) {}
  virtual void onTouchCancelled(Touch*) {}
  virtual void touchesBegan(const TouchSet&) {}
  virtual void touchesMoved(const TouchSet&) {}
  virtual void touchesEnded(const TouchSet&) {}
  virtual void touchesCancelled(const TouchSet&) {}
};

}  // namespace pw
