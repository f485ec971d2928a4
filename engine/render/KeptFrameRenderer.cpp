#include "render/KeptFrameRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>

#include "base/Log.h"
#include "render/GLRenderer.h"
#include "render/Texture.h"

namespace pw {
namespace {
constexpr Color4F kBlack{0, 0, 0, 1};
constexpr uint8_t kAllChannels = 0xf;

uint8_t maskBits(bool r, bool g, bool b, bool a) { return uint8_t(r | g << 1 | b << 2 | a << 3); }
void applyMask(GLRenderer& gl, uint8_t m) { gl.setColorMask(m & 1, m & 2, m & 4, m & 8); }

bool contains(const std::vector<unsigned>& v, unsigned x) { return std::find(v.begin(), v.end(), x) != v.end(); }
void addOnce(std::vector<unsigned>& v, unsigned x) {
  if (x && !contains(v, x)) v.push_back(x);
}
}  // namespace

KeptFrameRenderer::KeptFrameRenderer(GLRenderer& gl, ShowParts showParts, Offscreen offscreen)
    : gl_(gl), showParts_(std::move(showParts)), offscreen_(offscreen), windowFbo_(gl.frameBuffer()) {}

KeptFrameRenderer::~KeptFrameRenderer() {
  freePicture();
  gl_.setFrameBuffer(windowFbo_);
}

bool KeptFrameRenderer::takePresented() {
  bool p = presented_;
  presented_ = false;
  return p;
}

void KeptFrameRenderer::freePicture() {
  if (fbo_) {
    GLuint f = fbo_;
    glDeleteFramebuffers(1, &f);
    fbo_ = 0;
  }
  if (picture_) picture_->release(), picture_ = nullptr;
  valid_ = false;
}

bool KeptFrameRenderer::makePicture(int w, int h) {
  freePicture();
  picture_ = Texture::createBlankGL(w, h, true);
  picture_->retain();
  picture_->setNearest(true);  // shown pixel for pixel
  unsigned tex = picture_->glId();
  GLint bound = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  GLuint f = 0;
  glGenFramebuffers(1, &f);
  glBindFramebuffer(GL_FRAMEBUFFER, f);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
  GLenum st = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
  fbo_ = f;
  if (!tex || st != GL_FRAMEBUFFER_COMPLETE) {
    logLine("KeptFrame", "no offscreen picture of %d x %d (0x%x): every frame is drawn whole", w, h, st);
    freePicture();
    return false;
  }
  return true;
}

void KeptFrameRenderer::beginFrame(int viewportW, int viewportH, Size designSize) {
  if (direct_) {
    gl_.setFrameOrigin(originX_, originY_);
    gl_.beginFrame(viewportW, viewportH, designSize);
    return;
  }
  if (viewportW != w_ || viewportH != h_ || !(designSize == world_)) valid_ = listValid_ = false;
  w_ = viewportW, h_ = viewportH, world_ = designSize;
  // Offscreen, a frame that changes most of the picture costs less drawn whole in the window
  // than redrawn in part and copied: the damage of one frame at rest is much like the next's.
  inWindow_ = inBuffer() || offscreen_ == Offscreen::NotKept || lastShare_ > kWholeInWindowAbove;
  if (inBuffer()) {
    if (originX_ != drawnX_ || originY_ != drawnY_) valid_ = false;  // the picture moved in the buffer
  } else if (!inWindow_ && !valid_ && !makePicture(w_, h_)) {
    direct_ = true;
    return beginFrame(viewportW, viewportH, designSize);
  }
  gl_.setFrameBuffer(inWindow_ ? windowFbo_ : fbo_);
  gl_.setFrameOrigin(inWindow_ ? originX_ : 0, inWindow_ ? originY_ : 0);
  gl_.beginFrame(w_, h_, world_);
  inFrame_ = true;
  depth_ = 0;
  mask_ = kAllChannels;
  now_.clear();
  shown_.clear();
  // Whole in the window the frame's quads are held all the same: unchanged, it is not drawn.
  const bool wholeInWindow = inWindow_ && !inBuffer();
  inOrder_ = inOrderAlways_ || !listValid_ || (wholeInWindow ? showAgain_ : !valid_);
  if (inOrder_ && inWindow_) gl_.clearTarget(kBlack);  // the bars too: the buffer is shown whole
  // A kept picture is drawn over: only its damaged parts are cleared, at the frame's end.
  if (!inOrder_) gl_.keepFramePicture();
}

void KeptFrameRenderer::hold(FrameQuad q) {
  if (q.tex) q.tex->retain();  // drawn at the frame's end
  addOnce(shown_, q.texGL);
  if (inOrder_) {
    uint8_t m = q.mask;  // the GL mask already: masks go through as they come
    drawTo(q, m);
  }
  now_.push_back(q);
}

void KeptFrameRenderer::drawTo(const FrameQuad& q, uint8_t& mask) {
  if (q.mask != mask) applyMask(gl_, mask = q.mask);
  switch (q.kind) {
    case FrameQuad::Kind::Quad: gl_.drawQuad(q.tex, q.v, q.blend); break;
    case FrameQuad::Kind::ColorRect: gl_.drawColorRect(q.rect, q.color, q.blend); break;
    case FrameQuad::Kind::Clear: gl_.clearTarget(q.color); break;
  }
}

void KeptFrameRenderer::drawHeldInOrder() {
  if (!holding()) return;
  inOrder_ = true;
  gl_.clearTarget(kBlack);  // the kept picture is drawn over whole
  uint8_t m = kAllChannels;
  for (const FrameQuad& q : now_) drawTo(q, m);
  if (m != mask_) applyMask(gl_, mask_);
}

void KeptFrameRenderer::noteDrawnInto(unsigned texGL) {
  if (!texGL) return;
  if (inFrame_ && contains(shown_, texGL)) {
    if (holding()) {
      drawHeldInOrder();  // the frame so far must see the picture as it was
    } else if (depth_ > 0 && !inOrder_ && !inOrderAlways_) {
      // Inside another target the held quads cannot be drawn now: this frame may show the
      // target's new picture early; every later frame is drawn in order.
      logLine("KeptFrame", "a render target was drawn into after the frame showed it: frames are drawn whole from now on");
      inOrderAlways_ = true;
    }
  }
  addOnce(drawnInto_, texGL);
}

// Each damaged rectangle, scissored: cleared unless its first quad hides it, then every quad
// that reaches it, in order.
void KeptFrameRenderer::redraw(const DamageRects& damage) {
  const int ox = inBuffer() ? originX_ : 0, oy = inBuffer() ? originY_ : 0;
  uint8_t m = kAllChannels;
  for (const PixelRect& r : damage.rects()) {
    const int box[4] = {ox + r.x0, oy + r.y0, ox + r.x1, oy + r.y1};
    gl_.scissor(box);
    bool first = true;
    for (const FrameQuad& q : now_) {
      if (q.kind != FrameQuad::Kind::Clear && !pixelsOf(q.box, world_, w_, h_).intersects(r)) continue;
      if (first && !q.hides(r, world_, w_, h_)) {
        if (m != kAllChannels) applyMask(gl_, m = kAllChannels);
        gl_.clearTarget(kBlack);
      }
      first = false;
      drawTo(q, m);
    }
    if (first) gl_.clearTarget(kBlack);  // nothing reaches it now
    gl_.flush();  // drawn while this scissor holds
  }
  if (m != kAllChannels) applyMask(gl_, kAllChannels);
  gl_.endFrame();
  gl_.scissor(nullptr);
}

void KeptFrameRenderer::endFrame() {
  if (direct_) {
    gl_.endFrame();
    presented_ = true;
    return;
  }
  const bool wholeInWindow = inWindow_ && !inBuffer();
  bool whole = inOrder_;
  DamageRects damage;
  if (listValid_ && !inOrderAlways_) damage = frameDamage(last_, now_, drawnInto_, world_, w_, h_);
  if (!whole && wholeInWindow && !damage.empty()) {
    drawHeldInOrder();  // the window's buffer held nothing of it
    whole = true;
  }
  inFrame_ = false;
  if (whole || damage.empty()) gl_.endFrame();
  else redraw(damage);
  for (FrameQuad& q : now_) {
    if (q.tex) q.tex->release();
    q.tex = nullptr;  // compared by serial from now on
  }
  last_.swap(now_);
  now_.clear();
  drawnInto_.clear();
  shown_.clear();
  listValid_ = true;
  valid_ = !wholeInWindow;  // the kept picture, when it was drawn into
  drawnX_ = originX_, drawnY_ = originY_;
  lastDamage_ = whole ? DamageRects() : damage;
  lastWhole_ = whole;
  if (!damage.empty()) lastShare_ = double(damage.area()) / (double(w_) * double(h_));
  if (wholeInWindow) {
    if (whole) presented_ = true, showAgain_ = false;  // it shows once swapped
    return;
  }
  show(damage, whole);
}

void KeptFrameRenderer::show(const DamageRects& damage, bool whole) {
  if (offscreen_ == Offscreen::InBuffer && !showParts_) {
    if (whole || !damage.empty() || showAgain_) presented_ = true;  // the buffer is shown whole
    showAgain_ = false;
    return;
  }
  if (showParts_ && swapNext_) {
    swapNext_ = showAgain_ = false;
    presented_ = true;
    valid_ = false;  // a swap leaves the back buffer undefined
    return;
  }
  if (showParts_) {
    if (whole || showAgain_) showParts_(nullptr);
    else
      for (const PixelRect& r : damage.rects()) {
        const PixelRect part{originX_ + r.x0, originY_ + r.y0, originX_ + r.x1, originY_ + r.y1};
        showParts_(&part);
      }
    showAgain_ = false;
    return;
  }
  if (!whole && damage.empty() && !showAgain_) return;
  // The window's buffer holds nothing after a swap: the bars, then the picture, whole.
  const int ox = originX_, oy = originY_;
  gl_.pushTarget(windowFbo_, ox + w_, oy + h_);
  gl_.clearTarget(kBlack);
  const float x0 = float(ox), y0 = float(oy), x1 = float(ox + w_), y1 = float(oy + h_);
  const QuadVertex v[4] = {{x0, y0, 0, 0, 255, 255, 255, 255}, {x1, y0, 1, 0, 255, 255, 255, 255},
                           {x0, y1, 0, 1, 255, 255, 255, 255}, {x1, y1, 1, 1, 255, 255, 255, 255}};
  gl_.drawQuad(picture_, v, BlendFunc::disabled());
  gl_.popTarget();
  presented_ = true;
  showAgain_ = false;
}

void KeptFrameRenderer::drawQuad(Texture* tex, const QuadVertex v[4], BlendFunc blend) {
  if (!frameLevel()) return gl_.drawQuad(tex, v, blend);
  FrameQuad q;
  q.box = quadBox(v);
  if (quadChangesNothing(q.box, blend, world_)) return;  // nor would the GL renderer draw it
  // Damaged, it damages only where it can change pixels: a picture's transparent margin is
  // left as it was (the GL renderer trims it off as well).
  QuadVertex part[4] = {v[0], v[1], v[2], v[3]};
  if (!gl_.changingPart(tex, part, blend)) return;
  q.box = quadBox(part);
  if (tex) {
    q.texGL = tex->glId();
    if (!q.texGL) return;
    q.tex = tex;
    q.texSerial = tex->serial();
    q.nearest = tex->nearest();
    q.opaque = tex->opaque();
  }
  q.kind = FrameQuad::Kind::Quad;
  q.mask = mask_;
  q.blend = blend;
  std::copy(v, v + 4, q.v);
  hold(q);
}

void KeptFrameRenderer::drawColorRect(const Rect& r, Color4F color, BlendFunc blend) {
  if (!frameLevel()) return gl_.drawColorRect(r, color, blend);
  FrameQuad q;
  q.kind = FrameQuad::Kind::ColorRect;
  q.box = {r.minX(), r.minY(), r.maxX(), r.maxY(), false};
  q.mask = mask_;
  q.blend = blend;
  q.rect = r;
  q.color = color;
  hold(q);
}

void KeptFrameRenderer::clearTarget(Color4F c) {
  if (!frameLevel()) return gl_.clearTarget(c);
  FrameQuad q;
  q.kind = FrameQuad::Kind::Clear;
  q.box = {0, 0, world_.width, world_.height, false};
  q.mask = mask_;
  q.color = c;
  hold(q);
}

void KeptFrameRenderer::flush() {
  if (!holding()) gl_.flush();
}

void KeptFrameRenderer::setColorMask(bool r, bool g, bool b, bool a) {
  if (frameLevel()) {
    mask_ = maskBits(r, g, b, a);
    if (!inOrder_) return;
  }
  gl_.setColorMask(r, g, b, a);
}

unsigned KeptFrameRenderer::drawCallsThisFrame() const { return gl_.drawCallsThisFrame(); }

void KeptFrameRenderer::pushTarget(unsigned fbo, int w, int h) {
  if (!direct_) noteDrawnInto(GLRenderer::attachedTexture(fbo));
  gl_.pushTarget(fbo, w, h);
  ++depth_;
}

void KeptFrameRenderer::popTarget() {
  gl_.popTarget();
  if (depth_ > 0) --depth_;
}

bool KeptFrameRenderer::copiesTargets() const { return gl_.copiesTargets(); }

void KeptFrameRenderer::copyTarget(unsigned fbo, unsigned tex, int w, int h) {
  if (!direct_) noteDrawnInto(tex);
  gl_.copyTarget(fbo, tex, w, h);
}

void KeptFrameRenderer::copiedWhole(unsigned fbo, unsigned tex) { gl_.copiedWhole(fbo, tex); }

void KeptFrameRenderer::forgetTexture(unsigned glId) { gl_.forgetTexture(glId); }

bool KeptFrameRenderer::readPixels(int x, int y, int w, int h, uint8_t* out) {
  drawHeldInOrder();  // a read in the middle of the frame sees what was drawn so far
  return gl_.readPixels(x, y, w, h, out);
}

int KeptFrameRenderer::targetWidth() const { return gl_.targetWidth(); }
int KeptFrameRenderer::targetHeight() const { return gl_.targetHeight(); }
Size KeptFrameRenderer::worldSize() const { return gl_.worldSize(); }

}  // namespace pw
