// The renderer on OpenGL ES 2.0 (GLSL "#version 100", ES 2.0 calls only). One dynamic vertex
// buffer and a fixed index buffer; the batch is flushed when the texture, blend function,
// colour mask or target changes, or when it is full. Quads wholly outside the current target,
// or fully transparent under a blend that would leave the pixels as they are, cost nothing;
// opaque pictures at full opacity are drawn without blending. A pass (the frame, or a render
// target between push and pop) keeps its batches until it is flushed: an opaque quad that
// covers the whole pass drops the clear and every batch before it, which it would paint over.
// The context must be current whenever its methods run; it does not make one.
#pragma once
#include <unordered_map>
#include <vector>

#include "render/Renderer.h"

namespace pw {

class GLRenderer : public Renderer {
 public:
  GLRenderer();  // needs a current ES 2 context
  ~GLRenderer() override;

  // The frame-buffer object beginFrame draws into: 0 for a window, an FBO when headless.
  void setFrameBuffer(unsigned fbo) { frameFbo_ = fbo; }
  unsigned frameBuffer() const { return frameFbo_; }

  void beginFrame(int viewportW, int viewportH, Size designSize) override;
  void setFrameOrigin(int x, int y) override { frameX_ = x, frameY_ = y; }
  void endFrame() override;
  // After beginFrame: the frame draws over the picture its frame buffer holds (no clear).
  void keepFramePicture() { clearPending_ = false; }
  void drawQuad(Texture* tex, const QuadVertex v[4], BlendFunc blend) override;
  void drawColorRect(const Rect& worldRect, Color4F color, BlendFunc blend) override;
  void flush() override;
  void setColorMask(bool r, bool g, bool b, bool a) override;
  unsigned drawCallsThisFrame() const override { return drawCalls_; }
  // Off: every quad is drawn, even off the target or invisible (the benchmarks' baseline).
  void setCulling(bool on) { cull_ = on; }

  void pushTarget(unsigned fbo, int w, int h) override;
  void popTarget() override;
  void clearTarget(Color4F premultiplied) override;
  bool copiesTargets() const override { return softwareQueue_; }
  void copyTarget(unsigned fbo, unsigned tex, int w, int h) override;
  bool readPixels(int x, int y, int w, int h, uint8_t* out) override;
  int targetWidth() const override { return cur_.w; }
  int targetHeight() const override { return cur_.h; }
  Size worldSize() const override { return cur_.world; }

  static constexpr int kMaxQuads = 2048;  // per draw call

 private:
  struct TargetState {
    unsigned fbo = 0;
    int x = 0, y = 0;    // viewport origin in the frame buffer, pixels
    int w = 0, h = 0;    // viewport, pixels
    Size world;          // world extent mapped onto it
    bool mask[4] = {true, true, true, true};
  };
  void apply(const TargetState& s);
  void checkError(const char* where);

  unsigned program_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0;
  int locPos_ = -1, locUV_ = -1, locColor_ = -1, locProj_ = -1, locTex_ = -1;
  unsigned frameFbo_ = 0;
  int frameX_ = 0, frameY_ = 0;
  TargetState cur_;
  std::vector<TargetState> stack_;
  struct Batch {
    unsigned tex;
    BlendFunc blend;
    size_t first, quads;  // in verts_, in quads
  };
  void submit(const Batch& b);
  // Per render target, the pixels drawn since its last copy (x0, y0, x1, y1): a copy takes only
  // those. A target with no entry is copied whole.
  struct Dirty {
    int x0, y0, x1, y1;
  };
  std::unordered_map<unsigned, Dirty> dirty_;
  void markDirty(int x0, int y0, int x1, int y1);
  std::vector<QuadVertex> verts_;  // the pass's quads since its last flush
  std::vector<Batch> batches_;
  unsigned drawCalls_ = 0;
  [[maybe_unused]] bool errorLogged_ = false;  // read only where GL errors are checked (not in release)
  bool cull_ = true;
  bool blending_ = true;       // GL_BLEND as last set
  bool clearPending_ = false;  // the frame's clear, deferred until a quad that does not cover it
  bool clearQueued_ = false;   // that clear, due before the pass's batches
  void clearFrameNow();
  // Mesa's software rasterizer takes a new scene at every frame-buffer change and frame end and
  // never frees one it has made: with nothing waiting (headless, frames not shown, offscreen
  // passes in touch handlers) hundreds queue up, each holding megabytes. Wait for them at the
  // next frame's start, and mid-frame only once this many are queued.
  void handOver(bool frameStart);
  static constexpr int kMaxQueuedPasses = 6;
  bool softwareQueue_ = false;  // the renderer is llvmpipe or softpipe
  int handedOver_ = 0;          // passes handed over since the last wait
};

}  // namespace pw
