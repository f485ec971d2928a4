// Scene entry scaling on push and replace, and the host's re-scale with its checked parse.
#include "app/GameState.h"
#include "app/ScreenFit.h"
#include "bridge/NativeCallbacks.h"
#include "platform/SettingsStore.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/Transition.h"
#include "support/GameTest.h"

namespace {
// Puts the settings in a known state and records the key of each later write, so a test can prove
// that a call wrote nothing.
class ScreenFitTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // As launch leaves the store.
    store().setFloat("Scale_Ratio", 1.0f);
    store().setBool("Ad_Gravity_Bottom", false);
    // Attached after the two writes above, so writes starts out empty.
    store().setObserver([this](const std::string& key, const pw::SettingsStore::Value&) { writes.push_back(key); });
  }
  void TearDown() override {
    // The store outlives the fixture and the observer captures this, so it is detached before the
    // fixture is destroyed.
    store().setObserver(nullptr);
    GameTest::TearDown();
  }
  static pw::SettingsStore& store() { return pw::SettingsStore::shared(); }
  std::vector<std::string> writes;
};
}  // namespace

TEST_F(ScreenFitTest, HostScaleWithBannerOnTopSqueezesTowardsTheBottomEdge) {
  show(pw::Scene::create());
  hostScaleMyView("88");
  // The host's number gets 2 added: 88 gives 90 %. With the banner on top one more point is added
  // for the scene, so the stored ratio is 0.91.
  EXPECT_FLOAT_EQ(state().viewScalePercent, 90.0f);
  // Anchored at y 0, the bottom edge stays put and the top comes down to make room for the banner.
  EXPECT_EQ(running()->getAnchorPoint(), pw::Vec2(0.5f, 0.0f));
  EXPECT_FLOAT_EQ(store().getFloat("Scale_Ratio"), 0.91f);
  h.advance(0.25f);
  EXPECT_GT(running()->getScaleY(), 0.91f);  // still on its way
  EXPECT_LT(running()->getScaleY(), 1.0f);
  h.advance(0.3f);
  EXPECT_FLOAT_EQ(running()->getScaleY(), 0.91f);
  EXPECT_FLOAT_EQ(running()->getScaleX(), 1.0f);
  EXPECT_TRUE(logged("Scale :e 90.000000"));
  EXPECT_EQ(loggedCount("Scale : 0.910000"), 2);  // computed, then read back
  EXPECT_TRUE(logged("88 View Scale"));
}

// With the banner at the bottom the extra point is left out: 88 gives 90 % and a ratio of 0.90.
// The anchor moves to the top edge, so the bottom is what gives way.
TEST_F(ScreenFitTest, HostScaleWithBannerAtTheBottomSqueezesTowardsTheTopEdge) {
  store().setBool("Ad_Gravity_Bottom", true);
  show(pw::Scene::create());
  hostScaleMyView("88");
  h.advance(0.6f);
  EXPECT_FLOAT_EQ(running()->getScaleY(), 0.90f);
  EXPECT_EQ(running()->getAnchorPoint(), pw::Vec2(0.5f, 1.0f));
  EXPECT_FLOAT_EQ(store().getFloat("Scale_Ratio"), 0.90f);
  // This line is logged only on the path for a banner on top.
  EXPECT_FALSE(logged("Scale :e"));

  // The next screen still enters anchored at its bottom edge.
  show(pw::Scene::create());
  EXPECT_EQ(running()->getAnchorPoint(), pw::Vec2(0.5f, 0.0f));
  EXPECT_FLOAT_EQ(running()->getScaleY(), 0.90f);
}

TEST_F(ScreenFitTest, RepeatOfTheSameValueAfterTheAnimationWritesNothing) {
  show(pw::Scene::create());
  hostScaleMyView("88");
  h.advance(0.6f);
  // Drops the write of the first call, so that only the repeat is judged.
  writes.clear();
  hostScaleMyView("88");
  EXPECT_TRUE(writes.empty());
  EXPECT_EQ(running()->numberOfRunningActions(), 0u);

  // During the animation the scene is short of the value: a second call starts again.
  hostScaleMyView("60");
  h.advance(0.1f);
  writes.clear();
  hostScaleMyView("60");
  EXPECT_EQ(writes, std::vector<std::string>{"Scale_Ratio"});
}

TEST_F(ScreenFitTest, ScreenChangeDuringTheAnimationStopsItAndTheNewSceneEntersAtTheStoredScale) {
  show(pw::Scene::create());
  pw::Scene* old = running();
  // The director lets go of the replaced scene, yet its scale and actions are read afterwards; the
  // extra reference keeps it alive until the release below.
  old->retain();
  hostScaleMyView("88");
  h.advance(0.2f);
  show(pw::Scene::create());
  EXPECT_EQ(old->numberOfRunningActions(), 0u);
  // The outgoing scene is put back to full height, not left at the scale where the animation
  // stopped.
  EXPECT_FLOAT_EQ(old->getScaleY(), 1.0f);
  old->release();
  EXPECT_FLOAT_EQ(running()->getScaleY(), 0.91f);
  EXPECT_EQ(running()->getAnchorPoint(), pw::Vec2(0.5f, 0.0f));
  // A leftover animation would show up as movement during this second.
  h.advance(1.0f);
  EXPECT_FLOAT_EQ(running()->getScaleY(), 0.91f);
}

