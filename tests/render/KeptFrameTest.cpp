// A window's frame redrawn only where it changed, over the picture kept from the frame before,
// must be the frame drawn whole, pixel for pixel, whatever changed; and a frame that changed
// nothing shows nothing.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <functional>

#include "base/Ref.h"
#include "headless/HeadlessGL.h"
#include "render/FrameDamage.h"
#include "render/GLRenderer.h"
#include "render/KeptFrameRenderer.h"
#include "render/RenderFixture.h"
#include "scene/Sprite.h"

using namespace pw;
using namespace pwtest;

namespace {

constexpr int kFrame = 256;                 // the headless frame, pixels
const Size kWorld(128, 128);                // drawn two pixels to a unit: boxes are scaled

// Stripes and a ramp, so a quad moved by a unit changes pixels inside it, not only at its edges.
Texture* patternTexture(int w, int h, int seed, uint8_t alpha) {
  std::vector<uint8_t> px(size_t(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &px[(size_t(y) * w + x) * 4];
      p[0] = uint8_t((x * 37 + seed * 50) & 0xff);
      p[1] = uint8_t(((x / 3 + y / 2) % 2) ? 220 : 30);
      p[2] = uint8_t((y * 23 + seed * 90) & 0xff);
      p[3] = alpha;
    }
  return Texture::createWithRGBA(w, h, px.data());
}

struct Fixture {
  RefPtr<Node> root = Node::create();
  Sprite* background = Sprite::createWithTexture(patternTexture(16, 16, 1, 255));
  Sprite* glass = Sprite::createWithTexture(patternTexture(20, 12, 2, 128));
  Sprite* turned = Sprite::createWithTexture(patternTexture(18, 18, 3, 255));
  Sprite* far = Sprite::createWithTexture(patternTexture(8, 8, 4, 200));
  RefPtr<RenderTarget> canvas = RenderTarget::create(32, 32);

  Fixture() {
    background->setAnchorPoint({0, 0});
    background->setScale(8);  // covers the world: opaque, it hides what is under it
    glass->setPosition(40, 50);
    turned->setPosition(80, 30);
    turned->setRotation(20);
    far->setPosition(118, 118);
    canvas->setPosition(30, 96);
    for (Node* n : {static_cast<Node*>(background), static_cast<Node*>(glass), static_cast<Node*>(turned),
                    static_cast<Node*>(canvas.get()), static_cast<Node*>(far)})
      root->addChild(n);
    paint(0.2f, 0.6f, 0.1f);
  }
  // Between frames, as a touch handler paints.
  void paint(float r, float g, float b) {
    canvas->beginWithClear(r, g, b, 1);
    canvas->end();
  }
};

void drawWith(Renderer& r, Node* root) {
  r.setFrameOrigin(0, 0);
  r.beginFrame(kFrame, kFrame, kWorld);
  root->visit(r, Affine::identity());
  r.endFrame();
}

std::vector<uint8_t> frame() {
  std::vector<uint8_t> px;
  EXPECT_TRUE(HeadlessGL::shared().readPixels(px));
  return px;
}

// Index of the first differing pixel, or -1.
long firstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  for (size_t i = 0; i < a.size() && i < b.size(); i += 4)
    if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2] || a[i + 3] != b[i + 3]) return long(i / 4);
  return a.size() == b.size() ? -1 : 0;
}

// The shared frame as a fresh one leaves it, for the tests that follow (letterbox bars).
void blackFrame(GLRenderer& gl) {
  Renderer::setCurrent(&gl);
  gl.setFrameBuffer(HeadlessGL::shared().frameBuffer());
  gl.beginFrame(kFrame, kFrame, kWorld);
  gl.clearTarget({0, 0, 0, 1});
  gl.endFrame();
}

struct Change {
  const char* what;
  std::function<void(Fixture&)> apply;
};

