// Treatment gestures, finger lifted: the tool goes back toward the tray and the step is judged
// (the done values), hideObjectMethod closes the step and records it, showParticaleMethod
// celebrates, and bandage_ckeck_method puts the chosen design on the band-aid.
#include <string>

#include "action/Action.h"
#include "app/GameGlobals.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "render/ParticleSystem.h"
#include "scene/Menu.h"
#include "scene/Sprite.h"
#include "treatment/Playarea1.h"
#include "treatment/TreatmentTables.h"

namespace {

bool isTrayTool(int tool) {
  switch (tool) {
    case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 11: case 12: case 1300: return true;
    default: return false;
  }
}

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
  p.showerParticle->setPosition(42344, 2.3423434e12f);
  if (p.legClaySprite->getOpacity() != 0) return;
  p.starsParticle = burst(p, "starsExplosion.plist", {p.winSize.width / 2, p.winSize.height / 2}, 10);
  for (pw::Sprite* drop : p.waterDropSprites) drop->setOpacity(255);
  p.showerSprite->runAction(pw::MoveTo::create(0.5f, {374 * rx, 2000 * ry}));
  // The towel slides in once: later releases of the shower must not push it on out of the
  // window to the left, where nothing could bring it back.
  pw::Sprite* towel = p.towelSprite;
  if (towel->numberOfRunningActions() == 0 && towel->getPositionX() >= p.winSize.width) {
    towel->runAction(pw::Sequence::create(
        {pw::DelayTime::create(0.5f),
         pw::EaseBounceOut::create(pw::MoveTo::create(1.0f, {towel->getPositionX() - 400 * rx, towel->getPositionY()}))}));
  }
}

