// Treatment gestures, finger lifted: the tool goes back toward the tray and the step is judged
// (the done values), hideObjectMethod closes the step and records it, showParticaleMethod
// celebrates, and bandage_ckeck_method puts the chosen design on the band-aid.
#include <string>

#include "action/Action.h"
#include "app/GameGlobals.h"
#include "app/Parking.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "scene/Menu.h"
#include "scene/ParticleSystem.h"
#include "scene/Sprite.h"
#include "treatment/Playarea1.h"
#include "treatment/TreatmentTables.h"

namespace {

// Lists the modes of a tool in hand. Done values, the placed syringe and the held plunger are
// absent, so a lift in those modes is not skipped by the tray test in onTouchesEnded.
bool isTrayTool(Tool tool) {
  switch (tool) {
    case Tool::Syringe: case Tool::WaterSpray: case Tool::Dryer: case Tool::GermRemover:
    case Tool::PusRemover: case Tool::Cotton: case Tool::Ice: case Tool::FingerSpray:
    case Tool::Bandage: case Tool::Xray:
      return true;
    default: return false;
  }
}

// Returns null, with nothing added, when the effect cannot be created. Otherwise the effect is
// already a child of the play area, so the position is in that node's coordinates.
pw::ParticleSystem* burst(Playarea1& p, const char* file, pw::Vec2 at, int z) {
  pw::ParticleSystem* ps = pw::ParticleSystem::create(file);
  if (!ps) return nullptr;
  ps->setScale(p.ratioX, p.ratioY);
  ps->setPosition(at);
  p.addChild(ps, z);
  return ps;
}

void releaseShower(Playarea1& p) {
  const float rx = p.ratioX, ry = p.ratioY;
  p.stopLoopSound();
  p.showerSprite->runAction(pw::MoveTo::create(0.5f, {374 * rx, 800 * ry}));
  parkAway(p.showerParticle);
  // While some clay is still visible the release ends here, and the shower can be picked up again.
  // moveShower lowers this opacity to exactly 0, which marks the washing as complete.
  if (p.legClaySprite->getOpacity() != 0) return;
  p.starsParticle = burst(p, "starsExplosion.plist", {p.winSize.width / 2, p.winSize.height / 2}, 10);
  for (pw::Sprite* drop : p.waterDropSprites) drop->setOpacity(255);
  p.showerSprite->runAction(pw::MoveTo::create(0.5f, {374 * rx, 2000 * ry}));
  // The towel slides in once: later releases of the shower must not push it on out of the
  // window to the left, where nothing could bring it back.
  pw::Sprite* towel = p.towelSprite;
  // Both tests are needed: during the half-second delay the towel has not moved yet, so its
  // position alone would allow a second slide; once it has come to rest, only the position tells
  // that it is already in.
  if (towel->numberOfRunningActions() == 0 && towel->getPositionX() >= p.winSize.width) {
    towel->runAction(pw::Sequence::create(
        {pw::DelayTime::create(0.5f),
         pw::EaseBounceOut::create(pw::MoveTo::create(1.0f, {towel->getPositionX() - 400 * rx, towel->getPositionY()}))}));
  }
}

// Turns the flags set by moveTowel into a count that lasts over several strokes: 12 drops wiped in
// one stroke and 8 in the next make 20 and finish the step.
void releaseTowel(Playarea1& p) {
  const float rx = p.ratioX, ry = p.ratioY, avg = (rx + ry) * 0.5f;
  parkAway(p.towelMarker);
  p.stopLoopSound();
  for (int i = 0; i < 20; ++i) {
    if (p.dropWiped[i] != 1) continue;
    // Cleared as it is counted, so the next release does not add the same drop again.
    p.dropWiped[i] = 0;
    p.var_drop_counter += 1;
  }
  pw::logLine("Playarea1", "var_drop_counter %d", p.var_drop_counter);
  if (p.var_drop_counter < 20) return;
  p.selectedTool = Tool::None;
  p.var_drop_counter = 0;
  p.starsParticle = burst(p, "starsExplosion.plist", {p.winSize.width / 2, p.winSize.height / 2}, 10);
  p.towelSprite->runAction(pw::MoveTo::create(0.01f, {2000 * rx, p.towelSprite->getPositionY()}));
  p.zoomViewButtonSprite->setPosition(627 * rx, 97 * ry);
  // This bounce carries no tag, so the check for kZoomBounceTag in onTouchesBegan does not see it,
  // and the button can be tapped while it is still bouncing.
  p.zoomViewButtonSprite->runAction(pw::Sequence::create({
      pw::ScaleTo::create(0.1f, rx * 1.1f, ry * 0.9f),
      pw::ScaleTo::create(0.2f, rx * 0.9f, ry * 1.1f),
      pw::ScaleTo::create(0.1f, rx * 1.1f, ry * 0.9f),
      pw::ScaleTo::create(0.2f, rx * 0.9f, ry * 1.1f),
      pw::ScaleTo::create(0.1f, avg),
  }));
}

// Put-back and completion test of a tray tool; returns the delay before hideObjectMethod, or
// a negative value when the release does nothing more.
float releaseTool(Playarea1& p) {
  const float rx = p.ratioX, ry = p.ratioY;
  auto to = [&](float x, float y) { return pw::Vec2{x * rx, y * ry}; };
  // Negative when the selected toe has no table row; the cases that index by row test it first.
  int row = treatment::toeRow(var_which_finger_select);
  switch (p.selectedTool) {
    case Tool::Syringe:
    case Tool::SyringeDone:
      // Sets the flag alone instead of calling stopLoopSound, which would cut off every effect
      // still playing.
      p.loopSoundReady = 1;
      parkAway(p.injectionTipMarker);
      for (pw::Sprite* s : {p.injectionPart1Sprite, p.injectionPart2Sprite, p.injectionPart3Sprite,
                            p.injectionGrayHintSprite, p.injectionSpotMarker})
        s->runAction(pw::FadeOut::create(0.5f));
      // As long as the fade, so hideObjectMethod runs when the parts have faded.
      return 0.5f;
    case Tool::WaterSpray:
      p.stopLoopSound();
      parkAway(p.waterSprayMarker);
      parkAway(p.waterSprayParticle);
      p.waterSpraySprite->runAction(pw::MoveTo::create(0.1f, to(340, 189)));
      // The mode must change here, before hideObjectMethod runs 0.1 s later, because that method
      // judges the step by selectedTool. A lift at any lower opacity puts the tool back with the
      // step still open.
      if (p.waterAfterSpraySprite->getOpacity() == 255) p.selectedTool = Tool::WaterSprayDone;
      return 0.1f;
    case Tool::Dryer:
      p.stopLoopSound();
      p.dryerSprite->runAction(pw::MoveTo::create(0.3f, to(485, 170)));
      parkAway(p.dryerMarker);
      if (p.waterAfterSpraySprite->getOpacity() == 0) p.selectedTool = Tool::DryerDone;
      return 0.1f;
    // GermRemoverOnGerm is not handled here, so lifting the finger in that mode leaves the tool in
    // place. The next touch can then pinch; pinchGerms switches the mode back to GermRemover, and
    // that lift puts the tool away.
    case Tool::GermRemover:
      p.loopSoundReady = 1;
      p.germRemoverSprite->runAction(pw::MoveTo::create(0.1f, to(634, 181)));
      parkAway(p.germRemoverMarker);
      return 0.1f;
    case Tool::PusRemover:
    case Tool::PusRemoverDone:
      p.stopLoopSound();
      parkAway(p.pusRemoverGraySprite);
      p.pusRemoverSprite->runAction(pw::MoveTo::create(0.1f, to(215, 108)));
      return 0.2f;
    case Tool::Cotton:
      p.stopLoopSound();
      parkAway(p.cottonColorSprite);
      if (var_which_finger_select == 1) p.cottonSprite->runAction(pw::MoveTo::create(0.1f, to(150, 301)));
      if (p.bloodSprites[0]->getOpacity() == 0 && p.bloodSprites[1]->getOpacity() == 0) p.selectedTool = Tool::CottonDone;
      return 0.1f;
    case Tool::Ice:
      p.stopLoopSound();
      p.iceSprite->runAction(pw::MoveTo::create(0.1f, to(493, 179)));
      // The ice step counts as done once the swelling is squashed to 0.15 or less in height. The
      // row test comes first because row indexes the array.
      if (row >= 0 && p.swellingSprites[row]->getScaleY() <= 0.15f) {
        p.selectedTool = Tool::IceDone;
        parkAway(p.painSprite);
      }
      return 0.1f;
    case Tool::FingerSpray:
    case Tool::FingerSprayDone:
      p.stopLoopSound();
      p.sprayBottleSprite->runAction(pw::MoveTo::create(0.3f, to(159, 210)));
      parkAway(p.sprayNozzleSprite);
      parkAway(p.sprayParticle);
      return 0.2f;
    case Tool::Bandage:
      if (row >= 0) {
        treatment::Point back = treatment::kBandageReturn[row];
        p.bandageOnLegSprite->runAction(pw::MoveTo::create(0.3f, to(back.x, back.y)));
      }
      return 0.2f;
    default:
      return -1;
  }
}

}  // namespace

