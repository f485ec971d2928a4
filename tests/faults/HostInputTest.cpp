// What a host may hand the game that it cannot use as it is: touches and frame times that are
// no numbers, and callbacks that come before the game was launched. Each enters through the
// host entry, as every host's does.
#include <cfloat>
#include <cmath>

#include "app/GameState.h"
#include "app/HostEntry.h"
#include "front/HelloWorld.h"
#include "front/SplashActivity.h"
#include "headless/HeadlessGL.h"
#include "platform/SettingsStore.h"
#include "scene/Director.h"
#include "scene/Node.h"
#include "support/GameTest.h"

namespace {
using hostEntry::Touch;

class HostInputTest : public GameTest {
 protected:
  void TearDown() override {
    hostEntry::endProcess();
    pw::HeadlessGL::shared().create(768, 1024);  // back to the fixture's frame
    GameTest::TearDown();
  }
  void launch(int w = 768, int h = 1024) {
    hostEntry::surfaceCreated(w, h);
    frames(1);
  }
  // Frames as a host gives them: through the host entry.
  static void frames(int n) {
    for (int i = 0; i < n; ++i) hostEntry::frame(1.0f / 60.0f);
  }
  static void touch(Touch phase, pw::Vec2 design) {
    pw::Vec2 view = pw::Director::shared()->designToView(design);
    hostEntry::touch(phase, 0, view.x, view.y);
  }
  pw::Vec2 centreOf(const std::string& name) const {
    pw::Rect b = node(name)->worldBoundingBox();
    return {b.midX(), b.midY()};
  }
};

TEST_F(HostInputTest, TouchesAtNoPointAreDroppedWithOneLineAndALiftThereLiftsWhereTheFingerWas) {
  launch(384, 512);  // half size: a huge view point overflows in design units
  ASSERT_NE(screen<SplashActivity>(), nullptr);
  const float inf = INFINITY, nan = NAN;
  struct Bad {
    Touch phase;
    float x, y;
  } bad[] = {{Touch::Began, inf, 100}, {Touch::Moved, 100, nan}, {Touch::Ended, -inf, -inf},
             {Touch::Began, FLT_MAX, 100}, {Touch::Cancelled, nan, nan}};
  for (const Bad& b : bad) hostEntry::touch(b.phase, 0, b.x, b.y);
  frames(2);
  EXPECT_EQ(loggedCount("is no point: dropped"), 1) << "one line for all of them";
  EXPECT_NE(screen<SplashActivity>(), nullptr);

  // A finger down on the play picture that lifts at infinity lifts on the picture.
  touch(Touch::Began, centreOf("playSprite"));
  frames(1);
  hostEntry::touch(Touch::Moved, 0, inf, 0);
  hostEntry::touch(Touch::Ended, 0, inf, nan);
  frames(150);
  EXPECT_NE(screen<HelloWorld>(), nullptr) << "the lift was lost";
  EXPECT_EQ(loggedCount("is no point: dropped"), 1);
}

// A window turned wide: the picture stands between bars, and a finger on the play picture as
// the child sees it now lands on it.
TEST_F(HostInputTest, AResizedLetterboxedSurfaceTakesTouchesWhereThePictureNowIs) {
  launch();
  hostEntry::setFit(pw::ViewFit::Letterbox);
  hostEntry::resize(1536, 1024);
  EXPECT_EQ(hostEntry::designToView({384, 512}), pw::Vec2(768, 512));
  const pw::Vec2 play = hostEntry::designToView(centreOf("playSprite"));
  hostEntry::touch(Touch::Began, 0, play.x, play.y);
  frames(1);
  hostEntry::touch(Touch::Ended, 0, play.x, play.y);
  frames(150);
  hostEntry::setFit(pw::ViewFit::Stretch);
  EXPECT_NE(screen<HelloWorld>(), nullptr) << "the tap missed the play picture";
}

TEST_F(HostInputTest, AFrameTimeThatIsNoNumberPassesNoTimeAndTheGameGoesOn) {
  launch();
  for (float dt : {NAN, INFINITY, -INFINITY}) hostEntry::frame(dt);
  EXPECT_TRUE(std::isfinite(pw::Director::shared()->totalTime()));
  EXPECT_EQ(loggedCount("is no time: taken as 0"), 1);
  touch(Touch::Began, centreOf("playSprite"));
  frames(1);
  touch(Touch::Ended, centreOf("playSprite"));
  frames(150);
  EXPECT_NE(screen<HelloWorld>(), nullptr);
  EXPECT_NEAR(pw::Director::shared()->totalTime(), 152.0 / 60.0, 1e-3);
}

// A banner may load before the surface exists: its re-scale must not be undone by the launch.
TEST_F(HostInputTest, CallbacksBeforeTheLaunchAreHandedToTheGameOnceItHasLaunched) {
  pw::SettingsStore::shared().open("");  // a fresh process: no paths yet, nothing open
  hostEntry::scaleMyView("88");
  hostEntry::adColonyAdAvailable();
  hostEntry::saveShareCallback();
  EXPECT_FALSE(logged("Sharing Done")) << "nothing acted before the game could";
  EXPECT_FLOAT_EQ(state().viewScalePercent, 100.0f);

  hostEntry::setPaths(std::getenv("PW_ASSETS") ? std::getenv("PW_ASSETS") : "assets", writableDir());
  launch();
  frames(40);
  EXPECT_TRUE(logged("88 View Scale"));
  EXPECT_TRUE(logged("Sharing Done"));
  EXPECT_FLOAT_EQ(running()->getScaleY(), 0.91f);
  pw::SettingsStore::shared().open(writableDir() + "/settings.txt");  // as the file holds it
  EXPECT_FLOAT_EQ(pw::SettingsStore::shared().getFloat("Scale_Ratio"), 0.91f);
  EXPECT_TRUE(pw::SettingsStore::shared().getBool("isAdColonyAdAvailable"));
}

TEST_F(HostInputTest, AHostCallingInALoopBeforeTheLaunchIsKeptBoundedAndTheRestLoggedOnce) {
  for (int i = 0; i < 40; ++i) hostEntry::saveShareCallback();
  EXPECT_EQ(loggedCount("dropped"), 1);
  hostEntry::surfaceCreated(768, 1024);
  EXPECT_FALSE(logged("Sharing Done")) << "launched, but no scene up yet";
  frames(1);
  EXPECT_EQ(loggedCount("Sharing Done"), 16);
  hostEntry::saveShareCallback();  // after the launch: at once
  EXPECT_EQ(loggedCount("Sharing Done"), 17);
}

}  // namespace
