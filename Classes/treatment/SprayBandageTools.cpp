// The zoomed toe's last tools: the finger spray, whose marker is the toe's treatment spot, and
// the band-aid that goes onto that spot and opens the picker for its design.
#include <string>

#include "action/Action.h"
#include "app/GameState.h"
#include "app/Parking.h"
#include "audio/AudioEngine.h"
#include "render/TextureCache.h"
#include "scene/ParticleSystem.h"
#include "scene/Sprite.h"
#include "treatment/Playarea1.h"
#include "treatment/TreatmentTables.h"
#include "treatment/TreatmentTools.h"
#include "treatment/bandage_class.h"

namespace {
const TreatmentTool::TrayStep kSprayTray = {5009, &Playarea1::toolItem9, Tool::FingerSpray, Tool::FingerSprayDone, 9,
                                            Step::FingerSpray, "iteam_btn_9.png"};
const TreatmentTool::TrayStep kBandageTray = {5010, &Playarea1::toolItem10, Tool::Bandage, Tool::BandageDone, 10,
                                              Step::Bandage, "iteam_btn_10_bend.png"};

}  // namespace

// ---- finger spray

FingerSprayTool::FingerSprayTool(Playarea1& scene)
    : TreatmentTool(scene, {Tool::FingerSpray, Tool::FingerSprayDone}, &kSprayTray) {}

void FingerSprayTool::build() {
  sprayBottleSprite = parkedTool("drug_spray_botel.png", "sprayBottleSprite", 15);
  sprayNozzleSprite = parkedTool("drug_spray.png", "sprayNozzleSprite", 15);
  sprayMarker = p.addMarker(&p, "sprayMarker", 0.3f, 15);
  sprayParticle = pw::ParticleSystem::create("drug_spray_particle.plist");
  sprayParticle->setName("sprayParticle");
  sprayParticle->setScale(p.ratioX, p.ratioY);
  parkAway(sprayParticle);
  p.addChild(sprayParticle, 15);
}

void FingerSprayTool::bringOut(const treatment::ToePlaces*) {
  sprayBottleSprite->runAction(wobble());
  sprayBottleSprite->setPosition(design(159, 210));
  p.bandage->bandageOnLegSprite->setVisible(false);
}

void FingerSprayTool::moved(pw::Vec2, const pw::Touch&) {
  const float rx = p.ratioX, ry = p.ratioY;
  int row = toeRow();
  if (row >= 0 && sprayNozzleSprite->boundingBox().intersectsRect(sprayMarker->boundingBox())) {
    p.redInjurySprites[row]->setTexture("white_injury.png");
    p.selectedTool = Tool::FingerSprayDone;
  }
  sprayBottleSprite->setPosition(p.touchPoint);
  sprayNozzleSprite->setPosition(p.touchPoint.x + 85 * rx, p.touchPoint.y + 110 * ry);
  sprayParticle->setPosition(p.touchPoint.x + 120 * rx, p.touchPoint.y + 110 * ry);
  bool aboveReach = p.touchPoint.y > 430 * ry;
  if (aboveReach) p.stopLoopSound();
  else p.startLoopSound("spray.mp3");
  sprayNozzleSprite->setVisible(!aboveReach);
  sprayParticle->setVisible(!aboveReach);
}

float FingerSprayTool::ended() {
  p.stopLoopSound();
  sprayBottleSprite->runAction(pw::MoveTo::create(0.3f, design(159, 210)));
  parkAway(sprayNozzleSprite);
  parkAway(sprayParticle);
  return 0.2f;
}

void FingerSprayTool::park() { parkAway(sprayBottleSprite); }

// ---- band-aid

BandageTool::BandageTool(Playarea1& scene) : TreatmentTool(scene, {Tool::Bandage, Tool::BandageDone}, &kBandageTray) {}

void BandageTool::build() {
  bandageOnLegSprite = p.addSprite(p.legLayer, ("bandage_on_leg_" + std::to_string(p.state().bandaidColour) + ".png").c_str(),
                                   "bandageOnLegSprite", 10);
  bandageOnLegSprite->setRotation(-40);
  parkAway(bandageOnLegSprite);
  bandageOnLegSprite->setVisible(false);
  bandageMarker = p.addMarker(&p, "bandageMarker", 0, 10);
}

void BandageTool::bringOut(const treatment::ToePlaces* places) {
  // The colour picker opens once the band-aid is on the toe: its pictures go up meanwhile.
  pw::TextureCache::shared().prefetch(bandage_class::pictures());
  bandageOnLegSprite->setVisible(true);
  bandageOnLegSprite->setPosition(onToe(places, &treatment::ToePlaces::bandage));
  if (places && places->hasRot) bandageOnLegSprite->setRotation(places->bandageRot);
  if (places) bandageOnLegSprite->setScale(places->bandageScale * avg());
}

void BandageTool::moved(pw::Vec2 legPoint, const pw::Touch&) {
  bandageOnLegSprite->setPosition(legPoint);
  bandageMarker->setPosition(p.touchPoint);
  if (!bandageMarker->boundingBox().intersectsRect(p.fingerSpray->sprayMarker->boundingBox())) return;
  p.selectedTool = Tool::BandageDone;
  p.hideObjectMethod();
  putOnToe();
  p.schedule([this](float) { p.bandage_ckeck_method(); }, "bandage_ckeck_method", 0.1f);
  p.bandageOverlay = bandage_class::create(p.context());
  if (p.bandageOverlay) p.addChild(p.bandageOverlay, 1000);
}

void BandageTool::putOnToe() {
  int row = toeRow();
  if (row < 0) return;
  const float rx = p.ratioX, ry = p.ratioY;
  const treatment::BandagePlace& b = treatment::kBandagePlaces[row];
  if (treatment::kBandageRotates[row]) bandageOnLegSprite->setRotation(b.rotation);
  if (b.scale > 0) bandageOnLegSprite->setScale(b.scale * avg());
  bandageOnLegSprite->setPosition(b.bandage.x * rx, b.bandage.y * ry);
  bandageMarker->setPosition(b.marker.x * rx, b.marker.y * ry);
}

float BandageTool::ended() {
  if (p.selectedTool != Tool::Bandage) return -1;
  int row = toeRow();
  if (row >= 0) {
    treatment::Point back = treatment::kBandageReturn[row];
    bandageOnLegSprite->runAction(pw::MoveTo::create(0.3f, design(back.x, back.y)));
  }
  return 0.2f;
}

void BandageTool::park() { parkAway(bandageOnLegSprite); }

void BandageTool::showChosenDesign() {
  const float a = avg();
  bandageOnLegSprite->setVisible(true);
  bandageOnLegSprite->setTexture("bandage_on_leg_" + std::to_string(p.state().bandaidColour) + ".png");
  const float sx = bandageOnLegSprite->getScaleX(), sy = bandageOnLegSprite->getScaleY();
  bandageOnLegSprite->runAction(pw::Sequence::create({
      pw::ScaleTo::create(0.1f, sx + 0.1f * a, sy - 0.1f * a),
      pw::ScaleTo::create(0.1f, sx - 0.1f * a, sy + 0.1f * a),
      pw::ScaleTo::create(0.1f, sx + 0.1f * a, sy - 0.1f * a),
      pw::ScaleTo::create(0.1f, sx - 0.1f * a, sy + 0.1f * a),
      pw::ScaleTo::create(0.1f, (sx + sy) * 0.5f),
      pw::RotateBy::create(0.1f, 20),
      pw::RotateBy::create(0.1f, -20),
  }));
  pw::AudioEngine::shared().playEffect("bandaid add.mp3");
}
