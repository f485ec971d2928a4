// The renderer's count of the fragments it shades: the pixels its quads cover after every cut,
// clipped to the target and the scissor, into the frame (and of those the blended ones) apart
// from render targets; and what the cuts buy in that count on frames the game draws.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "base/Ref.h"
#include "headless/HeadlessGL.h"
#include "render/GLRenderer.h"
#include "render/RenderFixture.h"
#include "scene/RenderTarget.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"

using namespace pw;
using namespace pwtest;

namespace {

GLRenderer::Fragments shadedBy(const std::function<void(GLRenderer&)>& draw) {
  GLRenderer& r = *HeadlessGL::shared().renderer();
  const GLRenderer::Fragments before = r.fragments();
  draw(r);
  const GLRenderer::Fragments& after = r.fragments();
  return {after.frame - before.frame, after.frameBlended - before.frameBlended, after.targets - before.targets};
}

void frameOf(GLRenderer& r, Node* root, int w, int h) {
  r.beginFrame(w, h, Size(float(w), float(h)));
  root->visit(r, Affine::identity());
  r.endFrame();
}

}  // namespace

TEST(FragmentCount, CountsCoveredPixelsClippedToTargetAndScissor) {
  RefPtr<Node> root = Node::create();
  Sprite* bg = Sprite::createWithTexture(solidTexture(100, 80, {10, 20, 30, 255}));
  bg->setPosition(50, 40);
  root->addChild(bg);
  Sprite* glass = Sprite::createWithTexture(solidTexture(40, 20, {0, 0, 128, 128}));
  glass->setPosition(100, 0);  // half of it off the frame each way: 20 x 10 shows
  root->addChild(glass);
  Sprite* turned = Sprite::createWithTexture(solidTexture(20, 20, {0, 100, 0, 255}));
  turned->setPosition(50, 40);
  turned->setRotation(45);  // an opaque diamond of 400 pixels
  root->addChild(turned);
  GLRenderer::Fragments f = shadedBy([&](GLRenderer& r) { frameOf(r, root.get(), 100, 80); });
  EXPECT_NEAR(f.frame, 8000 + 200 + 400, 1);
  EXPECT_NEAR(f.frameBlended, 200, 1);
  EXPECT_EQ(f.targets, 0);

  // Under a scissor only its box is shaded.
  f = shadedBy([&](GLRenderer& r) {
    r.beginFrame(100, 80, Size(100, 80));
    r.keepFramePicture();
    const int box[4] = {0, 0, 10, 10};
    r.scissor(box);
    root->visit(r, Affine::identity());
    r.endFrame();
    r.scissor(nullptr);
  });
  EXPECT_NEAR(f.frame, 100, 1);

  // Into a render target: counted apart from the frame.
  f = shadedBy([&](GLRenderer&) {
    RefPtr<RenderTarget> t = RenderTarget::create(50, 50);
    t->beginWithClear(0, 0, 0, 0);
    t->drawNode(bg);
    t->end();
  });
  EXPECT_EQ(f.frame, 0);
  EXPECT_NEAR(f.targets, 2500, 1);
}

