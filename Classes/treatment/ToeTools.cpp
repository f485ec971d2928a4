// The zoomed toe's cleaning tools: germ remover, pus remover, cotton and ice. Each follows the
// finger and works on the injury sprites of the scene's leg layer.
#include <cstdint>
#include <string>

#include "action/Action.h"
#include "app/GameState.h"
#include "app/Parking.h"
#include "audio/AudioEngine.h"
#include "base/Random.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"
#include "treatment/TreatmentTables.h"
#include "treatment/TreatmentTools.h"


// ---- germ remover

GermRemoverTool::GermRemoverTool(ToolContext& context)
    : TreatmentTool(context, Tool::GermRemover) {}

void GermRemoverTool::build() {
  germRemoverSprite = parkedTool("germs_remover.png", "germRemoverSprite", 11);
  germRemoverSprite->setAnchorPoint({0.2f, 0.8f});
  germRemoverMarker = c.addMarker(&c.layer(), "germRemoverMarker", 0.1f, 11);
  germRemoverMarker->setAnchorPoint({0.2f, 0.8f});
}

// Runs on each tray tap and from putAway. The marker goes back with the sprite, since began and
// moved test the germs against the marker's box and not the tweezers' own.
void GermRemoverTool::takeBack() {
  germRemoverSprite->park(kGermRemoverAway);
  germRemoverMarker->park(kGermRemoverAway);
}

void GermRemoverTool::bringOut(const treatment::ToePlaces*) {
  // Cancels a glide home that ended may have left running, which would pull the tweezers off the
  // place set here.
  germRemoverSprite->stopAllActions();
  germRemoverSprite->setRotation(1);
  germRemoverSprite->setPosition(design(634, 181));
}

// A tap while the tip sits on a germ pinches every germ under it.
bool GermRemoverTool::began(pw::Vec2) {
  // A pinch needs moved to have set this mode first. It is read once, before the loop, so the take
  // inside does not stop the same tap from pinching further germs under the tip.
  if (c.inHand() != Tool::GermRemoverOnGerm) return false;
  for (int i = 0; i < 4; ++i) {
    pw::Sprite* blast = c.leg().germBlastSprites[i];
    // A germ already pinched is still bursting under the tip for half a second; it counts once.
    if (!c.leg().germSprites[i]->isVisible()) continue;
    // The blast sprite is the germ's hit area even while hidden, because a bounding box does not
    // depend on visibility.
    if (!germRemoverMarker->boundingBox().intersectsRect(blast->boundingBox())) continue;
    c.audio().playEffect("small_girms_kill.m4a");
    germsKilled += 1;
    c.leg().germSprites[i]->setVisible(false);
    blast->setVisible(true);
    auto* frames = pw::Animation::create(0.1f);
    for (int f = 1; f <= 5; ++f) frames->addFrameWithFile("germs_blast_" + std::to_string(f) + ".png");
    blast->runAction(pw::Sequence::create({pw::Animate::create(frames), pw::MoveTo::create(0.0001f, kFarAway)}));
    // Back to the plain mode, so the lift that ends this tap passes the check in ended and sends
    // the tweezers home.
    c.take(Tool::GermRemover);
  }
  return true;
}

bool GermRemoverTool::moved(pw::Vec2, const pw::Touch&) {
  const float rx = c.ratioX(), ry = c.ratioY();
  germRemoverSprite->setPosition(c.touchPoint());
  germRemoverMarker->setPosition(c.touchPoint().x + 60 * rx, germRemoverSprite->getPositionY() + 45 * ry);
  int row = toeRow();
  if (row < 0) return false;
  for (int i = 0; i < 4; ++i) {
    if (!c.leg().germSprites[i]->isVisible()) continue;  // pinched already, only its burst is left
    if (!germRemoverMarker->boundingBox().intersectsRect(c.leg().germBlastSprites[i]->boundingBox())) continue;
    // Snapping moves the tweezers but not the marker, so the remaining germs are still tested at
    // the finger's offset; if the tip meets two, the higher index sets the final place.
    germRemoverSprite->setPosition(treatment::kGermSnap[row][i].x * rx, treatment::kGermSnap[row][i].y * ry);
    c.take(Tool::GermRemoverOnGerm);
  }
  return false;
}

ToolRelease GermRemoverTool::ended(const ToolLift&) {
  // With the tip on a germ the lift leaves everything in place, so the tweezers wait there for the
  // tap that began turns into a pinch.
  if (c.inHand() != Tool::GermRemover) return ToolRelease::keep();
  c.setLoopSoundReady();
  germRemoverSprite->runAction(pw::MoveTo::create(0.1f, design(634, 181)));
  parkAway(germRemoverMarker);
  return ToolRelease::closeIn(0.1f);
}

void GermRemoverTool::park() { parkAway(germRemoverSprite); }

