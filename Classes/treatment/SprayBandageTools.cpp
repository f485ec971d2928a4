// The zoomed toe's last tools: the finger spray, whose marker is the toe's treatment spot, and
// the band-aid that goes onto that spot and opens the picker for its design.
#include <string>

#include "action/Action.h"
#include "app/GameState.h"
#include "app/Parking.h"
#include "audio/AudioEngine.h"
#include "render/TextureCache.h"
#include "scene/ParticleSystem.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"
#include "treatment/TreatmentTables.h"
#include "treatment/TreatmentTools.h"
#include "treatment/bandage_class.h"


// ---- finger spray

FingerSprayTool::FingerSprayTool(ToolContext& context)
    : TreatmentTool(context, Tool::FingerSpray) {}

void FingerSprayTool::build() {
  sprayBottleSprite = parkedTool("drug_spray_botel.png", "sprayBottleSprite", 15);
  sprayNozzleSprite = parkedTool("drug_spray.png", "sprayNozzleSprite", 15);
  sprayMarker = c.addMarker(&c.layer(), "sprayMarker", 0.3f, 15);
  sprayParticle = pw::ParticleSystem::create("drug_spray_particle.plist");
  sprayParticle->setName("sprayParticle");
  sprayParticle->setScale(c.ratioX(), c.ratioY());
  parkAway(sprayParticle);
  c.layer().addChild(sprayParticle, 15);
}

// The bottle starts at the same place to which ended sends it back. Nozzle and particles stay
// parked until the first move puts them beside the finger.
void FingerSprayTool::bringOut(const treatment::ToePlaces*) {
  sprayBottleSprite->runAction(wobble());
  sprayBottleSprite->setPosition(design(159, 210));
  c.hideBandageOnToe();
}

bool FingerSprayTool::moved(pw::Vec2, const pw::Touch&) {
  const float rx = c.ratioX(), ry = c.ratioY();
  int row = toeRow();
  // The test comes before the sprites are moved, so it sees the nozzle where the previous move
  // left it. Without a toe row there is no injury sprite to index, and the bottle merely follows
  // the finger.
  if (row >= 0 && sprayNozzleSprite->boundingBox().intersectsRect(sprayMarker->boundingBox())) {
    c.leg().redInjurySprites[row]->setTexture("white_injury.png");
    c.take(Tool::FingerSprayDone);
  }
  sprayBottleSprite->setPosition(c.touchPoint());
  sprayNozzleSprite->setPosition(c.touchPoint().x + 85 * rx, c.touchPoint().y + 110 * ry);
  sprayParticle->setPosition(c.touchPoint().x + 120 * rx, c.touchPoint().y + 110 * ry);
  // Above 430 design units the bottle still follows, but it doesn't spray: with a ratio of 1, a
  // touch at y 500 hides nozzle and particles and stops the sound, and one at 400 brings them
  // back.
  bool aboveReach = c.touchPoint().y > 430 * ry;
  if (aboveReach) c.stopLoopSound();
  else startLoopSound();
  sprayNozzleSprite->setVisible(!aboveReach);
  sprayParticle->setVisible(!aboveReach);
  return false;
}

// Only the bottle glides back to its starting place; nozzle and particles go at once. park takes
// the bottle away afterwards.
ToolRelease FingerSprayTool::ended(const ToolLift&) {
  c.stopLoopSound();
  sprayBottleSprite->runAction(pw::MoveTo::create(0.3f, design(159, 210)));
  parkAway(sprayNozzleSprite);
  parkAway(sprayParticle);
  return ToolRelease::closeIn(0.2f);
}

void FingerSprayTool::park() { parkAway(sprayBottleSprite); }

// ---- band-aid

BandageTool::BandageTool(ToolContext& context) : TreatmentTool(context, Tool::Bandage) {}

