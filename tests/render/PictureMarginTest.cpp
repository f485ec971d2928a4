// Quads cut down to their picture's part that is not transparent, quads sampled nearest where
// texels land one to one on pixels, and opaque pictures copied, draw exactly what the whole
// quad sampled linear and blended does; an opaque middle drawn solid, cut out of the picture
// covering the pass, draws the same but for a rounding step at rare pixels;
// a target's shown copy is cut to what was drawn into it since its clear; a large picture drawn
// cell by cell (clear cells left out, opaque ones solid) draws what the whole one does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/Ref.h"
#include "headless/HeadlessGL.h"
#include "render/GLRenderer.h"
#include "render/RenderFixture.h"
#include "scene/Sprite.h"

using namespace pw;
using namespace pwtest;

namespace {

// 40 x 30 with a transparent margin (6 left, 9 right, 4 top, 7 bottom) round a soft-edged,
// half-transparent and coloured middle, so that linear sampling blends texels at the box's edge.
Texture* marginPicture() {
  const int w = 40, h = 30;
  std::vector<uint8_t> px(size_t(w) * h * 4, 0);
  for (int y = 4; y < h - 7; ++y)
    for (int x = 6; x < w - 9; ++x) {
      uint8_t* p = &px[(size_t(y) * w + x) * 4];
      const bool edge = x == 6 || y == 4 || x == w - 10 || y == h - 8;
      p[0] = uint8_t(40 + 7 * x), p[1] = uint8_t(250 - 8 * y), p[2] = uint8_t((x * y) % 256);
      p[3] = edge ? 90 : uint8_t(160 + (x + y) % 96);
    }
  return Texture::createWithRGBA(w, h, px.data());
}

// 24 x 20, every texel opaque and different.
Texture* opaquePicture() {
  const int w = 24, h = 20;
  std::vector<uint8_t> px(size_t(w) * h * 4, 255);
  for (int i = 0; i < w * h; ++i) px[size_t(i) * 4] = uint8_t(i * 7), px[size_t(i) * 4 + 1] = uint8_t(i * 13);
  return Texture::createWithRGBA(w, h, px.data());
}

class PictureMargin : public testing::Test {
 protected:
  void TearDown() override {
    HeadlessGL::shared().renderer()->setCulling(true);
    AutoreleasePool::shared().drain();
  }
  // n drawn over a fixed backdrop into a fresh 96 x 96 target, cut and sampled as the renderer
  // chooses (culling on) or drawn whole, linear (culling off).
  Image draw(Node* n, bool cut) {
    RefPtr<RenderTarget> t = RenderTarget::create(96, 96);
    t->beginWithClear(0.2f, 0.4f, 0.6f, 0.8f);
    HeadlessGL::shared().renderer()->setCulling(cut);
    t->drawNode(n);
    t->end();
    HeadlessGL::shared().renderer()->setCulling(true);
    return t->newImage();
  }
  // root drawn into the w x w frame whole (culling off), then cut as the renderer chooses; the
  // cut frame's draw calls.
  struct BothWays {
    std::vector<uint8_t> whole, cut;
    unsigned cutCalls = 0, inCells = 0;
  };
  bool drawBothWays(Node* root, int w, BothWays& out) {
    auto& gl = HeadlessGL::shared();
    GLRenderer& r = *gl.renderer();
    for (int cut = 0; cut < 2; ++cut) {
      r.setCulling(cut == 1);
      r.beginFrame(w, w, Size(float(w), float(w)));
      root->visit(r, Affine::identity());
      r.endFrame();
      r.setCulling(true);
      out.cutCalls = r.drawCallsThisFrame(), out.inCells = r.picturesInCellsThisFrame();
      if (!gl.readPixels(cut ? out.cut : out.whole)) return false;
    }
    return true;
  }
  // Channels that differ between the two frames, and the largest step among them.
  struct Difference {
    size_t off = 0;
    int most = 0;
  };
  static Difference differenceOf(const BothWays& f) {
    Difference d;
    for (size_t i = 0; i < f.whole.size() && i < f.cut.size(); ++i) {
      const int step = std::abs(int(f.whole[i]) - int(f.cut[i]));
      d.off += step != 0, d.most = std::max(d.most, step);
    }
    return d;
  }
};

TEST_F(PictureMargin, CutQuadDrawsWhatTheWholeOneDoes) {
  struct Case {
    const char* name;
    Vec2 pos;
    float sx, sy, rot;
    uint8_t opacity;
    BlendFunc blend;
    bool opaque = false;  // the opaque picture, else the one with margins
  };
  const Case cases[] = {
      {"one to one on pixel corners (nearest)", {40, 45}, 1, 1, 0, 255, BlendFunc::premultiplied()},
      {"one to one, mirrored", {40, 45}, -1, 1, 0, 255, BlendFunc::premultiplied()},
      {"off the pixel grid", {40.3f, 45.6f}, 1, 1, 0, 255, BlendFunc::premultiplied()},
      {"scaled up", {48, 48}, 1.7f, 1.3f, 0, 255, BlendFunc::premultiplied()},
      {"scaled down", {48, 48}, 0.6f, 0.45f, 0, 255, BlendFunc::premultiplied()},
      {"turned and scaled", {48, 48}, 1.4f, 1.4f, 33, 255, BlendFunc::premultiplied()},
      {"half opacity, straight alpha", {48, 48}, 1.2f, 1.2f, 0, 128, BlendFunc::straight()},
      {"additive", {48, 48}, 1.3f, 1.3f, 0, 255, BlendFunc::additive()},
      {"opaque, one to one (a plain copy)", {40, 50}, 1, 1, 0, 255, BlendFunc::premultiplied(), true},
      {"opaque, scaled", {40, 50}, 1.5f, 1.1f, 0, 255, BlendFunc::premultiplied(), true},
  };
  Texture* margins = marginPicture();
  Texture* opaque = opaquePicture();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sprite* s = Sprite::createWithTexture(c.opaque ? opaque : margins);
    s->setPosition(c.pos);
    s->setScale(c.sx, c.sy);
    s->setRotation(c.rot);
    s->setOpacity(c.opacity);
    s->setBlendFunc(c.blend);
    Image whole = draw(s, false), cut = draw(s, true);
    ASSERT_FALSE(whole.empty());
    EXPECT_EQ(cut.pixels, whole.pixels);
  }
}

