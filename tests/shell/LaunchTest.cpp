// Start-up through the host entry, the surface coming back, and the lifecycle.
#include <algorithm>
#include <filesystem>

#include "action/Action.h"
#include "app/GameApplication.h"
#include "app/GameState.h"
#include "audio/AudioEngine.h"
#include "front/SplashActivity.h"
#include "headless/HeadlessGL.h"
#include "platform/NotificationCenter.h"
#include "platform/SettingsStore.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "shell/ShellTest.h"

namespace {
int noteTarget;  // address used as the observer's key
}

TEST_F(ShellTest, LaunchWritesBothKeysSetsUpAnalyticsAndShowsTheSplash) {
  auto& store = pw::SettingsStore::shared();
  // Both values are the opposite of what a launch writes, so the checks below pass only if
  // launch() overwrites them.
  store.setFloat("Scale_Ratio", 0.5f);  // what a previous run may have left
  store.setBool("Ad_Gravity_Bottom", true);
  launch();

  // The fallback -1 differs from the expected 1.0, so a missing key fails as well. The
  // Ad_Gravity_Bottom check uses true in the same way.
  EXPECT_FLOAT_EQ(store.getFloat("Scale_Ratio", -1.f), 1.0f);
  EXPECT_TRUE(store.has("Ad_Gravity_Bottom"));
  EXPECT_FALSE(store.getBool("Ad_Gravity_Bottom", true));
  // Flushed: a fresh read of the file holds the same.
  pw::SettingsStore::shared().open(writableDir() + "/settings.txt");
  EXPECT_FLOAT_EQ(store.getFloat("Scale_Ratio", -1.f), 1.0f);
  EXPECT_FALSE(store.getBool("Ad_Gravity_Bottom", true));

  ASSERT_NE(screen<SplashActivity>(), nullptr);
  EXPECT_FLOAT_EQ(running()->getScaleY(), 1.0f);
  EXPECT_EQ(pw::Director::shared()->getWinSize().width, 768);
  EXPECT_EQ(pw::Director::shared()->getWinSize().height, 1024);
  auto tracker = hostCallsTo("setTrackerWithTrackingId");
  ASSERT_EQ(tracker.size(), 1u);
  EXPECT_EQ(tracker[0].className, "com/tumblefox/pebblewick/Analytics");
  // In JNI notation this is one String argument and a void return.
  EXPECT_EQ(tracker[0].signature, "(Ljava/lang/String;)V");
  ASSERT_EQ(tracker[0].args.size(), 1u);
  EXPECT_FALSE(tracker[0].args[0].empty());
  EXPECT_TRUE(missingAssets().empty());
}

TEST_F(ShellTest, ViewSizeComesFromTheSurfaceAndTouchesMapOntoTheDesignSpace) {
  // Clearing the size first proves that the 384 below comes from the surface. launch() is not used
  // because it fixes the surface at 768 x 1024.
  pw::Director::shared()->setViewSize(0, 0);
  hostEntry::surfaceCreated(384, 512);
  h.frames(1);
  EXPECT_EQ(pw::Director::shared()->getViewSize().width, 384);
  EXPECT_EQ(pw::Director::shared()->getWinSize().width, 768);
  // The view is half the design size, so x is 192 * 2 = 384. Touch y runs down and design y runs
  // up, so y is 1024 - 128 * 2 = 768.
  pw::Vec2 p = pw::Director::shared()->viewToDesign({192, 128});
  EXPECT_FLOAT_EQ(p.x, 384);
  EXPECT_FLOAT_EQ(p.y, 768);
  // The process ends before the context is made again at full size; TearDown then calls endProcess
  // a second time, which has to stay harmless.
  hostEntry::endProcess();
  pw::HeadlessGL::shared().create(768, 1024);  // back to the fixture's frame
}

