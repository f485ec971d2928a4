// Renderers the game benchmark swaps in under a whole frame: one that only records what the
// engine submits (its CPU cost without any GL work), and the plain baseline that draws every
// quad with its own draw call and culls nothing. Not for the game: benchmarks only.
// The recording keeps every pass of the frame in order (render targets drawn by touch handlers
// before it and inside it, their clears and colour masks), so the SDL_Renderer replay draws the
// same passes into its own target textures, not only the frame's last quads.
#pragma once
#include <cstdio>
#include <map>
#include <vector>

#include "Results.h"
#include "render/GLRenderer.h"
#include "render/Renderer.h"

namespace bench {

struct RecordedQuad {
  pw::Texture* tex;  // null: a colour rectangle
  pw::BlendFunc blend;
  pw::QuadVertex v[4];
};

// One step of a recorded frame, in submission order.
struct RecordedOp {
  enum class Kind { Quad, Target, Clear, Mask } kind = Kind::Quad;
  RecordedQuad quad{};      // Quad
  unsigned targetTex = 0;   // Target: the GL texture drawn into from here on, 0 for the frame
  int w = 0, h = 0;         // Target: its size
  pw::Color4F clear;        // Clear: premultiplied
  bool alphaOnly = false;   // Mask: only alpha is written from here on
};

// Records the quads a frame submits, after the same culling the GL renderer does.
class RecordingRenderer : public pw::Renderer {
 public:
  void beginFrame(int w, int h, pw::Size d) override;
  void endFrame() override {}
  void drawQuad(pw::Texture* t, const pw::QuadVertex v[4], pw::BlendFunc b) override;
  void drawColorRect(const pw::Rect& rc, pw::Color4F c, pw::BlendFunc b) override;
  void flush() override {}
  unsigned drawCallsThisFrame() const override { return batches_; }
  void pushTarget(unsigned fbo, int w, int h) override;
  void popTarget() override;
  void clearTarget(pw::Color4F c) override;
  void setColorMask(bool r, bool g, bool b, bool a) override;
  // The game shows a copy of a target where the GL renderer asks for it; the replay samples
  // the target itself, as SDL_Renderer code would.
  void copyTarget(unsigned fbo, unsigned tex, int w, int h) override;
  // Starts a frame's recording: the passes that follow, up to the next startFrame, are its own.
  void startFrame() { ops.clear(); }
  int targetWidth() const override { return w_; }
  int targetHeight() const override { return h_; }
  pw::Size worldSize() const override { return world_; }

  std::vector<RecordedQuad> frameQuads;  // those drawn into the frame (not into targets)
  std::vector<RecordedOp> ops;           // every pass since startFrame, when keepOps
  bool keepOps = false;
  std::map<unsigned, unsigned> copies;    // GL texture of a shown copy -> the target's own

 private:
  struct Open {
    pw::Size world;
    unsigned tex;
    int w, h;
  };
  std::vector<RecordedQuad> quads_;
  std::vector<Open> stack_;
  unsigned tex_ = 0;  // the GL texture of the target drawn into now, 0: the frame
  pw::Size world_, frameWorld_;
  int w_ = 0, h_ = 0;
  unsigned batches_ = 0;
  pw::Texture* lastTex_ = nullptr;
  pw::BlendFunc lastBlend_;
};

// Hands every call on to the GL renderer: the base of those below, which change a few.
class ForwardingRenderer : public pw::Renderer {
 public:
  explicit ForwardingRenderer(pw::GLRenderer& r) : r_(r) {}
  void beginFrame(int w, int h, pw::Size d) override { r_.beginFrame(w, h, d); }
  void setFrameOrigin(int x, int y) override { r_.setFrameOrigin(x, y); }
  void endFrame() override { r_.endFrame(); }
  void drawQuad(pw::Texture* t, const pw::QuadVertex v[4], pw::BlendFunc b) override { r_.drawQuad(t, v, b); }
  void drawColorRect(const pw::Rect& rc, pw::Color4F c, pw::BlendFunc b) override { r_.drawColorRect(rc, c, b); }
  void flush() override { r_.flush(); }
  void setColorMask(bool a, bool b, bool c, bool d) override { r_.setColorMask(a, b, c, d); }
  unsigned drawCallsThisFrame() const override { return r_.drawCallsThisFrame(); }
  void pushTarget(unsigned fbo, int w, int h) override { r_.pushTarget(fbo, w, h); }
  void popTarget() override { r_.popTarget(); }
  void clearTarget(pw::Color4F c) override { r_.clearTarget(c); }
  bool copiesTargets() const override { return r_.copiesTargets(); }
  void copyTarget(unsigned fbo, unsigned tex, int w, int h) override { r_.copyTarget(fbo, tex, w, h); }
  void forgetTexture(unsigned id) override { r_.forgetTexture(id); }
  bool readPixels(int x, int y, int w, int h, uint8_t* out) override { return r_.readPixels(x, y, w, h, out); }
  int targetWidth() const override { return r_.targetWidth(); }
  int targetHeight() const override { return r_.targetHeight(); }
  pw::Size worldSize() const override { return r_.worldSize(); }

