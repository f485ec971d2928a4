// Treatment gestures, finger moving: the prologue every drag shares, the tool dispatch, and the
// steps of the first view (shower, towel), the syringe and its plunger, the water spray and the
// dryer. Every opacity step is 8-bit and wraps, as the sprites hold their opacity in a byte.
#include <cstdint>

#include "app/GameGlobals.h"
#include "app/Parking.h"
#include "audio/AudioEngine.h"
#include "scene/Menu.h"
#include "scene/ParticleSystem.h"
#include "scene/Sprite.h"
#include "treatment/Playarea1.h"
#include "treatment/Playarea1_moves.h"
#include "treatment/TreatmentTables.h"

// Called on every move of a drag. The flag lets the first call through and holds back the rest
// until the sound is stopped, so loops do not pile up.
void Playarea1::startLoopSound(const char* file) {
  if (loopSoundReady != 1) return;
  loopSoundReady = 0;
  pw::AudioEngine::shared().playEffect(file, true);
}

// Stops all effects, not just the loop, so a short sound still playing is cut off as well.
void Playarea1::stopLoopSound() {
  loopSoundReady = 1;
  pw::AudioEngine::shared().stopAllEffects();
}

// The menus are moved out of reach instead of being made invisible; restoreShortcutMenus brings
// them back.
void Playarea1::hideShortcutMenus() {
  levelMenuShortcutMenu->setPosition(ratioX * 100000000.f, ratioY * 100000000.f);
  nextShortcutMenu->setPosition(ratioX * 100000000.f, ratioY * 100000000.f);
}

namespace treatment {

void startLoop(Playarea1& p, const char* file) { p.startLoopSound(file); }
void stopLoop(Playarea1& p) { p.stopLoopSound(); }

void moveShower(Playarea1& p) {
  p.handPointerSprite->stopAllActions();
  parkAway(p.handPointerSprite);
  if (!(p.touchPoint.y > 689 * p.ratioY)) return;  // only from above the foot
  startLoop(p, "first_view_shower.m4a");
  for (pw::Sprite* drop : p.waterDropSprites) {
    drop->setVisible(true);
    drop->setOpacity(uint8_t(drop->getOpacity() + 1));
  }
  // This test comes before the subtraction below: at 0, taking 1 away would wrap to 255 and bring
  // the clay back.
  if (p.legClaySprite->getOpacity() == 0) {
    for (pw::Sprite* drop : p.waterDropSprites) drop->setOpacity(255);
    return;
  }
  // One unit per move event, so clay at 255 needs 255 moves, however far the finger travels.
  p.legClaySprite->setOpacity(uint8_t(p.legClaySprite->getOpacity() - 1));
  p.showerSprite->setPosition(p.touchPoint);
  p.showerParticle->setPosition(p.touchPoint.x + p.ratioX, p.touchPoint.y - 95 * p.ratioY);
}

void moveTowel(Playarea1& p) {
  p.towelSprite->setPosition(p.touchPoint);
  p.towelMarker->setPosition(p.touchPoint);
  startLoop(p, "nepkin_move.mp3");
  for (int i = 0; i < 20; ++i) {
    pw::Sprite* drop = p.waterDropSprites[i];
    if (!p.towelMarker->boundingBox().intersectsRect(drop->boundingBox())) continue;
    p.dropWiped[i] = 1;
    drop->stopAllActions();
    // Parked out of the marker's reach, so later strokes do not flag this drop again and
    // releaseTowel counts it once.
    parkAway(drop);
  }
}

void moveSyringe(Playarea1& p) {
  const float rx = p.ratioX, ry = p.ratioY;
  // The tip marker still stands where the previous move left it, so placement happens on the move
  // after the tip reaches the spot.
  if (p.injectionTipMarker->boundingBox().intersectsRect(p.injectionSpotMarker->boundingBox())) {
    // onTouchesMoved ignores this mode, so the syringe stays put until a touch on its target
    // marker turns it into PlungerHeld.
    p.selectedTool = Tool::SyringePlaced;
    p.toolItem1->setEnabled(false);
    pw::AudioEngine::shared().playEffect("ouch_sound.mp3");
    p.injectionSpotMarker->setVisible(false);
    p.injectionGrayHintSprite->setVisible(false);
    p.injectionPart2Sprite->setPosition(p.touchPoint);
    p.injectionPart2Sprite->setAnchorPoint({0.5f, 0.78f});
    p.injectionPart3Sprite->setAnchorPoint({0.5f, 0});
    int row = toeRow(var_which_finger_select);
    if (row < 0) return;
    const SyringePlace& s = kSyringePlaces[row];
    p.injectionPart1Sprite->setPosition(s.part1.x, s.part1.y);
    p.injectionPart2Sprite->setPosition(s.part2.x * rx, s.part2.y * ry);
    p.injectionPart3Sprite->setPosition(s.part3.x * rx, s.part3.y * ry);
    // onTouchesBegan tests this marker to decide whether the finger takes hold of the plunger.
    p.injectionTargetMarker->setPosition(s.target.x * rx, s.target.y * ry);
    return;
  }
  p.injectionSpotMarker->setVisible(true);
  p.injectionPart1Sprite->setPosition(p.touchPoint);
  p.injectionPart2Sprite->setPosition(p.touchPoint);
  pw::Vec2 part2 = p.injectionPart2Sprite->getPosition();
  p.injectionPart3Sprite->setPosition(p.touchPoint.x - 33 * rx, part2.y + 60 * ry);
  p.injectionTipMarker->setPosition(part2.x + 50 * rx, part2.y - 90 * ry);
}

// The two points give just the direction of the finger; whether it is on the plunger is decided
// with touchPoint.
void movePlunger(Playarea1& p, pw::Vec2 now, pw::Vec2 before) {
  if (!p.injectionPart3Sprite->boundingBox().containsPoint(p.touchPoint)) return;
  int row = toeRow(var_which_finger_select);
  if (row < 0) return;
  pw::Sprite* red = p.redFingerSprites[row];
  // Reddening comes before the direction test, so any move on the plunger adds to it. Above 200 it
  // jumps to 255 and cannot wrap: 200 becomes 210, then 255.
  red->setOpacity(red->getOpacity() > 200 ? 255 : uint8_t(red->getOpacity() + 10));
  if (!(now.x > before.x && now.y < before.y)) return;  // pushed only right and down
  // Checked before this step's shift, so the mode changes on the move after the plunger has
  // reached its end height.
  if (p.injectionPart3Sprite->getPositionY() <= kPlungerDoneY[row] * p.ratioY) p.selectedTool = Tool::SyringeDone;
  // A fixed step per move event, independent of how far the finger went.
  p.injectionPart3Sprite->setPosition(p.injectionPart3Sprite->getPosition() + pw::Vec2{2.7f, -5});
  p.injectionPart2Sprite->setScaleY(p.injectionPart2Sprite->getScaleY() - 0.06f);
}

void moveWaterSpray(Playarea1& p) {
  const float rx = p.ratioX, ry = p.ratioY;
  if (!(p.touchPoint.x < 583 * rx)) return;
  p.waterSpraySprite->setPosition(p.touchPoint);
  float y = p.waterSpraySprite->getPositionY();
  p.waterSprayMarker->setPosition(p.touchPoint.x + 250 * rx, y + 150 * ry);
  p.waterSprayParticle->setPosition(p.touchPoint.x + 85 * rx, y + 90 * ry);
  if (!p.waterSprayMarker->boundingBox().intersectsRect(p.waterAfterSpraySprite->boundingBox())) {
    stopLoop(p);
    return;
  }
  startLoop(p, "first_view_shower.m4a");
  int row = toeRow(var_which_finger_select);
  pw::Sprite* dust = row >= 0 ? p.dustSprites[row] : nullptr;
  pw::Sprite* wet = p.waterAfterSpraySprite;
  // Starting from 0, 51 moves of 5 bring the water to 255, and the next one hides the dust.
  // Stopping above 250 prevents a wrap; releaseTool needs exactly 255 to count the step as done.
  if (wet->getOpacity() > 250) {
    wet->setOpacity(255);
    if (dust) dust->setVisible(false);
  } else {
    wet->setOpacity(uint8_t(wet->getOpacity() + 5));
    if (dust) dust->setOpacity(uint8_t(dust->getOpacity() - 5));
  }
}

void moveDryer(Playarea1& p) {
  const float rx = p.ratioX, ry = p.ratioY;
  if (!(p.touchPoint.y < 530 * ry)) return;
  p.dryerSprite->setPosition(p.touchPoint);
  p.dryerMarker->setPosition(p.touchPoint.x + 180 * rx, p.dryerSprite->getPositionY() + 200 * ry);
  if (!p.dryerMarker->boundingBox().intersectsRect(p.waterAfterSpraySprite->boundingBox())) {
    stopLoop(p);
    return;
  }
  startLoop(p, "dryer_sound.mp3");
  pw::Sprite* wet = p.waterAfterSpraySprite;
  // At 5 or below it goes straight to 0, since 3 - 5 would wrap to 254. releaseTool accepts the
  // drying only at exactly 0.
  wet->setOpacity(wet->getOpacity() <= 5 ? 0 : uint8_t(wet->getOpacity() - 5));
}

}  // namespace treatment

