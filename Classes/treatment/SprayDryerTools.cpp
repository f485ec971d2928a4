// The water spray wets the toe, washing its dust off; the dryer dries it. Both follow the
// finger within their reach and work while their marker is over the scene's wet layer.
#include <cstdint>

#include "action/Action.h"
#include "app/GameState.h"
#include "app/Parking.h"
#include "scene/ParticleSystem.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"
#include "treatment/TreatmentTools.h"


// Moves the water spray and the dryer with the finger and turns contact with the wet layer into
// small opacity steps. The opacity of waterAfterSpraySprite is the shared progress: the spray
// raises it to 255 and the dryer lowers it to 0. Each tool has a reach limit, a marker set off
// from the finger that does the contact test, and a loop sound that runs during contact. On
// release the opacity decides whether the Done mode is taken, so an unfinished job can be carried
// on with the next touch.
WaterSprayTool::WaterSprayTool(ToolContext& context)
    : TreatmentTool(context, Tool::WaterSpray) {}

void WaterSprayTool::build() {
  waterSpraySprite = parkedTool("water_spray.png", "waterSpraySprite", 10);
  // The marker gets the same anchor, so sprite and marker are both placed by a point near their
  // upper right.
  waterSpraySprite->setAnchorPoint({0.87f, 0.7f});
  waterSprayMarker = c.addMarker(&c.layer(), "waterSprayMarker", 2.5f, 11);
  waterSprayMarker->setAnchorPoint({0.87f, 0.7f});
  waterSprayParticle = pw::ParticleSystem::create("toungwater_particle.plist");
  waterSprayParticle->setName("waterSprayParticle");
  waterSprayParticle->setScale(c.ratioX(), c.ratioY());
  parkAway(waterSprayParticle);
  // Order 9 puts the water behind the spray, which is at 10.
  c.layer().addChild(waterSprayParticle, 9);
}

void WaterSprayTool::bringOut(const treatment::ToePlaces*) {
  waterSpraySprite->runAction(wobble());
  c.leg().waterAfterSpraySprite->setVisible(true);
  waterSpraySprite->setPosition(design(340, 189));
}

bool WaterSprayTool::moved(pw::Vec2, const pw::Touch&) {
  const float rx = c.ratioX(), ry = c.ratioY();
  // Past this limit the move is ignored entirely: the spray stays at its last place within reach,
  // and the loop sound is left as it was.
  if (!(c.touchPoint().x < 583 * rx)) return false;
  waterSpraySprite->setPosition(c.touchPoint());
  float y = waterSpraySprite->getPositionY();
  waterSprayMarker->setPosition(c.touchPoint().x + 250 * rx, y + 150 * ry);
  waterSprayParticle->setPosition(c.touchPoint().x + 85 * rx, y + 90 * ry);
  pw::Sprite* wet = c.leg().waterAfterSpraySprite;
  if (!waterSprayMarker->boundingBox().intersectsRect(wet->boundingBox())) {
    c.stopLoopSound();
    return false;
  }
  startLoopSound();
  int row = toeRow();
  // Without a toe row the layer still gets wet, but there is no dust to fade.
  pw::Sprite* dust = row >= 0 ? c.leg().dustSprites[row] : nullptr;
  // Each move in contact adds 5. The test keeps the sum within a byte, as 251 + 5 would wrap round
  // to 0. From 0 it takes 51 moves to reach 255, and the next one hides the dust, which has been
  // losing 5 per move meanwhile.
  if (wet->getOpacity() > 250) {
    wet->setOpacity(255);
    if (dust) dust->setVisible(false);
  } else {
    wet->setOpacity(uint8_t(wet->getOpacity() + 5));
    if (dust) dust->setOpacity(uint8_t(dust->getOpacity() - 5));
  }
  return false;
}

ToolRelease WaterSprayTool::ended(const ToolLift&) {
  if (c.inHand() != Tool::WaterSpray) return ToolRelease::keep();
  c.stopLoopSound();
  parkAway(waterSprayMarker);
  parkAway(waterSprayParticle);
  waterSpraySprite->runAction(pw::MoveTo::create(0.1f, design(340, 189)));
  // Only a fully wet layer counts as done. Otherwise the tool closes without the Done mode, and
  // this class leaves the opacity as it is.
  if (c.leg().waterAfterSpraySprite->getOpacity() == 255) c.take(Tool::WaterSprayDone);
  return ToolRelease::closeIn(0.1f);
}

void WaterSprayTool::park() { parkAway(waterSpraySprite); }

DryerTool::DryerTool(ToolContext& context) : TreatmentTool(context, Tool::Dryer) {}

void DryerTool::build() {
  dryerSprite = parkedTool("water_dryer_obj.png", "dryerSprite", 10);
  dryerSprite->setAnchorPoint({0.87f, 0.7f});
  dryerMarker = c.addMarker(&c.layer(), "dryerMarker", 2.5f, 11);
  dryerMarker->setAnchorPoint({0.87f, 0.7f});
}

void DryerTool::bringOut(const treatment::ToePlaces*) {
  dryerSprite->runAction(wobble());
  // The layer has to be visible for the drying to show; its opacity is whatever the water spray
  // left.
  c.leg().waterAfterSpraySprite->setVisible(true);
  dryerSprite->setPosition(design(485, 170));
}

bool DryerTool::moved(pw::Vec2, const pw::Touch&) {
  const float rx = c.ratioX(), ry = c.ratioY();
  // The dryer's reach is limited in height, where the spray's is limited in width.
  if (!(c.touchPoint().y < 530 * ry)) return false;
  dryerSprite->setPosition(c.touchPoint());
  dryerMarker->setPosition(c.touchPoint().x + 180 * rx, dryerSprite->getPositionY() + 200 * ry);
  pw::Sprite* wet = c.leg().waterAfterSpraySprite;
  if (!dryerMarker->boundingBox().intersectsRect(wet->boundingBox())) {
    c.stopLoopSound();
    return false;
  }
  startLoopSound();
  // Values of 5 or less go straight to 0, since 3 - 5 would wrap to 254. From 255 it takes 51
  // moves in contact to dry the layer, and the test in ended relies on reaching exactly 0.
  wet->setOpacity(wet->getOpacity() <= 5 ? 0 : uint8_t(wet->getOpacity() - 5));
  return false;
}

ToolRelease DryerTool::ended(const ToolLift&) {
  if (c.inHand() != Tool::Dryer) return ToolRelease::keep();
  c.stopLoopSound();
  dryerSprite->runAction(pw::MoveTo::create(0.3f, design(485, 170)));
  parkAway(dryerMarker);
  if (c.leg().waterAfterSpraySprite->getOpacity() == 0) c.take(Tool::DryerDone);
  return ToolRelease::closeIn(0.1f);
}

void DryerTool::park() { parkAway(dryerSprite); }

std::unique_ptr<TreatmentTool> makeWaterSpray(ToolContext& c) { return std::make_unique<WaterSprayTool>(c); }
std::unique_ptr<TreatmentTool> makeDryer(ToolContext& c) { return std::make_unique<DryerTool>(c); }
