// The whole course of one toe by touches alone, for each of the five toes: washing, drying and
// the zoom, every tool of the treatment, then the plaster scene's cream and plaster, and the
// paint button into the drawing screen. After each step no tool of it is left on screen.
#include <string>
#include <vector>

#include "app/GameState.h"
#include "design/Design.h"
#include "gestures/TreatmentFixture.h"
#include "plaster/Playarea2.h"
#include "render/Texture.h"
#include "scene/Menu.h"
#include "scene/Sprite.h"
#include "treatment/Playarea1.h"

namespace {

class FullTreatment : public TreatmentFixture, public ::testing::WithParamInterface<int> {
 protected:
  // Names of the nodes in the list that can be seen in the window.
  static std::vector<std::string> seen(std::initializer_list<pw::Node*> nodes) {
    std::vector<std::string> out;
    for (pw::Node* n : nodes) {
      auto* s = dynamic_cast<pw::Sprite*>(n);
      bool shown = n->isVisible() && (!s || s->getOpacity() > 0);
      if (shown && n->worldBoundingBox().intersectsRect(pw::Rect(0, 0, 768, 1024))) out.push_back(n->getName());
    }
    return out;
  }
  // The treatment's tools once a step is over and the tool has had time to leave.
  void expectNoToolOnScreen(const char* step) {
    h.advance(1.0f);
    std::vector<std::string> left = seen(
        {p->tool<Washing>()->showerSprite, p->tool<Washing>()->towelSprite, p->tool<SyringeTool>()->injectionPart1Sprite, p->tool<SyringeTool>()->injectionPart2Sprite, p->tool<SyringeTool>()->injectionPart3Sprite,
         p->tool<SyringeTool>()->injectionGrayHintSprite, p->tool<SyringeTool>()->injectionSpotMarker, p->tool<WaterSprayTool>()->waterSpraySprite, p->tool<DryerTool>()->dryerSprite, p->tool<GermRemoverTool>()->germRemoverSprite,
         p->tool<PusRemoverTool>()->pusRemoverSprite, p->tool<PusRemoverTool>()->pusRemoverGraySprite, p->tool<CottonTool>()->cottonSprite, p->tool<CottonTool>()->cottonColorSprite, p->tool<IceTool>()->iceSprite,
         p->tool<FingerSprayTool>()->sprayBottleSprite, p->tool<FingerSprayTool>()->sprayNozzleSprite, p->tool<XrayTool>()->xrayFrameSprite});
    EXPECT_TRUE(left.empty()) << "after " << step << ", still on screen: " << testing::PrintToString(left);
  }

