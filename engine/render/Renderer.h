// The sprite renderer on OpenGL ES 2.0: batches textured quads that share texture, blend and
// colour mask into one draw call; quads wholly outside the current viewport are skipped.
// Per-sprite data (position, colour) lives in vertices, never in uniforms. One per GL context.
// It does not own a window or a context: the drivers (SDL window, EGL headless) make those.
#pragma once
#include <cstdint>
#include <vector>

#include "base/Geometry.h"

namespace pw {

class Texture;
class RenderTarget;

struct BlendFunc {
  unsigned src = 1;       // GL_ONE
  unsigned dst = 0x0303;  // GL_ONE_MINUS_SRC_ALPHA
  bool operator==(const BlendFunc&) const = default;
  static constexpr BlendFunc premultiplied() { return {1, 0x0303}; }
  static constexpr BlendFunc straight() { return {0x0302, 0x0303}; }   // SRC_ALPHA, 1-SRC_ALPHA
  static constexpr BlendFunc additive() { return {0x0302, 1}; }
  static constexpr BlendFunc disabled() { return {1, 0}; }             // ONE, ZERO
};

// drawQuad takes corners in the order bottom-left, bottom-right, top-left, top-right (of the
// picture as shown); any convex order of that kind (a two-triangle strip) works.
struct QuadVertex {
  float x, y;            // design units, world space
  float u, v;            // texture coordinates
  uint8_t r, g, b, a;    // premultiplied tint x opacity
};

// A quad's world box, and whether all four corners are transparent black.
struct QuadBox {
  float x0, y0, x1, y1;
  bool clear;
};
QuadBox quadBox(const QuadVertex v[4]);
// Whether the quad is an upright rectangle (its edges along x and y), either way round.
bool quadUpright(const QuadVertex v[4]);
// True when drawing the quad into a world of this extent can change no pixel: it lies wholly
// outside, or it is transparent black under a blend that then leaves the destination as it is.
bool quadChangesNothing(const QuadBox& box, BlendFunc blend, Size world);

class Renderer {
 public:
  static Renderer* current();  // null when no GL context (pure logic runs)
  static void setCurrent(Renderer* r);

  // Design space of the frame being drawn: world (0,0)-(w,h) maps onto the viewport.
  virtual void beginFrame(int viewportW, int viewportH, Size designSize) = 0;
  // Where the next frame's viewport starts in the frame buffer (else at 0, 0): a letterboxed
  // picture sits inside bars, which beginFrame clears with the rest. Reads of the frame are
  // of the viewport alone.
  virtual void setFrameOrigin(int x, int y) {}
  virtual void endFrame() = 0;
  // v: bottom-left, bottom-right, top-left, top-right of the quad (triangles 0-1-2, 2-1-3).
  virtual void drawQuad(Texture* tex, const QuadVertex v[4], BlendFunc blend) = 0;
  // Untextured, for fades and solid layers; color is premultiplied, like vertex colours.
  virtual void drawColorRect(const Rect& worldRect, Color4F color, BlendFunc blend) = 0;
  virtual void flush() = 0;
  virtual void setColorMask(bool r, bool g, bool b, bool a) = 0;
  virtual unsigned drawCallsThisFrame() const = 0;

  // Render targets: drawing goes into the frame-buffer object fbo of w x h pixels, world
  // (0,0)-(w,h) mapped onto it 1:1, until the matching popTarget. Both flush; the frame's
  // target, viewport, projection and colour mask come back on pop. Targets nest.
  virtual void pushTarget(unsigned fbo, int w, int h) {}
  virtual void popTarget() {}
  // Fills the current target (or the frame) with a premultiplied colour, in the channels the
  // colour mask lets through, after everything drawn before it.
  virtual void clearTarget(Color4F premultiplied) {}
  // Whether a target's picture is best shown from a copy made when its drawing ends: a software
  // rasterizer waits for the whole frame drawn so far each time a texture it drew into is
  // sampled, while a texture it only copied into costs no wait.
  virtual bool copiesTargets() const { return false; }
  // Copies the w x h pixels of frame-buffer object fbo into texture tex (of that size).
  virtual void copyTarget(unsigned fbo, unsigned tex, int w, int h) {}
  // A copy of all of fbo's picture was made into tex by other means (with GL's own calls).
  virtual void copiedWhole(unsigned fbo, unsigned tex) {}
  // GL texture glId is about to be deleted (its name may come back for another picture).
  virtual void forgetTexture(unsigned glId) {}
  // Premultiplied RGBA8 of the current target (or the frame), rows bottom-up as GL reads them.
  virtual bool readPixels(int x, int y, int w, int h, uint8_t* out) { return false; }
  virtual int targetWidth() const { return 0; }   // pixels of the current target or frame
  virtual int targetHeight() const { return 0; }
  virtual Size worldSize() const { return {}; }   // world extent mapped onto the current target
  virtual ~Renderer() = default;

 private:
  static Renderer* current_;
};

}  // namespace pw