 protected:
  pw::GLRenderer& r_;
};

// One draw call per quad, nothing culled.
class UnbatchedRenderer : public ForwardingRenderer {
 public:
  using ForwardingRenderer::ForwardingRenderer;
  void beginFrame(int w, int h, pw::Size d) override { r_.setCulling(false); r_.beginFrame(w, h, d); }
  void endFrame() override { r_.endFrame(); r_.setCulling(true); }
  void drawQuad(pw::Texture* t, const pw::QuadVertex v[4], pw::BlendFunc b) override { r_.drawQuad(t, v, b); r_.flush(); }
  void drawColorRect(const pw::Rect& rc, pw::Color4F c, pw::BlendFunc b) override { r_.drawColorRect(rc, c, b); r_.flush(); }
};

// The GL renderer with the time spent inside its drawing calls summed: its batching and cuts
// and its GL calls, without the game's update and scene walk. The SDL_Renderer replay's
// submission is likewise the time inside SDL's calls, for quads it is handed ready-made.
class TimedRenderer : public ForwardingRenderer {
 public:
  using ForwardingRenderer::ForwardingRenderer;
  double ms = 0;  // summed since it was last set to 0

  void beginFrame(int w, int h, pw::Size d) override { Timed t(ms); ForwardingRenderer::beginFrame(w, h, d); }
  void endFrame() override { Timed t(ms); ForwardingRenderer::endFrame(); }
  void drawQuad(pw::Texture* tx, const pw::QuadVertex v[4], pw::BlendFunc b) override { Timed t(ms); ForwardingRenderer::drawQuad(tx, v, b); }
  void drawColorRect(const pw::Rect& rc, pw::Color4F c, pw::BlendFunc b) override { Timed t(ms); ForwardingRenderer::drawColorRect(rc, c, b); }
  void flush() override { Timed t(ms); ForwardingRenderer::flush(); }
  void setColorMask(bool a, bool b, bool c, bool d) override { Timed t(ms); ForwardingRenderer::setColorMask(a, b, c, d); }
  void pushTarget(unsigned fbo, int w, int h) override { Timed t(ms); ForwardingRenderer::pushTarget(fbo, w, h); }
  void popTarget() override { Timed t(ms); ForwardingRenderer::popTarget(); }
  void clearTarget(pw::Color4F c) override { Timed t(ms); ForwardingRenderer::clearTarget(c); }
  void copyTarget(unsigned fbo, unsigned tex, int w, int h) override { Timed t(ms); ForwardingRenderer::copyTarget(fbo, tex, w, h); }

 private:
  struct Timed {
    explicit Timed(double& to) : to_(to), t0_(nowMs()) {}
    ~Timed() { to_ += nowMs() - t0_; }
    double& to_;
    double t0_;
  };
};

// Waits until GL has drawn everything submitted.
void finishGL();

// Writes a recorded frame (its passes, and every texture they sample or draw into, read back
// from GL: premultiplied, GL row order) for the SDL_Renderer replay. False when the file cannot
// be written.
bool dumpFrame(const std::vector<RecordedOp>& ops, const std::map<unsigned, unsigned>& copies, int frameW,
               int frameH, const char* path);

}  // namespace bench