// The picture's file name is built from the current design number, as in showChosenDesign. The
// band-aid is a child of legLayer, while its marker belongs to the scene's layer.
void BandageTool::build() {
  bandageOnLegSprite = c.addSprite(c.leg().legLayer, ("bandage_on_leg_" + std::to_string(c.bandageDesign()) + ".png").c_str(),
                                   "bandageOnLegSprite", 10);
  bandageOnLegSprite->setRotation(-40);
  parkAway(bandageOnLegSprite);
  bandageOnLegSprite->setVisible(false);
  bandageMarker = c.addMarker(&c.layer(), "bandageMarker", 0, 10);
}

void BandageTool::bringOut(const treatment::ToePlaces* places) {
  // The colour picker opens once the band-aid is on the toe: its pictures go up meanwhile.
  c.textures().prefetch(bandage_class::pictures());
  bandageOnLegSprite->setVisible(true);
  bandageOnLegSprite->setPosition(onToe(places, &treatment::ToePlaces::bandage));
  // places may be null, and it may come without a rotation; the band-aid then keeps the rotation
  // or scale it has.
  if (places && places->hasRot) bandageOnLegSprite->setRotation(places->bandageRot);
  if (places) bandageOnLegSprite->setScale(places->bandageScale * avg());
}

bool BandageTool::moved(pw::Vec2 legPoint, const pw::Touch&) {
  // The sprite takes the legLayer point and the marker the layer's touch point, because they have
  // different parents. Contact is tested with the marker, which shares its layer with the tools'
  // other markers.
  bandageOnLegSprite->setPosition(legPoint);
  bandageMarker->setPosition(c.touchPoint());
  if (!bandageMarker->boundingBox().intersectsRect(c.treatmentSpot()->boundingBox())) return false;
  // Taken before the step is closed, so that a release after contact no longer finds Tool::Bandage
  // in ended and doesn't carry the band-aid back.
  c.take(Tool::BandageDone);
  c.closeStep();
  putOnToe();
  c.openBandagePicker();
  return false;
}

// Snaps the band-aid from wherever contact happened to the toe's fixed place. With no toe row it
// stays at the finger's last point.
void BandageTool::putOnToe() {
  int row = toeRow();
  if (row < 0) return;
  const float rx = c.ratioX(), ry = c.ratioY();
  const treatment::BandagePlace& b = treatment::kBandagePlaces[row];
  if (treatment::kBandageRotates[row]) bandageOnLegSprite->setRotation(b.rotation);
  // A scale of 0 in the table means the toe has none of its own, and the present one is kept.
  if (b.scale > 0) bandageOnLegSprite->setScale(b.scale * avg());
  bandageOnLegSprite->setPosition(b.bandage.x * rx, b.bandage.y * ry);
  bandageMarker->setPosition(b.marker.x * rx, b.marker.y * ry);
}

ToolRelease BandageTool::ended(const ToolLift&) {
  if (c.inHand() != Tool::Bandage) return ToolRelease::keep();
  int row = toeRow();
  // The way back depends on the toe; without a row the band-aid stays put, but the step closes all
  // the same.
  if (row >= 0) {
    treatment::Point back = treatment::kBandageReturn[row];
    bandageOnLegSprite->runAction(pw::MoveTo::create(0.3f, design(back.x, back.y)));
  }
  return ToolRelease::closeIn(0.2f);
}

void BandageTool::park() { parkAway(bandageOnLegSprite); }

// Shows the design picked and makes the band-aid wobble. The scales are read first because each
// step is measured from them: from 0.8 on both axes with a ratio of 1, it goes 0.9 by 0.7, then
// 0.7 by 0.9, twice over, and ends at their mean, 0.8. The two turns of 20 degrees cancel out.
void BandageTool::showChosenDesign() {
  const float a = avg();
  bandageOnLegSprite->setVisible(true);
  bandageOnLegSprite->setTexture("bandage_on_leg_" + std::to_string(c.bandageDesign()) + ".png");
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
  c.audio().playEffect("bandaid add.mp3");
}

std::unique_ptr<TreatmentTool> makeFingerSpray(ToolContext& c) { return std::make_unique<FingerSprayTool>(c); }
std::unique_ptr<TreatmentTool> makeBandage(ToolContext& c) { return std::make_unique<BandageTool>(c); }
