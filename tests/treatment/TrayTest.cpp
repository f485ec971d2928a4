// The tool tray: the group walk with its timings and disabled spans, the slide-in delays, and
// the common start of every tray tap.
#include <algorithm>

#include "app/GameState.h"
#include "kit/MenuPanel.h"
#include "render/Texture.h"
#include "scene/Menu.h"
#include "scene/RenderTarget.h"
#include "scene/Sprite.h"
#include "treatment/TreatmentTest.h"

namespace {

std::string picture(pw::MenuItemImage* it) { return it->getNormalImage()->getTexture()->key(); }

struct TrayState {
  int kitState, nextBunch;
};
bool operator==(TrayState a, TrayState b) { return a.kitState == b.kitState && a.nextBunch == b.nextBunch; }
std::ostream& operator<<(std::ostream& os, TrayState s) { return os << "(" << s.kitState << ", " << s.nextBunch << ")"; }

}  // namespace

TEST_F(TreatmentTest, TrayWalksThroughTheThreeGroupsWithItsTimings) {
  showToe(2);
  h.advance(1);
  p->gotoZoomViewMethod();
  auto state = [&] { return TrayState{p->kitState(), p->nextBunch()}; };
  EXPECT_EQ(state(), (TrayState{1, 0}));
  EXPECT_TRUE(p->suitcaseNextMenu()->isVisible());

  h.advance(0.95f);
  EXPECT_EQ(state(), (TrayState{1, 0}));
  h.advance(0.1f);  // 1 s after the zoom: group 1 out, the kit button usable at once
  EXPECT_EQ(state(), (TrayState{2, 2}));
  EXPECT_TRUE(p->kitButtonItem()->isEnabled());
  EXPECT_TRUE(p->toolItem(4)->isEnabled());
  EXPECT_TRUE(p->kitOpenDummySprite()->isVisible());
  h.advance(0.7f);  // kit_close
  EXPECT_FALSE(p->kitOpenDummySprite()->isVisible());
  EXPECT_EQ(picture(p->kitButtonItem()), "setting_close.png");
  EXPECT_TRUE(p->suitcaseNextItem()->isEnabled());
  h.advance(0.6f);  // the group has settled in its slots
  EXPECT_FLOAT_EQ(p->toolItem(4)->getPositionX(), 250);

  // Each tap on the kit (or the suitcase) button: in at once, both disabled for 0.9 s, the
  // next group out 2 s later, the kit button disabled again until 0.7 s after that.
  const TrayState after[3] = {{2, 3}, {2, 1}, {2, 2}};
  for (int round = 0; round < 3; ++round) {
    pw::MenuItemImage* button = round == 1 ? p->suitcaseNextItem() : p->kitButtonItem();
    tapNode(button);
    EXPECT_EQ(p->kitState(), 1) << "round " << round;
    EXPECT_FALSE(p->kitButtonItem()->isEnabled());
    EXPECT_FALSE(p->suitcaseNextItem()->isEnabled());
    EXPECT_EQ(picture(p->kitButtonItem()), "setting_open.png");
    h.advance(0.8f);
    EXPECT_FALSE(p->kitButtonItem()->isEnabled()) << "round " << round;
    h.advance(0.15f);  // kit_close, 0.9 s after the tap
    EXPECT_TRUE(p->kitButtonItem()->isEnabled()) << "round " << round;
    EXPECT_TRUE(p->suitcaseNextItem()->isEnabled());
    EXPECT_EQ(p->kitState(), 1);
    h.advance(1.1f);  // 2 s after the tap: the next group
    EXPECT_EQ(state(), after[round]) << "round " << round;
    bool groupOne = round == 2;
    EXPECT_EQ(p->kitButtonItem()->isEnabled(), groupOne) << "round " << round;
    h.advance(0.75f);
    EXPECT_TRUE(p->kitButtonItem()->isEnabled()) << "round " << round;
    h.advance(0.5f);
  }
  EXPECT_TRUE(p->toolItem(1)->isVisible());
  EXPECT_FALSE(p->toolItem(9)->isVisible());
  EXPECT_TRUE(missingAssets().empty());
}

