// The waves effect on a node (a GridEffect): the node and its children are drawn into an
// offscreen picture the size of the current world, which is then drawn as a grid of columns x
// rows cells whose corners sway on sine waves (vertical: sideways, by height; horizontal: up and
// down, by x). WavesGrid is the effect; Waves is the timed action that puts it on a node and
// drives it (RepeatForever works: each cycle is a whole number of waves, so cycles join up). Off
// the node again when it stops. The picture is kept between frames and redrawn only when the
// node would draw differently (see DrawSignature); cells that show none of the node's pixels are
// not drawn.
#pragma once
#include <cstdint>

#include "action/Action.h"
#include "base/Geometry.h"
#include "scene/GridEffect.h"

namespace pw {

class RenderTarget;

class WavesGrid : public GridEffect {
 public:
  static WavesGrid* create(Size gridSize, unsigned waves, float amplitude, bool horizontal, bool vertical);
  ~WavesGrid() override;

  bool active() const override { return active_; }
  void setActive(bool on);
  void setProgress(float t);  // 0..1 through one cycle of the action
  Pass beforeDraw(Renderer& r, Node* target, const Affine& world) override;
  void afterDraw(Renderer& r, Node* target) override;
  // Where grid corner (i, j) lands in a world of the given size, at the current progress.
  Vec2 corner(int i, int j, Size world) const;

 private:
  int cols_ = 1, rows_ = 1;
  unsigned waves_ = 0;
  float amplitude_ = 0;  // design units
  bool horizontal_ = false, vertical_ = false;
  bool active_ = false;
  float t_ = 0;
  void dropPicture();
  RenderTarget* picture_ = nullptr;  // retained; made when needed, remade when the world size changes
  bool pictureValid_ = false;        // picture_ holds the node as drawn with signature_
  uint64_t signature_ = 0;
  Rect drawn_;                       // world box of what the node drew, when drawnAny_
  bool drawnAny_ = false;
};

class Waves : public ActionInterval {
 public:
  static Waves* create(float duration, Size gridSize, unsigned waves, float amplitude, bool horizontal, bool vertical);
  ~Waves() override;
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;
  WavesGrid* grid() const { return grid_; }

 private:
  WavesGrid* grid_ = nullptr;  // retained
};

}  // namespace pw