bool GermRemoverTool::finished(Tool) {
  if (germsKilled != 4) return false;
  // Cleared as the step is reported done, so a second call returns false and a new round counts
  // from zero.
  germsKilled = 0;
  return true;
}

// ---- pus remover

PusRemoverTool::PusRemoverTool(ToolContext& context)
    : TreatmentTool(context, Tool::PusRemover) {}

void PusRemoverTool::build() {
  pusRemoverSprite = parkedTool("pus_remover1.png", "pusRemoverSprite", 11);
  pusRemoverSprite->setAnchorPoint({0.1f, 0.3f});
  pusRemoverGraySprite = parkedTool("pus_remover_gray.png", "pusRemoverGraySprite", 11);
  pusRemoverMarkerA = c.addMarker(&c.layer(), "pusRemoverMarkerA", 0.5f, 11);
  pusRemoverMarkerB = c.addMarker(&c.layer(), "pusRemoverMarkerB", 0.5f, 11);
}

void PusRemoverTool::bringOut(const treatment::ToePlaces* places) {
  pusRemoverSprite->runAction(wobble());
  pusRemoverGraySprite->setPosition(onToe(places, &treatment::ToePlaces::pusGray));
  pusRemoverSprite->setPosition(design(215, 108));
}

bool PusRemoverTool::moved(pw::Vec2, const pw::Touch&) {
  const float rx = c.ratioX(), ry = c.ratioY();
  int row = toeRow();
  // Marker B still stands where the previous move left it, as it is moved further down, so contact
  // is judged one move behind the finger.
  if (row >= 0 && pusRemoverMarkerA->boundingBox().intersectsRect(pusRemoverMarkerB->boundingBox())) {
    pw::Sprite* pus = c.leg().pusSprites[row];
    // Tested before the subtraction, so the byte cannot wrap. From 255 at 2 a move, 68 moves in
    // contact give 119 and the next one bursts the pus.
    if (pus->getOpacity() <= 120) {
      burstPus(pus);
      return false;
    }
    pus->setOpacity(uint8_t(pus->getOpacity() - 2));
    pusRemoverGraySprite->setVisible(false);
  }
  pusRemoverSprite->setPosition(c.touchPoint());
  pusRemoverMarkerB->setPosition(c.touchPoint().x + 80 * rx, c.touchPoint().y + 30 * ry);
  return false;
}

// Sucked up: the four other blobs spring out of the toe and fall off the bottom.
void PusRemoverTool::burstPus(pw::Sprite* pus) {
  const float rx = c.ratioX(), ry = c.ratioY();
  // Copied before pus is parked below, or the blobs would start from the parking place.
  for (int slot = 1; slot < 5; ++slot) c.leg().pusSprites[slot]->setPosition(pus->getPosition());
  pw::FiniteTimeAction* jumps[4];
  for (auto*& jump : jumps) {
    float x = float(pw::gameRandom().next() % 1000);
    float height = float(pw::gameRandom().next() % 580);
    // One hop of 1.5 s to a point 200 units below the layer's origin; x is under 1000 and height
    // under 580, in design units until the ratios scale them.
    jump = pw::JumpTo::create(1.5f, {x * rx, -200 * ry}, height * ry, 1);
  }
  for (int slot = 1; slot < 5; ++slot) {
    c.leg().pusSprites[slot]->setScale(0.3f * (rx + ry) * 0.5f);
    c.leg().pusSprites[slot]->runAction(jumps[slot - 1]);
  }
  // With marker A gone the contact test in moved fails, so later moves of the same drag do not
  // burst the pus again.
  parkAway(pusRemoverMarkerA);
  parkAway(pus);
  c.take(Tool::PusRemoverDone);
}

ToolRelease PusRemoverTool::ended(const ToolLift&) {
  c.stopLoopSound();
  parkAway(pusRemoverGraySprite);
  pusRemoverSprite->runAction(pw::MoveTo::create(0.1f, design(215, 108)));
  return ToolRelease::closeIn(0.2f);
}

void PusRemoverTool::park() { parkAway(pusRemoverSprite); }

// ---- cotton

CottonTool::CottonTool(ToolContext& context) : TreatmentTool(context, Tool::Cotton) {}

void CottonTool::build() {
  // A child of the leg layer, unlike the other tools here, so its box shares a coordinate space
  // with the injury and the blood, and it follows legPoint rather than touchPoint.
  cottonSprite = c.addSprite(c.leg().legLayer, "cutton.png", "cottonSprite", 20);
  parkAway(cottonSprite);
  cottonColorSprite = c.addSprite(c.leg().legLayer, "cutton_color.png", "cottonColorSprite", 21);
  parkAway(cottonColorSprite);
  cottonColorSprite->setOpacity(0);
}

void CottonTool::bringOut(const treatment::ToePlaces* places) {
  cottonSprite->runAction(wobble());
  c.setLoopSoundReady();
  cottonColorSprite->setOpacity(0);
  cottonSprite->setPosition(onToe(places, &treatment::ToePlaces::cotton));
}