TEST_F(TreatmentTest, GroupThreeSlidesInWithDelaysZeroAndATenth) {
  zoomedToe(4);
  p->Item_selecton(p->kitButtonItem());  // group 1 in, group 2 out
  h.advance(3);
  p->Item_selecton(p->kitButtonItem());  // group 2 in, group 3 out
  h.advance(3);
  ASSERT_EQ(p->nextBunch(), 1);
  EXPECT_FLOAT_EQ(p->toolItem(9)->getPositionX(), -150);
  EXPECT_FLOAT_EQ(p->toolItem(10)->getPositionX(), -20);

  p->Item_selecton(p->kitButtonItem());
  h.advance(0.05f);
  EXPECT_NE(p->toolItem(9)->getPositionX(), -150.f);   // moving at once
  EXPECT_FLOAT_EQ(p->toolItem(10)->getPositionX(), -20);  // still waiting
  EXPECT_FALSE(p->toolItem(9)->isEnabled());
  EXPECT_FALSE(p->toolItem(10)->isEnabled());
  h.advance(0.5f);  // 0.55 s: the first is in the kit and hidden, the second still on its way
  EXPECT_FLOAT_EQ(p->toolItem(9)->getPositionX(), -300);
  EXPECT_FALSE(p->toolItem(9)->isVisible());
  EXPECT_TRUE(p->toolItem(10)->isVisible());
  h.advance(0.1f);
  EXPECT_FLOAT_EQ(p->toolItem(10)->getPositionX(), -300);
  EXPECT_FALSE(p->toolItem(10)->isVisible());
}

TEST_F(TreatmentTest, EveryTrayTapSoundsAndPutsTheSyringeAndGermRemoverAway) {
  zoomedToe(1);
  struct Tap {
    int item;  // the tool button's number, 0 for the kit button
    int mode;  // selectedTool after the tap
  };
  const Tap taps[] = {{1, 3}, {4, 6}, {2, 4}, {3, 5}, {1, 3}, {0, 0}};
  int sounds = playedCount("button_pressed.mp3");
  for (const Tap& t : taps) {
    pw::MenuItemImage* item = t.item ? p->toolItem(t.item) : p->kitButtonItem();
    if (item != p->kitButtonItem() && item != p->toolItem(1)) p->toolItem(1)->setEnabled(false);  // as a placed syringe leaves it
    tapNode(item);
    EXPECT_EQ(playedCount("button_pressed.mp3"), ++sounds) << item->getName();
    // Re-enabled by every tap; the kit tap then disables group 1 as it slides in.
    EXPECT_EQ(p->toolItem(1)->isEnabled(), item != p->kitButtonItem()) << item->getName();
    EXPECT_EQ(int(p->selectedTool()), t.mode) << item->getName();
    EXPECT_EQ(picture(p->toolItem(4)), item == p->toolItem(4) ? "item_btn_blank.png" : "iteam_btn_4.png");
    if (item == p->toolItem(1)) {
      EXPECT_FLOAT_EQ(p->tool<SyringeTool>()->injectionPart1Sprite->getPositionX(), 221);
      EXPECT_FLOAT_EQ(p->tool<SyringeTool>()->injectionPart3Sprite->getPositionY(), 291);
      EXPECT_EQ(picture(p->toolItem(1)), "item_btn_blank.png");
    } else {
      EXPECT_FLOAT_EQ(p->tool<SyringeTool>()->injectionPart1Sprite->getPositionX(), 2000000) << item->getName();
      EXPECT_FLOAT_EQ(p->tool<SyringeTool>()->injectionTipMarker->getPositionX(), 121212);
      EXPECT_EQ(picture(p->toolItem(1)), "iteam_btn_1.png");
    }
    if (item == p->toolItem(4)) EXPECT_FLOAT_EQ(p->tool<GermRemoverTool>()->germRemoverSprite->getPositionX(), 634);
    else EXPECT_FLOAT_EQ(p->tool<GermRemoverTool>()->germRemoverSprite->getPositionX(), 220000) << item->getName();
    h.advance(1);
  }
  EXPECT_EQ(p->hintNumber(), 1);
  // The kit took the syringe out of hand, and its hint went with it.
  EXPECT_FLOAT_EQ(p->hintSprite()->getPositionX(), 868);
}