const Change kChanges[] = {
    {"nothing", [](Fixture&) {}},
    {"move", [](Fixture& f) { f.glass->setPosition(43, 49); }},
    {"turn", [](Fixture& f) { f.turned->setRotation(27); }},
    {"fade", [](Fixture& f) { f.glass->setOpacity(60); }},
    {"tint", [](Fixture& f) { f.far->setColor({255, 40, 40}); }},
    {"hide", [](Fixture& f) { f.turned->setVisible(false); }},
    {"add", [](Fixture& f) {
       Sprite* s = Sprite::createWithTexture(patternTexture(10, 10, 5, 255));
       s->setPosition(100, 70);
       f.root->addChild(s);
     }},
    {"remove", [](Fixture& f) { f.glass->removeFromParent(); }},
    {"new picture", [](Fixture& f) { f.far->setTexture(patternTexture(8, 8, 6, 255)); }},
    {"target redrawn", [](Fixture& f) { f.paint(0.9f, 0.1f, 0.4f); }},
    {"two far apart", [](Fixture& f) {
       f.glass->setPosition(40, 52);
       f.far->setPosition(116, 118);
     }},
    {"order", [](Fixture& f) { f.glass->setZOrder(5); }},
    {"background moved", [](Fixture& f) { f.background->setPosition(-3, 0); }},
};

// Where the picture is kept: offscreen; in the window's own buffer, parts of it shown and never
// swapped (the window under GLX); in a buffer that keeps it when shown whole (the browser's
// preserved canvas, a preserving EGL surface).
enum class Way { Offscreen, WindowParts, InBuffer };

class KeptFrame : public testing::TestWithParam<Way> {
 protected:
  GLRenderer& gl() { return *HeadlessGL::shared().renderer(); }
  void TearDown() override {
    blackFrame(gl());
    AutoreleasePool::shared().drain();
  }
  std::unique_ptr<KeptFrameRenderer> make() {
    shown.clear();
    showAll = 0;
    if (GetParam() == Way::Offscreen) return std::make_unique<KeptFrameRenderer>(gl());
    if (GetParam() == Way::InBuffer)
      return std::make_unique<KeptFrameRenderer>(gl(), KeptFrameRenderer::ShowParts{}, KeptFrameRenderer::Offscreen::InBuffer);
    return std::make_unique<KeptFrameRenderer>(gl(), [this](const PixelRect* p) {
      if (p) shown.push_back(*p);
      else ++showAll;
    });
  }
  bool parts() const { return GetParam() == Way::WindowParts; }
  std::vector<PixelRect> shown;
  int showAll = 0;
};

TEST_P(KeptFrame, AFrameRedrawnWhereItChangedIsTheFrameDrawnWhole) {
  for (const Change& c : kChanges) {
    SCOPED_TRACE(c.what);
    Fixture f;
    auto kept = make();
    Renderer::setCurrent(kept.get());
    drawWith(*kept, f.root.get());
    kept->takePresented();
    c.apply(f);
    drawWith(*kept, f.root.get());
    EXPECT_FALSE(kept->lastFrameWhole());
    std::vector<uint8_t> part = frame();
    Renderer::setCurrent(&gl());
    gl().setFrameBuffer(HeadlessGL::shared().frameBuffer());
    drawWith(gl(), f.root.get());
    std::vector<uint8_t> whole = frame();
    long at = firstDifference(part, whole);
    EXPECT_EQ(at, -1) << "first wrong pixel at x " << at % kFrame << ", y " << at / kFrame << " from the top";
    kept.reset();
    AutoreleasePool::shared().drain();
  }
}

