// One tool of the plaster scene (the cream, the small plaster, the plaster view): it owns its
// sprites and state and hears the scene's touches through these four calls. Playarea2 keeps
// the tools in a table keyed by the step in hand (PlasterStep) and dispatches to them; the
// view hears every touch, whatever the step. A move reaches a tool as it reaches a treatment
// tool (treatment/TreatmentTool.h): moved(legPoint, touch), true when it finished the step.
#pragma once
#include "base/Geometry.h"

namespace pw {
class MenuItemImage;
class Touch;
}  // namespace pw

class PlasterTool {
 public:
  virtual ~PlasterTool() = default;
  // legPoint is the touch in the leg layer's space; the scene's touchPoint holds it in its own.
  virtual void began(pw::Vec2 legPoint) {}
  // True when the move finished the tool's step: nothing after it hears that move.
  virtual bool moved(pw::Vec2 legPoint, const pw::Touch& touch) { return false; }
  // pickupTap: this lift ends the tap on the button that just picked the tool.
  virtual void ended(bool pickupTap) {}
  virtual void park() {}  // puts away what the tool has out, as its step ends
};

// A tray button shows file (an empty slot while its tool is out).
void setButtonPicture(pw::MenuItemImage* item, const char* file);
