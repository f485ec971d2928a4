// Playarea2: the touch dispatch to the tools, the tray's buttons, the hint and the rewards.
#include <cstdio>
#include <utility>

#include "action/Action.h"
#include "app/GameState.h"
#include "app/Parking.h"
#include "audio/AudioEngine.h"
#include "plaster/Playarea2.h"
#include "scene/Menu.h"
#include "scene/ParticleSystem.h"
#include "scene/Sprite.h"

namespace {
const pw::Vec2 kOutOfSight{100000000, 100000000};  // absolute
}  // namespace

void setButtonPicture(pw::MenuItemImage* item, const char* file) {
  item->setNormalImage(pw::Sprite::create(file));
  item->setSelectedImage(pw::Sprite::create(file));
}

PlasterTool* Playarea2::toolFor(PlasterStep step) {
  const std::pair<PlasterStep, PlasterTool*> table[] = {
      {PlasterStep::Tube, &cream},      {PlasterStep::TubeOnToe, &cream},  {PlasterStep::Squeezing, &cream},
      {PlasterStep::Cotton, &cream},    {PlasterStep::CottonDone, &cream}, {PlasterStep::Plaster, &plaster},
      {PlasterStep::PlasterDone, &plaster},
  };
  for (const auto& [s, tool] : table)
    if (s == step) return tool;
  return nullptr;
}

void Playarea2::scheduleHide(float delay) {
  scheduleOnce([this](float) { hideObjectMethod(); }, delay, "hideObjectMethod");
}

void Playarea2::hideExitButtons() {
  goPaintSprite->setPosition(kOutOfSight);
  levelMenuShortcutMenu->setPosition(kOutOfSight);
}

void Playarea2::showExitButtons() {
  goPaintSprite->setPosition(design(220, 870));
  levelMenuShortcutMenu->setPosition(design(70, 870));
}

bool Playarea2::boardCovers(pw::Vec2 world) const {
  const pw::Sprite* board = view.boardBackdropSprite;
  return board && board->isVisible() && board->boundingBox().containsPoint(convertToNodeSpace(world));
}

void Playarea2::onTouchesBegan(const pw::TouchSet& touches) {
  if (touches.empty()) return;
  const pw::Vec2 world = touches[0]->getLocation();
  const pw::Vec2 legPoint = legLayer->convertToNodeSpace(world);
  touchPoint = convertToNodeSpace(world);
  buttonTapEnding = 0;

  if (goPaintSprite->isVisible() && goPaintSprite->boundingBox().containsPoint(touchPoint) && !boardCovers(world))
    capturePaintAndLeave();
  // A touch on the tube or the cotton takes it, whatever is in hand.
  cream.began(legPoint);
  view.began(legPoint);
}

void Playarea2::onTouchesMoved(const pw::TouchSet& touches) {
  if (touches.empty()) return;
  const pw::Touch* touch = touches[0];
  touchPoint = touch->getLocation();
  const pw::Vec2 legPoint = legLayer->convertToNodeSpace(touchPoint);
  if (PlasterTool* tool = toolFor(plasterStep); tool && tool->moved(*touch, legPoint)) return;
  view.moved(*touch, legPoint);
}

void Playarea2::onTouchesEnded(const pw::TouchSet& touches) {
  if (!touches.empty()) touchPoint = touches[0]->getLocation();
  showExitButtons();
  const bool pickupTap = buttonTapEnding;
  buttonTapEnding = 0;
  if (PlasterTool* tool = toolFor(plasterStep)) tool->ended(pickupTap);
  view.ended(pickupTap);
}

void Playarea2::Item_selecton(pw::Ref* sender) {
  if (state().done[Step::Plaster] == 1) {  // both tools retire once the plaster is on
    toolItem12->setEnabled(false);
    toolItem8->setEnabled(false);
    return;
  }
  context().audio.playEffect("button_pressed.mp3");
  const int tag = static_cast<pw::Node*>(sender)->getTag();
  if (tag == 5008) cream.take();
  else if (tag == 5012) plaster.take();
}

pw::Action* Playarea2::trayWobble() const {
  const float mean = meanRatio();
  return pw::Sequence::create({
      pw::ScaleTo::create(0.1f, mean * 1.1f, mean),
      pw::ScaleTo::create(0.1f, mean, mean * 1.1f),
      pw::ScaleTo::create(0.1f, mean * 1.1f, mean),
      pw::ScaleTo::create(0.1f, mean, mean * 1.1f),
      pw::ScaleTo::create(0.2f, mean),
  });
}

void Playarea2::hideObjectMethod() {
  hintSprite->stopAllActions();
  hintSprite->runAction(pw::MoveTo::create(0.5f, {868 * ratioX, hintSprite->getPositionY()}));
  if (PlasterTool* tool = toolFor(plasterStep)) tool->park();
}

void Playarea2::showParticaleMethod() {
  starsParticle = pw::ParticleSystem::create("starsExplosion.plist");
  starsParticle->setPosition(winSize.width / 2, winSize.height / 2);
  starsParticle->setScale(ratioX, ratioY);
  addChild(starsParticle, 10);
  boardParticle = pw::ParticleSystem::create("cmplete_bord_particle.plist");
  boardParticle->setPosition(design(700, 436));
  boardParticle->setScale(ratioX, ratioY);
  addChild(boardParticle, 100);
}

void Playarea2::display_hint() {
  const float mean = meanRatio();
  char file[32];
  std::snprintf(file, sizeof file, "hint_%d.png", hintNumber);
  hintSprite->stopAllActions();
  hintSprite->setTexture(file);
  hintSprite->runAction(pw::RepeatForever::create(
      pw::Sequence::create({pw::ScaleTo::create(0.5f, mean * 1.1f), pw::ScaleTo::create(0.5f, mean)})));
  hintSprite->runAction(pw::EaseBounceOut::create(
      pw::MoveTo::create(1.0f, {hintSprite->getPositionX() - 200 * ratioX, hintSprite->getPositionY()})));
}