TEST_F(PictureMargin, ClearPictureAndEmptyTargetCostNoDrawCall) {
  std::vector<uint8_t> clearPx(16 * 16 * 4, 0);
  Texture* clearTex = Texture::createWithRGBA(16, 16, clearPx.data());
  EXPECT_TRUE(clearTex->contentBox().empty());
  RefPtr<RenderTarget> fresh = RenderTarget::create(32, 32);  // never begun: shows nothing
  Renderer& r = *Renderer::current();
  Sprite* s = Sprite::createWithTexture(clearTex);
  s->setPosition(16, 16);
  fresh->setPosition(16, 16);
  r.beginFrame(32, 32, Size(32, 32));
  s->visit(r, Affine::identity());
  fresh->visit(r, Affine::identity());
  r.endFrame();
  EXPECT_EQ(r.drawCallsThisFrame(), 0u);
}

TEST_F(PictureMargin, TargetCopyCutToWhatWasDrawnSinceItsClear) {
  RefPtr<RenderTarget> t = RenderTarget::create(64, 64);
  auto stamp = [&](Vec2 at) {
    Sprite* dot = Sprite::createWithTexture(marginPicture());
    dot->setPosition(at);
    dot->setScale(0.5f);
    t->begin();
    t->drawNode(dot);
    t->end();
  };
  RefPtr<Node> holder = Node::create();
  holder->addChild(t.get());
  t->setPosition(48, 48);  // shown scaled and turned, so every sample is a blend of texels
  t->setScale(1.2f);
  t->setRotation(10);
  auto expectSame = [&](const char* step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(draw(holder.get(), true).pixels, draw(holder.get(), false).pixels);
  };
  stamp({12, 50});
  expectSame("one stamp in a corner");
  stamp({50, 10});
  expectSame("a second one across the target");
  t->clear(0, 0, 0, 0);
  stamp({30, 30});
  expectSame("cleared, then one stamp");
  t->clear(1, 0, 0, 1);
  expectSame("cleared to a colour: all of it shows");
}

}  // namespace