// Undoes hideShortcutMenus, which moves both menus far away during a drag.
void Playarea1::restoreShortcutMenus() {
  levelMenuShortcutMenu->setPosition(70 * ratioX, 900 * ratioY);
  nextShortcutMenu->setPosition(70 * ratioX, 800 * ratioY);
}

void Playarea1::onTouchesEnded(const pw::TouchSet& touches) {
  // convertTouch reads the first touch without checking, so an empty set must stop here.
  if (touches.empty()) return;
  pw::Vec2 legPoint;
  convertTouch(touches, legPoint);
  pw::logLine("Playarea1", "x--->%f,y--->%f", touchPoint.x, touchPoint.y);
  // The placed syringe waits for its plunger, whose marker can lie where a shortcut stands:
  // the shortcuts stay out of the way, as during the drag that placed it.
  if (selectedTool != Tool::SyringePlaced) restoreShortcutMenus();

  // A tray button fires when the finger lifts, just before this handler sees the same lift: the
  // tool it has just brought out (again) is not in hand yet and must not be put back at once.
  bool fromTray = trayFiredThisTouch;
  // Cleared before the early return, so that one tray tap excuses one lift and no more.
  trayFiredThisTouch = false;
  if (fromTray && isTrayTool(selectedTool)) return;

  // These four gestures finish in their own handlers and do not go through hideObjectMethod.
  switch (selectedTool) {
    case Tool::Shower: releaseShower(*this); return;
    case Tool::Towel: releaseTowel(*this); return;
    case Tool::ForkHeld: forkTouchEnded(); return;
    case Tool::BlueGermHeld: blueGermTouchEnded(); return;
    default: break;
  }
  // Called before scheduling because it can replace the mode in hand with its done value; a
  // negative result schedules nothing.
  float delay = releaseTool(*this);
  if (delay >= 0) scheduleOnce([this](float) { hideObjectMethod(); }, delay, "hideObjectMethod");
}