void Playarea1::onTouchesMoved(const pw::TouchSet& touches) {
  if (touches.empty()) return;
  pw::Vec2 legPoint;
  convertTouch(touches, legPoint);
  // This first switch is a filter: modes that ignore moves leave before the shortcuts are hidden.
  // A mode that gets a drag must be listed here as well as in the dispatch below.
  switch (selectedTool) {
    case Tool::Shower: case Tool::Towel: case Tool::Syringe: case Tool::PlungerHeld:
    case Tool::WaterSpray: case Tool::Dryer: case Tool::GermRemover: case Tool::PusRemover:
    case Tool::Cotton: case Tool::Ice: case Tool::FingerSpray: case Tool::FingerSprayDone:
    case Tool::Bandage: case Tool::ForkHeld: case Tool::BlueGermHeld:
      hideShortcutMenus();
      break;
    default:
      return;  // done values, 0, the placed syringe and the x-ray ignore moves
  }
  using namespace treatment;
  switch (selectedTool) {
    case Tool::Shower: moveShower(*this); break;
    case Tool::Towel: moveTowel(*this); break;
    case Tool::Syringe: moveSyringe(*this); break;
    case Tool::PlungerHeld: movePlunger(*this, touches[0]->getLocation(), touches[0]->getPreviousLocation()); break;
    case Tool::WaterSpray: moveWaterSpray(*this); break;
    case Tool::Dryer: moveDryer(*this); break;
    case Tool::GermRemover: moveGermRemover(*this); break;
    case Tool::PusRemover: movePusRemover(*this); break;
    case Tool::Cotton: moveCotton(*this, legPoint); break;
    case Tool::Ice: moveIce(*this); break;
    // The finger spray keeps reacting to moves after its done value is set, unlike the other
    // tools.
    case Tool::FingerSpray: case Tool::FingerSprayDone: moveFingerSpray(*this); break;
    case Tool::Bandage: moveBandage(*this, legPoint); break;
    case Tool::ForkHeld: forkTouchMoved(legPoint); break;
    case Tool::BlueGermHeld: blueGermTouchMoved(legPoint); break;
    default: break;
  }
}
