// The cream of the plaster scene: the tube taken from the tray, which rests on the toe once its
// nozzle reaches the injury and is squeezed by a tap; the cream it leaves there; the cotton that
// slides in and rubs the cream in. Its steps: Tube, TubeOnToe, Squeezing, Cotton, CottonDone.
#pragma once
#include "plaster/PlasterContext.h"
#include "plaster/PlasterTool.h"

namespace pw {
class Sprite;
}

class CreamTool : public PlasterTool {
 public:
  explicit CreamTool(PlasterContext& context) : s_(context) {}
  void build();  // tube, cream, its marker, the cotton
  void take();   // the tray's cream button: the tube in hand

  bool began(pw::Vec2 legPoint) override;  // a tap on the resting tube squeezes; the cotton is taken
  bool moved(pw::Vec2 legPoint, const pw::Touch& touch) override;
  ToolRelease ended(const ToolLift& lift) override;
  void park() override;

  pw::Sprite* creamTubeSprite = nullptr;
  pw::Sprite* creamSprite = nullptr;  // the cream on the toe
  pw::Sprite* creamMarker = nullptr;  // hidden hit area of the tube's nozzle, in legLayer
  pw::Sprite* creamCottonSprite = nullptr;

 private:
  PlasterContext& s_;
};
