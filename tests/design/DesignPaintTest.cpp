// Painting: the first stroke, pencils, the eraser, the multicolour pencil, pixel readback.
#include <GLES2/gl2.h>

#include <set>

#include "app/ScreenFlow.h"
#include "design/DesignColors.h"
#include "design/DesignFixture.h"
#include "headless/HeadlessGL.h"
#include "render/Renderer.h"
#include "render/Texture.h"
#include "scene/RenderTarget.h"
#include "scene/Sprite.h"

namespace {

TEST(RainbowCycle, OneStepChangesOneChannelByOneAndATurnIs1530Steps) {
  pw::Color3B c{255, 0, 0};
  int phase = 1;
  std::set<int> seen;
  std::vector<int> phases{1};
  for (int i = 0; i < designcolors::kStepsPerTurn; ++i) {
    pw::Color3B before = c;
    designcolors::rainbowStep(c, phase);
    int changed = std::abs(c.r - before.r) + std::abs(c.g - before.g) + std::abs(c.b - before.b);
    ASSERT_EQ(changed, 1) << "step " << i;
    EXPECT_TRUE(seen.insert(c.r << 16 | c.g << 8 | c.b).second) << "colour repeated at step " << i;
    if (phase != phases.back()) phases.push_back(phase);
  }
  EXPECT_EQ(c, pw::Color3B(255, 0, 0));
  EXPECT_EQ(phase, 1);
  EXPECT_EQ(phases, (std::vector<int>{1, 2, 3, 4, 5, 6, 1}));
}

TEST_F(DesignTest, FirstStrokeWithoutAPickPaintsRed) {
  open();
  h.drag({200, 600}, {400, 600}, 10, 0.2f);
  EXPECT_EQ(design()->brush()->getTexture()->key(), "Main_Brush_1.png");
  for (int x : {200, 300, 400}) EXPECT_TRUE(near(canvasAt(x, 600), {255, 0, 0, 255}, 1)) << x << " " << canvasAt(x, 600);
  EXPECT_EQ(canvasAt(300, 640).a, 0) << "beyond the brush's reach";
  EXPECT_TRUE(near(screenAt(300, 600), {255, 0, 0, 255}, 1));
  saveScreen("red-stroke");
  EXPECT_TRUE(missingAssets().empty());
}

// The canvas is shown from a copy in a frame that paints it, so showing it does not wait for the
// painting; later frames show the canvas itself and give the frame-sized copy back. Either way
// the screen must look the same.
TEST_F(DesignTest, CanvasShownThroughItsCopyShowsEachStrokeAtOnceAndLooksTheSameLater) {
  if (!pw::Renderer::current() || !pw::Renderer::current()->copiesTargets()) GTEST_SKIP() << "no copies here";
  open();
  auto screen = [] {
    std::vector<uint8_t> rgba;
    EXPECT_TRUE(pw::HeadlessGL::shared().readPixels(rgba));
    return rgba;
  };
  h.down({200, 600});
  h.move({420, 640});  // this frame paints and shows the canvas
  auto painted = screen();
  h.frames(1);
  EXPECT_TRUE(screen() == painted) << "the canvas looks different in the frame after its stroke";
  h.move({500, 300});  // painting again shows the new stroke at once
  EXPECT_TRUE(near(canvasAt(500, 300), {255, 0, 0, 255}, 1));
  auto again = screen();
  EXPECT_TRUE(again != painted);
  h.frames(1);
  EXPECT_TRUE(screen() == again);
  h.up({500, 300});
}

TEST_F(DesignTest, TapPaintsOneStampAndTheStrokeIsStampedEveryUnit) {
  open();
  h.tap({300, 700});
  EXPECT_EQ(canvasAt(300, 700).a, 255);
  EXPECT_EQ(canvasAt(300 + 40, 700).a, 0);
  // A brush 56 wide stamped one unit apart leaves no gap along a fast stroke.
  h.down({100, 500});
  h.move({600, 500});
  h.up({600, 500});
  for (int x = 100; x <= 600; x += 7) ASSERT_EQ(canvasAt(x, 500).a, 255) << x;
}

TEST_F(DesignTest, EraserOrMulticolourBeforeAnyPencilTakesPencil24sColour) {
  struct Case { int k; pw::BlendFunc blend; bool multicolour; };
  for (Case c : {Case{1, {GL_ZERO, GL_ONE_MINUS_SRC_ALPHA}, false}, Case{2, {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}, true}}) {
    SCOPED_TRACE(c.k);
    open();
    h.advance(kButtonSettleSeconds);  // a screen that replaced another: its buttons settle first
    h.tap(pencil(c.k));
    EXPECT_EQ(design()->brush()->getColor(), pw::Color3B(38, 43, 26));
    EXPECT_EQ(design()->brush()->getBlendFunc(), c.blend);
    EXPECT_EQ(design()->multicolorPicked(), c.multicolour);
  }
}

TEST_F(DesignTest, PencilsTakeTheirColourAndHop) {
  open();
  struct Case { int k; pw::Color3B colour; };
  for (Case c : {Case{3, {235, 0, 0}}, Case{11, {0, 0, 0}}, Case{23, {122, 123, 124}}}) {
    h.tap(pencil(c.k));
    EXPECT_EQ(design()->brush()->getColor(), c.colour);
  }
  pw::Node* pic = node("pencilColorItems[22]");
  pw::Node* tap = node("pencilItems[22]");
  h.advance(0.05f);
  EXPECT_GT(pic->getPositionY(), 5.f);
  EXPECT_FLOAT_EQ(pic->getPositionY(), tap->getPositionY());
  h.tap(pencil(23));  // again mid-hop
  h.advance(0.3f);
  EXPECT_FLOAT_EQ(pic->getPositionY(), 0.f) << "back on the row";
  EXPECT_FLOAT_EQ(tap->getPositionY(), 0.f);
  // After the eraser, a pencil paints normally again.
  h.tap(pencil(1));
  h.tap(pencil(4));
  EXPECT_EQ(design()->brush()->getBlendFunc(), (pw::BlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA}));
  h.tap({300, 700});
  EXPECT_TRUE(near(canvasAt(300, 700), {89, 100, 0, 255}, 1));
}

