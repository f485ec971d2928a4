// The hook through which a grid effect (waves) draws a node: the renderer redirects the node's
// drawing into an offscreen picture in beforeDraw and draws it as a displaced mesh in afterDraw.
#pragma once
#include "base/Geometry.h"
#include "base/Ref.h"

namespace pw {

class Node;
class Renderer;

class GridEffect : public Ref {
 public:
  virtual bool active() const = 0;
  // False when the effect has nothing to do this frame (the node is out of view): the node is
  // then drawn plainly and afterDraw is not called.
  virtual bool beforeDraw(Renderer& r, Node* target, const Affine& world) = 0;
  virtual void afterDraw(Renderer& r, Node* target) = 0;
};

}  // namespace pw