TEST_P(KeptFrame, NothingChangedShowsNothingAndASmallChangeShowsItsPartAlone) {
  Fixture f;
  auto kept = make();
  Renderer::setCurrent(kept.get());
  drawWith(*kept, f.root.get());
  EXPECT_TRUE(kept->lastFrameWhole());
  EXPECT_EQ(kept->takePresented(), !parts());
  EXPECT_EQ(showAll, parts() ? 1 : 0);

  drawWith(*kept, f.root.get());
  EXPECT_TRUE(kept->lastDamage().empty());
  EXPECT_FALSE(kept->takePresented());
  EXPECT_TRUE(shown.empty());

  f.far->setPosition(117, 118);  // an 8-unit sprite near the top right corner
  drawWith(*kept, f.root.get());
  ASSERT_EQ(kept->lastDamage().rects().size(), 1u);
  const PixelRect d = kept->lastDamage().rects()[0];
  EXPECT_LT(d.x1 - d.x0, 40);
  EXPECT_LT(d.y1 - d.y0, 40);
  EXPECT_GT(d.x0, 200);
  EXPECT_GT(d.y0, 200);
  if (parts()) {
    EXPECT_EQ(shown, std::vector<PixelRect>{d});
  } else {
    EXPECT_TRUE(kept->takePresented());  // the picture is shown whole
  }
  // The window lost its picture: shown again though nothing changed.
  kept->showAgain();
  shown.clear();
  drawWith(*kept, f.root.get());
  if (parts()) EXPECT_EQ(showAll, 2);
  else EXPECT_TRUE(kept->takePresented());
}

// A resized window's buffer is new to the driver only after a swap: showing parts of it before
// asked the X server for a copy of the old size (the game ended on a BadValue).
TEST_P(KeptFrame, AfterAResizeOneFrameIsSwappedWholeThenTheNextIsDrawnWhole) {
  if (!parts()) GTEST_SKIP() << "shown whole, every picture is swapped in anyway";
  Fixture f;
  auto kept = make();
  Renderer::setCurrent(kept.get());
  drawWith(*kept, f.root.get());
  kept->takePresented();
  showAll = 0;
  kept->resized();
  drawWith(*kept, f.root.get());
  EXPECT_TRUE(kept->lastFrameWhole());
  EXPECT_TRUE(kept->takePresented()) << "the frame after a resize is swapped";
  EXPECT_EQ(showAll, 0);
  EXPECT_TRUE(shown.empty());
  f.far->setPosition(117, 118);
  drawWith(*kept, f.root.get());
  EXPECT_TRUE(kept->lastFrameWhole()) << "a swap leaves the buffer undefined";
  EXPECT_FALSE(kept->takePresented());
  EXPECT_EQ(showAll, 1);
  Renderer::setCurrent(&gl());
}

