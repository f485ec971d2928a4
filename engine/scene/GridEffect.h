// The hook through which a grid effect (waves) draws a node: Node::visit asks it first; the effect
// redirects the node's drawing into an offscreen picture in beforeDraw and draws that picture as
// a displaced mesh in afterDraw. It lives with the nodes: the renderer knows nothing of it.
#pragma once
#include "base/Geometry.h"
#include "base/Ref.h"

namespace pw {

class Node;
class Renderer;

class GridEffect : public Ref {
 public:
  virtual bool active() const = 0;
  enum class Pass {
    Plain,      // nothing to do this frame (the node is out of view): drawn plainly, no afterDraw
    Offscreen,  // the node and its children are drawn now (redirected), then afterDraw
    Cached,     // the picture of an earlier frame still holds: the node is not drawn, afterDraw is
  };
  virtual Pass beforeDraw(Renderer& r, Node* target, const Affine& world) = 0;
  virtual void afterDraw(Renderer& r, Node* target) = 0;
};

}  // namespace pw