namespace {

struct StepRecord {
  Tool inHand, done;  // the x-ray has no done value of its own
  // Set to 1 when the step is completed; null for the x-ray, which therefore records nothing.
  int* flag;
  const char* trayPicture;
};

// Which tray item, picture and flag belong to a mode; null item when the mode is no tool's.
pw::MenuItemImage* trayItemFor(Playarea1& p, Tool tool, StepRecord& rec) {
  static const StepRecord kSteps[] = {
      {Tool::Syringe, Tool::SyringeDone, &var_CB_injection, "iteam_btn_1.png"},
      {Tool::WaterSpray, Tool::WaterSprayDone, &var_CB_spray, "iteam_btn_2.png"},
      {Tool::Dryer, Tool::DryerDone, &var_CB_drayer, "iteam_btn_3.png"},
      {Tool::GermRemover, Tool::GermRemoverOnGerm, &var_CB_germspinch, "iteam_btn_4.png"},
      {Tool::PusRemover, Tool::PusRemoverDone, &var_CB_pusremover, "iteam_btn_5.png"},
      {Tool::Cotton, Tool::CottonDone, &var_CB_cutton, "iteam_btn_6.png"},
      {Tool::Ice, Tool::IceDone, &var_CB_ice, "iteam_btn_7.png"},
      {Tool::FingerSpray, Tool::FingerSprayDone, &var_CB_fingerspray, "iteam_btn_9.png"},
      {Tool::Bandage, Tool::BandageDone, &var_CB_bandage, "iteam_btn_10_bend.png"},
      {Tool::Xray, Tool::Xray, nullptr, "iteam_btn_11.png"},
  };
  // Runs parallel to kSteps, so both must keep the same order and length. The numbering skips 8:
  // index 7 is the finger spray and maps to toolItem9.
  pw::MenuItemImage* items[] = {p.toolItem1, p.toolItem2, p.toolItem3, p.toolItem4, p.toolItem5,
                                p.toolItem6, p.toolItem7, p.toolItem9, p.toolItem10, p.toolItem11};
  for (size_t i = 0; i < std::size(kSteps); ++i) {
    if (tool != kSteps[i].inHand && tool != kSteps[i].done) continue;
    rec = kSteps[i];
    return items[i];
  }
  return nullptr;
}

// Expects the inHand value of the record, not the current mode; this way DryerDone, looked up as
// Dryer, still finds the dryer sprite.
pw::Sprite* toolSpriteFor(Playarea1& p, Tool inHand) {
  switch (inHand) {
    case Tool::WaterSpray: return p.waterSpraySprite;
    case Tool::Dryer: return p.dryerSprite;
    case Tool::GermRemover: return p.germRemoverSprite;
    case Tool::PusRemover: return p.pusRemoverSprite;
    case Tool::Cotton: return p.cottonSprite;
    case Tool::Ice: return p.iceSprite;
    case Tool::FingerSpray: return p.sprayBottleSprite;
    case Tool::Bandage: return p.bandageOnLegSprite;
    default: return nullptr;  // the syringe fades out instead; the x-ray has no tool sprite
  }
}

}  // namespace