TEST(KeptFrameOffscreen, WhileFramesChangeMostOfThePictureTheyAreDrawnWholeInTheWindowThenKeptAgain) {
  GLRenderer& gl = *HeadlessGL::shared().renderer();
  Fixture f;
  auto kept = std::make_unique<KeptFrameRenderer>(gl);
  struct Step {
    const char* what;
    std::function<void()> change;
    bool whole, presented;
  } steps[] = {
      {"first", [] {}, true, true},
      {"most changed", [&] { f.background->setPosition(-3, 0); }, false, true},  // still kept
      {"most again: in the window", [&] { f.background->setPosition(-2, 0); }, true, true},
      {"nothing", [] {}, false, false},
      {"nothing, but the buffer is to be read", [&] { kept->showAgain(); }, true, true},
      {"little: still in the window", [&] { f.glass->setPosition(44, 50); }, true, true},
      {"little again: kept anew", [&] { f.glass->setPosition(45, 50); }, true, true},
      {"little: in part", [&] { f.glass->setPosition(46, 51); }, false, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    Renderer::setCurrent(kept.get());
    s.change();
    drawWith(*kept, f.root.get());
    EXPECT_EQ(kept->lastFrameWhole(), s.whole);
    EXPECT_EQ(kept->takePresented(), s.presented);
    std::vector<uint8_t> shownNow = frame();
    Renderer::setCurrent(&gl);
    gl.setFrameBuffer(HeadlessGL::shared().frameBuffer());
    drawWith(gl, f.root.get());
    EXPECT_EQ(firstDifference(shownNow, frame()), -1);
  }
  kept.reset();
  blackFrame(gl);
  AutoreleasePool::shared().drain();
}

// A browser's canvas holds nothing defined after it showed a frame: nothing may be left to
// show from it. An unchanged frame leaves it alone; a changed one is drawn whole, however
// small the change.
TEST(KeptFrameNotKept, AnUnchangedFrameLeavesTheBufferAloneAndAChangedOneIsDrawnWhole) {
  GLRenderer& gl = *HeadlessGL::shared().renderer();
  Fixture f;
  auto kept = std::make_unique<KeptFrameRenderer>(gl, KeptFrameRenderer::ShowParts{},
                                                  KeptFrameRenderer::Offscreen::NotKept);
  auto undefine = [] {  // as the browser leaves the canvas once it is shown
    glBindFramebuffer(GL_FRAMEBUFFER, HeadlessGL::shared().frameBuffer());
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  };
  struct Step {
    const char* what;
    std::function<void()> change;
    bool presented;
  } steps[] = {
      {"first", [] {}, true},
      {"nothing", [] {}, false},
      {"little", [&] { f.far->setPosition(117, 118); }, true},
      {"target redrawn", [&] { f.paint(0.9f, 0.1f, 0.4f); }, true},
      {"nothing again", [] {}, false},
      {"nothing, but the buffer is to be read", [&] { kept->showAgain(); }, true},
  };
  std::vector<uint8_t> undefined;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    undefine();
    if (undefined.empty()) undefined = frame();
    Renderer::setCurrent(kept.get());
    s.change();
    drawWith(*kept, f.root.get());
    EXPECT_EQ(kept->takePresented(), s.presented);
    std::vector<uint8_t> shownNow = frame();
    if (!s.presented) {
      EXPECT_EQ(firstDifference(shownNow, undefined), -1) << "an unchanged frame drew into the buffer";
      continue;
    }
    EXPECT_TRUE(kept->lastFrameWhole());
    Renderer::setCurrent(&gl);
    gl.setFrameBuffer(HeadlessGL::shared().frameBuffer());
    drawWith(gl, f.root.get());
    const long at = firstDifference(shownNow, frame());
    EXPECT_EQ(at, -1) << "first wrong pixel at x " << at % kFrame << ", y " << at / kFrame << " from the top";
  }
  kept.reset();
  blackFrame(gl);
  AutoreleasePool::shared().drain();
}

// A node that paints into a target while the frame is being drawn, after a sprite showed it.
class PaintsDuringTheFrame : public Node {
 public:
  RenderTarget* target = nullptr;
  float red = 0;
  void visit(Renderer&, const Affine&) override {
    target->beginWithClear(red, 0.2f, 0.9f, 1);
    target->end();
  }
};

TEST_P(KeptFrame, ATargetPaintedAfterTheFrameShowedItIsSeenAsItWasThen) {
  Fixture f;
  RefPtr<PaintsDuringTheFrame> painter(new PaintsDuringTheFrame);
  painter->autorelease();
  painter->target = f.canvas.get();
  f.root->addChild(painter.get());  // after the canvas's sprite
  auto kept = make();
  Renderer::setCurrent(kept.get());
  drawWith(*kept, f.root.get());
  f.glass->setPosition(41, 50);
  painter->red = 0.7f;
  drawWith(*kept, f.root.get());
  EXPECT_TRUE(kept->lastFrameWhole());
  std::vector<uint8_t> part = frame();

  // The same two frames drawn whole: the canvas shows what the first frame painted.
  f.glass->setPosition(40, 50);
  painter->red = 0;
  Renderer::setCurrent(&gl());
  gl().setFrameBuffer(HeadlessGL::shared().frameBuffer());
  drawWith(gl(), f.root.get());
  f.glass->setPosition(41, 50);
  painter->red = 0.7f;
  drawWith(gl(), f.root.get());
  EXPECT_EQ(firstDifference(part, frame()), -1);
}

