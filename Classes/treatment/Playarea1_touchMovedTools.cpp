// Treatment gestures, finger moving, the zoomed toe's tools: germ remover, pus remover, cotton,
// ice, finger spray and band-aid. Opacity steps are 8-bit, as in the other drag steps.
#include <cstdint>
#include <string>

#include "action/Action.h"
#include "app/GameGlobals.h"
#include "app/Parking.h"
#include "audio/AudioEngine.h"
#include "base/Random.h"
#include "scene/ParticleSystem.h"
#include "scene/Sprite.h"
#include "treatment/Playarea1.h"
#include "treatment/Playarea1_moves.h"
#include "treatment/TreatmentTables.h"
#include "treatment/bandage_class.h"

namespace treatment {

// Turns one finger move into one small step of treatment: the tool's sprite goes to the finger, a
// box overlap decides whether it touches its target, and contact changes opacity, scale or texture
// or advances selectedTool. Progress is kept in the target sprite's own opacity or scale. toeRow
// turns var_which_finger_select into a table row, and a negative row skips the per-toe work. The
// mode left in selectedTool matters beyond this step, because followsFinger reads it to decide
// whether later moves count.
void moveGermRemover(Playarea1& p) {
  const float rx = p.ratioX, ry = p.ratioY;
  p.germRemoverSprite->setPosition(p.touchPoint);
  p.germRemoverMarker->setPosition(p.touchPoint.x + 60 * rx, p.germRemoverSprite->getPositionY() + 45 * ry);
  int row = toeRow(var_which_finger_select);
  if (row < 0) return;
  for (int i = 0; i < 4; ++i) {
    if (!p.germSprites[i]->isVisible()) continue;  // pinched already, only its burst is left
    // The marker stays at the finger while the sprite snaps, so one move can hit several germs;
    // the last overlapping one decides the position.
    if (!p.germRemoverMarker->boundingBox().intersectsRect(p.germBlastSprites[i]->boundingBox())) continue;
    p.germRemoverSprite->setPosition(kGermSnap[row][i].x * rx, kGermSnap[row][i].y * ry);
    // followsFinger does not list this mode, so further moves leave the remover sitting on the
    // germ.
    p.selectedTool = Tool::GermRemoverOnGerm;
  }
}

void movePusRemover(Playarea1& p) {
  const float rx = p.ratioX, ry = p.ratioY;
  int row = toeRow(var_which_finger_select);
  // Marker B moves at the end of the function, so contact is judged on where the previous move
  // left it.
  if (row >= 0 && p.pusRemoverMarkerA->boundingBox().intersectsRect(p.pusRemoverMarkerB->boundingBox())) {
    pw::Sprite* pus = p.pusSprites[row];
    // At 2 per move, 255 falls to 119 after 68 contacts and the next one finishes. The lowest
    // value still reduced is 121, so the subtraction cannot wrap.
    if (pus->getOpacity() <= 120) {
      // Sucked up: the four other blobs spring out of the toe and fall off the bottom.
      for (int slot = 1; slot < 5; ++slot) p.pusSprites[slot]->setPosition(pus->getPosition());
      pw::FiniteTimeAction* jumps[4];
      for (auto*& jump : jumps) {
        float x = float(pw::gameRandom().next() % 1000);
        float height = float(pw::gameRandom().next() % 580);
        jump = pw::JumpTo::create(1.5f, {x * rx, -200 * ry}, height * ry, 1);
      }
      for (int slot = 1; slot < 5; ++slot) {
        p.pusSprites[slot]->setScale(0.3f * (rx + ry) * 0.5f);
        p.pusSprites[slot]->runAction(jumps[slot - 1]);
      }
      parkAway(p.pusRemoverMarkerA);
      parkAway(pus);
      p.selectedTool = Tool::PusRemoverDone;
      return;
    }
    pus->setOpacity(uint8_t(pus->getOpacity() - 2));
    p.pusRemoverGraySprite->setVisible(false);
  }
  p.pusRemoverSprite->setPosition(p.touchPoint);
  p.pusRemoverMarkerB->setPosition(p.touchPoint.x + 80 * rx, p.touchPoint.y + 30 * ry);
}

void moveCotton(Playarea1& p, pw::Vec2 legPoint) {
  p.cottonSprite->setPosition(legPoint);
  p.cottonColorSprite->setPosition(legPoint);
  int row = toeRow(var_which_finger_select);
  if (row < 0) return;
  pw::Sprite* injury = p.injurySprites[row];
  if (injury->boundingBox().intersectsRect(p.cottonSprite->boundingBox())) {
    startLoop(p, "nepkin_move.mp3");
    // From 255, 31 contacts of 5 reach 100 and the next one swaps the picture. Steps of 5 from 255
    // never meet 254, so that value can serve as the mark.
    if (injury->getOpacity() <= 100) {
      injury->setTexture("injury_" + std::to_string(var_which_finger_select) + "_1.png");
      injury->setOpacity(254);
      p.cottonColorSprite->setOpacity(255);
      return;
    }
    if (injury->getOpacity() != 254) {  // 254 marks the cleaned picture
      p.cottonColorSprite->setOpacity(uint8_t(p.cottonColorSprite->getOpacity() + 2));
      injury->setOpacity(uint8_t(injury->getOpacity() - 5));
    }
  } else {
    stopLoop(p);
  }
  for (pw::Sprite* blood : p.bloodSprites) {
    if (!blood->boundingBox().intersectsRect(p.cottonSprite->boundingBox())) continue;
    // Opacity must land exactly on 0 for this guard to hold: 255 does, after 51 contacts.
    blood->setOpacity(blood->getOpacity() == 0 ? 0 : uint8_t(blood->getOpacity() - 5));
  }
}

void moveIce(Playarea1& p) {
  p.iceSprite->setPosition(p.touchPoint);
  int row = toeRow(var_which_finger_select);
  // The overlay is tested because it keeps its size while the swelling shrinks, so the reachable
  // area stays the same.
  if (row < 0 || !p.iceSprite->boundingBox().intersectsRect(p.swellingOverlaySprites[row]->boundingBox())) {
    stopLoop(p);
    return;
  }
  startLoop(p, "nepkin_move.mp3");
  pw::Sprite* swelling = p.swellingSprites[row];
  // Height, not opacity, ends the step; with both ratios at 1 a contact takes 0.01 off it.
  if (swelling->getScaleY() <= 0.15f) {
    parkAway(swelling);
    parkAway(p.swellingOverlaySprites[row]);
  }
  swelling->setOpacity(uint8_t(swelling->getOpacity() - 3));
  swelling->setScaleY(swelling->getScaleY() - 0.01f * (p.ratioX + p.ratioY) * 0.5f);
}

void moveFingerSpray(Playarea1& p) {
  const float rx = p.ratioX, ry = p.ratioY;
  int row = toeRow(var_which_finger_select);
  if (row >= 0 && p.sprayNozzleSprite->boundingBox().intersectsRect(p.sprayMarker->boundingBox())) {
    p.redInjurySprites[row]->setTexture("white_injury.png");
    // followsFinger accepts this done value, so the bottle still follows the finger afterwards.
    p.selectedTool = Tool::FingerSprayDone;
  }
  p.sprayBottleSprite->setPosition(p.touchPoint);
  p.sprayNozzleSprite->setPosition(p.touchPoint.x + 85 * rx, p.touchPoint.y + 110 * ry);
  p.sprayParticle->setPosition(p.touchPoint.x + 120 * rx, p.touchPoint.y + 110 * ry);
  // Above 430 design units the spray is off: nozzle and particles are hidden and the loop stops.
  bool aboveReach = p.touchPoint.y > 430 * ry;
  if (aboveReach) stopLoop(p);
  else startLoop(p, "spray.mp3");
  p.sprayNozzleSprite->setVisible(!aboveReach);
  p.sprayParticle->setVisible(!aboveReach);
}

void moveBandage(Playarea1& p, pw::Vec2 legPoint) {
  p.bandageOnLegSprite->setPosition(legPoint);
  p.bandageMarker->setPosition(p.touchPoint);
  if (!p.bandageMarker->boundingBox().intersectsRect(p.sprayMarker->boundingBox())) return;
  // Set before hideObjectMethod, which finds the tool to park through selectedTool and then clears
  // it. The final placement comes after that call, or parking could undo it.
  p.selectedTool = Tool::BandageDone;
  p.hideObjectMethod();
  int row = toeRow(var_which_finger_select);
  if (row >= 0) {
    const float rx = p.ratioX, ry = p.ratioY, avg = (rx + ry) * 0.5f;
    const BandagePlace& b = kBandagePlaces[row];
    if (kBandageRotates[row]) p.bandageOnLegSprite->setRotation(b.rotation);
    // A scale of 0 in the table keeps the current size.
    if (b.scale > 0) p.bandageOnLegSprite->setScale(b.scale * avg);
    p.bandageOnLegSprite->setPosition(b.bandage.x * rx, b.bandage.y * ry);
    p.bandageMarker->setPosition(b.marker.x * rx, b.marker.y * ry);
  }
  // Polls every 0.1 s; the method does nothing until bandaidSelectionCheck is set, then clears it
  // and shows the design once.
  p.schedule([&p](float) { p.bandage_ckeck_method(); }, "bandage_ckeck_method", 0.1f);
  p.bandageOverlay = bandage_class::create();
  if (p.bandageOverlay) p.addChild(p.bandageOverlay, 1000);
}

}  // namespace treatment
