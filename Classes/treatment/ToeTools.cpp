// The zoomed toe's cleaning tools: germ remover, pus remover, cotton and ice. Each follows the
// finger and works on the injury sprites of the scene's leg layer.
#include <cstdint>
#include <string>

#include "action/Action.h"
#include "app/GameState.h"
#include "app/Parking.h"
#include "audio/AudioEngine.h"
#include "base/Random.h"
#include "scene/Sprite.h"
#include "treatment/Playarea1.h"
#include "treatment/TreatmentTables.h"
#include "treatment/TreatmentTools.h"

namespace {
using TrayRow = TreatmentTool::TrayStep;
const TrayRow kGermTray = {5004, &Playarea1::toolItem4, Tool::GermRemover, Tool::GermRemoverOnGerm, 4,
                        Step::GermsPinch, "iteam_btn_4.png"};
const TrayRow kPusTray = {5005, &Playarea1::toolItem5, Tool::PusRemover, Tool::PusRemoverDone, 5,
                       Step::PusRemover, "iteam_btn_5.png"};
const TrayRow kCottonTray = {5006, &Playarea1::toolItem6, Tool::Cotton, Tool::CottonDone, 6,
                          Step::Cotton, "iteam_btn_6.png"};
const TrayRow kIceTray = {5007, &Playarea1::toolItem7, Tool::Ice, Tool::IceDone, 7, Step::Ice, "iteam_btn_7.png"};

}  // namespace

// ---- germ remover

GermRemoverTool::GermRemoverTool(Playarea1& scene)
    : TreatmentTool(scene, {Tool::GermRemover, Tool::GermRemoverOnGerm}, &kGermTray) {}

void GermRemoverTool::build() {
  germRemoverSprite = parkedTool("germs_remover.png", "germRemoverSprite", 11);
  germRemoverSprite->setAnchorPoint({0.2f, 0.8f});
  germRemoverMarker = p.addMarker(&p, "germRemoverMarker", 0.1f, 11);
  germRemoverMarker->setAnchorPoint({0.2f, 0.8f});
}

void GermRemoverTool::takeBack() {
  germRemoverSprite->park(kGermRemoverAway);
  germRemoverMarker->park(kGermRemoverAway);
}

void GermRemoverTool::bringOut(const treatment::ToePlaces*) {
  germRemoverSprite->stopAllActions();
  germRemoverSprite->setRotation(1);
  germRemoverSprite->setPosition(design(634, 181));
}

// A tap while the tip sits on a germ pinches every germ under it.
bool GermRemoverTool::began(pw::Vec2) {
  if (p.selectedTool != Tool::GermRemoverOnGerm) return false;
  for (int i = 0; i < 4; ++i) {
    pw::Sprite* blast = p.germBlastSprites[i];
    // A germ already pinched is still bursting under the tip for half a second; it counts once.
    if (!p.germSprites[i]->isVisible()) continue;
    if (!germRemoverMarker->boundingBox().intersectsRect(blast->boundingBox())) continue;
    pw::AudioEngine::shared().playEffect("small_girms_kill.m4a");
    germsKilled += 1;
    p.germSprites[i]->setVisible(false);
    blast->setVisible(true);
    auto* frames = pw::Animation::create(0.1f);
    for (int f = 1; f <= 5; ++f) frames->addFrameWithFile("germs_blast_" + std::to_string(f) + ".png");
    blast->runAction(pw::Sequence::create({pw::Animate::create(frames), pw::MoveTo::create(0.0001f, kFarAway)}));
    p.selectedTool = Tool::GermRemover;
  }
  return true;
}

