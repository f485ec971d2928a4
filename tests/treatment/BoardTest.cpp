// The completion board (marks, bar, open and close), the back key and the scene's exits.
#include "app/GameState.h"
#include "front/HelloWorld.h"
#include "front/LevelScreen.h"
#include "kit/MenuPanel.h"
#include "plaster/Playarea2.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/Menu.h"
#include "scene/Sprite.h"
#include "treatment/bandage_class.h"
#include "treatment/TreatmentTest.h"

namespace {

// The flag of mark m: the marks go in the steps' order.
int& flag(int m) { return GameTest::state().done[Step(m)]; }

int marksShown(const CompleteBoard& b) {
  int n = 0;
  for (auto* s : b.boardCheckSprites) n += s->getOpacity() == 255;
  return n;
}

template <class T>
bool runningIs() {
  auto* s = pw::Director::shared()->getRunningScene();
  if (!s) return false;
  for (auto* c : s->getChildren())
    if (dynamic_cast<T*>(c)) return true;
  return false;
}

}  // namespace

TEST_F(TreatmentTest, OpenBoardShowsOneMarkAndOneBarStepPerFinishedStep) {
  struct Case {
    std::vector<int> done;  // marks whose flags are set
  };
  const Case cases[] = {{{}}, {{11}}, {{0, 3, 7}}, {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}}};
  for (const Case& c : cases) {
    state().done.clear();
    for (int m : c.done) flag(m) = 1;
    zoomedToe(2);
    const CompleteBoard& b = p->completeBoard();
    ASSERT_TRUE(b.isCreated());
    tapNode(b.boardButtonItem);
    EXPECT_EQ(p->isBoardOpen(), 1);
    EXPECT_TRUE(b.boardCloseItem->isVisible());
    int n = int(c.done.size());
    EXPECT_NEAR(b.boardTimeSprite->getScaleX(), n * 0.083f, 1e-5) << n;
    EXPECT_EQ(marksShown(b), 0);  // the marks wait for their delays
    h.advance(1.5f);
    EXPECT_EQ(marksShown(b), n);
    for (int m : c.done) EXPECT_EQ(b.boardCheckSprites[m]->getOpacity(), 255) << "mark " << m;
    EXPECT_EQ(b.boardTimeSprite->getOpacity(), 255);
    EXPECT_EQ(b.boardPadSprite->getPosition(), (pw::Vec2{384, 512}));
    EXPECT_FLOAT_EQ(b.boardPadSprite->getScaleX(), 1);
  }
  EXPECT_TRUE(missingAssets().empty());
}

TEST_F(TreatmentTest, MarksFadeInOneAfterAnotherWithTheirDelays) {
  for (int m = 0; m < kStepCount; ++m) flag(m) = 1;
  zoomedToe(1);
  p->open_complete_board(nullptr);
  double opened = h.time();
  h.advance(0.84f);
  EXPECT_EQ(marksShown(p->completeBoard()), 0);
  EXPECT_EQ(p->completeBoard().boardTimeSprite->getOpacity(), 0);
  for (int i = 0; i < 12; ++i) {
    // Halfway between this mark's delay and the next one's.
    h.advance(float(0.85 + 0.05 * i + 0.025 - (h.time() - opened)));
    EXPECT_EQ(marksShown(p->completeBoard()), i + 1) << "mark " << i;
    EXPECT_EQ(p->completeBoard().boardCheckSprites[i]->getOpacity(), 255) << "mark " << i;
  }
}