// A target's picture shown over the frame: the part of it known opaque (a clear to an opaque
// colour, less what a brush punched through since) is drawn solid and hides what lies under it,
// and the frame comes out as the whole picture blended over it gives.
TEST(FragmentCount, OpaquePartOfATargetsPictureIsDrawnSolid) {
  RefPtr<RenderTarget> t = RenderTarget::create(256, 256);
  t->beginWithClear(0.5f, 0.25f, 0.75f, 1);
  Sprite* brush = Sprite::createWithTexture(solidTexture(32, 32, {0, 0, 0, 255}));
  brush->setBlendFunc({0, 0x0303});  // ZERO, ONE_MINUS_SRC_ALPHA: a hole
  brush->setPosition(40, 40);
  t->drawNode(brush);
  t->end();
  t->setPosition(128, 128);
  t->getSprite()->setBlendFunc(BlendFunc::straight());
  std::vector<uint8_t> bg(size_t(256) * 256 * 4);
  for (size_t i = 0; i < bg.size(); ++i) bg[i] = i % 4 == 3 ? 255 : uint8_t(i * 29 % 253);
  RefPtr<Node> root = Node::create();
  Sprite* backdrop = Sprite::createWithTexture(Texture::createWithRGBA(256, 256, bg.data()));
  backdrop->setPosition(128, 128);
  root->addChild(backdrop);
  root->addChild(t.get());

  auto& gl = HeadlessGL::shared();
  std::vector<uint8_t> whole, cut;
  gl.renderer()->setCulling(false);
  frameOf(*gl.renderer(), root.get(), 256, 256);
  ASSERT_TRUE(gl.readPixels(whole));
  gl.renderer()->setCulling(true);
  const GLRenderer::Fragments f = shadedBy([&](GLRenderer& r) { frameOf(r, root.get(), 256, 256); });
  ASSERT_TRUE(gl.readPixels(cut));
  EXPECT_TRUE(cut == whole);
  // Blended: the band beside the hole (a texel more for linear sampling), not the whole picture.
  EXPECT_LE(f.frameBlended, 256.0 * 64);
  EXPECT_LE(f.frame, 256.0 * 256 * 1.25);
  AutoreleasePool::shared().drain();
}

// A large upright picture opaque but for a soft round edge (a leg, a toe): drawn cell by cell,
// its opaque cells beyond the largest opaque box are filled solid, not blended, and the frame
// is the same.
TEST(FragmentCount, OpaqueCellsOfALargeRoundPictureAreDrawnSolid) {
  const int n = 512;
  std::vector<uint8_t> px(size_t(n) * n * 4, 0);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float d = std::sqrt(float((x - 256) * (x - 256) + (y - 256) * (y - 256)));
      const int a = d >= 250 ? 0 : d <= 246 ? 255 : int((250 - d) * 63);
      uint8_t* p = &px[(size_t(y) * n + x) * 4];
      p[0] = uint8_t(x), p[1] = uint8_t(y), p[2] = 90, p[3] = uint8_t(a);
    }
  std::vector<uint8_t> bg(size_t(n) * n * 4);
  for (size_t i = 0; i < bg.size(); ++i) bg[i] = i % 4 == 3 ? 255 : uint8_t(i * 29 % 253);
  RefPtr<Node> root = Node::create();
  Sprite* backdrop = Sprite::createWithTexture(Texture::createWithRGBA(n, n, bg.data()));
  backdrop->setPosition(384, 384);
  backdrop->setScale(1.5f);
  root->addChild(backdrop);
  Sprite* round = Sprite::createWithTexture(Texture::createWithRGBA(n, n, px.data()));
  round->setPosition(384, 384);
  round->setScale(1.5f);  // drawn larger, as the game's legs and toes are
  root->addChild(round);

  auto& gl = HeadlessGL::shared();
  std::vector<uint8_t> whole, cut;
  gl.renderer()->setCulling(false);
  frameOf(*gl.renderer(), root.get(), 768, 768);
  ASSERT_TRUE(gl.readPixels(whole));
  gl.renderer()->setCulling(true);
  const GLRenderer::Fragments f = shadedBy([&](GLRenderer& r) { frameOf(r, root.get(), 768, 768); });
  ASSERT_TRUE(gl.readPixels(cut));
  EXPECT_TRUE(cut == whole);
  EXPECT_EQ(gl.renderer()->picturesInCellsThisFrame(), 1u);
  // Its ring of edge cells blended (the box-and-bands way blends some 300,000 pixels).
  EXPECT_LT(f.frameBlended, 200000);
  AutoreleasePool::shared().drain();
}

