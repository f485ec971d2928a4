// The x-ray view: the render target holds the scene with a hole in the brush's shape, and the
// toe's x-ray shows through it; the end of the step takes the view away and sets the flag.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/GameState.h"
#include "headless/HeadlessGL.h"
#include "render/Image.h"
#include "render/Renderer.h"
#include "scene/Menu.h"
#include "scene/RenderTarget.h"
#include "scene/Sprite.h"
#include "treatment/TreatmentTest.h"

namespace {

struct Pixel {
  int r, g, b, a;
};

Pixel imagePixel(const pw::Image& img, pw::Vec2 p) {  // design point, y up
  int x = int(p.x), y = img.height - 1 - int(p.y);
  const uint8_t* px = &img.pixels[(size_t(y) * img.width + x) * 4];
  return {px[0], px[1], px[2], px[3]};
}

Pixel framePixel(pw::Vec2 p) {  // of the frame just drawn
  uint8_t px[4] = {};
  pw::Renderer::current()->readPixels(int(p.x), int(p.y), 1, 1, px);
  return {px[0], px[1], px[2], px[3]};
}

class XrayToe : public TreatmentTest, public ::testing::WithParamInterface<int> {};

}  // namespace

TEST_P(XrayToe, ZoomedViewShowsTheToesXrayThroughTheHole) {
  if (!glAvailable()) GTEST_SKIP() << "no GL";
  int toe = GetParam();
  zoomedToe(toe);
  p->Item_selecton(p->kitButtonItem());  // group 2 holds the x-ray
  h.advance(3);
  p->Item_selecton(p->toolItem(11));
  EXPECT_EQ(int(p->selectedTool()), 1300);
  h.advance(0.5f);  // the brush has gone round its wobble once

  pw::Vec2 hole = p->tool<XrayTool>()->xrayBrushSprite->getPosition();
  pw::Image copy = p->tool<XrayTool>()->xrayRenderTarget->newImage();
  ASSERT_FALSE(copy.empty());
  EXPECT_EQ(imagePixel(copy, hole).a, 0) << "no hole at the brush";
  EXPECT_EQ(imagePixel(copy, {20, 1000}).a, 255) << "the copy of the scene is opaque";
  EXPECT_EQ(imagePixel(copy, {760, 10}).a, 255);

  // On screen the hole shows the x-ray picture where the picture reaches it: compare with the
  // same frame without the picture, at the middle of the hole's part that the picture covers.
  pw::Rect hb = p->tool<XrayTool>()->xrayBrushSprite->worldBoundingBox(), xb = p->tool<XrayTool>()->fingerXraySprite->worldBoundingBox();
  float x0 = std::max(hb.minX() + hb.size.width / 4, xb.minX() + 2), x1 = std::min(hb.maxX() - hb.size.width / 4, xb.maxX() - 2);
  float y0 = std::max(hb.minY() + hb.size.height / 4, xb.minY() + 2), y1 = std::min(hb.maxY() - hb.size.height / 4, xb.maxY() - 2);
  if (x0 < x1 && y0 < y1) {
    pw::Vec2 seen{(x0 + x1) / 2, (y0 + y1) / 2};
    Pixel withXray = framePixel(seen);
    p->tool<XrayTool>()->fingerXraySprite->setVisible(false);
    h.frames(1);
    Pixel bare = framePixel(seen);
    p->tool<XrayTool>()->fingerXraySprite->setVisible(true);
    h.frames(1);
    EXPECT_EQ(withXray.a, 255) << "the hole is not filled by the x-ray";
    EXPECT_EQ(bare.r + bare.g + bare.b, 0) << "without the x-ray the hole is empty";
    EXPECT_GT(withXray.r + withXray.g + withXray.b, 0);
  } else {
    std::printf("toe %d: the x-ray picture does not reach the brush's hole\n", toe);
  }
  if (std::getenv("PW_SCREENSHOTS"))
    pw::saveScreenshot("/tmp/pw-treat-xray-toe" + std::to_string(toe) + ".png");

  // The end of the step: view gone, flag set.
  p->tool<XrayTool>()->Change_Xray_Image();
  EXPECT_FALSE(p->tool<XrayTool>()->fingerXraySprite->isVisible());
  EXPECT_EQ(p->tool<XrayTool>()->xrayRenderTarget->getPosition(), (pw::Vec2{4563456, 456456}));
  EXPECT_EQ(state().done[Step::Xray], 1);
  EXPECT_FLOAT_EQ(p->tool<XrayTool>()->xrayBrushSprite->getScaleX(), 1);
  EXPECT_EQ(p->tool<XrayTool>()->xrayBrushSprite->numberOfRunningActions(), 0u);
  h.advance(0.5f);
  EXPECT_EQ(int(p->selectedTool()), 0);
  EXPECT_TRUE(missingAssets().empty());
}

