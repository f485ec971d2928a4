// The renderer on OpenGL ES 2.0 (GLSL "#version 100", ES 2.0 calls only). One dynamic vertex
// buffer and a fixed index buffer; the batch is flushed when the texture, blend function,
// colour mask or target changes, or when it is full. Quads wholly outside the current target,
// or fully transparent under a blend that would leave the pixels as they are, cost nothing;
// opaque pictures and colours at full opacity are drawn without blending. The rasterizer is
// spared what changes no pixel: a quad is cut down to the part of its picture that is not
// transparent (known for pictures at load, for a target's shown copy from what was drawn into
// it since it was cleared); a quad mapping texels onto pixels one to one is sampled nearest; an
// untinted one at full opacity is drawn with the picture alone, no colour; a picture's large
// opaque middle is drawn solid; a large upright picture is drawn cell by cell where that pays,
// its clear cells left out and its opaque ones drawn solid (sparse pictures over the whole
// screen cost the fill of what they show); a render target's picture has the middle of the box
// known opaque in it drawn solid. A pass (the frame, or a render target between push and pop)
// keeps its batches until it is flushed: an opaque quad that covers the whole pass drops the
// clear and every batch before it, which it would paint over, and later opaque quads are cut out
// of it, drop what they hide and cut a quad of one colour throughout down to what still shows.
// The frame's leading quads that stay as they were (pictures not drawn into since, at the same
// places) are drawn, once they have stayed a frame, into a picture the renderer keeps, and from
// then on the frame starts from that one solid picture where that saves a quarter screen.
// It counts the fragments it shades (fragments()), for tests and tools. While a render target
// is drawn in the middle of a frame, the frame's batches so far are held back rather than
// drawn, so the target's drawing is not queued behind them: a copy of its picture, or a draw
// sampling it, waits only for the target (a software rasterizer drains its queue there; a tiled
// GPU would store and reload the frame's tiles). They are drawn first where the target's
// drawing changes a picture they sample.
// The context must be current whenever its methods run; it does not make one.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "render/Renderer.h"
#include "render/Texture.h"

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
  // Draw calls of the frame that sample another texture than the draw call before them (the
  // first one counts): what batching by atlas saves.
  unsigned textureChangesThisFrame() const { return textureChanges_; }
  unsigned quadsThisFrame() const { return quadsDrawn_; }  // after every cut: the pieces drawn
  unsigned picturesInCellsThisFrame() const { return inCells_; }
  // The pixels the quads it has drawn cover (clipped to their target), since it was made: the
  // fragments the GPU shades, into the frame and into render targets, and of those into the
  // frame the ones blended. Take differences for a frame's.
  struct Fragments {
    double frame = 0, frameBlended = 0, targets = 0;
  };
  const Fragments& fragments() const { return fragments_; }
  // Scissors what is drawn to the box x0, y0, x1, y1 of frame-buffer pixels (null: none), so
  // that the count of fragments sees it too.
  void scissor(const int* box);
  // The part of a quad that drawQuad can change pixels in: trimmed to its picture's content
  // box where the blend leaves the rest as it is. False when it changes none.
  bool changingPart(Texture* tex, QuadVertex q[4], BlendFunc blend) const;
  // On: every fragment adds 1/255 to the red channel (additively, whatever its quad's blend)
  // instead of drawing its colour, so the frame's red channel holds how many the rasterizer
  // shaded at each pixel: a count apart from fragments(), for tests and tools.
  void setCountingFragments(bool on) { countingOn_ = on; }
  // Off: every quad is drawn, even off the target or invisible (the benchmarks' baseline).
  void setCulling(bool on) { cull_ = on; }

  void pushTarget(unsigned fbo, int w, int h) override;
  void popTarget() override;
  void clearTarget(Color4F premultiplied) override;
  bool copiesTargets() const override { return softwareQueue_; }
  // For a context whose GL_RENDERER names no rasterizer (WebGL masks it): its driver says
  // whether a software one draws it, and whether each frame is shown, which waits for it.
  void setSoftwareRasterizer(bool software, bool framesShown) { softwareQueue_ = software, framesShown_ = framesShown; }
  void copyTarget(unsigned fbo, unsigned tex, int w, int h) override;
  void copiedWhole(unsigned fbo, unsigned tex) override;
  void forgetTexture(unsigned glId) override;
  bool readPixels(int x, int y, int w, int h, uint8_t* out) override;
  int targetWidth() const override { return cur_.w; }
  int targetHeight() const override { return cur_.h; }
  Size worldSize() const override { return cur_.world; }

  static constexpr int kMaxQuads = 2048;  // per draw call
  // The texture a frame-buffer object draws into (0: none), leaving the binding as it was.
  static unsigned attachedTexture(unsigned fbo);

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

  struct Program {
    unsigned id = 0;
    int proj = -1, tex = -1;  // uniforms
  };
  static constexpr unsigned kPos = 0, kUV = 1, kColor = 2;  // attributes, bound at link
  static Program link(const char* vertex, const char* fragment);
  Program tinted_;  // picture x vertex colour
  Program untinted_;  // picture alone, for quads untinted at full opacity
  Program counting_;  // one count per fragment (setCountingFragments)
  bool countingOn_ = false;
  unsigned vbo_ = 0, ibo_ = 0, white_ = 0;
  unsigned frameFbo_ = 0;
  int frameX_ = 0, frameY_ = 0;
  TargetState cur_;
  std::vector<TargetState> stack_;
  struct Batch {
    unsigned tex;
    BlendFunc blend;
    bool nearest;         // sampling
    bool untinted;        // drawn with untinted_
    size_t first, quads;  // in verts_, in quads
    bool uniform = false;  // its picture samples one colour everywhere (one texel, or none)
  };
  void submit(const Batch& b);  // from the store flush filled
  const QuadVertex* store_ = nullptr;  // that store, in this flush
  Fragments fragments_;
  bool scissored_ = false;
  int scissor_[4] = {0, 0, 0, 0};
  void countFragments(const Batch& b);
  bool coveredOver(const Batch& b) const;  // every quad of b collapsed by paintOver
  const Program* used_ = nullptr;         // in this flush
  size_t pointersAt_ = 0;                 // the quad the attribute pointers start at, in this flush
  bool projSet_[3] = {false, false, false};  // tinted_, untinted_, counting_: projection set in this flush
  BlendFunc blendSet_{0, 0};              // as last set while blending
  const Texture* inPage_ = nullptr;  // the picture being drawn, when it lies in a page
  // Queues a quad already cut and culled; solid: opaque, drawn without blending.
  void addQuad(unsigned id, const QuadVertex q[4], BlendFunc blend, bool nearest, bool solid, bool uniform = false);
  // An opaque quad over box r at full opacity in every channel: what lies under it never shows.
  void paintOver(const QuadBox& r);
  // Draws a picture's large opaque middle as a solid quad and the rest round it (four bands, or
  // a grid's eight parts when turned); false when the picture has none worth it, or the quad is
  // not a parallelogram or is tinted unevenly.
  bool splitOpaqueMiddle(const Texture& tex, unsigned id, const QuadVertex q[4], BlendFunc blend, bool nearest);
  // The picture's opaque middle in q, as the part [st0, st1] x [st2, st3] of it and as a quad;
  // false when it has none worth drawing apart.
  bool opaqueMiddle(const Texture& tex, unsigned id, const QuadVertex q[4], float st[4], QuadVertex mid[4]) const;
  // Draws a large upright picture cell by cell: its clear cells left out, its opaque ones drawn
  // solid where the quad covers; false when the picture has no cell map or q is not drawn so.
  bool drawInCells(const Texture& tex, unsigned id, const QuadVertex q[4], BlendFunc blend, bool nearest,
                   bool covering);
  // Whether the pieces drawInCells cut leave out enough to pay for themselves: each piece
  // beyond the first costs a triangle setup and its binning into tiles on the main thread, and
  // the rasterizer about as much as filling kPiecePixels.
  bool cellsPay(const Texture& tex, unsigned id, const QuadVertex q[4], BlendFunc blend, float pxPerUnit) const;
  static constexpr float kPiecePixels = 4096;
  // A pixel filled solid rather than blended costs about this share of a pixel's fill less (a
  // blend reads the destination back; a software rasterizer fills solid several times faster).
  static constexpr float kSolidGain = 0.5f;
  std::vector<QuadVertex> solidPieces_, blendPieces_;  // drawInCells' scratch
  std::vector<Texture::Cell> band_, next_;
  // Smaller quads are drawn whole (trimmed to their content box): their cells save less than
  // the extra triangles cost.
  static constexpr float kMinCellQuad = 256 * 256;  // pixels
  // The pass's base: an opaque picture covering all of it, kept as the parts of its box not yet
  // painted over by later opaque quads, drawn first at the flush.
  struct Base {
    struct Rect {
      float x0, y0, x1, y1;
    };
    bool on = false;
    unsigned tex = 0;
    bool nearest = false, untinted = false;
    QuadVertex corners[4];
    std::vector<Rect> parts;
  };
  Base base_;
  // Quads of one colour throughout, upright, partly under opaque quads queued after them: the
  // parts of their box still shown (by index in verts_), drawn in their place at the flush.
  std::unordered_map<size_t, std::vector<Base::Rect>> cuts_;
  void cutAround(size_t quad, const QuadBox& r);
  static void keepOutside(std::vector<Base::Rect>& parts, const QuadBox& r);
  void expandCuts();  // verts_ and batches_ with each cut quad replaced by its parts
  // The frame's leading quads that are the same as in the frame before (the same pictures, not
  // drawn into since, at the same places): drawn once into a picture of its own, then, while
  // they stay, drawn from there as the frame's base, one solid picture that what follows is
  // drawn over and cut out of. Only where that saves at least kUnderGain screens a frame.
  struct Under {
    unsigned fbo = 0, tex = 0;
    int w = 0, h = 0;
    size_t quads = 0;   // the leading quads it holds
    uint64_t kept = 0;  // their hash
    bool holds = false;
    int idle = 0;  // frames since it was last drawn from
  };
  Under under_;
  std::vector<uint64_t> lastHashes_;  // the last frame's, quad by quad
  static constexpr int kUnderIdleFrames = 30;  // then its texture goes
  static constexpr double kUnderGain = 0.25;
  // Per GL texture, a count bumped whenever its pixels may have changed (drawn into, copied into,
  // deleted): a picture kept from pictures that changed is not the same picture.
  std::unordered_map<unsigned, uint32_t> changes_;
  void changed(unsigned tex) {
    if (tex) ++changes_[tex];
  }
  // Hashes of the frame's pass up to each queued quad (the pass's start before the first).
  void underHashes(std::vector<uint64_t>& out) const;
  double underPixels(size_t from, size_t to) const;  // what quads [from, to) shade, and the base's with 0
  void keepUnder();  // at the frame's end: draws from, or into, the kept picture where it pays
  bool makeUnder();
  void dropUnder();
  void baseQuads(std::vector<QuadVertex>& out) const;  // its parts, as quads
  std::vector<QuadVertex> baseVerts_;
  static constexpr size_t kMaxBaseParts = 256;
  static constexpr size_t kMaxCutParts = 64;
  // Smaller middles save less filling than their extra draw call costs the main thread.
  static constexpr float kMinOpaqueMiddle = 180 * 180;  // pixels
  // Per render target, the pixels drawn since its last copy (x0, y0, x1, y1): a copy takes only
  // those. A target with no entry is copied whole.
  struct Dirty {
    int x0, y0, x1, y1;
  };
  std::unordered_map<unsigned, Dirty> dirty_;
  // Per render target, the pixels drawn into since it was cleared to transparent (no entry:
  // all of it); per GL texture holding a target's copy, that box as of the copy.
  std::unordered_map<unsigned, Dirty> content_;
  std::unordered_map<unsigned, Dirty> shownContent_;
  // Per render target, a box of pixels known opaque (no entry: none); per GL texture holding a
  // target's copy, that box as of the copy: its opaque middle, drawn as a picture's is.
  std::unordered_map<unsigned, Dirty> opaque_;
  std::unordered_map<unsigned, Dirty> shownOpaque_;
  std::unordered_map<unsigned, unsigned> opaqueTexture_;  // per target in opaque_, the texture it draws into
  void loseOpaque(const Dirty& r);  // r's pixels may be see-through now
  void becomesOpaque();             // all of the current target is
  unsigned scratchFbo_ = 0;  // for clearing a copy in place of copying nothing
  void markDirty(int x0, int y0, int x1, int y1);
  // Cuts q down to its picture's part that is not transparent; false when none of it remains.
  bool trimToContent(const Texture& tex, unsigned id, QuadVertex q[4], BlendFunc blend) const;
  // Whether q maps its picture's texels onto the target's pixels one to one.
  bool texelExact(const Texture& tex, const QuadVertex q[4]) const;
  std::vector<QuadVertex> verts_;  // the pass's quads since its last flush
  std::vector<Batch> batches_;
  // The frame's pass, held back while render targets are drawn (frameHeld_); swapped with the
  // live pass's lists, so neither copies.
  struct Pending {
    std::vector<QuadVertex> verts;
    std::vector<Batch> batches;
    Base base;
    bool clearQueued = false;
    std::unordered_map<size_t, std::vector<Base::Rect>> cuts;
  };
  Pending heldFrame_;
  bool frameHeld_ = false;
  void swapWithHeld();
  static bool samples(const std::vector<Batch>& batches, const Base& base, unsigned tex);
  bool passSamples(unsigned tex) const { return samples(batches_, base_, tex); }
  bool heldSamples(unsigned tex) const { return frameHeld_ && samples(heldFrame_.batches, heldFrame_.base, tex); }
  void drawHeldFrame();  // now, into the frame, before a picture it samples changes
  unsigned drawCalls_ = 0, quadsDrawn_ = 0, inCells_ = 0, textureChanges_ = 0;
  unsigned lastDrawnTex_ = 0;  // of the frame's last draw call (0: none yet)
  [[maybe_unused]] bool errorLogged_ = false;  // read only where GL errors are checked (not in release)
  bool cull_ = true;
  bool blending_ = true;       // GL_BLEND as last set
  bool clearPending_ = false;  // the frame's clear, deferred until a quad that does not cover it
  bool clearQueued_ = false;   // that clear, due before the pass's batches
  bool barsShow_ = false;      // letterboxed: the clear also blanks the bars, whatever covers the picture
  void clearFrameNow();
  // Mesa's software rasterizer takes a new scene at every frame-buffer change and frame end and
  // never frees one it has made: with nothing waiting (headless, frames not shown, offscreen
  // passes in touch handlers) hundreds queue up, each holding megabytes. Wait for them at the
  // next frame's start, and mid-frame only once this many are queued.
  void handOver(bool frameStart);
  static constexpr int kMaxQueuedPasses = 6;
  bool softwareQueue_ = false;  // the renderer is llvmpipe or softpipe
  int handedOver_ = 0;          // passes handed over since the last wait
  bool framesShown_ = false;    // showing a frame waits for it: no wait at the next one's start
};

}  // namespace pw