// A still screen with one sprite moved: the frame shades the pixels of the sprite's old and new
// boxes, each at most twice (the background under it, then the sprite), and none elsewhere.
TEST_P(KeptFrame, ASpriteMovedOverAStillScreenShadesOnlyItsOldAndNewBoxes) {
  Fixture f;
  f.glass->setVisible(false), f.turned->setVisible(false), f.far->setVisible(false), f.canvas->setVisible(false);
  Sprite* moved = Sprite::createWithTexture(patternTexture(10, 10, 7, 255));
  moved->setPosition(60, 60);
  f.root->addChild(moved);
  auto kept = make();
  Renderer::setCurrent(kept.get());
  drawWith(*kept, f.root.get());
  drawWith(*kept, f.root.get());  // still
  const auto boxPixels = [&] {  // with the pixel to spare for rounding on each side
    const Rect r = moved->boundingBox();
    return (r.size.width * kFrame / kWorld.width + 2) * (r.size.height * kFrame / kWorld.height + 2);
  };
  const double before = gl().fragments().frame, oldBox = boxPixels();
  moved->setPosition(63, 58);
  drawWith(*kept, f.root.get());
  const double shaded = gl().fragments().frame - before, boxes = oldBox + boxPixels();
  EXPECT_FALSE(kept->lastFrameWhole());
  EXPECT_GT(shaded, 0);
  EXPECT_LE(shaded, 2 * boxes) << "a frame drawn whole shades " << kFrame * kFrame;
  Renderer::setCurrent(&gl());
}

// A picture with a wide transparent margin: moved, it damages only round what it shows, and the
// frame is still the frame drawn whole.
TEST_P(KeptFrame, APictureMovedDamagesOnlyAroundWhatItShows) {
  Fixture f;
  std::vector<uint8_t> px(32 * 32 * 4, 0);
  for (int y = 12; y < 20; ++y)
    for (int x = 12; x < 20; ++x) std::fill_n(&px[(size_t(y) * 32 + x) * 4], 4, uint8_t(255));
  Sprite* marked = Sprite::createWithTexture(Texture::createWithRGBA(32, 32, px.data()));
  marked->setPosition(64, 64);
  f.root->addChild(marked);
  auto kept = make();
  Renderer::setCurrent(kept.get());
  drawWith(*kept, f.root.get());
  marked->setPosition(66, 64);
  drawWith(*kept, f.root.get());
  ASSERT_FALSE(kept->lastFrameWhole());
  // The 8 x 8 middle, two pixels a unit, before and after the move: 20 x 16 pixels and the
  // texel and pixel to spare round it; the whole picture's box is 68 x 64.
  EXPECT_LE(kept->lastDamage().area(), 28 * 24);
  std::vector<uint8_t> part = frame();
  Renderer::setCurrent(&gl());
  gl().setFrameBuffer(HeadlessGL::shared().frameBuffer());
  drawWith(gl(), f.root.get());
  EXPECT_EQ(firstDifference(part, frame()), -1);
}

INSTANTIATE_TEST_SUITE_P(Ways, KeptFrame, testing::Values(Way::Offscreen, Way::WindowParts, Way::InBuffer),
                         [](const testing::TestParamInfo<Way>& p) {
                           return p.param == Way::Offscreen ? "Offscreen" : p.param == Way::WindowParts ? "WindowParts" : "InBuffer";
                         });

TEST(DamageRects, NearRectanglesJoinFarOnesStayApartAndThereAreNeverTooMany) {
  DamageRects d;
  d.add({0, 0, 10, 10});
  d.add({12, 0, 20, 10});      // a gap the join costs little for
  d.add({500, 500, 510, 510});
  ASSERT_EQ(d.rects().size(), 2u);
  EXPECT_EQ(d.rects()[0], (PixelRect{0, 0, 20, 10}));
  d.add({5, 5, 505, 505});     // meets both
  EXPECT_EQ(d.rects(), std::vector<PixelRect>{(PixelRect{0, 0, 510, 510})});

  DamageRects many;
  for (int i = 0; i < 40; ++i) many.add({i * 200, 0, i * 200 + 4, 4});
  EXPECT_LE(many.rects().size(), DamageRects::kMaxRects);
  PixelRect all;
  for (const PixelRect& r : many.rects()) all.add(r);
  EXPECT_EQ(all, (PixelRect{0, 0, 39 * 200 + 4, 4}));
}

}  // namespace