namespace {

// 240 x 220: an opaque middle in a soft half-transparent frame 12 texels wide.
Texture* framedPicture() {
  const int w = 240, h = 220;
  std::vector<uint8_t> px(size_t(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &px[(size_t(y) * w + x) * 4];
      const int edge = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
      p[0] = uint8_t(x), p[1] = uint8_t(y), p[2] = uint8_t(x ^ y);
      p[3] = edge >= 12 ? 255 : uint8_t(20 * edge);
    }
  return Texture::createWithRGBA(w, h, px.data());
}

}  // namespace

TEST_F(PictureMargin, OpaqueMiddlesCutWhatTheyCoverAndDrawWhatTheWholeDoes) {
  struct Case {
    const char* name;
    float baseScale;  // the picture covering the frame: one to one (a copy) or scaled
    Vec2 at;          // where the framed picture lies
    float scale;
    float rot = 0;
  };
  // Turned, the middle is drawn as its own parallelogram among eight parts round it, and cuts
  // the upright box inside it out of the base: a crack between parts, or a cut reaching past the
  // middle, shows the backdrop or the clear colour.
  const Case cases[] = {
      {"base one to one, middle one to one", 1, {130, 120}, 1},
      {"base scaled, middle scaled", 1.25f, {120.5f, 130.25f}, 1.35f},
      {"middle half off the frame", 1, {240, 40}, 1.2f},
      {"middle turned a little", 1, {130, 120}, 1, 5},
      {"middle turned far, base scaled", 1.25f, {125.5f, 128.25f}, 1.1f, 37},
      {"middle turned, half off the frame", 1, {230, 60}, 1.2f, -8},
  };
  std::vector<uint8_t> bg(256 * 256 * 4);
  for (size_t i = 0; i < bg.size(); ++i) bg[i] = i % 4 == 3 ? 255 : uint8_t(i * 31 % 251);
  Texture* base = Texture::createWithRGBA(256, 256, bg.data());
  Texture* framed = framedPicture();
  Texture* small = marginPicture();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RefPtr<Node> root = Node::create();
    Sprite* b = Sprite::createWithTexture(base);
    b->setPosition(128, 128);
    b->setScale(c.baseScale);
    root->addChild(b);
    Sprite* under = Sprite::createWithTexture(small);  // wholly under the middle
    under->setPosition(c.at);
    root->addChild(under);
    Sprite* across = Sprite::createWithTexture(small);  // across the middle's edge
    across->setPosition(c.at + Vec2{70, 0});
    root->addChild(across);
    Sprite* f = Sprite::createWithTexture(framed);
    f->setPosition(c.at);
    f->setScale(c.scale);
    f->setRotation(c.rot);
    root->addChild(f);
    Sprite* over = Sprite::createWithTexture(small);  // drawn after it, over it
    over->setPosition(c.at + Vec2{-20, 30});
    root->addChild(over);
    BothWays frame;
    ASSERT_TRUE(drawBothWays(root.get(), 256, frame));
    // Linear samples in the solid middle come from its own triangles, whose interpolation may
    // round a channel one step the other way at a rare pixel; nothing else may change.
    const Difference d = differenceOf(frame);
    EXPECT_LE(d.most, 1);
    EXPECT_LT(d.off, frame.whole.size() / 1000);
  }
}

namespace {

// 512 x 512: on the right an opaque block with a soft rim, large enough to be drawn solid; on the
// left, soft-edged discs of changing colour (some half transparent) and a hard-edged patch ending
// on cell edges, which linear sampling reads from the next cells; clear between them, enough to
// be worth the pieces cut round it.
Texture* sparsePicture() {
  const int w = 512, h = 512;
  std::vector<uint8_t> px(size_t(w) * h * 4, 0);
  struct Disc {
    int x, y, r;
    uint8_t alpha;
  };
  const Disc discs[] = {{30, 40, 16, 255}, {100, 300, 20, 140}, {60, 250, 12, 255}, {130, 40, 9, 200}, {20, 450, 14, 255}};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &px[(size_t(y) * w + x) * 4];
      int a = 0;
      for (const Disc& d : discs) {
        const float e = float(d.r) - std::sqrt(float((x - d.x) * (x - d.x) + (y - d.y) * (y - d.y)));
        if (e > 0) a = std::max(a, int(std::min(1.f, e / 3) * float(d.alpha)));
      }
      const int edge = std::min(std::min(x - 336, 508 - x), std::min(y - 20, 508 - y));  // the block
      if (edge >= 0) a = std::max(a, std::min(255, 40 + 60 * edge));
      if (x >= 40 && x < 96 && y >= 128 && y < 192) a = 255;  // the patch
      if (a == 0) continue;
      p[0] = uint8_t(x), p[1] = uint8_t(255 - y), p[2] = uint8_t((x * 3 + y * 5) % 256), p[3] = uint8_t(a);
    }
  return Texture::createWithRGBA(w, h, px.data());
}