void releaseTowel(Playarea1& p) {
  const float rx = p.ratioX, ry = p.ratioY, avg = (rx + ry) * 0.5f;
  p.towelMarker->setPosition(200454, 444444);
  p.stopLoopSound();
  for (int i = 0; i < 20; ++i) {
    if (p.dropWiped[i] != 1) continue;
    p.dropWiped[i] = 0;
    p.var_drop_counter += 1;
  }
  pw::logLine("Playarea1", "var_drop_counter %d", p.var_drop_counter);
  if (p.var_drop_counter < 20) return;
  p.selectedTool = 0;
  p.var_drop_counter = 0;
  p.starsParticle = burst(p, "starsExplosion.plist", {p.winSize.width / 2, p.winSize.height / 2}, 10);
  p.towelSprite->runAction(pw::MoveTo::create(0.01f, {2000 * rx, p.towelSprite->getPositionY()}));
  p.zoomViewButtonSprite->setPosition(627 * rx, 97 * ry);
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
  int row = treatment::toeRow(var_which_finger_select);
  switch (p.selectedTool) {
    case 3:
    case 102:
      p.loopSoundReady = 1;
      p.injectionTipMarker->setPosition(20000, 2000);
      for (pw::Sprite* s : {p.injectionPart1Sprite, p.injectionPart2Sprite, p.injectionPart3Sprite,
                            p.injectionGrayHintSprite, p.injectionSpotMarker})
        s->runAction(pw::FadeOut::create(0.5f));
      return 0.5f;
    case 4:
      p.stopLoopSound();
      p.waterSprayMarker->setPosition(220000, 2000);
      p.waterSprayParticle->setPosition(200000, 20000);
      p.waterSpraySprite->runAction(pw::MoveTo::create(0.1f, to(340, 189)));
      if (p.waterAfterSpraySprite->getOpacity() == 255) p.selectedTool = 200;
      return 0.1f;
    case 5:
      p.stopLoopSound();
      p.dryerSprite->runAction(pw::MoveTo::create(0.3f, to(485, 170)));
      p.dryerMarker->setPosition(220000, 20000);
      if (p.waterAfterSpraySprite->getOpacity() == 0) p.selectedTool = 300;
      return 0.1f;
    case 6:
      p.loopSoundReady = 1;
      p.germRemoverSprite->runAction(pw::MoveTo::create(0.1f, to(634, 181)));
      p.germRemoverMarker->setPosition(20000, 20000);
      return 0.1f;
    case 7:
    case 700:
      p.stopLoopSound();
      p.pusRemoverGraySprite->setPosition(20000, 20000);
      p.pusRemoverSprite->runAction(pw::MoveTo::create(0.1f, to(215, 108)));
      return 0.2f;
    case 8:
      p.stopLoopSound();
      p.cottonColorSprite->setPosition(20000, 2000);
      if (var_which_finger_select == 1) p.cottonSprite->runAction(pw::MoveTo::create(0.1f, to(150, 301)));
      if (p.bloodSprites[0]->getOpacity() == 0 && p.bloodSprites[1]->getOpacity() == 0) p.selectedTool = 800;
      return 0.1f;
    case 9:
      p.stopLoopSound();
      p.iceSprite->runAction(pw::MoveTo::create(0.1f, to(493, 179)));
      if (row >= 0 && p.swellingSprites[row]->getScaleY() <= 0.15f) {
        p.selectedTool = 900;
        p.painSprite->setPosition(20000, 20000);
      }
      return 0.1f;
    case 11:
    case 1100:
      p.stopLoopSound();
      p.sprayBottleSprite->runAction(pw::MoveTo::create(0.3f, to(159, 210)));
      p.sprayNozzleSprite->setPosition(20000, 20000);
      p.sprayParticle->setPosition(2000, 2000);
      return 0.2f;
    case 12:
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

void Playarea1::restoreShortcutMenus() {
  levelMenuShortcutMenu->setPosition(70 * ratioX, 900 * ratioY);
  nextShortcutMenu->setPosition(70 * ratioX, 800 * ratioY);
}

void Playarea1::onTouchesEnded(const pw::TouchSet& touches) {
  if (touches.empty()) return;
  pw::Vec2 legPoint;
  convertTouch(touches, legPoint);
  pw::logLine("Playarea1", "x--->%f,y--->%f", touchPoint.x, touchPoint.y);
  // The placed syringe waits for its plunger, whose marker can lie where a shortcut stands:
  // the shortcuts stay out of the way, as during the drag that placed it.
  if (selectedTool != 100) restoreShortcutMenus();

  // A tray button fires when the finger lifts, just before this handler sees the same lift: the
  // tool it has just brought out (again) is not in hand yet and must not be put back at once.
  bool fromTray = trayFiredThisTouch;
  trayFiredThisTouch = false;
  if (fromTray && isTrayTool(selectedTool)) return;

  switch (selectedTool) {
    case 1: releaseShower(*this); return;
    case 2: releaseTowel(*this); return;
    case 14: forkTouchEnded(); return;
    case 15: blueGermTouchEnded(); return;
    default: break;
  }
  float delay = releaseTool(*this);
  if (delay >= 0) scheduleOnce([this](float) { hideObjectMethod(); }, delay, "hideObjectMethod");
}

namespace {

struct StepRecord {
  int inHand, done;
  int* flag;
  const char* trayPicture;
};

// Which tray item, picture and flag belong to a mode; null item when the mode is no tool's.
pw::MenuItemImage* trayItemFor(Playarea1& p, int tool, StepRecord& rec) {
  static const StepRecord kSteps[] = {
      {3, 102, &var_CB_injection, "iteam_btn_1.png"},   {4, 200, &var_CB_spray, "iteam_btn_2.png"},
      {5, 300, &var_CB_drayer, "iteam_btn_3.png"},      {6, 600, &var_CB_germspinch, "iteam_btn_4.png"},
      {7, 700, &var_CB_pusremover, "iteam_btn_5.png"},  {8, 800, &var_CB_cutton, "iteam_btn_6.png"},
      {9, 900, &var_CB_ice, "iteam_btn_7.png"},         {11, 1100, &var_CB_fingerspray, "iteam_btn_9.png"},
      {12, 1200, &var_CB_bandage, "iteam_btn_10_bend.png"}, {1300, -1, nullptr, "iteam_btn_11.png"},
  };
  pw::MenuItemImage* items[] = {p.toolItem1, p.toolItem2, p.toolItem3, p.toolItem4, p.toolItem5,
                                p.toolItem6, p.toolItem7, p.toolItem9, p.toolItem10, p.toolItem11};
  for (size_t i = 0; i < std::size(kSteps); ++i) {
    if (tool != kSteps[i].inHand && tool != kSteps[i].done) continue;
    rec = kSteps[i];
    return items[i];
  }
  return nullptr;
}

pw::Sprite* toolSpriteFor(Playarea1& p, int inHand, pw::Vec2& park) {
  switch (inHand) {
    case 4: park = {200000, 20000}; return p.waterSpraySprite;
    case 5: park = {200000, 20000}; return p.dryerSprite;
    case 6: park = {200000, 20000}; return p.germRemoverSprite;
    case 7: park = {200000, 2000}; return p.pusRemoverSprite;
    case 8: park = {220000, 20000}; return p.cottonSprite;
    case 9: park = {455454, 4454454}; return p.iceSprite;
    case 11: park = {200000, 20000}; return p.sprayBottleSprite;
    case 12: park = {45454, 4545454}; return p.bandageOnLegSprite;
    default: return nullptr;  // the syringe fades out instead; the x-ray has no tool sprite
  }
}

}  // namespace

void Playarea1::hideObjectMethod() {
  const float avg = (ratioX + ratioY) * 0.5f;
  hintSprite->stopAllActions();
  hintSprite->runAction(pw::MoveTo::create(0.5f, {868 * ratioX, hintSprite->getPositionY()}));

  const int t = selectedTool;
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
    pw::Vec2 park;
    if (pw::Sprite* tool = toolSpriteFor(*this, rec.inHand, park)) tool->park(park);
    if (rec.inHand == 3) toolItem1->setEnabled(true);
    if (rec.inHand == 1300) stopLoopSound();

    bool done = t == rec.done;
    if (rec.inHand == 6) {
      done = germsKilled == 4;
      if (done) germsKilled = 0;
    }
    if (done && rec.flag) {
      if (rec.inHand == 3)
        for (pw::Sprite* s : {injectionPart1Sprite, injectionPart2Sprite, injectionPart3Sprite})
          s->setAnchorPoint({0.5f, 0.5f});
      *rec.flag = 1;
      scheduleOnce([this](float) { showParticaleMethod(); }, 0.5f, "showParticaleMethod");
    }
  }
  selectedTool = 0;
}

void Playarea1::showParticaleMethod() {
  if (auto* s = burst(*this, "starsExplosion.plist", {winSize.width / 2, winSize.height / 2}, 10)) starsParticle = s;
  if (auto* b = burst(*this, "cmplete_bord_particle.plist", {700 * ratioX, 436 * ratioY}, 100)) boardParticle = b;
}

void Playarea1::bandage_ckeck_method() {
  if (!bandaidSelectionCheck) return;
  bandaidSelectionCheck = false;
  const float avg = (ratioX + ratioY) * 0.5f;
  bandageOnLegSprite->setVisible(true);
  bandageOnLegSprite->setTexture("bandage_on_leg_" + std::to_string(Bandaid_Color_Tag) + ".png");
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
