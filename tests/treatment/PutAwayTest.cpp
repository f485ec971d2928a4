// Whatever takes a tool out of the child's hand without a lift (a tray button, the board,
// leaving the scene, the host going to the background) stops its loop sound and puts it back
// at its button; a step whose work was done is recorded, not lost.
#include <functional>
#include <string>

#include "app/GameApplication.h"
#include "app/GameState.h"
#include "app/Parking.h"
#include "kit/MenuPanel.h"
#include "render/Texture.h"
#include "scene/Menu.h"
#include "scene/RenderTarget.h"
#include "scene/Sprite.h"
#include "treatment/TreatmentTest.h"

namespace {

std::string picture(pw::MenuItemImage* it) { return it->getNormalImage()->getTexture()->key(); }

bool onScreen(const pw::Node* n) {
  return n->isVisible() && n->worldBoundingBox().intersectsRect(pw::Rect(0, 0, 768, 1024));
}

class PutAway : public TreatmentTest {
 protected:
  // The zoomed toe with tray group 2 out and the x-ray taken: its hum plays.
  void takeXray(int toe) {
    zoomedToe(toe);
    tapNode(p->kitButtonItem());
    h.advance(3);
    tapNode(p->toolItem(11));
    h.advance(0.2f);
    ASSERT_EQ(int(p->selectedTool()), 1300);
    hum = 0;
    for (const auto& e : sounds)
      if (e.op == "play" && e.file == "xray_sound_effect.mp3") hum = e.id;
    ASSERT_NE(hum, 0u);
    ASSERT_TRUE(pw::AudioEngine::shared().isEffectPlaying(hum));
  }
  // The x-ray is back at its button, its view and its hum gone.
  void expectXrayPutAway(const std::string& path) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(pw::AudioEngine::shared().isEffectPlaying(hum)) << "the hum plays on";
    EXPECT_FALSE(p->tool<XrayTool>()->fingerXraySprite->isVisible());
    EXPECT_FALSE(onScreen(p->tool<XrayTool>()->xrayFrameSprite)) << "the lens stays on the foot";
    EXPECT_FALSE(onScreen(p->tool<XrayTool>()->xrayRenderTarget->getSprite()));
    EXPECT_NE(int(p->selectedTool()), 1300);
    EXPECT_EQ(picture(p->toolItem(11)), "iteam_btn_11.png");
  }
  unsigned hum = 0;
};

// Every way the x-ray can leave the child's hand, the lens untapped: nothing is recorded.
TEST_F(PutAway, EveryPathTakingTheXrayStopsItsHumAndTakesItsLensAway) {
  struct Path {
    const char* name;
    std::function<void()> take;
    bool leaves;  // the scene is replaced
  };
  const Path paths[] = {
      {"kit button", [this] { tapNode(p->kitButtonItem()); }, false},
      {"suitcase", [this] { tapNode(p->suitcaseNextItem()); }, false},
      {"another tool", [this] { tapNode(p->toolItem(5)); }, false},
      {"board", [this] { tapNode(p->completeBoard().boardButtonItem); }, false},
      {"level-menu shortcut", [this] { tapNode(p->levelMenuShortcutItem()); }, true},
      {"next shortcut", [this] { tapNode(p->nextShortcutItem()); }, true},
      {"back key", [this] { h.back(); }, true},
      {"host pausing", [] {
         GameApplication& app = *GameApplication::shared();
         app.applicationDidEnterBackground();
         app.applicationWillEnterForeground();
       }, false},
  };
  for (const Path& path : paths) {
    SCOPED_TRACE(path.name);
    state().done[Step::Xray] = 0;
    takeXray(5);
    if (HasFatalFailure()) return;
    p->retain();  // to look at it once replaced
    Playarea1* scene = p;
    path.take();
    h.advance(1.5f);
    if (path.leaves) {
      EXPECT_NE(screen<Playarea1>(), scene);
      EXPECT_FALSE(pw::AudioEngine::shared().isEffectPlaying(hum)) << "the hum plays into the next screen";
    } else {
      expectXrayPutAway(path.name);
    }
    EXPECT_EQ(state().done[Step::Xray], 0) << "the lens was never tapped";
    scene->release();
  }
}