TEST_F(TreatmentTest, ToolTapsBringTheirToolToTheToe) {
  zoomedToe(3);
  p->Item_selecton(p->toolItem(6));  // cotton, on the leg layer
  EXPECT_EQ(int(p->selectedTool()), 8);
  EXPECT_EQ(p->tool<CottonTool>()->cottonSprite->getPosition(), (pw::Vec2{400, 250}));
  EXPECT_EQ(p->hintNumber(), 6);
  EXPECT_EQ(picture(p->toolItem(6)), "item_btn_blank.png");
  p->Item_selecton(p->toolItem(10));  // band-aid
  EXPECT_EQ(int(p->selectedTool()), 12);
  EXPECT_TRUE(p->tool<BandageTool>()->bandageOnLegSprite->isVisible());
  EXPECT_EQ(p->tool<BandageTool>()->bandageOnLegSprite->getPosition(), (pw::Vec2{450, 220}));
  EXPECT_FLOAT_EQ(p->tool<BandageTool>()->bandageOnLegSprite->getRotation(), 40);
  EXPECT_FLOAT_EQ(p->tool<BandageTool>()->bandageOnLegSprite->getScaleX(), 0.4f);
  p->Item_selecton(p->toolItem(9));  // finger spray hides the band-aid
  EXPECT_FALSE(p->tool<BandageTool>()->bandageOnLegSprite->isVisible());
  EXPECT_EQ(p->tool<FingerSprayTool>()->sprayBottleSprite->getPosition(), (pw::Vec2{159, 210}));
}

TEST_F(TreatmentTest, XraySoundStartsOnlyWhenTheLoopIsReady) {
  zoomedToe(5);
  p->setLoopSoundReady(false);
  p->Item_selecton(p->toolItem(11));
  EXPECT_EQ(int(p->selectedTool()), 1300);
  EXPECT_EQ(playedCount("xray_sound_effect.mp3"), 0);
  p->setLoopSoundReady(true);
  p->Item_selecton(p->toolItem(11));
  EXPECT_EQ(playedCount("xray_sound_effect.mp3"), 1);
  EXPECT_EQ(p->loopSoundReady(), 0);
  EXPECT_TRUE(p->tool<XrayTool>()->fingerXraySprite->isVisible());
  EXPECT_EQ(p->tool<XrayTool>()->xrayBrushSprite->getPosition(), (pw::Vec2{236, 318}));
  EXPECT_EQ(p->tool<XrayTool>()->xrayRenderTarget->getPosition(), (pw::Vec2{384, 512}));
}

TEST_F(TreatmentTest, KitTapBeforeTheFirstGroupOnlyDisablesUntilItComes) {
  showToe(1);
  h.advance(1);
  p->gotoZoomViewMethod();
  p->Item_selecton(p->suitcaseNextItem());
  EXPECT_FALSE(p->suitcaseNextItem()->isEnabled());
  EXPECT_EQ(p->kitState(), 1);
  EXPECT_EQ(p->nextBunch(), 0);
  h.advance(1.05f);
  EXPECT_EQ(p->nextBunch(), 2);
  EXPECT_FALSE(p->suitcaseNextItem()->isEnabled());
  h.advance(0.7f);
  EXPECT_TRUE(p->suitcaseNextItem()->isEnabled());
}

// The hint slides in over the suitcase and hides it: a child tapping the hint taps no
// suitcase, so the group stays out. The kit button still brings the next group.
TEST_F(TreatmentTest, ATapOnTheHintOverTheSuitcaseLeavesTheGroupOut) {
  zoomedToe(2);
  p->Item_selecton(p->toolItem(2));  // the water spray
  h.advance(1.2f);                 // its hint has slid in
  ASSERT_EQ(p->kitState(), 2);
  ASSERT_EQ(p->nextBunch(), 2);
  const pw::Rect hint = p->hintSprite()->worldBoundingBox(), suitcase = p->suitcaseNextItem()->worldBoundingBox();
  const float left = std::max(hint.minX(), suitcase.minX()), right = std::min(hint.maxX(), suitcase.maxX());
  const float bottom = std::max(hint.minY(), suitcase.minY()), top = std::min(hint.maxY(), suitcase.maxY());
  ASSERT_TRUE(left < right && bottom < top) << "the hint lies over the suitcase";
  h.tap({(left + right) / 2, (bottom + top) / 2});
  h.advance(2.5f);
  EXPECT_EQ(p->kitState(), 2) << "the group went back into the kit";
  EXPECT_EQ(p->nextBunch(), 2);
  EXPECT_TRUE(p->toolItem(1)->isVisible());
  tapNode(p->kitButtonItem());
  EXPECT_EQ(p->kitState(), 1);
}