INSTANTIATE_TEST_SUITE_P(AllToes, XrayToe, ::testing::Range(1, 6));

// The x-ray pictures must be large enough, at their per-toe place, anchor and scale, to fill the
// hole at the brush's per-toe place; toe 5 needs the tallest picture (about 753 high).
TEST_F(TreatmentTest, XrayPictureCoversTheBrushHoleForEveryToe) {
  for (int toe = 1; toe <= 5; ++toe) {
    zoomedToe(toe);
    p->Item_selecton(p->toolItem(11));
    p->tool<XrayTool>()->xrayBrushSprite->stopAllActions();
    p->tool<XrayTool>()->xrayBrushSprite->setScale(1);
    pw::Rect hb = p->tool<XrayTool>()->xrayBrushSprite->worldBoundingBox(), xb = p->tool<XrayTool>()->fingerXraySprite->worldBoundingBox();
    EXPECT_TRUE(xb.containsPoint(hb.origin) && xb.containsPoint({hb.maxX(), hb.maxY()})) << "toe " << toe;
  }
}

namespace {

// What the lens shows of the frame just drawn: the share of bone-white and of crack-red pixels
// within 56 units of the lens's middle (inside its window, clear of the frame's shine).
struct LensView {
  float bone = 0, crack = 0;
};

LensView lensView(pw::Vec2 at) {
  constexpr int kR = 56;
  std::vector<uint8_t> px(size_t(2 * kR + 1) * (2 * kR + 1) * 4);
  pw::Renderer::current()->readPixels(int(at.x) - kR, int(at.y) - kR, 2 * kR + 1, 2 * kR + 1, px.data());
  int n = 0, bone = 0, crack = 0;
  for (int y = -kR; y <= kR; ++y)
    for (int x = -kR; x <= kR; ++x) {
      if (x * x + y * y > kR * kR) continue;
      const uint8_t* c = &px[(size_t(y + kR) * (2 * kR + 1) + (x + kR)) * 4];
      ++n;
      bone += c[0] >= 200 && c[1] >= 200 && c[2] >= 220;
      crack += c[0] >= 200 && c[1] < 130 && c[2] < 130;
    }
  return {float(bone) / float(n), float(crack) / float(n)};
}

class XrayBones : public TreatmentTest, public ::testing::WithParamInterface<int> {};

}  // namespace

// The lens, at its place on the foot below the hurt toe, shows that toe's bones: a toe's worth
// of bone (not a blank disc, nor a lens full of white), cracked before the tap and whole after it, for every toe
// (and a different patient each time: the pictures are the same for all).
TEST_P(XrayBones, TheLensShowsTheHurtToesBonesBeforeAndAfterTheTap) {
  if (!glAvailable()) GTEST_SKIP() << "no GL";
  const int toe = GetParam();
  showToe(toe, (toe - 1) % 4 + 1);
  h.advance(1.0f);
  p->gotoZoomViewMethod();
  h.advance(2.0f);
  p->Item_selecton(p->kitButtonItem());
  h.advance(3);
  p->Item_selecton(p->toolItem(11));
  for (pw::Sprite* s : {p->tool<XrayTool>()->xrayBrushSprite, p->tool<XrayTool>()->xrayFrameSprite}) {
    s->stopAllActions();  // still, so the window is where it is measured
    s->setScale(p->ratioX(), p->ratioY());
  }
  h.frames(2);
  const pw::Vec2 lens = p->tool<XrayTool>()->xrayBrushSprite->getPosition();
  LensView before = lensView(lens);
  if (std::getenv("PW_SCREENSHOTS")) pw::saveScreenshot("/tmp/pw-xray-bones-toe" + std::to_string(toe) + ".png");
  EXPECT_GE(before.bone, 0.08f) << "toe " << toe << ": too little bone in the lens";
  EXPECT_LE(before.bone, 0.6f) << "toe " << toe << ": the lens is all white, no bone to see";
  EXPECT_GE(before.crack, 0.01f) << "toe " << toe << ": the hurt toe's crack does not show";

  h.tap(lens);
  h.advance(0.3f);  // the common picture, until the step ends a second after the tap
  LensView after = lensView(lens);
  EXPECT_GE(after.bone, 0.08f) << "toe " << toe << ": after the tap";
  EXPECT_LE(after.bone, 0.6f) << "toe " << toe;
  EXPECT_LT(after.crack, 0.002f) << "toe " << toe << ": the healed bones still show a crack";
}

INSTANTIATE_TEST_SUITE_P(AllToes, XrayBones, ::testing::Range(1, 6));