// A picture of one colour throughout over the whole frame (a board's dim), under an opaque one
// drawn after it: only the parts of it that show are drawn, and the frame is the same.
TEST(FragmentCount, OneColourPictureIsCutRoundWhatHidesIt) {
  const int n = 256;
  std::vector<uint8_t> bg(size_t(n) * n * 4);
  for (size_t i = 0; i < bg.size(); ++i) bg[i] = i % 4 == 3 ? 255 : uint8_t(i * 29 % 253);
  std::vector<uint8_t> card(size_t(128) * 96 * 4);
  for (size_t i = 0; i < card.size(); ++i) card[i] = i % 4 == 3 ? 255 : uint8_t(i * 13 % 251);
  RefPtr<Node> root = Node::create();
  Sprite* backdrop = Sprite::createWithTexture(Texture::createWithRGBA(n, n, bg.data()));
  backdrop->setPosition(128, 128);
  root->addChild(backdrop);
  Sprite* dim = Sprite::createWithTexture(solidTexture(n, n, {0, 0, 0, 140}));
  dim->setPosition(128, 128);
  root->addChild(dim);
  Sprite* board = Sprite::createWithTexture(Texture::createWithRGBA(128, 96, card.data()));
  board->setPosition(120, 140);
  root->addChild(board);
  Sprite* rect = Sprite::createWithTexture(solidTexture(n, 40, {200, 30, 30, 100}));
  rect->setPosition(128, 140);  // a band across it, half under the board
  root->addChild(rect);
  Sprite* top = Sprite::createWithTexture(Texture::createWithRGBA(128, 96, card.data()));
  top->setPosition(120, 140);
  root->addChild(top);

  auto& gl = HeadlessGL::shared();
  std::vector<uint8_t> whole, cut;
  gl.renderer()->setCulling(false);
  frameOf(*gl.renderer(), root.get(), n, n);
  ASSERT_TRUE(gl.readPixels(whole));
  gl.renderer()->setCulling(true);
  const GLRenderer::Fragments f = shadedBy([&](GLRenderer& r) { frameOf(r, root.get(), n, n); });
  ASSERT_TRUE(gl.readPixels(cut));
  EXPECT_TRUE(cut == whole);
  // The dim and the band blended only beside the board.
  EXPECT_NEAR(f.frameBlended, n * n - 128 * 96 + n * 40 - 128 * 40, 1);
  // Each pixel filled solid once: the backdrop round the board, the board (the first one hidden
  // by the second); and the blended ones over it.
  EXPECT_NEAR(f.frame, n * n + f.frameBlended, 1);
}

// A colour at full opacity over the whole frame (a fade at its darkest) is the frame's one fill:
// nothing under it is drawn, nothing blended.
TEST(FragmentCount, OpaqueColourOverTheFrameIsItsOnlyFill) {
  RefPtr<Node> root = Node::create();
  std::vector<uint8_t> bg(size_t(128) * 128 * 4);
  for (size_t i = 0; i < bg.size(); ++i) bg[i] = i % 4 == 3 ? 200 : uint8_t(i * 29 % 199);
  Sprite* backdrop = Sprite::createWithTexture(Texture::createWithRGBA(128, 128, bg.data()));
  backdrop->setPosition(64, 64);
  root->addChild(backdrop);
  LayerColor* fade = LayerColor::create(Color3B{0, 0, 0}, 255);
  fade->setContentSize(Size(128, 128));
  root->addChild(fade);
  const GLRenderer::Fragments f = shadedBy([&](GLRenderer& r) { frameOf(r, root.get(), 128, 128); });
  EXPECT_NEAR(f.frame, 128 * 128, 1);
  EXPECT_EQ(f.frameBlended, 0);
}