TEST_F(ScreenFitTest, PushKeepsTheDefaultAnchorAndATransitionHandsOverSqueezed) {
  store().setFloat("Scale_Ratio", 0.8f);
  // Called directly so that the first scene is clearly pushed, not replaced: it takes the stored
  // scale but keeps the centre anchor.
  pw::Director::shared()->runWithScene(pw::Scene::create());
  h.frames(1);
  EXPECT_FLOAT_EQ(running()->getScaleY(), 0.8f);
  EXPECT_EQ(running()->getAnchorPoint(), pw::Vec2(0.5f, 0.5f));

  pw::Scene* next = pw::Scene::create();
  pw::Director::shared()->replaceScene(pw::TransitionFade::create(1.0f, next));
  h.frames(1);
  EXPECT_FLOAT_EQ(running()->getScaleY(), 0.8f);  // the transition itself
  h.advance(1.2f);
  // The fade lasts 1 s, so after 1.2 s the director has swapped the transition for its target,
  // which enters like a replaced scene, with the bottom anchor.
  ASSERT_EQ(running(), next);
  EXPECT_FLOAT_EQ(next->getScaleY(), 0.8f);
  EXPECT_EQ(next->getAnchorPoint(), pw::Vec2(0.5f, 0.0f));
}

TEST_F(ScreenFitTest, WithNoHostCallEveryScenePushedOrReplacedIsUnscaled) {
  store().clear();  // even with the key missing a scene is never squashed to nothing
  show(pw::Scene::create());
  EXPECT_FLOAT_EQ(running()->getScaleY(), 1.0f);
  store().setFloat("Scale_Ratio", 1.0f);
  show(pw::Scene::create());
  EXPECT_FLOAT_EQ(running()->getScaleY(), 1.0f);
}

TEST_F(ScreenFitTest, TextThatIsNotAUsableScaleChangesNothingAndLogs) {
  show(pw::Scene::create());
  // Accepted numbers run from 48 to 100. Some of these fail to parse, such as "abc" and
  // "99999999999". Others parse but fall outside: 47 would give 49 %, 101 would give 103 %, and
  // "1e9" reads as 1 because parsing stops at the letter.
  for (const char* text : {"abc", "", "   ", "-", "+x5", "99999999999", "-99999999999", "-2", "-7", "101", "249", "2147483647",
                           // a banner that would leave the game less than half the screen
                           "1e9", "0x10", "0", "-1", "47"}) {
    SCOPED_TRACE(text);
    logs.clear();
    writes.clear();
    hostScaleMyView(text);
    EXPECT_FLOAT_EQ(state().viewScalePercent, 100.0f);
    EXPECT_TRUE(writes.empty());
    EXPECT_EQ(running()->numberOfRunningActions(), 0u);
    EXPECT_TRUE(logged("the view stays as it is"));
    // An accepted number logs its "View Scale" line; a refused one must not.
    EXPECT_FALSE(logged("View Scale"));
  }
  EXPECT_FLOAT_EQ(running()->getScaleY(), 1.0f);
}

TEST_F(ScreenFitTest, AViewScaleAboveAHundredPercentMakesTheSceneTaller) {
  show(pw::Scene::create());
  hostScaleMyView("99");
  // 99 + 2 = 101 %, and the extra point for the banner on top makes the ratio 1.02.
  EXPECT_FLOAT_EQ(state().viewScalePercent, 101.0f);
  h.advance(0.6f);
  EXPECT_FLOAT_EQ(running()->getScaleY(), 1.02f);
  EXPECT_FLOAT_EQ(store().getFloat("Scale_Ratio"), 1.02f);
  EXPECT_TRUE(logged("99 View Scale"));
  show(pw::Scene::create());  // and the next screen enters at that scale
  EXPECT_FLOAT_EQ(running()->getScaleY(), 1.02f);
}

TEST_F(ScreenFitTest, ParseReadsLeadingBlanksSignAndDigitsUpToTheFirstNonDigit) {
  // A sign must be followed directly by a digit, so "- 5" fails. The lowest int is written as
  // -2147483647 - 1 because 2147483648 does not fit an int literal.
  struct Case {
    const char* text;
    bool ok;
    int n;
  } cases[] = {{"88", true, 88},      {"  88", true, 88},    {"\t+88", true, 88},    {"88px", true, 88},
               {"-1", true, -1},      {"007", true, 7},      {"2147483647", true, 2147483647},
               {"-2147483648", true, -2147483647 - 1},       {"2147483648", false, 0},
               {"abc", false, 0},     {"", false, 0},        {"- 5", false, 0},     {"x88", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A value no case expects, so a parse that returns true without storing its result is caught.
    // After a failure n is not checked.
    int n = -12345;
    EXPECT_EQ(parseViewScale(c.text, n), c.ok);
    if (c.ok) {
      EXPECT_EQ(n, c.n);
    }
  }
  // Accepted edges of the scale: 48 gives 50 %, 100 gives 102 %.
  show(pw::Scene::create());
  hostScaleMyView("100");
  EXPECT_FLOAT_EQ(state().viewScalePercent, 102.0f);
  // Sent while the animation towards 1.03 is still running; the later call wins and the scene ends
  // at 0.51.
  hostScaleMyView("48");
  EXPECT_FLOAT_EQ(state().viewScalePercent, 50.0f);
  h.advance(0.6f);
  EXPECT_FLOAT_EQ(running()->getScaleY(), 0.51f);
}