  // The plaster scene's steps, as a child does them.
  void stroke(pw::Vec2 from, pw::Vec2 to) {
    h.down(from);
    for (int i = 1; i <= 12; ++i) h.move(from + (to - from) * (float(i) / 12.f));
    h.move(to);
    h.up(to);
  }
  static pw::Vec2 onScreen(pw::Node* n) { return n->getParent()->convertToWorldSpace(n->getPosition()); }
  void creamAndPlaster(Playarea2* q) {
    const int i = state().toe - 1;
    h.tap(onScreen(q->toolItem8()));
    ASSERT_EQ(int(q->plasterStep()), 1);
    h.advance(0.6f);
    pw::Vec2 finger = q->injurySprites()[i]->getPosition() - pw::Vec2(70 * q->ratioX(), 130 * q->ratioY());
    stroke(onScreen(q->cream().creamTubeSprite), q->legLayer()->convertToWorldSpace(finger));
    ASSERT_EQ(int(q->plasterStep()), 100);
    h.tap(onScreen(q->cream().creamTubeSprite));
    h.advance(2.2f);
    stroke(onScreen(q->cream().creamCottonSprite), onScreen(q->cream().creamSprite));
    EXPECT_EQ(state().done[Step::Cream], 1);
    h.advance(1.0f);
    // The cotton rests by the cream until the plaster covers both.
    std::vector<std::string> left = seen({q->cream().creamTubeSprite, q->plaster().plasterThumbSprite});
    EXPECT_TRUE(left.empty()) << "after the cream: " << testing::PrintToString(left);

    h.tap(onScreen(q->toolItem12()));
    ASSERT_EQ(int(q->plasterStep()), 3);
    h.advance(0.5f);
    stroke(onScreen(q->plaster().plasterThumbSprite), onScreen(q->brokenNailSprites()[i]));
    EXPECT_EQ(state().done[Step::Plaster], 1);
    h.advance(1.0f);
    left = seen({q->cream().creamTubeSprite, q->cream().creamCottonSprite, q->plaster().plasterThumbSprite});
    EXPECT_TRUE(left.empty()) << "after the plaster: " << testing::PrintToString(left);
    EXPECT_TRUE(q->plaster().plasterOnToeSprite->isVisible());
  }
};

TEST_P(FullTreatment, EveryStepByTouchFromTheZoomToThePaintButton) {
  start(GetParam());
  if (HasFatalFailure()) return;
  wash();
  // The towel slid in only after the clay was gone.
  EXPECT_LT(p->tool<Washing>()->towelSprite->getPositionX(), 768);
  dry();
  zoom();
  expectNoToolOnScreen("the zoom");
  placeSyringe();
  pushPlunger();
  expectNoToolOnScreen("the syringe");
  spray();
  expectNoToolOnScreen("the water spray");
  dryToe();
  expectNoToolOnScreen("the dryer");
  pinchGerms();
  if (HasFatalFailure()) return;
  expectNoToolOnScreen("the germ remover");
  nextGroup();
  removePus();
  expectNoToolOnScreen("the pus remover");
  cleanWithCotton();
  expectNoToolOnScreen("the cotton");
  coolWithIce();
  expectNoToolOnScreen("the ice");
  takeXray();
  expectNoToolOnScreen("the x-ray");
  nextGroup();
  sprayFinger();
  expectNoToolOnScreen("the medicine spray");
  pullForks();
  if (HasFatalFailure()) return;
  pullBlueGerms();
  if (HasFatalFailure()) return;
  putBandage(7);
  expectNoToolOnScreen("the band-aid");

  for (int flag : {state().done[Step::Injection], state().done[Step::Spray], state().done[Step::Dryer], state().done[Step::GermsPinch], state().done[Step::PusRemover], state().done[Step::Cotton],
                   state().done[Step::Ice], state().done[Step::FingerSpray], state().done[Step::Bandage], state().done[Step::Xray]})
    EXPECT_EQ(flag, 1);
  EXPECT_EQ(state().bandaidColour, 7);
  EXPECT_EQ(p->tool<BandageTool>()->bandageOnLegSprite->getTexture()->key(), "bandage_on_leg_7.png");
  EXPECT_TRUE(p->tool<BandageTool>()->bandageOnLegSprite->isVisible());

  tapItem("boardButtonItem");
  h.advance(1.6f);
  for (int i = 0; i < 12; ++i) {
    bool treatedHere = i != 7 && i != 10;  // cream and plaster belong to the plaster scene
    EXPECT_EQ(p->completeBoard().boardCheckSprites[i]->getOpacity(), treatedHere ? 255 : 0) << "mark " << i;
  }
  tapItem("boardButtonItem");  // closed again
  h.advance(1.0f);

  // On to the plaster scene by the next shortcut.
  tapItem("nextShortcutItem");
  h.advance(2.5f);
  auto* q = screen<Playarea2>();
  ASSERT_NE(q, nullptr) << "the next shortcut leads to the plaster scene";
  ASSERT_NO_FATAL_FAILURE(creamAndPlaster(q));
  for (int flag : {state().done[Step::Injection], state().done[Step::Spray], state().done[Step::Dryer], state().done[Step::GermsPinch], state().done[Step::PusRemover], state().done[Step::Cotton],
                   state().done[Step::Ice], state().done[Step::FingerSpray], state().done[Step::Bandage], state().done[Step::Xray], state().done[Step::Cream], state().done[Step::Plaster]})
    EXPECT_EQ(flag, 1);

  h.tap(onScreen(q->goPaintSprite()));
  h.advance(1.5f);
  EXPECT_NE(screen<Design>(), nullptr) << "the paint button leads to the drawing screen";
  EXPECT_TRUE(missingAssets().empty());
}

INSTANTIATE_TEST_SUITE_P(Toes, FullTreatment, ::testing::Values(1, 2, 3, 4, 5),
                         [](const auto& info) { return "toe" + std::to_string(info.param); });

}  // namespace
