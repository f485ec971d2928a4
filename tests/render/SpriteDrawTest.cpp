// Sprites land where position, anchor, scale and rotation say, with tint, opacity and flips;
// batching keeps a crowd to few draw calls; an opaque picture covering the frame drops what it
// would paint over, and nothing else; the frame survives a target drawn mid-frame, whose pass
// goes ahead of the frame's batches unless it changes a picture they show.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include "base/Ref.h"
#include "headless/HeadlessGL.h"
#include "render/GLRenderer.h"
#include "render/RenderFixture.h"
#include "scene/Sprite.h"

using namespace pw;
using namespace pwtest;

namespace {

class SpriteDraw : public testing::Test {
 protected:
  void TearDown() override { AutoreleasePool::shared().drain(); }
  Image drawInto(int w, int h, Node* n) {
    RefPtr<RenderTarget> t = RenderTarget::create(w, h);
    t->beginWithClear(0, 0, 0, 0);
    t->drawNode(n);
    t->end();
    return t->newImage();
  }
};

struct PlaceCase {
  const char* name;
  Vec2 pos, anchor;
  float sx, sy, rot;
  int x0, y0, x1, y1;  // covered world box, pixels [x0,x1) x [y0,y1)
};

TEST_F(SpriteDraw, LandsWherePositionAnchorScaleAndRotationSay) {
  const PlaceCase cases[] = {
      {"centred", {50, 40}, {0.5f, 0.5f}, 1, 1, 0, 40, 35, 60, 45},
      {"corner anchor, doubled", {50, 40}, {0, 0}, 2, 2, 0, 50, 40, 90, 60},
      {"quarter turn clockwise", {50, 40}, {0, 0}, 1, 1, 90, 50, 20, 60, 40},
      {"top-right anchor, uneven scale", {100, 100}, {1, 1}, 0.5f, 3, 0, 90, 70, 100, 100},
      {"half turn about the centre", {64, 64}, {0.5f, 0.5f}, 1, 1, 180, 54, 59, 74, 69},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sprite* s = Sprite::createWithTexture(solidTexture(20, 10, {255, 255, 255, 255}));
    s->setNearestSampling(true);
    s->setPosition(c.pos);
    s->setAnchorPoint(c.anchor);
    s->setScale(c.sx, c.sy);
    s->setRotation(c.rot);
    Image img = drawInto(128, 128, s);
    ASSERT_FALSE(img.empty());
    RGBA on{255, 255, 255, 255}, off{0, 0, 0, 0};
    EXPECT_EQ(at(img, c.x0, c.y0), on);
    EXPECT_EQ(at(img, c.x1 - 1, c.y1 - 1), on);
    EXPECT_EQ(at(img, (c.x0 + c.x1) / 2, (c.y0 + c.y1) / 2), on);
    EXPECT_EQ(at(img, c.x0 - 1, c.y0), off);
    EXPECT_EQ(at(img, c.x1, c.y1 - 1), off);
    EXPECT_EQ(at(img, c.x0, c.y0 - 1), off);
    EXPECT_EQ(at(img, c.x1 - 1, c.y1), off);
  }
}

TEST_F(SpriteDraw, TintAndOpacityMultiplyThePicture) {
  Sprite* s = Sprite::createWithTexture(solidTexture(8, 8, {255, 255, 255, 255}));
  s->setPosition(16, 16);
  s->setColor({255, 128, 0});
  s->setOpacity(128);
  Image img = drawInto(32, 32, s);
  EXPECT_PRED3(near, at(img, 16, 16), (RGBA{255, 128, 0, 128}), 2);
  // Over an opaque backdrop the half-transparent tint mixes with it.
  RefPtr<RenderTarget> t = RenderTarget::create(32, 32);
  t->beginWithClear(0, 0, 1, 1);
  t->drawNode(s);
  t->end();
  EXPECT_PRED3(near, at(t->newImage(), 16, 16), (RGBA{128, 64, 127, 255}), 2);
}

TEST_F(SpriteDraw, PictureIsUprightAndFlipsSwapIt) {
  // 2 x 2: top row red | green, bottom row blue | white.
  const uint8_t px[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  Texture* tex = Texture::createWithRGBA(2, 2, px);
  struct Case { bool fx, fy; RGBA topLeft, bottomRight; } cases[] = {
      {false, false, {255, 0, 0, 255}, {255, 255, 255, 255}},
      {true, false, {0, 255, 0, 255}, {0, 0, 255, 255}},
      {false, true, {0, 0, 255, 255}, {0, 255, 0, 255}},
  };
  for (const auto& c : cases) {
    Sprite* s = Sprite::createWithTexture(tex);
    s->setNearestSampling(true);
    s->setAnchorPoint({0, 0});
    s->setScale(10);
    s->setFlipX(c.fx);
    s->setFlipY(c.fy);
    Image img = drawInto(20, 20, s);
    EXPECT_EQ(at(img, 2, 17), c.topLeft) << c.fx << c.fy;
    EXPECT_EQ(at(img, 17, 2), c.bottomRight) << c.fx << c.fy;
  }
  // A target's display sprite shows its picture upright too.
  Sprite* s = Sprite::createWithTexture(tex);
  s->setNearestSampling(true);
  s->setAnchorPoint({0, 0});
  s->setScale(10);
  RefPtr<RenderTarget> inner = RenderTarget::create(20, 20);
  inner->beginWithClear(0, 0, 0, 0);
  inner->drawNode(s);
  inner->end();
  inner->setPosition(10, 10);  // the display sprite is centred on the target's position
  Image img = drawInto(20, 20, inner.get());
  EXPECT_EQ(at(img, 2, 17), (RGBA{255, 0, 0, 255}));
  EXPECT_EQ(at(img, 17, 2), (RGBA{255, 255, 255, 255}));
}

TEST_F(SpriteDraw, CrowdSharingATextureIsOneDrawCallAndParkedSpritesCostNothing) {
  Renderer& r = *Renderer::current();
  RefPtr<Node> root = Node::create();
  Texture* a = solidTexture(16, 16, {255, 0, 0, 255});
  Texture* b = solidTexture(16, 16, {0, 255, 0, 255});
  for (int i = 0; i < 300; ++i) {
    Sprite* s = Sprite::createWithTexture(a);
    s->setPosition(float(i % 200), float(i / 2 % 200));
    root->addChild(s);
  }
  r.beginFrame(256, 256, Size(256, 256));
  root->visit(r, Affine::identity());
  r.endFrame();
  EXPECT_EQ(r.drawCallsThisFrame(), 1u);

  // Alternating textures break the batch at each change; sprites far off-screen or fully
  // transparent or scaled to nothing are not drawn at all. Each shows in part (one wholly under an opaque one would
  // not be drawn either).
  RefPtr<Node> mixed = Node::create();
  for (int i = 0; i < 10; ++i) {
    Sprite* s = Sprite::createWithTexture(i % 2 ? a : b);
    s->setPosition(50 + 4 * float(i), 50);
    mixed->addChild(s);
  }
  for (int i = 0; i < 10; ++i) {
    Sprite* parked = Sprite::createWithTexture(i % 2 ? a : b);
    parked->setPosition(-5000, 50);
    mixed->addChild(parked);
    Sprite* faded = Sprite::createWithTexture(i % 2 ? b : a);
    faded->setPosition(50, 50);
    faded->setOpacity(0);
    mixed->addChild(faded);
    Sprite* flat = Sprite::createWithTexture(i % 2 ? b : a);  // scaled to nothing
    flat->setPosition(50, 50);
    flat->setScale(0);
    mixed->addChild(flat);
  }
  r.beginFrame(256, 256, Size(256, 256));
  mixed->visit(r, Affine::identity());
  r.endFrame();
  EXPECT_EQ(r.drawCallsThisFrame(), 10u);
}

TEST_F(SpriteDraw, OpaqueCoverDropsOnlyWhatItPaintsOver) {
  auto& gl = HeadlessGL::shared();
  Renderer& r = *Renderer::current();
  struct Case {
    const char* name;
    uint8_t opacity;
    float rotation, scale;
    bool alphaOnly;  // drawn with only the alpha channel written
    unsigned calls;
    RGBA under;      // where the red sprite lay, once the frame is drawn
  };
  const Case cases[] = {
      {"opaque, upright, covering", 255, 0, 1, false, 2, {0, 0, 255, 255}},
      {"opaque, upright, over the red one only", 255, 0, 0.75f, false, 2, {0, 0, 255, 255}},
      {"not quite opaque", 254, 0, 1, false, 3, {1, 0, 254, 255}},
      {"covering but turned", 255, 45, 2, false, 3, {0, 0, 255, 255}},
      {"alpha channel only", 255, 0, 1, true, 3, {255, 0, 0, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sprite* red = Sprite::createWithTexture(solidTexture(8, 8, {255, 0, 0, 255}));
    red->setPosition(16, 16);
    Sprite* cover = Sprite::createWithTexture(solidTexture(64, 64, {0, 0, 255, 255}));
    cover->setPosition(32, 32);
    cover->setOpacity(c.opacity);
    cover->setRotation(c.rotation);
    cover->setScale(c.scale);
    Sprite* green = Sprite::createWithTexture(solidTexture(8, 8, {0, 255, 0, 255}));
    green->setPosition(48, 48);

    r.beginFrame(256, 256, Size(64, 64));
    red->visit(r, Affine::identity());
    if (c.alphaOnly) r.setColorMask(false, false, false, true);
    cover->visit(r, Affine::identity());
    if (c.alphaOnly) r.setColorMask(true, true, true, true);
    green->visit(r, Affine::identity());
    r.endFrame();
    EXPECT_EQ(r.drawCallsThisFrame(), c.calls);

    std::vector<uint8_t> frame;
    ASSERT_TRUE(gl.readPixels(frame));
    Image f;
    f.width = f.height = 256;
    f.pixels = frame;
    EXPECT_TRUE(near(at(f, 64, 64), c.under, 1)) << at(f, 64, 64);
    EXPECT_EQ(at(f, 192, 192), (RGBA{0, 255, 0, 255}));
  }
}

// Passes everything to the renderer it wraps, counting the clears.
class ClearCounter : public Renderer {
 public:
  explicit ClearCounter(Renderer& r) : r_(r) {}
  int clears = 0;
  void beginFrame(int w, int h, Size d) override { r_.beginFrame(w, h, d); }
  void endFrame() override { r_.endFrame(); }
  void drawQuad(Texture* t, const QuadVertex v[4], BlendFunc b) override { r_.drawQuad(t, v, b); }
  void drawColorRect(const Rect& w, Color4F c, BlendFunc b) override { r_.drawColorRect(w, c, b); }
  void flush() override { r_.flush(); }
  void setColorMask(bool r, bool g, bool b, bool a) override { r_.setColorMask(r, g, b, a); }
  unsigned drawCallsThisFrame() const override { return r_.drawCallsThisFrame(); }
  void pushTarget(unsigned fbo, int w, int h) override { r_.pushTarget(fbo, w, h); }
  void popTarget() override { r_.popTarget(); }
  void clearTarget(Color4F c) override { ++clears, r_.clearTarget(c); }
  bool copiesTargets() const override { return r_.copiesTargets(); }
  void copyTarget(unsigned fbo, unsigned tex, int w, int h) override { r_.copyTarget(fbo, tex, w, h); }
  void forgetTexture(unsigned id) override { r_.forgetTexture(id); }
  bool readPixels(int x, int y, int w, int h, uint8_t* out) override { return r_.readPixels(x, y, w, h, out); }
  int targetWidth() const override { return r_.targetWidth(); }
  int targetHeight() const override { return r_.targetHeight(); }
  Size worldSize() const override { return r_.worldSize(); }

 private:
  Renderer& r_;
};

// A target's storage, undefined when made, takes the colour of a first clear in one pass; made
// by a first drawing, it starts transparent. Either way it holds just that, as it did with two.
TEST_F(SpriteDraw, AFreshTargetsFirstClearIsItsOnlyClear) {
  Renderer* gl = Renderer::current();
  ClearCounter counting(*gl);
  Renderer::setCurrent(&counting);
  RefPtr<RenderTarget> cleared = RenderTarget::create(16, 16), drawn = RenderTarget::create(16, 16);
  cleared->clear(0, 0, 1, 1);
  EXPECT_EQ(counting.clears, 1);
  drawn->begin();
  drawn->end();
  EXPECT_EQ(counting.clears, 2);
  Image blue = cleared->newImage(), clear = drawn->newImage();
  Renderer::setCurrent(gl);
  EXPECT_EQ(at(blue, 3, 3), (RGBA{0, 0, 255, 255}));
  EXPECT_EQ(at(blue, 15, 15), (RGBA{0, 0, 255, 255}));
  EXPECT_EQ(at(clear, 8, 8), (RGBA{0, 0, 0, 0}));
}

TEST_F(SpriteDraw, TargetShowsEveryDrawAndClearOnceEnded) {
  // What the target shows (its sampled picture) is what was drawn into it, after each end.
  RefPtr<RenderTarget> t = RenderTarget::create(64, 64);
  Sprite* shown = Sprite::createWithTexture(t->getTexture());
  shown->setAnchorPoint({0, 0});
  RefPtr<Node> holder = Node::create();
  holder->addChild(shown);
  auto expectShownIsDrawn = [&](const char* step) {
    SCOPED_TRACE(step);
    Image drawn = t->newImage(), seen = drawInto(64, 64, holder.get());
    EXPECT_EQ(seen.pixels, drawn.pixels);
  };
  auto stamp = [&](float x, float y, RGBA c) {
    Sprite* s = Sprite::createWithTexture(solidTexture(4, 4, c));
    s->setPosition(x, y);
    t->begin();
    t->drawNode(s);
    t->end();
  };
  t->clear(0, 0, 0, 0);
  expectShownIsDrawn("cleared");
  stamp(10, 10, {255, 0, 0, 255});
  expectShownIsDrawn("one stamp");
  stamp(50, 40, {0, 255, 0, 128});
  stamp(2, 60, {0, 0, 255, 255});
  expectShownIsDrawn("stamps far apart");
  t->clear(1, 1, 0, 1);
  expectShownIsDrawn("cleared again");
}

TEST_F(SpriteDraw, TargetDrawnMidFrameLeavesTheFrameAlone) {
  auto& gl = HeadlessGL::shared();
  Renderer& r = *Renderer::current();
  // Design space 128 x 128 stretched over the 256 x 256 frame.
  Sprite* before = Sprite::createWithTexture(solidTexture(10, 10, {255, 0, 0, 255}));
  before->setPosition(20, 20);
  Sprite* after = Sprite::createWithTexture(solidTexture(10, 10, {0, 255, 0, 255}));
  after->setPosition(100, 100);
  Sprite* brush = Sprite::createWithTexture(solidTexture(4, 4, {0, 0, 255, 255}));
  brush->setPosition(2, 2);
  RefPtr<RenderTarget> t = RenderTarget::create(8, 8);

  r.beginFrame(256, 256, Size(128, 128));
  before->visit(r, Affine::identity());
  t->beginWithClear(1, 1, 1, 1);
  t->drawNode(brush);
  t->end();
  after->visit(r, Affine::identity());
  r.endFrame();

  std::vector<uint8_t> frame;
  ASSERT_TRUE(gl.readPixels(frame));
  Image f;
  f.width = f.height = 256;
  f.pixels = frame;
  EXPECT_EQ(at(f, 40, 40), (RGBA{255, 0, 0, 255}));
  EXPECT_EQ(at(f, 200, 200), (RGBA{0, 255, 0, 255}));
  EXPECT_EQ(at(f, 120, 120), (RGBA{0, 0, 0, 255}));
  Image ti = t->newImage();
  EXPECT_EQ(at(ti, 1, 1), (RGBA{0, 0, 255, 255}));
  EXPECT_EQ(at(ti, 6, 6), (RGBA{255, 255, 255, 255}));
}

Image readFrame(int w, int h) {
  Image f;
  f.width = w, f.height = h;
  EXPECT_TRUE(HeadlessGL::shared().readPixels(f.pixels));
  return f;
}

TEST_F(SpriteDraw, FrameBatchesGoOnAcrossATargetPassInOrder) {
  // One picture before and after the pass: held back across it, the frame's quads stay one batch.
  auto* gl = dynamic_cast<GLRenderer*>(Renderer::current());
  ASSERT_NE(gl, nullptr);
  Texture* red = solidTexture(10, 10, {255, 0, 0, 255});
  Sprite* before = Sprite::createWithTexture(red);
  before->setPosition(20, 20);
  Sprite* after = Sprite::createWithTexture(red);
  after->setPosition(100, 100);
  Sprite* brush = Sprite::createWithTexture(solidTexture(4, 4, {0, 0, 255, 255}));
  brush->setPosition(2, 2);
  RefPtr<RenderTarget> t = RenderTarget::create(8, 8);
  t->clear(0, 0, 0, 0);  // its storage made outside the frame

  gl->beginFrame(256, 256, Size(128, 128));
  before->visit(*gl, Affine::identity());
  t->begin();
  t->drawNode(brush);
  t->end();
  after->visit(*gl, Affine::identity());
  gl->endFrame();

  EXPECT_EQ(gl->drawCallsThisFrame(), 2u);  // the brush, then both red quads at once
  Image f = readFrame(256, 256);
  EXPECT_EQ(at(f, 40, 40), (RGBA{255, 0, 0, 255}));
  EXPECT_EQ(at(f, 200, 200), (RGBA{255, 0, 0, 255}));
  EXPECT_EQ(at(f, 120, 120), (RGBA{0, 0, 0, 255}));
  EXPECT_EQ(at(t->newImage(), 2, 2), (RGBA{0, 0, 255, 255}));
}

TEST_F(SpriteDraw, FrameShowsATargetsPictureAsItWasWhereItDrewIt) {
  // The frame shows a picture, a target's pass changes it, the frame shows it again: the first
  // quad keeps the old picture, as if every quad were drawn the moment it came.
  Renderer& r = *Renderer::current();
  GLuint storage = 0, fbo = 0;
  glGenTextures(1, &storage);
  glBindTexture(GL_TEXTURE_2D, storage);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, storage, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  RefPtr<Texture> own = Texture::createWithGL(storage, 8, 8, true);
  RefPtr<Texture> copy = Texture::createBlankGL(8, 8, true);
  auto paint = [&](Color4F c) {
    r.pushTarget(fbo, 8, 8);
    r.clearTarget(c);
    r.popTarget();
  };
  struct Case {
    const char* name;
    Texture* shown;  // what the frame samples
    bool copyInsideAnotherPass;
  } cases[] = {
      {"the target's own picture", own.get(), false},
      {"its copy, made after the pass", copy.get(), false},
      {"its copy, made inside another pass", copy.get(), true},
  };
  RefPtr<RenderTarget> outer = RenderTarget::create(4, 4);
  outer->clear(0, 0, 0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    paint({1, 0, 0, 1});
    r.copyTarget(fbo, copy->glId(), 8, 8);
    Sprite* left = Sprite::createWithTexture(c.shown);
    left->setPosition(20, 64);
    Sprite* right = Sprite::createWithTexture(c.shown);
    right->setPosition(100, 64);

    r.beginFrame(256, 256, Size(128, 128));
    left->visit(r, Affine::identity());
    paint({0, 0, 1, 1});
    if (c.copyInsideAnotherPass) outer->begin();
    r.copyTarget(fbo, copy->glId(), 8, 8);
    if (c.copyInsideAnotherPass) outer->end();
    right->visit(r, Affine::identity());
    r.endFrame();

    Image f = readFrame(256, 256);
    EXPECT_EQ(at(f, 40, 128), (RGBA{255, 0, 0, 255}));
    EXPECT_EQ(at(f, 200, 128), (RGBA{0, 0, 255, 255}));
  }
  glDeleteFramebuffers(1, &fbo);
  glDeleteTextures(1, &storage);  // own only wraps it
}

}  // namespace