TEST_F(TreatmentTest, ClosingResetsAndReopeningRecomputesOpeningAgainGrows) {
  state().done[Step::Spray] = state().done[Step::Ice] = 1;
  zoomedToe(3);
  CompleteBoard& b = p->completeBoard();
  p->open_complete_board(b.boardButtonItem);
  h.advance(1.5f);
  EXPECT_NEAR(b.boardTimeSprite->getScaleX(), 2 * 0.083f, 1e-5);

  p->close_complete_board(b.boardCloseItem);
  EXPECT_EQ(p->isBoardOpen(), 0);
  EXPECT_EQ(marksShown(b), 0);
  EXPECT_FLOAT_EQ(b.boardTimeSprite->getScaleX(), 0);
  EXPECT_FALSE(b.boardCloseItem->isVisible());
  EXPECT_FALSE(b.boardCloseItem->isEnabled());
  h.advance(0.6f);
  EXPECT_FLOAT_EQ(b.boardPadSprite->getScaleX(), 0);
  EXPECT_EQ(b.boardPadSprite->getPosition(), (pw::Vec2{698, 450}));

  state().done[Step::Xray] = 1;  // finished while the board was closed
  p->open_complete_board(b.boardButtonItem);
  EXPECT_NEAR(b.boardTimeSprite->getScaleX(), 3 * 0.083f, 1e-5);
  h.advance(0.5f);
  EXPECT_EQ(marksShown(b), 0);  // faded in again with their delays
  h.advance(1.0f);
  EXPECT_EQ(marksShown(b), 3);

  p->open_complete_board(b.boardButtonItem);  // again, without closing
  EXPECT_NEAR(b.boardTimeSprite->getScaleX(), 6 * 0.083f, 1e-5);
  EXPECT_GE(playedCount("button_pressed.mp3"), 4);
}

TEST_F(TreatmentTest, CloseRightAfterOpenLeavesThePadShut) {
  zoomedToe(1);
  CompleteBoard& b = p->completeBoard();
  p->open_complete_board(nullptr);
  h.advance(0.1f);
  p->close_complete_board(nullptr);
  h.advance(1);
  EXPECT_FLOAT_EQ(b.boardPadSprite->getScaleX(), 0);
  p->open_complete_board(nullptr);
  h.advance(0.2f);
  p->close_complete_board(nullptr);
  p->open_complete_board(nullptr);
  h.advance(1);
  EXPECT_FLOAT_EQ(b.boardPadSprite->getScaleX(), 1);
  EXPECT_EQ(b.boardPadSprite->getPosition(), (pw::Vec2{384, 512}));
}

// Also once the band-aid picker has closed: the hidden picker no longer answers the back key
// (it sent the child to the title).
TEST_F(TreatmentTest, BackKeyWithTheBoardOpenOnlyClosesIt) {
  for (bool pickerClosed : {false, true}) {
    SCOPED_TRACE(pickerClosed ? "after the band-aid picker closed" : "no picker");
    zoomedToe(4);
    if (pickerClosed) {
      auto* picker = bandage_class::create(context());
      ASSERT_NE(picker, nullptr);
      p->addChild(picker, 1000);
      h.frames(1);
      picker->bandAidCloseAction();
      h.advance(0.6f);
      ASSERT_FALSE(picker->isVisible());
    }
    p->open_complete_board(nullptr);
    h.advance(1);
    h.back();
    h.frames(2);
    ASSERT_TRUE(runningIs<Playarea1>());
    EXPECT_EQ(p->isBoardOpen(), 0);
    EXPECT_FALSE(p->completeBoard().boardCloseItem->isVisible());
    h.back();
    h.frames(2);
    EXPECT_TRUE(runningIs<LevelScreen>());
  }
}

TEST_F(TreatmentTest, BackKeyBeforeTheZoomLeavesForPatientSelection) {
  showToe(1);
  h.back();
  h.frames(1);
  EXPECT_TRUE(runningIs<LevelScreen>());
}

