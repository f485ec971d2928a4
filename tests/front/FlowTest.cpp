// The walk through the front screens with the scene fit on: each screen enters squeezed by
// the stored "Scale_Ratio" with its bottom edge fixed.
#include "app/ScreenFit.h"
#include "front/FrontTest.h"
#include "front/HelloWorld.h"
#include "front/LevelScreen.h"
#include "front/SplashActivity.h"
#include "platform/SettingsStore.h"
#include "scene/Director.h"

namespace {

using FlowTest = FrontTest;

TEST_F(FlowTest, SplashTitleSelectionAndBackEachEnterSqueezed) {
  pw::SettingsStore::shared().setFloat("Scale_Ratio", 0.9f);
  installScreenFit();
  show(SplashActivity::scene(context()));
  EXPECT_FLOAT_EQ(running()->getScaleY(), 0.9f);

  auto expectSqueezed = [&](const char* what) {
    SCOPED_TRACE(what);
    EXPECT_FLOAT_EQ(running()->getScaleY(), 0.9f);
    EXPECT_FLOAT_EQ(running()->getScaleX(), 1.0f);
    EXPECT_EQ(running()->getAnchorPoint(), (pw::Vec2{0.5f, 0.0f}));
  };
  // The play picture is drawn squeezed: tap where it shows.
  h.tap({398, 177 * 0.9f});
  h.frames(1);
  ASSERT_NE(screen<HelloWorld>(), nullptr);
  expectSqueezed("title");
  h.advance(2.0f);
  h.tap({384, 170 * 0.9f});
  h.advance(1.1f);
  ASSERT_NE(screen<LevelScreen>(), nullptr);
  expectSqueezed("patient selection");
  h.back();
  h.frames(1);
  ASSERT_NE(screen<HelloWorld>(), nullptr);
  expectSqueezed("title again");
  EXPECT_TRUE(missingAssets().empty());
  pw::Director::shared()->setSceneHook(nullptr);  // the other tests run without the fit
}

}  // namespace