// A frame whose pictures stay where they were (a board's dim over a still scene): once it is
// the same two frames running, what stays is drawn into a picture of its own, and from then on
// the frame is that picture, filled solid once, with what moves drawn over it; the frame is the
// same as drawn whole. A picture under it that is drawn into (a target's) is not kept stale.
TEST(FragmentCount, WhatStaysTheSameIsDrawnOnceAndThenAsOneSolidPicture) {
  const int n = 256;
  std::vector<uint8_t> bg(size_t(n) * n * 4);
  for (size_t i = 0; i < bg.size(); ++i) bg[i] = i % 4 == 3 ? 255 : uint8_t(i * 29 % 253);
  RefPtr<Node> root = Node::create();
  Sprite* backdrop = Sprite::createWithTexture(Texture::createWithRGBA(n, n, bg.data()));
  backdrop->setPosition(128, 128);
  root->addChild(backdrop);
  RefPtr<RenderTarget> paint = RenderTarget::create(128, 128);
  paint->beginWithClear(0.2f, 0.6f, 0.1f, 0.5f);
  paint->end();
  paint->setPosition(100, 120);
  root->addChild(paint.get());
  for (int k = 0; k < 3; ++k) {
    Sprite* glass = Sprite::createWithTexture(solidTexture(160, 120, {uint8_t(60 * k), 90, 40, 150}));
    glass->setPosition(float(70 + 50 * k), float(90 + 30 * k));
    root->addChild(glass);
  }
  Sprite* dim = Sprite::createWithTexture(solidTexture(n, n, {0, 0, 0, 140}));
  dim->setPosition(128, 128);
  root->addChild(dim);
  Sprite* mark = Sprite::createWithTexture(solidTexture(20, 20, {250, 250, 250, 200}));
  root->addChild(mark);

  auto& gl = HeadlessGL::shared();
  GLRenderer& r = *gl.renderer();
  auto wholeAt = [&](float x) {
    mark->setPosition(x, 200);
    std::vector<uint8_t> px;
    r.setCulling(false);
    frameOf(r, root.get(), n, n);
    EXPECT_TRUE(gl.readPixels(px));
    r.setCulling(true);
    return px;
  };
  auto culledAt = [&](float x, GLRenderer::Fragments& f) {
    mark->setPosition(x, 200);
    std::vector<uint8_t> px;
    f = shadedBy([&](GLRenderer& gr) { frameOf(gr, root.get(), n, n); });
    EXPECT_TRUE(gl.readPixels(px));
    return px;
  };
  // Drawn whole first: the kept picture is made only from frames drawn with culling on, one
  // after the other.
  const std::vector<uint8_t> at40 = wholeAt(40), at60 = wholeAt(60), at80 = wholeAt(80);
  GLRenderer::Fragments first, second, third;
  EXPECT_TRUE(culledAt(40, first) == at40);
  EXPECT_GT(first.frame, 1.5 * n * n);  // the glass and the dim over the backdrop
  EXPECT_EQ(first.targets, 0);
  // The second frame alike: what stays goes into its picture, the frame comes from there.
  EXPECT_TRUE(culledAt(60, second) == at60);
  EXPECT_GT(second.targets, 1.5 * n * n);
  // The third: no fill, one solid screen and the mark blended over it.
  EXPECT_TRUE(culledAt(80, third) == at80);
  EXPECT_EQ(third.targets, 0);
  EXPECT_NEAR(third.frame, n * n + 400, 1);
  EXPECT_NEAR(third.frameBlended, 400, 1);

  // Painting the target changes a picture the kept one was drawn from: the next frame shows it.
  Sprite* brush = Sprite::createWithTexture(solidTexture(32, 32, {255, 0, 0, 255}));
  brush->setPosition(64, 64);
  paint->begin();
  paint->drawNode(brush);
  paint->end();
  GLRenderer::Fragments after;
  const std::vector<uint8_t> painted = culledAt(80, after);
  EXPECT_FALSE(painted == at80);
  EXPECT_TRUE(painted == wholeAt(80));
  AutoreleasePool::shared().drain();
}