TEST_F(DesignTest, EraserRemovesPaintButNotStickersOrTheBackground) {
  open();
  pw::Sprite* star = pickSticker(1, 1);
  ASSERT_NE(star, nullptr);
  ASSERT_EQ(star->getPosition(), pw::Vec2(370, 450));
  h.tap(category(101));
  Pixel bg = screenAt(200, 450), onStar = screenAt(370, 450);
  h.drag({150, 450}, {600, 450}, 15, 0.3f);  // begins off the sticker, so it paints across it
  EXPECT_EQ(canvasAt(370, 450).a, 255);
  EXPECT_FALSE(near(screenAt(200, 450), bg, 8));
  EXPECT_TRUE(near(screenAt(370, 450), onStar, 1)) << "the sticker lies above the paint";
  saveScreen("before-eraser");

  h.tap(pencil(1));
  h.drag({150, 450}, {600, 450}, 15, 0.3f);
  for (int x : {150, 200, 370, 500, 600}) EXPECT_EQ(canvasAt(x, 450).a, 0) << x;
  EXPECT_TRUE(near(screenAt(200, 450), bg, 1)) << screenAt(200, 450) << " vs " << bg;
  EXPECT_TRUE(near(screenAt(370, 450), onStar, 1));
  EXPECT_EQ(star->getPosition(), pw::Vec2(370, 450));
  saveScreen("after-eraser");
}

TEST_F(DesignTest, MulticolourTurnsOneStepPerStampAndContinuesAfterAPick) {
  open();
  h.tap(pencil(2));
  h.down({100, 600});  // the starting stamp takes the last pencil's colour, no step
  EXPECT_TRUE(near(canvasAt(100, 600), {38, 43, 26, 255}, 1));
  h.move({400, 600});  // 301 stamps, one step after each
  h.up({400, 600});
  EXPECT_EQ(design()->getRainbowColor(), pw::Color3B(209, 0, 255));
  EXPECT_EQ(design()->getRainbowPhase(), 2);
  EXPECT_EQ(design()->brush()->getColor(), pw::Color3B(209, 0, 255));
  // The last stamp went down after 300 steps; along the stroke the blue rises from red.
  EXPECT_TRUE(near(canvasAt(400, 600), {210, 0, 255, 255}, 1)) << canvasAt(400, 600);
  int lastBlue = -1;
  for (int x = 100; x <= 300; x += 25) {
    Pixel p = canvasAt(x, 600);
    EXPECT_EQ(p.r, 255) << x;
    EXPECT_GT(p.b, lastBlue) << x;
    lastBlue = p.b;
  }
  saveScreen("rainbow");

  h.tap(pencil(5));
  h.tap(pencil(2));
  EXPECT_EQ(design()->brush()->getColor(), pw::Color3B(100, 150, 236));
  h.down({100, 800});
  h.move({110, 800});  // 11 more steps
  h.up({110, 800});
  EXPECT_EQ(design()->getRainbowColor(), pw::Color3B(198, 0, 255));
  EXPECT_EQ(design()->getRainbowPhase(), 2);
}

TEST_F(DesignTest, WipeClearsThePainting) {
  open();
  h.drag({200, 600}, {400, 600}, 10, 0.2f);
  ASSERT_EQ(canvasAt(300, 600).a, 255);
  h.tap(category(105));
  EXPECT_EQ(canvasAt(300, 600).a, 0);
  EXPECT_EQ(canvasAt(200, 600).a, 0);
}

}  // namespace
