// The whole treatment of one toe by touches alone, for each of the five toes.
#include <string>

#include "app/GameGlobals.h"
#include "gestures/TreatmentFixture.h"
#include "render/Texture.h"
#include "scene/Sprite.h"
#include "treatment/Playarea1.h"

namespace {

class FullTreatment : public TreatmentFixture, public ::testing::WithParamInterface<int> {};

TEST_P(FullTreatment, EveryStepByTouchFillsTheBoard) {
  start(GetParam());
  if (HasFatalFailure()) return;
  wash();
  // The towel slid in only after the clay was gone.
  EXPECT_LT(p->towelSprite->getPositionX(), 768);
  dry();
  zoom();
  placeSyringe();
  pushPlunger();
  spray();
  dryToe();
  pinchGerms();
  if (HasFatalFailure()) return;
  nextGroup();
  removePus();
  cleanWithCotton();
  coolWithIce();
  takeXray();
  nextGroup();
  sprayFinger();
  pullForks();
  if (HasFatalFailure()) return;
  pullBlueGerms();
  if (HasFatalFailure()) return;
  putBandage(7);

  for (int flag : {var_CB_injection, var_CB_spray, var_CB_drayer, var_CB_germspinch, var_CB_pusremover, var_CB_cutton,
                   var_CB_ice, var_CB_fingerspray, var_CB_bandage, var_CB_xray})
    EXPECT_EQ(flag, 1);
  EXPECT_EQ(Bandaid_Color_Tag, 7);
  EXPECT_EQ(p->bandageOnLegSprite->getTexture()->key(), "bandage_on_leg_7.png");
  EXPECT_TRUE(p->bandageOnLegSprite->isVisible());

  tapItem("boardButtonItem");
  h.advance(1.6f);
  for (int i = 0; i < 12; ++i) {
    bool treatedHere = i != 7 && i != 10;  // cream and plaster belong to the plaster scene
    EXPECT_EQ(p->completeBoard.boardCheckSprites[i]->getOpacity(), treatedHere ? 255 : 0) << "mark " << i;
  }
  EXPECT_TRUE(missingAssets().empty());
}

INSTANTIATE_TEST_SUITE_P(Toes, FullTreatment, ::testing::Values(1, 2, 3, 4, 5),
                         [](const auto& info) { return "toe" + std::to_string(info.param); });

}  // namespace