// The count checked against the rasterizer's own: with counting on, each fragment llvmpipe
// shades adds one to its pixel's red channel, and their sum is the count, within the pixels
// along slanted and fractional edges (area against pixel centres), on a frame with every kind
// of cut: a scaled round picture in cells, a turned opaque square, a one-colour dim cut round
// a card, glass half off the frame, every frame whole and from the kept picture.
TEST(FragmentCount, TheCountIsWhatTheRasterizerShades) {
  const int n = 512;
  std::vector<uint8_t> px(size_t(n) * n * 4, 0);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float d = std::sqrt(float((x - 256) * (x - 256) + (y - 256) * (y - 256)));
      const int a = d >= 250 ? 0 : d <= 246 ? 255 : int((250 - d) * 63);
      uint8_t* p = &px[(size_t(y) * n + x) * 4];
      p[0] = uint8_t(x), p[1] = uint8_t(y), p[2] = 90, p[3] = uint8_t(a);
    }
  std::vector<uint8_t> bg(size_t(n) * n * 4);
  for (size_t i = 0; i < bg.size(); ++i) bg[i] = i % 4 == 3 ? 255 : uint8_t(i * 29 % 253);
  std::vector<uint8_t> card(size_t(128) * 96 * 4);
  for (size_t i = 0; i < card.size(); ++i) card[i] = i % 4 == 3 ? 255 : uint8_t(i * 13 % 251);
  RefPtr<Node> root = Node::create();
  Sprite* backdrop = Sprite::createWithTexture(Texture::createWithRGBA(n, n, bg.data()));
  backdrop->setPosition(384, 512);
  backdrop->setScale(1.5f, 2.0f);
  root->addChild(backdrop);
  Sprite* round = Sprite::createWithTexture(Texture::createWithRGBA(n, n, px.data()));
  round->setPosition(384, 500);
  round->setScale(1.3f);
  root->addChild(round);
  Sprite* turned = Sprite::createWithTexture(solidTexture(150, 150, {0, 100, 0, 255}));
  turned->setPosition(200.3f, 800.6f);
  turned->setRotation(30);
  root->addChild(turned);
  Sprite* glass = Sprite::createWithTexture(solidTexture(300, 200, {0, 0, 128, 128}));
  glass->setPosition(768, 150.5f);
  root->addChild(glass);
  Sprite* dim = Sprite::createWithTexture(solidTexture(768, 1024, {0, 0, 0, 140}));
  dim->setPosition(384, 512);
  root->addChild(dim);
  Sprite* board = Sprite::createWithTexture(Texture::createWithRGBA(128, 96, card.data()));
  board->setPosition(420, 610);
  board->setScale(2.5f);
  root->addChild(board);
  Sprite* mark = Sprite::createWithTexture(solidTexture(30, 30, {250, 250, 250, 200}));
  root->addChild(mark);

  auto& gl = HeadlessGL::shared();
  const int w0 = gl.width(), h0 = gl.height();
  ASSERT_TRUE(gl.create(768, 1024));  // the frame whole, as the game's
  GLRenderer& r = *gl.renderer();
  r.setCountingFragments(true);
  for (int frame = 0; frame < 4; ++frame) {  // from the second on, what stays is kept
    mark->setPosition(100.f + 37.3f * float(frame), 300.f + 11.7f * float(frame));
    const GLRenderer::Fragments f = shadedBy([&](GLRenderer& gr) {
      gr.beginFrame(768, 1024, Size(768, 1024));
      root->visit(gr, Affine::identity());
      gr.endFrame();
    });
    std::vector<uint8_t> counts(size_t(768) * 1024 * 4);  // as GL holds them: counts, not colours
    ASSERT_TRUE(r.readPixels(0, 0, 768, 1024, counts.data()));
    double sum = 0;
    int most = 0;
    for (size_t i = 0; i < counts.size(); i += 4) sum += counts[i], most = std::max(most, int(counts[i]));
    EXPECT_LT(most, 255) << "frame " << frame;
    EXPECT_GT(sum, 768.0 * 1024);
    EXPECT_NEAR(f.frame, sum, 0.002 * sum) << "frame " << frame;
  }
  r.setCountingFragments(false);
  ASSERT_TRUE(gl.create(w0, h0));
  AutoreleasePool::shared().drain();
}
