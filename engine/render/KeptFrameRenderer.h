// A renderer in front of the GL renderer for a window: each frame redraws only the pixels that
// can have changed since the last one (FrameDamage), a few scissored rectangles over the
// picture kept from before, and shows only those. Where the window can show a part of its
// back buffer (showParts: the buffer is then never swapped, so it keeps its picture), or
// whose buffer keeps its picture when shown whole (Offscreen::InBuffer: a canvas with a
// preserved drawing buffer, an EGL surface whose swaps preserve), the frame is drawn there;
// else it is kept in an offscreen picture of its own, shown whole with one copy, and the
// window swaps, or none is kept (Offscreen::NotKept) and a changed frame is drawn whole. A
// frame that changed no pixel shows nothing (takePresented() is false).
// Render-target passes go straight through; the frame's own quads are held until its end,
// when the damage is known. Should a target be drawn into mid-frame after the frame showed
// it, the frame is drawn whole, in order, from there. Reads of the frame between frames read
// the kept picture.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "render/FrameDamage.h"
#include "render/Renderer.h"

namespace pw {

class GLRenderer;

class KeptFrameRenderer : public Renderer {
 public:
  // Shows pixels of the window's back buffer (frame-buffer pixels, y up; null: all of it).
  using ShowParts = std::function<void(const PixelRect* part)>;
  // Without showParts: the picture kept offscreen; or in the window's buffer, which keeps it
  // through each time it is shown (InBuffer: presented after every frame that changed a
  // pixel); or none where the buffer is undefined after each frame shown (NotKept: a canvas
  // that is not preserved), so a changed frame is drawn whole in the window and an unchanged
  // one not at all.
  enum class Offscreen { Kept, InBuffer, NotKept };
  // The context must be current.
  explicit KeptFrameRenderer(GLRenderer& gl, ShowParts showParts = {}, Offscreen offscreen = Offscreen::Kept);
  ~KeptFrameRenderer() override;

  // Whether the last frames left a whole new picture to swap in (offscreen mode); cleared by
  // the call. Showing parts never needs a swap.
  bool takePresented();
  // Shows parts of the window's back buffer: then a swap is made only after a resize.
  bool showsParts() const { return bool(showParts_); }
  // The window lost what it showed (exposed, restored), or its back buffer is to be read: the
  // next frame shows it all again (drawn whole where the picture is not kept).
  void showAgain() { showAgain_ = true; }
  // The window changed size: its buffer is made anew, and only a swap tells the driver so
  // (shown in parts before, a copy would still be of the old size). The next frame is drawn
  // whole and swapped; the one after it is drawn whole into the new buffer.
  void resized() { valid_ = false, swapNext_ = true; }
  // Pixels redrawn by the last frame (for measuring); whole: the frame was drawn whole.
  const DamageRects& lastDamage() const { return lastDamage_; }
  bool lastFrameWhole() const { return lastWhole_; }
  bool lastFrameChanged() const { return lastWhole_ || !lastDamage_.empty(); }

  void beginFrame(int viewportW, int viewportH, Size designSize) override;
  void setFrameOrigin(int x, int y) override { originX_ = x, originY_ = y; }
  void endFrame() override;
  void drawQuad(Texture* tex, const QuadVertex v[4], BlendFunc blend) override;
  void drawColorRect(const Rect& worldRect, Color4F color, BlendFunc blend) override;
  void flush() override;
  void setColorMask(bool r, bool g, bool b, bool a) override;
  unsigned drawCallsThisFrame() const override;
  void pushTarget(unsigned fbo, int w, int h) override;
  void popTarget() override;
  void clearTarget(Color4F premultiplied) override;
  bool copiesTargets() const override;
  void copyTarget(unsigned fbo, unsigned tex, int w, int h) override;
  void copiedWhole(unsigned fbo, unsigned tex) override;
  // What the renderer behind remembers of a picture goes with it: its name may come back for another.
  void forgetTexture(unsigned glId) override;
  bool readPixels(int x, int y, int w, int h, uint8_t* out) override;
  int targetWidth() const override;
  int targetHeight() const override;
  Size worldSize() const override;

 private:
  bool inBuffer() const { return showParts_ || offscreen_ == Offscreen::InBuffer; }  // keeps the picture there
  bool frameLevel() const { return inFrame_ && depth_ == 0; }  // drawing into the frame itself
  bool holding() const { return frameLevel() && !inOrder_; }   // its quads held back
  void hold(FrameQuad q);
  void drawHeldInOrder();  // from now on the frame is drawn whole, as it comes
  void drawTo(const FrameQuad& q, uint8_t& mask);
  void redraw(const DamageRects& damage);
  void noteDrawnInto(unsigned texGL);
  bool makePicture(int w, int h);
  void freePicture();
  void show(const DamageRects& damage, bool whole);

  GLRenderer& gl_;
  ShowParts showParts_;
  Offscreen offscreen_;
  unsigned windowFbo_;          // the frame buffer the GL renderer was given: the window's
  unsigned fbo_ = 0;            // offscreen mode: the kept picture's
  Texture* picture_ = nullptr;  // retained
  int w_ = 0, h_ = 0;           // the frame's pixels
  Size world_;                  // the world mapped onto them
  int originX_ = 0, originY_ = 0, drawnX_ = -1, drawnY_ = -1;
  bool inFrame_ = false;
  bool inOrder_ = false;        // this frame is drawn as it comes, whole
  bool inOrderAlways_ = false;  // every frame is (a target was drawn into after being shown)
  bool direct_ = false;         // no offscreen picture could be made: straight into the window
  bool valid_ = false;          // the kept picture holds `last_`
  bool swapNext_ = false;       // the next frame is shown by a swap, not in parts
  bool listValid_ = false;      // `last_` was drawn at this size and world
  bool inWindow_ = false;       // this frame is drawn in the window's buffer
  double lastShare_ = 0;        // of the picture the last changed frame changed
  static constexpr double kWholeInWindowAbove = 0.45;
  bool showAgain_ = true;
  bool presented_ = false;
  bool lastWhole_ = true;
  int depth_ = 0;               // render targets open
  uint8_t mask_ = 0xf;          // the frame's colour mask as the game set it
  std::vector<FrameQuad> last_, now_;
  std::vector<unsigned> drawnInto_;  // GL textures drawn into since the last frame
  std::vector<unsigned> shown_;      // GL textures this frame's held quads sample
  DamageRects lastDamage_;
};

}  // namespace pw
