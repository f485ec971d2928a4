// The small plaster of the plaster scene: taken from the tray, dragged onto the broken nail,
// where it becomes the plaster on the toe that the plaster view decorates. Its steps: Plaster,
// PlasterDone.
#pragma once
#include "plaster/PlasterContext.h"
#include "plaster/PlasterTool.h"

namespace pw {
class Sprite;
}

class SmallPlasterTool : public PlasterTool {
 public:
  explicit SmallPlasterTool(PlasterContext& context) : s_(context) {}
  void build();  // the plaster on the toe (hidden) and the small plaster (parked)
  void take();   // the tray's plaster button: the small plaster in hand, a fresh one

  bool moved(pw::Vec2 legPoint, const pw::Touch& touch) override;
  ToolRelease ended(const ToolLift& lift) override;
  void park() override;

  pw::Sprite* plasterOnToeSprite = nullptr;  // in legLayer, z 100
  pw::Sprite* plasterThumbSprite = nullptr;  // in legLayer, z 100

 private:
  PlasterContext& s_;
};
