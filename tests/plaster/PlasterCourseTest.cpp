// The plaster scene's build, per-toe layout and the cream and plaster steps, by touches.
#include "action/Action.h"
#include "kit/MenuPanel.h"
#include "plaster/PlasterFixture.h"
#include "scene/Menu.h"
#include "scene/Sprite.h"

namespace {

// One row of expected layout for a treated toe. The toe counts from 1 while the scene's sprite
// arrays count from 0, so the tests index them with toe - 1: toe 4 is entry 3.
struct ToeCase {
  int toe;
  pw::Vec2 nailHome, ring;
  float ringRotation, creamRotation, zoomScale;
  pw::Vec2 zoomAnchor;
};

const ToeCase kCases[] = {
    {1, {173, 623}, {205, 404}, 0, -20, 1.3f, {0.7f, 0.7f}},
    {2, {373, 556}, {339, 404}, 20, -20, 1.5f, {0.6f, 0.6f}},
    {3, {494, 497}, {454, 379}, 30, -20, 1.6f, {0.7f, 0.7f}},
    {4, {597, 410}, {550, 332}, 40, 0, 1.9f, {0.9f, 0.5f}},
    {5, {659, 309}, {606, 274}, 50, -20, 1.7f, {0.9f, 0.5f}},
};
// Homes of all five nails by index, so that the untreated ones can be checked too. The values
// repeat the nailHome column of kCases, and a change to one table needs the same change in the
// other.
const pw::Vec2 kNailHomes[5] = {{173, 623}, {373, 556}, {494, 497}, {597, 410}, {659, 309}};

// Each TEST_P on this class runs once per row of kCases, with a fresh fixture object each time.
class PlasterToe : public PlasterTest, public testing::WithParamInterface<ToeCase> {};

// enter() has already run 2.5 s of scene time, so the places checked here are those reached after
// the entry moves.
TEST_P(PlasterToe, LaysOutTheTreatedToeAndZoomsOntoIt) {
  const ToeCase& c = GetParam();
  Playarea2* p = enter(c.toe);
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < 5; ++i) {
    // For toe 3, entry 2 must be at the parking place and the other four at home; the broken nail
    // stands at (494, 497) in its stead.
    if (i == c.toe - 1) EXPECT_EQ(p->nailSprites()[i]->getPosition(), pw::Vec2(2000, 20000)) << "treated nail parked";
    else EXPECT_EQ(p->nailSprites()[i]->getPosition(), kNailHomes[i]) << "nail " << i + 1 << " at home";
  }
  EXPECT_EQ(p->brokenNailSprites()[c.toe - 1]->getPosition(), c.nailHome);
  EXPECT_EQ(p->clottingRingSprites()[c.toe - 1]->getPosition(), c.ring);
  EXPECT_FLOAT_EQ(p->clottingRingSprites()[c.toe - 1]->getRotation(), c.ringRotation);
  EXPECT_EQ(p->clottingRingSprites()[c.toe - 1]->isFlipY(), c.toe == 5);
  EXPECT_FLOAT_EQ(p->cream().creamSprite->getRotation(), c.creamRotation) << "toe 4 keeps the cream upright";
  EXPECT_FLOAT_EQ(p->cream().creamSprite->getScaleX(), c.toe == 5 ? 0.65f : 1.0f);
  EXPECT_FLOAT_EQ(p->legLayer()->getScale(), c.zoomScale);
  EXPECT_EQ(p->legLayer()->getAnchorPoint(), c.zoomAnchor);
  // Untreated toes' objects stay parked.
  for (int i = 0; i < 5; ++i) {
    if (i == c.toe - 1) continue;
    EXPECT_EQ(p->injurySprites()[i]->getPosition(), pw::Vec2(20000, 200000));
  }
  // The tools have risen 200 points from below the bottom edge.
  EXPECT_EQ(p->toolItem8()->getPosition(), pw::Vec2(-120, -430));
  EXPECT_EQ(p->toolItem12()->getPosition(), pw::Vec2(80, -430));
  EXPECT_TRUE(missingAssets().empty());
}

