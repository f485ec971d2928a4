#include "scene/Waves.h"

#include <cmath>

#include "render/DrawSignature.h"
#include "render/Renderer.h"
#include "render/Texture.h"
#include "scene/FrameChanges.h"
#include "scene/Node.h"
#include "scene/RenderTarget.h"

namespace pw {

namespace {
constexpr float kTwoPi = 6.28318530718f;
constexpr float kPhasePerUnit = 0.01f;  // radians of phase per design unit along the wave
bool g_signing = false;       // a waves effect is taking its node's signature
bool g_nestedEffect = false;  // another effect was met during that signature
}  // namespace

WavesGrid* WavesGrid::create(Size gridSize, unsigned waves, float amplitude, bool horizontal, bool vertical) {
  auto* g = new WavesGrid();
  g->cols_ = std::max(1, int(gridSize.width));
  g->rows_ = std::max(1, int(gridSize.height));
  g->waves_ = waves;
  g->amplitude_ = amplitude;
  g->horizontal_ = horizontal;
  g->vertical_ = vertical;
  return autoreleased(g);
}

void WavesGrid::setActive(bool on) {
  if (on != active_) FrameChanges::mark();
  active_ = on;
}

void WavesGrid::setProgress(float t) {
  if (t != t_) FrameChanges::mark();
  t_ = t;
}

WavesGrid::~WavesGrid() {
  if (picture_) picture_->release();
}

Vec2 WavesGrid::corner(int i, int j, Size world) const {
  Vec2 p(world.width * float(i) / float(cols_), world.height * float(j) / float(rows_));
  float phase = kTwoPi * float(waves_) * t_;
  Vec2 out = p;
  if (vertical_) out.x += std::sin(phase + p.y * kPhasePerUnit) * amplitude_;
  if (horizontal_) out.y += std::sin(phase + p.x * kPhasePerUnit) * amplitude_;
  return out;
}

GridEffect::Pass WavesGrid::beforeDraw(Renderer& r, Node* target, const Affine& nodeWorld) {
  Size world = r.worldSize();
  int w = int(std::lround(world.width)), h = int(std::lround(world.height));
  if (w <= 0 || h <= 0) return Pass::Plain;
  if (g_signing) {  // inside another effect's signature: its picture must not be trusted
    g_nestedEffect = true;
    return Pass::Plain;
  }
  // A parked node (far off-screen) costs no offscreen pass. The margin covers the sway.
  Size cs = target->getContentSize();
  Rect box = nodeWorld.applyRect(Rect(0, 0, cs.width, cs.height));
  float m = amplitude_ + 1;
  if (target->getChildrenCount() == 0 &&
      !Rect(-m, -m, world.width + 2 * m, world.height + 2 * m).intersectsRect(box)) {
    dropPicture();
    return Pass::Plain;
  }
  // What the node would draw now; the same as last time means the same pixels.
  DrawSignature sig(r);
  g_signing = true, g_nestedEffect = false;
  target->visitContent(sig, nodeWorld);
  g_signing = false;
  bool reusable = sig.stable() && !g_nestedEffect;
  drawnAny_ = !sig.empty();
  drawn_ = drawnAny_ ? sig.bounds() : Rect();
  // Nothing would reach the picture: it would be clear, and clear cells change no pixel. No pass,
  // and no wait for one; nor a picture kept for it (two frame-sized textures where the renderer
  // copies targets), for a node that may stay invisible for the rest of its screen.
  if (!drawnAny_ && !g_nestedEffect) {
    dropPicture();
    return Pass::Cached;
  }
  if (!picture_ || picture_->pixelWidth() != w || picture_->pixelHeight() != h) {
    dropPicture();
    picture_ = RenderTarget::create(w, h);
    picture_->retain();
  }
  if (reusable && pictureValid_ && sig.hash() == signature_) return Pass::Cached;
  pictureValid_ = reusable;
  signature_ = sig.hash();
  picture_->beginWithClear(0, 0, 0, 0);
  return Pass::Offscreen;
}

void WavesGrid::dropPicture() {
  if (picture_) picture_->release();
  picture_ = nullptr;
  pictureValid_ = false;
}

void WavesGrid::afterDraw(Renderer& r, Node*) {
  if (!picture_) return;
  picture_->end();
  if (!drawnAny_) return;  // a clear picture
  Texture* tex = picture_->sampledTexture();
  Size world(float(picture_->pixelWidth()), float(picture_->pixelHeight()));
  // Cells whose part of the picture lies off what the node drew show only clear pixels; the
  // margin covers linear filtering at the cell's edge.
  constexpr float kMargin = 2;
  Rect seen(drawn_.minX() - kMargin, drawn_.minY() - kMargin, drawn_.size.width + 2 * kMargin,
            drawn_.size.height + 2 * kMargin);
  // Rows of corners, reused cell by cell.
  std::vector<Vec2> c(size_t(cols_ + 1) * (rows_ + 1));
  for (int j = 0; j <= rows_; ++j)
    for (int i = 0; i <= cols_; ++i) c[size_t(j) * (cols_ + 1) + i] = corner(i, j, world);
  float cw = world.width / float(cols_), ch = world.height / float(rows_);
  for (int j = 0; j < rows_; ++j)
    for (int i = 0; i < cols_; ++i) {
      if (!seen.intersectsRect(Rect(cw * float(i), ch * float(j), cw, ch))) continue;
      QuadVertex v[4];
      const int ci[4] = {i, i + 1, i, i + 1}, cj[4] = {j, j, j + 1, j + 1};
      for (int k = 0; k < 4; ++k) {
        Vec2 p = c[size_t(cj[k]) * (cols_ + 1) + ci[k]];
        // The offscreen texture runs bottom-up, like world y.
        v[k] = {p.x, p.y, float(ci[k]) / float(cols_), float(cj[k]) / float(rows_), 255, 255, 255, 255};
      }
      r.drawQuad(tex, v, BlendFunc::premultiplied());
    }
}

Waves* Waves::create(float duration, Size gridSize, unsigned waves, float amplitude, bool horizontal, bool vertical) {
  auto* a = new Waves();
  a->initDuration(duration);
  a->grid_ = WavesGrid::create(gridSize, waves, amplitude, horizontal, vertical);
  a->grid_->retain();
  return autoreleased(a);
}

Waves::~Waves() { grid_->release(); }

void Waves::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  grid_->setProgress(0);
  grid_->setActive(true);
  target->setGrid(grid_);
}

void Waves::update(float t) { grid_->setProgress(t); }

void Waves::stop() {
  grid_->setActive(false);
  if (target_ && target_->getGrid() == grid_) target_->setGrid(nullptr);
  ActionInterval::stop();
}

}  // namespace pw