// The course by touches: the lens tapped, then the next group opened before the step's
// end: the step is recorded at once, and the next tool taken is not closed by the x-ray's end.
TEST_F(PutAway, ALensTappedThenPutAwayRecordsTheStepAndLeavesTheNextToolAlone) {
  takeXray(1);
  if (HasFatalFailure()) return;
  tapNode(p->tool<XrayTool>()->xrayBrushSprite);
  tapNode(p->tool<XrayTool>()->xrayBrushSprite);  // a second tap ends nothing twice
  h.advance(0.3f);
  tapNode(p->toolItem(7));  // the ice, from the same group
  EXPECT_EQ(state().done[Step::Xray], 1);
  expectXrayPutAway("tapped, then the ice");
  h.advance(2.0f);
  EXPECT_EQ(int(p->selectedTool()), 9) << "the ice is still in hand";
  EXPECT_TRUE(onScreen(p->tool<IceTool>()->iceSprite));
}

// A dragged tool whose loop plays, taken by another finger's tap on the tray: its loop stops,
// it leaves the foot, and its button comes back.
TEST_F(PutAway, ADraggedToolGoesBackWhenAnotherFingerTapsTheTray) {
  zoomedToe(2);
  tapNode(p->toolItem(2));  // the water spray
  h.advance(0.6f);
  pw::Vec2 wet = centre(p->leg().waterAfterSpraySprite);
  h.down(centre(p->tool<WaterSprayTool>()->waterSpraySprite), 0);
  for (int k = 0; k < 6; ++k) h.move(wet + pw::Vec2{-240.f + float(k), -150}, 0);
  unsigned loop = 0;
  for (const auto& e : sounds)
    if (e.op == "play" && e.file == "first_view_shower.m4a") loop = e.id;
  ASSERT_NE(loop, 0u) << "the spray's loop started";
  h.tap(centre(p->toolItem(3)), 1);  // the dryer, by a second finger
  EXPECT_FALSE(pw::AudioEngine::shared().isEffectPlaying(loop));
  EXPECT_EQ(int(p->selectedTool()), 5);
  EXPECT_EQ(picture(p->toolItem(2)), "iteam_btn_2.png");
  h.advance(0.5f);
  EXPECT_FALSE(onScreen(p->tool<WaterSprayTool>()->waterSpraySprite));
  h.up(wet, 0);
}

// A syringe on its spot, put away by the board: its plunger cannot be pushed where it stood.
TEST_F(PutAway, ASyringeOnItsSpotGoesWithItsPlunger) {
  zoomedToe(2);
  tapNode(p->toolItem(1));
  h.advance(0.6f);
  h.down(centre(p->tool<SyringeTool>()->injectionPart1Sprite));
  const pw::Vec2 spot = centre(p->tool<SyringeTool>()->injectionSpotMarker);
  for (int k = 0; k < 40 && int(p->selectedTool()) == 3; ++k) h.move(spot + pw::Vec2{-50.f + float(k % 2), 90});
  h.up(spot);
  ASSERT_EQ(int(p->selectedTool()), 100) << "the needle on its spot";
  const pw::Vec2 plunger = centre(p->tool<SyringeTool>()->injectionTargetMarker);
  tapNode(p->completeBoard().boardButtonItem);
  h.advance(1);
  p->close_complete_board(nullptr);
  h.advance(1);
  EXPECT_EQ(picture(p->toolItem(1)), "iteam_btn_1.png");
  EXPECT_TRUE(p->toolItem(1)->isEnabled());
  h.down(plunger);
  EXPECT_NE(int(p->selectedTool()), 101) << "a plunger with no syringe";
  h.up(plunger);
}

}  // namespace