TEST_F(ShellTest, SecondSurfaceKeepsTheRunningSceneAndPostsComeToForeground) {
  launch();
  pw::Scene* first = running();
  pw::Application* app = pw::Application::shared();
  int posts = 0;
  pw::NotificationCenter::shared().addObserver(&noteTarget, "event_come_to_foreground",
                                               [&](pw::Ref* obj) { ++posts; EXPECT_EQ(obj, nullptr); });
  size_t callsBefore = hostCalls.size();

  // With the process still alive, a second surfaceCreated is a return to the foreground and not a
  // launch.
  hostEntry::surfaceCreated(768, 1024);
  h.frames(2);
  // The observer holds a reference to the local posts, so it has to go before this test returns.
  pw::NotificationCenter::shared().removeAllObservers(&noteTarget);

  EXPECT_EQ(posts, 1);
  EXPECT_EQ(running(), first);
  EXPECT_EQ(pw::Application::shared(), app);
  EXPECT_EQ(hostCalls.size(), callsBefore);  // no second launch: no tracker set-up, no splash build
  ASSERT_NE(screen<SplashActivity>(), nullptr);
}

TEST_F(ShellTest, BackgroundPausesDirectorMusicAndEffectsAndForegroundResumesInOrder) {
  launch();
  sounds.clear();
  hostEntry::pause();
  EXPECT_TRUE(pw::Director::shared()->isPaused());
  hostEntry::resume();
  EXPECT_FALSE(pw::Director::shared()->isPaused());
  std::vector<std::string> ops;
  // Leaving out the first letter matches both spellings, as in pauseMusic and a name starting with
  // Pause. Other sounds of the splash are skipped.
  for (auto& e : sounds)
    if (e.op.find("ause") != std::string::npos || e.op.find("esume") != std::string::npos) ops.push_back(e.op);
  // Music comes before effects in both directions.
  EXPECT_EQ(ops, (std::vector<std::string>{"pauseMusic", "pauseAll", "resumeMusic", "resumeAll"}));
}

TEST_F(ShellTest, PausedSceneKeepsItsStateAndItsActionsWait) {
  launch();
  pw::Node* probe = pw::Node::create();
  probe->setName("probe");
  running()->addChild(probe);
  probe->runAction(pw::MoveTo::create(1.0f, {100, 0}));
  h.advance(0.5f);
  float halfway = probe->getPosition().x;
  hostEntry::pause();
  // Two seconds is longer than the half second the move has left, so an action that ignored the
  // pause would reach 100 here.
  h.advance(2.0f);
  EXPECT_FLOAT_EQ(probe->getPosition().x, halfway);
  hostEntry::resume();
  // The move continues from where it stopped; one second more than covers its remaining half.
  h.advance(1.0f);
  EXPECT_FLOAT_EQ(probe->getPosition().x, 100);
  EXPECT_NE(screen<SplashActivity>(), nullptr);
}

TEST_F(ShellTest, EveryLaunchStartsFreshAtTheSplashUnscaled) {
  launch();
  pw::SettingsStore::shared().setFloat("Scale_Ratio", 0.9f);  // the host had re-scaled
  show(pw::Scene::create());                                 // and the run ended elsewhere
  state().firstTreatment = 0;
  // Without this the next launch() would only bring the running game back to the foreground, and
  // the old scene and state would stay.
  hostEntry::endProcess();

  launch();
  ASSERT_NE(screen<SplashActivity>(), nullptr);
  EXPECT_FLOAT_EQ(running()->getScaleY(), 1.0f);
  EXPECT_FLOAT_EQ(pw::SettingsStore::shared().getFloat("Scale_Ratio", -1.f), 1.0f);
  // The 0 set above belonged to the ended process; the new launch made its own GameState.
  EXPECT_EQ(state().firstTreatment, 1);
}

TEST_F(ShellTest, AHostWhosePackIsNoPackSaysSoOnceAndStillLaunches) {
  const std::string empty = writableDir() + "/no-pack";
  std::filesystem::create_directory(empty);
  // The paths have to be set before launch(), which is when the pack is looked for. The directory
  // exists but is empty, so this is a wrong pack and not a missing path.
  hostEntry::setPaths(empty, writableDir());
  EXPECT_EQ(hostEntry::checkAssets(empty).verdict, pw::PackCheck::Verdict::NotAPack);
  launch();
  // One line in total, counting both the direct check above and the launch.
  EXPECT_EQ(loggedCount("is not an asset pack"), 1);
  ASSERT_NE(screen<SplashActivity>(), nullptr);  // magenta squares, but a screen to play
}
