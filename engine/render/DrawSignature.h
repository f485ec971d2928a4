// A renderer that draws nothing: it folds what a node submits (textures, corners, colours,
// blends, colour masks) into one hash, and keeps the bounds of the quads. Quads the renderer
// would drop (off the target, or transparent where that leaves the pixels) are not counted. Effects that cache an
// offscreen picture of a node use it to tell whether the node would draw the same again.
// Render-target textures change content without changing identity, so a node that draws one is
// never "the same" (stable() is false).
#pragma once
#include <cstdint>

#include "render/Renderer.h"

namespace pw {

class DrawSignature : public Renderer {
 public:
  // Sizes follow `like` (the renderer the node will really be drawn with).
  explicit DrawSignature(const Renderer& like);

  void beginFrame(int, int, Size) override {}
  void endFrame() override {}
  void drawQuad(Texture* tex, const QuadVertex v[4], BlendFunc blend) override;
  void drawColorRect(const Rect& worldRect, Color4F color, BlendFunc blend) override;
  void flush() override {}
  void setColorMask(bool r, bool g, bool b, bool a) override;
  unsigned drawCallsThisFrame() const override { return 0; }
  void pushTarget(unsigned, int, int) override { stable_ = false; }
  int targetWidth() const override { return w_; }
  int targetHeight() const override { return h_; }
  Size worldSize() const override { return world_; }

  uint64_t hash() const { return hash_; }
  bool stable() const { return stable_; }
  bool empty() const { return empty_; }
  Rect bounds() const;  // world box of every quad submitted; meaningless when empty()

 private:
  void mix(const void* p, size_t n);
  uint64_t hash_ = 1469598103934665603ull;  // FNV-1a
  bool stable_ = true, empty_ = true;
  float x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;
  int w_ = 0, h_ = 0;
  Size world_;
};

}  // namespace pw