// 512 x 512, half transparent all over but for four holes of 4 x 4 cells (their middle 2 x 2
// clear to linear sampling): cut round them, it would take many pieces to leave out little.
Texture* holedPicture() {
  const int w = 512, h = 512, c = Texture::kCell;
  std::vector<uint8_t> px(size_t(w) * h * 4, 0);
  const int holes[4][2] = {{2, 2}, {9, 3}, {3, 10}, {10, 10}};  // first cells
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool hole = std::any_of(std::begin(holes), std::end(holes), [&](const int* k) {
        return x / c >= k[0] && x / c < k[0] + 4 && y / c >= k[1] && y / c < k[1] + 4;
      });
      uint8_t* p = &px[(size_t(y) * w + x) * 4];
      if (!hole) p[0] = uint8_t(x / 2), p[1] = uint8_t(y / 2), p[2] = 60, p[3] = 128;
    }
  return Texture::createWithRGBA(w, h, px.data());
}

}  // namespace

TEST_F(PictureMargin, PictureIsCutInCellsOnlyWhereThatLeavesOutEnough) {
  struct Case {
    const char* name;
    Texture* picture;
    bool inCells;
  };
  const Case cases[] = {
      {"mostly clear: its clear cells left out", sparsePicture(), true},
      {"four small holes in it: drawn whole", holedPicture(), false},
  };
  std::vector<uint8_t> bg(size_t(512) * 512 * 4, 255);
  Texture* backdrop = Texture::createWithRGBA(512, 512, bg.data());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RefPtr<Node> root = Node::create();
    Sprite* b = Sprite::createWithTexture(backdrop);
    b->setPosition(256, 256);
    root->addChild(b);
    Sprite* s = Sprite::createWithTexture(c.picture);
    s->setPosition(256, 256);
    root->addChild(s);
    BothWays frame;
    ASSERT_TRUE(drawBothWays(root.get(), 512, frame));
    EXPECT_EQ(frame.inCells, c.inCells ? 1u : 0u);
    EXPECT_TRUE(frame.cut == frame.whole);
  }
}

TEST_F(PictureMargin, LargePictureDrawnCellByCellDrawsWhatTheWholeDoes) {
  struct Case {
    const char* name;
    Vec2 at;
    float sx, sy;
    uint8_t opacity;
    BlendFunc blend;
    unsigned drawCalls;  // with cells: the opaque parts solid in one, the rest in another
    bool exact = true;
  };
  const Case cases[] = {
      {"one to one on pixel corners (nearest)", {256, 256}, 1, 1, 255, BlendFunc::premultiplied(), 2},
      {"scaled up, off the pixel grid", {254.3f, 249.6f}, 1.3f, 1.2f, 255, BlendFunc::premultiplied(), 2, false},
      {"mirrored", {256, 256}, -1.25f, 1, 255, BlendFunc::premultiplied(), 2},
      {"half off the frame", {256, 80}, 1, 1, 255, BlendFunc::premultiplied(), 2},
      {"scaled down", {256, 256}, 0.9f, 0.95f, 255, BlendFunc::premultiplied(), 2},
      {"half opacity: nothing solid", {256, 256}, 1.2f, 1.2f, 128, BlendFunc::premultiplied(), 1},
      {"additive", {256, 256}, 1.2f, 1.2f, 255, BlendFunc::additive(), 1},
  };
  std::vector<uint8_t> bg(size_t(512) * 512 * 4);
  for (size_t i = 0; i < bg.size(); ++i) bg[i] = i % 4 == 3 ? 255 : uint8_t(i * 29 % 253);
  Texture* backdrop = Texture::createWithRGBA(512, 512, bg.data());
  Texture* sparse = sparsePicture();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RefPtr<Node> root = Node::create();
    Sprite* b = Sprite::createWithTexture(backdrop);
    b->setPosition(256.5f, 255.75f);  // sampled linear: nothing is cut out of it under solid parts
    b->setScale(1.01f);
    root->addChild(b);
    Sprite* s = Sprite::createWithTexture(sparse);
    s->setPosition(c.at);
    s->setScale(c.sx, c.sy);
    s->setOpacity(c.opacity);
    s->setBlendFunc(c.blend);
    root->addChild(s);
    BothWays frame;
    ASSERT_TRUE(drawBothWays(root.get(), 512, frame));
    EXPECT_EQ(frame.cutCalls, 1 + c.drawCalls);  // the backdrop, then the picture
    EXPECT_EQ(frame.inCells, 1u);
    if (c.exact) {
      EXPECT_TRUE(frame.cut == frame.whole);
      continue;
    }
    // Scaled off the pixel grid, each piece's own triangles interpolate the texel coordinates
    // with other rounding, which may move a linear sample one step at a rare pixel.
    const Difference d = differenceOf(frame);
    EXPECT_LE(d.most, 1);
    EXPECT_LT(d.off, frame.whole.size() / 10000);
  }
}