void GermRemoverTool::moved(pw::Vec2, const pw::Touch&) {
  const float rx = p.ratioX, ry = p.ratioY;
  germRemoverSprite->setPosition(p.touchPoint);
  germRemoverMarker->setPosition(p.touchPoint.x + 60 * rx, germRemoverSprite->getPositionY() + 45 * ry);
  int row = toeRow();
  if (row < 0) return;
  for (int i = 0; i < 4; ++i) {
    if (!p.germSprites[i]->isVisible()) continue;  // pinched already, only its burst is left
    if (!germRemoverMarker->boundingBox().intersectsRect(p.germBlastSprites[i]->boundingBox())) continue;
    germRemoverSprite->setPosition(treatment::kGermSnap[row][i].x * rx, treatment::kGermSnap[row][i].y * ry);
    p.selectedTool = Tool::GermRemoverOnGerm;
  }
}

float GermRemoverTool::ended() {
  if (p.selectedTool != Tool::GermRemover) return -1;
  p.loopSoundReady = 1;
  germRemoverSprite->runAction(pw::MoveTo::create(0.1f, design(634, 181)));
  parkAway(germRemoverMarker);
  return 0.1f;
}

void GermRemoverTool::park() { parkAway(germRemoverSprite); }

bool GermRemoverTool::finished(Tool) {
  if (germsKilled != 4) return false;
  germsKilled = 0;
  return true;
}

// ---- pus remover

PusRemoverTool::PusRemoverTool(Playarea1& scene)
    : TreatmentTool(scene, {Tool::PusRemover, Tool::PusRemoverDone}, &kPusTray) {}

void PusRemoverTool::build() {
  pusRemoverSprite = parkedTool("pus_remover1.png", "pusRemoverSprite", 11);
  pusRemoverSprite->setAnchorPoint({0.1f, 0.3f});
  pusRemoverGraySprite = parkedTool("pus_remover_gray.png", "pusRemoverGraySprite", 11);
  pusRemoverMarkerA = p.addMarker(&p, "pusRemoverMarkerA", 0.5f, 11);
  pusRemoverMarkerB = p.addMarker(&p, "pusRemoverMarkerB", 0.5f, 11);
}

void PusRemoverTool::bringOut(const treatment::ToePlaces* places) {
  pusRemoverSprite->runAction(wobble());
  pusRemoverGraySprite->setPosition(onToe(places, &treatment::ToePlaces::pusGray));
  pusRemoverSprite->setPosition(design(215, 108));
}

void PusRemoverTool::moved(pw::Vec2, const pw::Touch&) {
  const float rx = p.ratioX, ry = p.ratioY;
  int row = toeRow();
  if (row >= 0 && pusRemoverMarkerA->boundingBox().intersectsRect(pusRemoverMarkerB->boundingBox())) {
    pw::Sprite* pus = p.pusSprites[row];
    if (pus->getOpacity() <= 120) {
      burstPus(pus);
      return;
    }
    pus->setOpacity(uint8_t(pus->getOpacity() - 2));
    pusRemoverGraySprite->setVisible(false);
  }
  pusRemoverSprite->setPosition(p.touchPoint);
  pusRemoverMarkerB->setPosition(p.touchPoint.x + 80 * rx, p.touchPoint.y + 30 * ry);
}

// Sucked up: the four other blobs spring out of the toe and fall off the bottom.
void PusRemoverTool::burstPus(pw::Sprite* pus) {
  const float rx = p.ratioX, ry = p.ratioY;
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
  parkAway(pusRemoverMarkerA);
  parkAway(pus);
  p.selectedTool = Tool::PusRemoverDone;
}

float PusRemoverTool::ended() {
  p.stopLoopSound();
  parkAway(pusRemoverGraySprite);
  pusRemoverSprite->runAction(pw::MoveTo::create(0.1f, design(215, 108)));
  return 0.2f;
}

void PusRemoverTool::park() { parkAway(pusRemoverSprite); }

// ---- cotton

CottonTool::CottonTool(Playarea1& scene) : TreatmentTool(scene, {Tool::Cotton, Tool::CottonDone}, &kCottonTray) {}

void CottonTool::build() {
  cottonSprite = p.addSprite(p.legLayer, "cutton.png", "cottonSprite", 20);
  parkAway(cottonSprite);
  cottonColorSprite = p.addSprite(p.legLayer, "cutton_color.png", "cottonColorSprite", 21);
  parkAway(cottonColorSprite);
  cottonColorSprite->setOpacity(0);
}