// The course helpers assert inside void functions, where a fatal failure returns from the helper
// alone. ASSERT_NO_FATAL_FAILURE ends the test as well, so no later step runs on a half-finished
// one.
TEST_P(PlasterToe, CreamAndPlasterCourseByTouchesAlone) {
  const ToeCase& c = GetParam();
  Playarea2* p = enter(c.toe);
  ASSERT_NE(p, nullptr);
  ASSERT_NO_FATAL_FAILURE(creamByTouches());
  EXPECT_FALSE(p->toolItem8()->isEnabled()) << "the cream tool retires";
  EXPECT_TRUE(p->toolItem12()->isEnabled());
  EXPECT_TRUE(played("button_pressed.mp3"));
  ASSERT_NO_FATAL_FAILURE(plasterByTouches());
  EXPECT_TRUE(played("plaster_voice.mp3"));
  EXPECT_EQ(int(p->plasterStep()), 0);
  EXPECT_FALSE(p->cream().creamSprite->isVisible()) << "the plaster covers the cream";
  // Once the plaster is on, both tools retire on the next tap.
  tapNode(p->toolItem12());
  EXPECT_FALSE(p->toolItem12()->isEnabled());
  EXPECT_EQ(int(p->plasterStep()), 0);
  ASSERT_NO_FATAL_FAILURE(openView());
  // The message is built only when the check fails, so entry 0 is read only from a list that has
  // one.
  EXPECT_TRUE(missingAssets().empty()) << missingAssets().size() << " missing, first: " << missingAssets()[0];
}

// Names each case by its toe, so a failure reads toe4 and not the row index 3.
INSTANTIATE_TEST_SUITE_P(Toes, PlasterToe, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ToeCase>& i) { return "toe" + std::to_string(i.param.toe); });

TEST_F(PlasterTest, LettingGoOfTheTubeOffTheToeSendsItBackAndTheStepStartsOver) {
  Playarea2* p = enter(2);
  tapNode(p->toolItem8());
  stroke(onScreen(p->cream().creamTubeSprite), {40, 40});  // away from the toe
  // stroke() runs a single frame after the lift, too short for the step to close: it is still 1
  // here and 0 half a second later.
  EXPECT_EQ(int(p->plasterStep()), 1);
  h.advance(0.5f);
  EXPECT_EQ(int(p->plasterStep()), 0);
  EXPECT_EQ(p->cream().creamTubeSprite->getPosition(), pw::Vec2(20000, 20000));
  EXPECT_TRUE(p->toolItem8()->isEnabled());
  // The whole course must still work after the failed try, which shows that nothing of it was left
  // behind.
  ASSERT_NO_FATAL_FAILURE(creamByTouches());
}

// A touch the system takes (a swipe from the screen's edge) ends the drag as a lift does.
TEST_F(PlasterTest, ExitButtonsHideWhileDraggingAndComeBackOnLiftOrCancel) {
  for (bool cancelled : {false, true}) {
    SCOPED_TRACE(cancelled ? "cancelled" : "lifted");
    Playarea2* p = enter(1);
    tapNode(p->toolItem8());
    h.down({400, 300});
    h.frames(1);
    h.move({420, 320});
    h.frames(1);
    // The buttons are hidden by moving them far off the window, not by their visible flag, so the
    // position is what tells.
    EXPECT_GT(p->goPaintSprite()->getPositionX(), 10000);
    EXPECT_GT(p->levelMenuShortcutMenu()->getPositionX(), 10000);
    if (cancelled) h.cancel({420, 320});
    else h.up({420, 320});
    h.frames(1);
    EXPECT_EQ(p->goPaintSprite()->getPosition(), pw::Vec2(220, 870));
    EXPECT_EQ(p->levelMenuShortcutMenu()->getPosition(), pw::Vec2(70, 870));
  }
}

TEST_F(PlasterTest, LettingGoOfTheSmallPlasterOffTheToePutsItAwayUntilTheToolIsTappedAgain) {
  Playarea2* p = enter(3);
  tapNode(p->toolItem12());
  stroke(onScreen(p->plaster().plasterThumbSprite), {40, 40});
  EXPECT_EQ(state().done[Step::Plaster], 0);
  h.advance(0.5f);
  EXPECT_EQ(int(p->plasterStep()), 0);
  // The step closes at 0.2 s, while the 0.3 s move home still runs: parking stops it.
  EXPECT_EQ(p->plaster().plasterThumbSprite->getPosition(), pw::Vec2(45444, 44544));
  EXPECT_TRUE(p->toolItem12()->isEnabled());
  ASSERT_NO_FATAL_FAILURE(plasterByTouches());
}

TEST_F(PlasterTest, HintEightSlidesInWithTheCreamAndOutWhenTheStepCloses) {
  Playarea2* p = enter(1);
  EXPECT_EQ(p->hintSprite()->getPosition(), pw::Vec2(868, 863));
  tapNode(p->toolItem8());
  h.advance(1.1f);
  EXPECT_EQ(p->hintNumber(), 8);
  // The hint waits at x = 868, beyond the right edge of the 768-point window, and slides 200
  // points left to 668. Closing the step takes it back to 868.
  EXPECT_NEAR(p->hintSprite()->getPositionX(), 668, 0.01);
  h.tap({700, 100});  // let go: the tube returns and the step closes
  h.advance(1.0f);
  EXPECT_NEAR(p->hintSprite()->getPositionX(), 868, 0.01);
}

}  // namespace