// Closes a step in whatever state it was left: the hint slides away, the tray item gets its
// picture back and the tool is parked, while the flag and the celebration depend on the step being
// done. With a mode that belongs to no tool, just the hint and the mode reset remain.
void Playarea1::hideObjectMethod() {
  const float avg = (ratioX + ratioY) * 0.5f;
  hintSprite->stopAllActions();
  hintSprite->runAction(pw::MoveTo::create(0.5f, {868 * ratioX, hintSprite->getPositionY()}));

  const Tool t = selectedTool;
  StepRecord rec{};
  if (pw::MenuItemImage* item = trayItemFor(*this, t, rec)) {
    item->runAction(pw::Sequence::create({
        pw::ScaleTo::create(0.1f, avg * 1.1f, avg),
        pw::ScaleTo::create(0.1f, avg, avg * 1.1f),
        pw::ScaleTo::create(0.1f, avg * 1.1f, avg),
        pw::ScaleTo::create(0.1f, avg, avg * 1.1f),
        pw::ScaleTo::create(0.2f, avg),
    }));
    item->setNormalImage(pw::Sprite::create(rec.trayPicture));
    item->setSelectedImage(pw::Sprite::create(rec.trayPicture));
    if (pw::Sprite* tool = toolSpriteFor(*this, rec.inHand)) parkAway(tool);
    // moveSyringe disables this item when the syringe is placed, so it has to be enabled again
    // here.
    if (rec.inHand == Tool::Syringe) toolItem1->setEnabled(true);
    if (rec.inHand == Tool::Xray) stopLoopSound();

    bool done = t == rec.done;
    // For the pincers the mode says nothing about completion; the count does. It survives a
    // put-back, so 3 germs pinched now and 1 after taking the tool again make 4, and it restarts
    // from 0 only then.
    if (rec.inHand == Tool::GermRemover) {
      done = germsKilled == 4;
      if (done) germsKilled = 0;
    }
    if (done && rec.flag) {
      if (rec.inHand == Tool::Syringe)
        for (pw::Sprite* s : {injectionPart1Sprite, injectionPart2Sprite, injectionPart3Sprite})
          s->setAnchorPoint({0.5f, 0.5f});
      *rec.flag = 1;
      scheduleOnce([this](float) { showParticaleMethod(); }, 0.5f, "showParticaleMethod");
    }
  }
  // Comes last and applies to unfinished steps too, so no tool stays in hand after the put-back.
  selectedTool = Tool::None;
}

void Playarea1::showParticaleMethod() {
  // The stored pointers are replaced only when a new effect was created, so a failed load keeps
  // the earlier ones.
  if (auto* s = burst(*this, "starsExplosion.plist", {winSize.width / 2, winSize.height / 2}, 10)) starsParticle = s;
  if (auto* b = burst(*this, "cmplete_bord_particle.plist", {700 * ratioX, 436 * ratioY}, 100)) boardParticle = b;
}

void Playarea1::bandage_ckeck_method() {
  if (!bandaidSelectionCheck) return;
  // The request is used up at once, so a repeated call does not restart the wobble or the sound.
  bandaidSelectionCheck = false;
  const float avg = (ratioX + ratioY) * 0.5f;
  bandageOnLegSprite->setVisible(true);
  bandageOnLegSprite->setTexture("bandage_on_leg_" + std::to_string(Bandaid_Color_Tag) + ".png");
  // The wobble is relative to the current scale and ends on the mean of both axes: 0.8 and 1.0
  // settle at 0.9. The two rotations cancel out.
  const float sx = bandageOnLegSprite->getScaleX(), sy = bandageOnLegSprite->getScaleY();
  bandageOnLegSprite->runAction(pw::Sequence::create({
      pw::ScaleTo::create(0.1f, sx + 0.1f * avg, sy - 0.1f * avg),
      pw::ScaleTo::create(0.1f, sx - 0.1f * avg, sy + 0.1f * avg),
      pw::ScaleTo::create(0.1f, sx + 0.1f * avg, sy - 0.1f * avg),
      pw::ScaleTo::create(0.1f, sx - 0.1f * avg, sy + 0.1f * avg),
      pw::ScaleTo::create(0.1f, (sx + sy) * 0.5f),
      pw::RotateBy::create(0.1f, 20),
      pw::RotateBy::create(0.1f, -20),
  }));
  pw::AudioEngine::shared().playEffect("bandaid add.mp3");
}