void CottonTool::bringOut(const treatment::ToePlaces* places) {
  cottonSprite->runAction(wobble());
  p.loopSoundReady = 1;
  cottonColorSprite->setOpacity(0);
  cottonSprite->setPosition(onToe(places, &treatment::ToePlaces::cotton));
}

void CottonTool::moved(pw::Vec2 legPoint, const pw::Touch&) {
  cottonSprite->setPosition(legPoint);
  cottonColorSprite->setPosition(legPoint);
  int row = toeRow();
  if (row < 0) return;
  pw::Sprite* injury = p.injurySprites[row];
  if (injury->boundingBox().intersectsRect(cottonSprite->boundingBox())) {
    p.startLoopSound("nepkin_move.mp3");
    if (injury->getOpacity() <= 100) {
      injury->setTexture("injury_" + std::to_string(p.state().toe) + "_1.png");
      injury->setOpacity(254);
      cottonColorSprite->setOpacity(255);
      return;
    }
    if (injury->getOpacity() != 254) {  // 254 marks the cleaned picture
      cottonColorSprite->setOpacity(uint8_t(cottonColorSprite->getOpacity() + 2));
      injury->setOpacity(uint8_t(injury->getOpacity() - 5));
    }
  } else {
    p.stopLoopSound();
  }
  for (pw::Sprite* blood : p.bloodSprites) {
    if (!blood->boundingBox().intersectsRect(cottonSprite->boundingBox())) continue;
    blood->setOpacity(blood->getOpacity() == 0 ? 0 : uint8_t(blood->getOpacity() - 5));
  }
}

float CottonTool::ended() {
  if (p.selectedTool != Tool::Cotton) return -1;
  p.stopLoopSound();
  parkAway(cottonColorSprite);
  if (p.state().toe == 1) cottonSprite->runAction(pw::MoveTo::create(0.1f, design(150, 301)));
  if (p.bloodSprites[0]->getOpacity() == 0 && p.bloodSprites[1]->getOpacity() == 0) p.selectedTool = Tool::CottonDone;
  return 0.1f;
}

void CottonTool::park() { parkAway(cottonSprite); }

// ---- ice

IceTool::IceTool(Playarea1& scene) : TreatmentTool(scene, {Tool::Ice, Tool::IceDone}, &kIceTray) {}

void IceTool::build() { iceSprite = parkedTool("ice.png", "iceSprite", 11); }

void IceTool::bringOut(const treatment::ToePlaces*) {
  iceSprite->runAction(wobble());
  iceSprite->setPosition(design(474, 171));
}

void IceTool::moved(pw::Vec2, const pw::Touch&) {
  iceSprite->setPosition(p.touchPoint);
  int row = toeRow();
  if (row < 0 || !iceSprite->boundingBox().intersectsRect(p.swellingOverlaySprites[row]->boundingBox())) {
    p.stopLoopSound();
    return;
  }
  p.startLoopSound("nepkin_move.mp3");
  pw::Sprite* swelling = p.swellingSprites[row];
  if (swelling->getScaleY() <= 0.15f) {
    parkAway(swelling);
    parkAway(p.swellingOverlaySprites[row]);
  }
  swelling->setOpacity(uint8_t(swelling->getOpacity() - 3));
  swelling->setScaleY(swelling->getScaleY() - 0.01f * avg());
}

float IceTool::ended() {
  if (p.selectedTool != Tool::Ice) return -1;
  p.stopLoopSound();
  iceSprite->runAction(pw::MoveTo::create(0.1f, design(493, 179)));
  int row = toeRow();
  if (row >= 0 && p.swellingSprites[row]->getScaleY() <= 0.15f) {
    p.selectedTool = Tool::IceDone;
    parkAway(p.painSprite);
  }
  return 0.1f;
}

void IceTool::park() { parkAway(iceSprite); }
