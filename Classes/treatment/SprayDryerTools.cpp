// The water spray wets the toe, washing its dust off; the dryer dries it. Both follow the
// finger within their reach and work while their marker is over the scene's wet layer.
#include <cstdint>

#include "action/Action.h"
#include "app/GameState.h"
#include "app/Parking.h"
#include "scene/ParticleSystem.h"
#include "scene/Sprite.h"
#include "treatment/Playarea1.h"
#include "treatment/TreatmentTools.h"

namespace {
const TreatmentTool::TrayStep kSprayTray = {5002, &Playarea1::toolItem2, Tool::WaterSpray, Tool::WaterSprayDone, 2,
                                            Step::Spray, "iteam_btn_2.png"};
const TreatmentTool::TrayStep kDryerTray = {5003, &Playarea1::toolItem3, Tool::Dryer, Tool::DryerDone, 3,
                                            Step::Dryer, "iteam_btn_3.png"};
}  // namespace

WaterSprayTool::WaterSprayTool(Playarea1& scene)
    : TreatmentTool(scene, {Tool::WaterSpray, Tool::WaterSprayDone}, &kSprayTray) {}

void WaterSprayTool::build() {
  waterSpraySprite = parkedTool("water_spray.png", "waterSpraySprite", 10);
  waterSpraySprite->setAnchorPoint({0.87f, 0.7f});
  waterSprayMarker = p.addMarker(&p, "waterSprayMarker", 2.5f, 11);
  waterSprayMarker->setAnchorPoint({0.87f, 0.7f});
  waterSprayParticle = pw::ParticleSystem::create("toungwater_particle.plist");
  waterSprayParticle->setName("waterSprayParticle");
  waterSprayParticle->setScale(p.ratioX, p.ratioY);
  parkAway(waterSprayParticle);
  p.addChild(waterSprayParticle, 9);
}

void WaterSprayTool::bringOut(const treatment::ToePlaces*) {
  waterSpraySprite->runAction(wobble());
  p.waterAfterSpraySprite->setVisible(true);
  waterSpraySprite->setPosition(design(340, 189));
}

void WaterSprayTool::moved(pw::Vec2, const pw::Touch&) {
  const float rx = p.ratioX, ry = p.ratioY;
  if (!(p.touchPoint.x < 583 * rx)) return;
  waterSpraySprite->setPosition(p.touchPoint);
  float y = waterSpraySprite->getPositionY();
  waterSprayMarker->setPosition(p.touchPoint.x + 250 * rx, y + 150 * ry);
  waterSprayParticle->setPosition(p.touchPoint.x + 85 * rx, y + 90 * ry);
  pw::Sprite* wet = p.waterAfterSpraySprite;
  if (!waterSprayMarker->boundingBox().intersectsRect(wet->boundingBox())) {
    p.stopLoopSound();
    return;
  }
  p.startLoopSound("first_view_shower.m4a");
  int row = toeRow();
  pw::Sprite* dust = row >= 0 ? p.dustSprites[row] : nullptr;
  if (wet->getOpacity() > 250) {
    wet->setOpacity(255);
    if (dust) dust->setVisible(false);
  } else {
    wet->setOpacity(uint8_t(wet->getOpacity() + 5));
    if (dust) dust->setOpacity(uint8_t(dust->getOpacity() - 5));
  }
}

float WaterSprayTool::ended() {
  if (p.selectedTool != Tool::WaterSpray) return -1;
  p.stopLoopSound();
  parkAway(waterSprayMarker);
  parkAway(waterSprayParticle);
  waterSpraySprite->runAction(pw::MoveTo::create(0.1f, design(340, 189)));
  if (p.waterAfterSpraySprite->getOpacity() == 255) p.selectedTool = Tool::WaterSprayDone;
  return 0.1f;
}

void WaterSprayTool::park() { parkAway(waterSpraySprite); }

DryerTool::DryerTool(Playarea1& scene) : TreatmentTool(scene, {Tool::Dryer, Tool::DryerDone}, &kDryerTray) {}

void DryerTool::build() {
  dryerSprite = parkedTool("water_dryer_obj.png", "dryerSprite", 10);
  dryerSprite->setAnchorPoint({0.87f, 0.7f});
  dryerMarker = p.addMarker(&p, "dryerMarker", 2.5f, 11);
  dryerMarker->setAnchorPoint({0.87f, 0.7f});
}

void DryerTool::bringOut(const treatment::ToePlaces*) {
  dryerSprite->runAction(wobble());
  p.waterAfterSpraySprite->setVisible(true);
  dryerSprite->setPosition(design(485, 170));
}

void DryerTool::moved(pw::Vec2, const pw::Touch&) {
  const float rx = p.ratioX, ry = p.ratioY;
  if (!(p.touchPoint.y < 530 * ry)) return;
  dryerSprite->setPosition(p.touchPoint);
  dryerMarker->setPosition(p.touchPoint.x + 180 * rx, dryerSprite->getPositionY() + 200 * ry);
  pw::Sprite* wet = p.waterAfterSpraySprite;
  if (!dryerMarker->boundingBox().intersectsRect(wet->boundingBox())) {
    p.stopLoopSound();
    return;
  }
  p.startLoopSound("dryer_sound.mp3");
  wet->setOpacity(wet->getOpacity() <= 5 ? 0 : uint8_t(wet->getOpacity() - 5));
}

float DryerTool::ended() {
  if (p.selectedTool != Tool::Dryer) return -1;
  p.stopLoopSound();
  dryerSprite->runAction(pw::MoveTo::create(0.3f, design(485, 170)));
  parkAway(dryerMarker);
  if (p.waterAfterSpraySprite->getOpacity() == 0) p.selectedTool = Tool::DryerDone;
  return 0.1f;
}

void DryerTool::park() { parkAway(dryerSprite); }
