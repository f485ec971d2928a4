// One tool of the plaster scene (the cream, the small plaster, the plaster view): it owns its
// sprites and state and hears the scene's touches through the four calls every play scene's
// tool answers (kit/HandTool.h). Playarea2 keeps the tools in a table keyed by the step in hand
// (PlasterStep) and dispatches to them; the view hears every touch, whatever the step.
#pragma once
#include "base/Geometry.h"
#include "kit/HandTool.h"

namespace pw {
class MenuItemImage;
class Touch;
}  // namespace pw

class PlasterTool : public HandTool {};

// A tray button shows file (an empty slot while its tool is out).
void setButtonPicture(pw::MenuItemImage* item, const char* file);
