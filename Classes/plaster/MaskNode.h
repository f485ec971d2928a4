// A snapshot of one node (the object) with the shape of a sprite (the mask) cut out of it:
// where the mask is opaque the object turns transparent, elsewhere it shows unchanged. The
// picture lives in a window-sized render target, the node's only child. Nothing is redrawn
// by itself: the picture changes only when one of the mask operations is called.
// Object and mask are not children; they are drawn at their own place relative to the window
// origin (their parents' transforms are ignored), so callers place both in window points;
// the target is the size of the window the caller hands in.
#pragma once
#include "base/Geometry.h"
#include "scene/Node.h"

namespace pw {
class RenderTarget;
class Sprite;
}  // namespace pw

class MaskNode : public pw::Node {
 public:
  // Both are required (asserts); returns an autoreleased node.
  static MaskNode* createMaskForObject(pw::Node* object, pw::Sprite* mask, pw::Size window);
  bool initWithObject(pw::Node* object, pw::Sprite* mask, pw::Size window);
  ~MaskNode() override;

  void mask();  // maskWithClear(0, 0, 0, 0)
  void maskWithClear(float r, float g, float b, float a);  // straight colour, 0..1
  void maskWithoutClear();  // object and mask over what the target holds
  void reDrawMask();        // the mask alone: cuts its shape again, keeps earlier holes

  void setObject(pw::Node* object);
  void setMask(pw::Sprite* mask);  // also gives it the cutting blend function
  pw::Sprite* maskSprite() const { return maskSource; }
  pw::Node* objectNodeForMask() const { return objectNode; }

  virtual pw::RenderTarget* getMasked() const { return maskedTarget; }
  // Swaps the held target only; the child drawn on screen stays the one made at build.
  virtual void setMasked(pw::RenderTarget* target);

 private:
  void drawInto(bool clear, float r, float g, float b, float a, bool withObject);

  pw::Sprite* maskSource = nullptr;       // retained; blend (zero, one minus source alpha)
  pw::Node* objectNode = nullptr;         // retained
  pw::RenderTarget* maskedTarget = nullptr;  // retained, and the child that shows the picture
};
