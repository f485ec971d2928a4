// What a child meets on the zoomed toe: a step whose handle lies under another button, a tool
// button tapped again while its tool is out, and tools that must leave the screen once put
// away. Everything is played by touches from the whole-leg view on.
#include <string>

#include "app/GameState.h"
#include "gestures/TreatmentFixture.h"
#include "scene/Menu.h"
#include "scene/Sprite.h"
#include "treatment/Playarea1.h"

namespace {

class ReachAndPutAway : public TreatmentFixture {
 protected:
  void zoomByTouches(int toe) {
    start(toe);
    ASSERT_FALSE(HasFatalFailure());
    wash();
    dry();
    zoom();
  }
  static bool onScreen(const pw::Node* n) {
    return n->isVisible() && n->worldBoundingBox().intersectsRect(pw::Rect(0, 0, 768, 1024));
  }
};

TEST_F(ReachAndPutAway, Toe1PlungerUnderTheNextShortcutCanBePushedWithoutLeavingTheScene) {
  zoomByTouches(1);
  if (HasFatalFailure()) return;
  placeSyringe();
  if (HasFatalFailure()) return;
  pw::Vec2 marker = centre(p->tool<SyringeTool>()->injectionTargetMarker);
  // The marker's middle lies where the next shortcut stands in the layout.
  pw::Rect nextHome(25, 764, 90, 72);
  ASSERT_TRUE(nextHome.containsPoint(marker)) << marker.x << "," << marker.y;
  h.down(marker);
  ASSERT_EQ(int(p->selectedTool()), 101) << "the press reached the plunger";
  for (int k = 1; k < 60 && int(p->selectedTool()) == 101; ++k) h.move(centre(p->tool<SyringeTool>()->injectionPart3Sprite) + pw::Vec2{0.5f * float(k), -0.5f * float(k)});
  h.up(centre(p->tool<SyringeTool>()->injectionPart3Sprite));
  h.advance(1.0f);
  EXPECT_EQ(screen<Playarea1>(), p) << "still in the treatment scene";
  EXPECT_EQ(state().done[Step::Injection], 1);
  // Once the syringe is done the shortcuts are back where they were.
  EXPECT_EQ(p->nextShortcutMenu()->getPosition(), pw::Vec2(70, 800));
  EXPECT_EQ(p->levelMenuShortcutMenu()->getPosition(), pw::Vec2(70, 900));
}

TEST_F(ReachAndPutAway, TappingTheButtonOfTheToolInUseBringsItBackAndKeepsItInHand) {
  zoomByTouches(2);
  if (HasFatalFailure()) return;
  struct Case {
    const char* item;
    int mode;
    pw::Sprite* (*tool)(const Playarea1&);
  } cases[] = {{"toolItem4", 6, [](const Playarea1& s) { return s.tool<GermRemoverTool>()->germRemoverSprite; }},
               {"toolItem1", 3, [](const Playarea1& s) { return s.tool<SyringeTool>()->injectionPart1Sprite; }},
               {"toolItem2", 4, [](const Playarea1& s) { return s.tool<WaterSprayTool>()->waterSpraySprite; }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    takeTool(c.item, c.mode);
    tapItem(c.item);
    h.advance(1.0f);
    EXPECT_EQ(int(p->selectedTool()), c.mode);
    pw::Sprite* tool = c.tool(*p);
    EXPECT_TRUE(onScreen(tool));
    EXPECT_EQ(tool->getOpacity(), 255);
  }
}

TEST_F(ReachAndPutAway, ToolsLeaveTheScreenOnceTheirStepIsOver) {
  zoomByTouches(2);
  if (HasFatalFailure()) return;
  placeSyringe();
  pushPlunger();
  spray();
  h.advance(1.0f);
  EXPECT_FALSE(onScreen(p->tool<WaterSprayTool>()->waterSpraySprite));
  dryToe();
  h.advance(1.0f);
  EXPECT_FALSE(onScreen(p->tool<DryerTool>()->dryerSprite)) << "dryer at " << p->tool<DryerTool>()->dryerSprite->getPositionX();
  pinchGerms();
  nextGroup();
  nextGroup();
  sprayFinger();
  h.advance(1.0f);
  EXPECT_FALSE(onScreen(p->tool<FingerSprayTool>()->sprayBottleSprite)) << "bottle at " << p->tool<FingerSprayTool>()->sprayBottleSprite->getPositionX();
  // A band-aid let go before it reaches the toe goes away and can be taken again.
  takeTool("toolItem10", 12);
  h.down(neutralPoint());
  rubAt(neutralPoint() + pw::Vec2{-100, -100}, 2);
  h.up(neutralPoint() + pw::Vec2{-100, -100});
  h.advance(1.0f);
  EXPECT_EQ(int(p->selectedTool()), 0);
  EXPECT_FALSE(onScreen(p->tool<BandageTool>()->bandageOnLegSprite)) << "band-aid at " << p->tool<BandageTool>()->bandageOnLegSprite->getPositionX();
  putBandage(3);
  EXPECT_EQ(state().done[Step::Bandage], 1);
}

TEST_F(ReachAndPutAway, BlueGermsKeepTheirFootAnchorThroughTheirAnimation) {
  zoomByTouches(3);
  if (HasFatalFailure()) return;
  for (int frame = 0; frame < 12; ++frame) {
    h.advance(0.25f);
    for (pw::Sprite* germ : p->tool<BlueGermPullOut>()->blueGermSprites) {
      ASSERT_EQ(germ->getAnchorPoint(), pw::Vec2(0.55f, 0)) << "after " << frame << " steps";
    }
  }
}

}  // namespace