TEST_F(TreatmentTest, ShortcutsLeaveWithoutTouchOrBackKey) {
  struct Case {
    pw::MenuItemImage* (Playarea1::*item)() const;
    bool toPlaster;
  };
  for (Case c : {Case{&Playarea1::levelMenuShortcutItem, false}, Case{&Playarea1::nextShortcutItem, true}}) {
    showToe(2);
    h.advance(1);
    pw::MenuItemImage* item = (p->*c.item)();
    // The tap's second frame already frees the scene; the item is read after it.
    pw::Scene* treatment = pw::Director::shared()->getRunningScene();
    treatment->retain();
    sounds.clear();
    tapNode(item);
    EXPECT_FALSE(item->isEnabled());
    EXPECT_FALSE(p->isTouchEnabled());
    EXPECT_FALSE(p->isKeypadEnabled());
    ASSERT_GE(sounds.size(), 2u);
    EXPECT_EQ(sounds[0].op, "stopAll");
    EXPECT_TRUE(played("other button.mp3"));
    h.frames(1);
    if (c.toPlaster) EXPECT_TRUE(runningIs<Playarea2>());
    else EXPECT_TRUE(runningIs<LevelScreen>());
    treatment->release();
  }
}

// The picker and the scene both answer one back press: the director takes the last replace
// only and makes that one scene alone, once the treatment scene has exited (it stays alive
// until the press has been handled), so the two scenes' pictures are never held together.
TEST_F(TreatmentTest, BackKeyOfPickerAndSceneTogetherMakesOneSceneChange) {
  zoomedToe(2);
  auto* picker = bandage_class::create(context());
  ASSERT_NE(picker, nullptr);
  p->addChild(picker, 1000);
  h.frames(1);
  ASSERT_TRUE(picker->isKeypadEnabled());

  pw::Scene* treatment = pw::Director::shared()->getRunningScene();
  treatment->retain();
  std::vector<pw::Scene*> incoming;
  bool treatmentRanAtMaking = true;
  pw::Director::shared()->setSceneHook([&](pw::Director::SceneChange, pw::Scene* in, pw::Scene*) {
    in->retain();
    incoming.push_back(in);
    treatmentRanAtMaking = treatment->isRunning();
  });

  h.back();
  ASSERT_EQ(incoming.size(), 1u);  // both handlers asked; only the last ask was made
  EXPECT_FALSE(treatmentRanAtMaking);
  pw::Scene* winner = pw::Director::shared()->getRunningScene();
  EXPECT_EQ(winner, incoming[0]);
  EXPECT_TRUE(winner->isRunning());
  EXPECT_FALSE(treatment->isRunning());
  EXPECT_EQ(treatment->refCount(), 1u);  // only this test holds it: freed by the director
  h.frames(2);
  EXPECT_EQ(pw::Director::shared()->getRunningScene(), winner);
  EXPECT_EQ(pw::Director::shared()->getPendingScene(), nullptr);

  pw::Director::shared()->setSceneHook(nullptr);
  for (auto* s : incoming) s->release();
  treatment->release();
}

// Quick taps on the menu button: the first leaves for patient selection; the others land on
// its back button, which lies under the menu button, while the screen has just come, and
// press nothing. Once the child stops tapping, the back button answers.
TEST_F(TreatmentTest, QuickTapsOnTheMenuButtonStopAtPatientSelection) {
  showToe(2);
  h.advance(1);
  // Where the back button of patient selection (130, 880), 110 x 90, lies under the menu
  // button (70, 900), 90 x 72.
  const pw::Vec2 spot{95, 895};
  ASSERT_TRUE(p->levelMenuShortcutItem()->worldBoundingBox().containsPoint(spot));
  for (int tap = 0; tap < 5; ++tap) {
    h.tap(spot);
    h.advance(0.1f);
  }
  ASSERT_TRUE(runningIs<LevelScreen>()) << "the taps went on past patient selection";
  ASSERT_TRUE(findNode("backItem")->worldBoundingBox().containsPoint(spot));
  h.advance(0.6f);
  h.tap(spot);
  h.frames(1);
  EXPECT_TRUE(runningIs<HelloWorld>()) << "the back button answers once the taps have stopped";
}