bool CottonTool::moved(pw::Vec2 legPoint, const pw::Touch&) {
  cottonSprite->setPosition(legPoint);
  cottonColorSprite->setPosition(legPoint);
  int row = toeRow();
  if (row < 0) return false;
  pw::Sprite* injury = c.leg().injurySprites[row];
  if (injury->boundingBox().intersectsRect(cottonSprite->boundingBox())) {
    startLoopSound();
    // From 255 at 5 a move, 31 rubs reach 100 and the 32nd swaps in the cleaned picture. The stain
    // has by then risen from 0 to 62 and jumps to full.
    if (injury->getOpacity() <= 100) {
      injury->setTexture("injury_" + std::to_string(c.toe()) + "_1.png");
      injury->setOpacity(254);
      cottonColorSprite->setOpacity(255);
      return false;
    }
    if (injury->getOpacity() != 254) {  // 254 marks the cleaned picture
      cottonColorSprite->setOpacity(uint8_t(cottonColorSprite->getOpacity() + 2));
      injury->setOpacity(uint8_t(injury->getOpacity() - 5));
    }
  } else {
    c.stopLoopSound();
  }
  for (pw::Sprite* blood : c.leg().bloodSprites) {
    if (!blood->boundingBox().intersectsRect(cottonSprite->boundingBox())) continue;
    // 255 falls to exactly 0 in 51 steps. A start that is not a multiple of 5 would step past 0
    // and wrap, and ended waits for exactly 0.
    blood->setOpacity(blood->getOpacity() == 0 ? 0 : uint8_t(blood->getOpacity() - 5));
  }
  return false;
}

ToolRelease CottonTool::ended(const ToolLift&) {
  if (c.inHand() != Tool::Cotton) return ToolRelease::keep();
  c.stopLoopSound();
  parkAway(cottonColorSprite);
  if (c.toe() == 1) cottonSprite->runAction(pw::MoveTo::create(0.1f, design(150, 301)));
  if (c.leg().bloodSprites[0]->getOpacity() == 0 && c.leg().bloodSprites[1]->getOpacity() == 0) c.take(Tool::CottonDone);
  return ToolRelease::closeIn(0.1f);
}

void CottonTool::park() { parkAway(cottonSprite); }

// ---- ice

IceTool::IceTool(ToolContext& context) : TreatmentTool(context, Tool::Ice) {}

void IceTool::build() { iceSprite = parkedTool("ice.png", "iceSprite", 11); }

void IceTool::bringOut(const treatment::ToePlaces*) {
  iceSprite->runAction(wobble());
  iceSprite->setPosition(design(474, 171));
}

bool IceTool::moved(pw::Vec2, const pw::Touch&) {
  iceSprite->setPosition(c.touchPoint());
  int row = toeRow();
  // The row is checked first because -1 must not index the array. The overlay is the target
  // because the swelling's own box shrinks as the ice works.
  if (row < 0 || !iceSprite->boundingBox().intersectsRect(c.leg().swellingOverlaySprites[row]->boundingBox())) {
    c.stopLoopSound();
    return false;
  }
  startLoopSound();
  pw::Sprite* swelling = c.leg().swellingSprites[row];
  // From 1 at avg 1, about 85 moves bring the scale down to 0.15. Parking the overlay ends the
  // contact, so the next move stops the sound.
  if (swelling->getScaleY() <= 0.15f) {
    parkAway(swelling);
    parkAway(c.leg().swellingOverlaySprites[row]);
  }
  swelling->setOpacity(uint8_t(swelling->getOpacity() - 3));
  swelling->setScaleY(swelling->getScaleY() - 0.01f * avg());
  return false;
}

ToolRelease IceTool::ended(const ToolLift&) {
  if (c.inHand() != Tool::Ice) return ToolRelease::keep();
  c.stopLoopSound();
  iceSprite->runAction(pw::MoveTo::create(0.1f, design(493, 179)));
  int row = toeRow();
  if (row >= 0 && c.leg().swellingSprites[row]->getScaleY() <= 0.15f) {
    c.take(Tool::IceDone);
    parkAway(c.leg().painSprite);
  }
  return ToolRelease::closeIn(0.1f);
}

void IceTool::park() { parkAway(iceSprite); }

// Each factory hands the tool to its caller. The tool keeps the context by reference, so the
// context must outlive it.
std::unique_ptr<TreatmentTool> makeGermRemover(ToolContext& c) { return std::make_unique<GermRemoverTool>(c); }
std::unique_ptr<TreatmentTool> makePusRemover(ToolContext& c) { return std::make_unique<PusRemoverTool>(c); }
std::unique_ptr<TreatmentTool> makeCotton(ToolContext& c) { return std::make_unique<CottonTool>(c); }
std::unique_ptr<TreatmentTool> makeIce(ToolContext& c) { return std::make_unique<IceTool>(c); }
