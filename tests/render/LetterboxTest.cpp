// A letterboxed view keeps the design's aspect in a frame of another shape: the picture is
// centred between black bars, touches map onto the picture, and a screenshot is the picture.
#include <gtest/gtest.h>

#include "base/Ref.h"
#include "base/Viewport.h"
#include "headless/HeadlessGL.h"
#include "render/RenderFixture.h"
#include "render/Renderer.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"

using namespace pw;
using namespace pwtest;

namespace {

TEST(Letterbox, ViewportKeepsTheAspectCentredAndStretchFillsTheView) {
  const Size design(768, 1024);
  struct Case {
    int w, h;
    ViewportRect want;
  } cases[] = {
      {768, 1024, {0, 0, 768, 1024}}, {1000, 600, {275, 0, 450, 600}}, {600, 1000, {0, 100, 600, 800}},
      {1, 1, {0, 0, 1, 1}},           {3000, 16, {1494, 0, 12, 16}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fitViewport(ViewFit::Letterbox, c.w, c.h, design), c.want) << c.w << "x" << c.h;
    EXPECT_EQ(fitViewport(ViewFit::Stretch, c.w, c.h, design), (ViewportRect{0, 0, c.w, c.h}));
  }
}

class LetterboxDraw : public testing::Test {
 protected:
  void TearDown() override {
    Director* d = Director::shared();
    d->reset();
    d->setDesignResolutionSize(768, 1024);
    d->setViewSize(0, 0);
    AutoreleasePool::shared().drain();
  }
};

// A scene of one opaque 8 x 8 picture of this colour, scaled to cover w x h design units.
Scene* filledScene(RGBA colour, float w, float h) {
  Scene* scene = Scene::create();
  Sprite* fill = Sprite::createWithTexture(solidTexture(8, 8, {colour.r, colour.g, colour.b, colour.a}));
  fill->setAnchorPoint({0, 0});
  fill->setScale(w / 8, h / 8);
  scene->addChild(fill);
  return scene;
}

TEST_F(LetterboxDraw, ThePictureSitsBetweenBarsTouchesMapOntoItAndAShotIsThePictureAlone) {
  // The buffer first holds a frame that filled all of it: the bars must not keep it.
  Director* d = Director::shared();
  d->setDesignResolutionSize(256, 256);
  d->setViewSize(256, 256);
  d->setViewFit(ViewFit::Letterbox);
  d->runWithScene(filledScene({0, 255, 0, 255}, 256, 256));
  d->mainLoop(0);

  // A 128 x 256 design in the 256 x 256 frame: 64-pixel bars left and right, the picture
  // covered by one opaque quad (the frame's clear is otherwise left out).
  d->setDesignResolutionSize(128, 256);
  d->replaceScene(filledScene({255, 0, 0, 255}, 128, 256));
  d->mainLoop(0);
  d->mainLoop(0);

  std::vector<uint8_t> frame;
  ASSERT_TRUE(HeadlessGL::shared().readPixels(frame));
  Image f;
  f.width = f.height = 256;
  f.pixels = frame;
  EXPECT_EQ(at(f, 10, 128), (RGBA{0, 0, 0, 255}));
  EXPECT_EQ(at(f, 64, 128), (RGBA{255, 0, 0, 255}));
  EXPECT_EQ(at(f, 191, 5), (RGBA{255, 0, 0, 255}));
  EXPECT_EQ(at(f, 192, 128), (RGBA{0, 0, 0, 255}));

  // View pixels (y down) of the picture's corners are the design's corners.
  Vec2 topLeft = d->viewToDesign({64, 0}), bottomRight = d->viewToDesign({192, 256});
  EXPECT_FLOAT_EQ(topLeft.x, 0);
  EXPECT_FLOAT_EQ(topLeft.y, 256);
  EXPECT_FLOAT_EQ(bottomRight.x, 128);
  EXPECT_FLOAT_EQ(bottomRight.y, 0);
  Vec2 back = d->designToView(d->viewToDesign({100, 37}));
  EXPECT_FLOAT_EQ(back.x, 100);
  EXPECT_FLOAT_EQ(back.y, 37);

  std::string path = fixtureDir() + "letterboxed.png";
  ASSERT_TRUE(saveScreenshot(path));
  Image shot;
  std::string why;
  ASSERT_TRUE(Image::loadPNGFile(path, shot, why)) << why;
  EXPECT_EQ(shot.width, 128);
  EXPECT_EQ(shot.height, 256);
  EXPECT_EQ(at(shot, 0, 0), (RGBA{255, 0, 0, 255}));
  EXPECT_EQ(at(shot, 127, 255), (RGBA{255, 0, 0, 255}));
}

}  // namespace
