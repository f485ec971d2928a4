// A host that has none of the methods the game calls: every screen still builds and runs,
// and analytics leaves its failure lines.
#include "app/GameState.h"
#include "design/Design.h"
#include "front/HelloWorld.h"
#include "front/LevelScreen.h"
#include "front/SplashActivity.h"
#include "plaster/Playarea2.h"
#include "shell/ShellTest.h"
#include "treatment/Playarea1.h"

TEST_F(ShellTest, EveryScreenBuildsAndRunsWhenTheHostLacksEveryMethod) {
  // The answer installed by GameTest::SetUp looks up hostLacks on each call. The list must be
  // filled before launch(), because the tracker is set up during the launch.
  hostLacks = {"showMore", "hideMore", "mainScreenTrue", "mainScreenFalse", "getInstance", "showInterstitialAd",
               "SaveImageAndroidJNI", "setTrackerWithTrackingId", "sendScreen"};
  launch();
  ASSERT_NE(screen<SplashActivity>(), nullptr);
  EXPECT_TRUE(logged("Failed to find static method of setTrackerWithTrackingId"));
  h.back();

  // No patient is picked in this test, and a fresh state holds leg 0.
  state().leg = 1;
  show(HelloWorld::scene(context()));
  EXPECT_NE(screen<HelloWorld>(), nullptr);
  h.back();
  show(LevelScreen::scene(context()));
  EXPECT_NE(screen<LevelScreen>(), nullptr);
  h.advance(1.0f);
  show(Playarea1::scene(context()));
  EXPECT_NE(screen<Playarea1>(), nullptr);
  h.advance(1.0f);
  show(Playarea2::scene(context()));
  EXPECT_NE(screen<Playarea2>(), nullptr);
  h.advance(1.0f);
  show(Design::scene(context()));
  EXPECT_NE(screen<Design>(), nullptr);
  h.advance(1.0f);

  EXPECT_GE(loggedCount("Failed to find static method of sendScreen"), 5);
  // This also keeps the list above complete: a screen that calls a host method not named in
  // hostLacks gets found as true and fails here.
  for (auto& c : hostCalls) EXPECT_FALSE(c.found) << c.method;
}
