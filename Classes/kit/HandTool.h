// The face a tool of either play scene shows its scene: the finger comes down, moves and lifts
// while the tool is in hand, and the tool goes out of sight as its step closes. The treatment
// and the plaster scene dispatch to their tools through these four calls only; legPoint is the
// touch in the leg layer's space (the scene keeps it in its own space too).
#pragma once
#include "base/Geometry.h"

namespace pw {
class Touch;
}  // namespace pw

// How the finger lifted.
struct ToolLift {
  bool pickupTap = false;  // it ends the tap on the tray button that just brought the tool out
};

// What a lift asks of the scene.
struct ToolRelease {
  float closeAfter = -1;  // close the step (hideObjectMethod) after this many seconds; negative: not
  static ToolRelease keep() { return {}; }
  static ToolRelease closeIn(float seconds) { return {seconds}; }
};

class HandTool {
 public:
  virtual ~HandTool() = default;
  // A touch came down with the tool in hand. True when the tool used it.
  virtual bool began(pw::Vec2 legPoint) { return false; }
  // The finger moved. True when the move finished the tool's step: nothing after it hears it.
  virtual bool moved(pw::Vec2 legPoint, const pw::Touch& touch) { return false; }
  virtual ToolRelease ended(const ToolLift& lift) { return ToolRelease::keep(); }
  virtual void park() {}  // its step closes: what it has out goes out of sight
};
