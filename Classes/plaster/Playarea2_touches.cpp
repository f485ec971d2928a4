// Playarea2: the touch dispatch to the tools, the tray's buttons, the hint and the rewards.
#include <cstdio>
#include <utility>

#include "action/Action.h"
#include "app/GameState.h"
#include "app/Parking.h"
#include "audio/AudioEngine.h"
#include "content/ToolCatalogue.h"
#include "plaster/Playarea2.h"
#include "scene/Menu.h"
#include "scene/ParticleSystem.h"
#include "scene/Sprite.h"

namespace {
// A node put here keeps its visible flag, but its box lies far outside the window, so a test such
// as the one on goPaintSprite_ in onTouchesBegan can't hit it.
const pw::Vec2 kOutOfSight{100000000, 100000000};  // absolute
}  // namespace

// Both states get the same picture, so the button doesn't change its look while pressed.
void setButtonPicture(pw::MenuItemImage* item, const char* file) {
  item->setNormalImage(pw::Sprite::create(file));
  item->setSelectedImage(pw::Sprite::create(file));
}

// Several steps share one tool, so CottonDone still leads to cream_. A step missing from the
// table, such as Idle, gives null, and the callers here test for that before they use the result.
PlasterTool* Playarea2::toolFor(PlasterStep step) {
  const std::pair<PlasterStep, PlasterTool*> table[] = {
      {PlasterStep::Tube, &cream_},      {PlasterStep::TubeOnToe, &cream_},  {PlasterStep::Squeezing, &cream_},
      {PlasterStep::Cotton, &cream_},    {PlasterStep::CottonDone, &cream_}, {PlasterStep::Plaster, &plaster_},
      {PlasterStep::PlasterDone, &plaster_},
  };
  for (const auto& [s, tool] : table)
    if (s == step) return tool;
  return nullptr;
}

// The step is looked up when the timer fires, not now: hideObjectMethod parks whichever tool
// plasterStep_ belongs to by then.
void Playarea2::scheduleHide(float delay) {
  scheduleOnce([this](float) { hideObjectMethod(); }, delay, "hideObjectMethod");
}

void Playarea2::hideExitButtons() {
  goPaintSprite_->setPosition(kOutOfSight);
  levelMenuShortcutMenu_->setPosition(kOutOfSight);
}

void Playarea2::showExitButtons() {
  goPaintSprite_->setPosition(design(220, 870));
  levelMenuShortcutMenu_->setPosition(design(70, 870));
}

// Takes a window point and converts it itself, so pass the raw touch location and not touchPoint_.
// False while the board doesn't exist or is hidden.
bool Playarea2::boardCovers(pw::Vec2 world) const {
  const pw::Sprite* board_ = view_.boardBackdropSprite;
  return board_ && board_->isVisible() && board_->boundingBox().containsPoint(convertToNodeSpace(world));
}

void Playarea2::onTouchesBegan(const pw::TouchSet& touches) {
  if (touches.empty()) return;
  const pw::Vec2 world = touches[0]->getLocation();
  const pw::Vec2 legPoint = legLayer_->convertToNodeSpace(world);
  touchPoint_ = convertToNodeSpace(world);
  // A new touch starts without the pickup mark, so one left from an earlier tap can't make this
  // touch's lift count as a pickup.
  buttonTapEnding_ = 0;

  if (goPaintSprite_->isVisible() && goPaintSprite_->boundingBox().containsPoint(touchPoint_) && !boardCovers(world))
    capturePaintAndLeave();
  // A touch on the tube or the cotton takes it, whatever is in hand.
  cream_.began(legPoint);
  view_.began(legPoint);
}

void Playarea2::onTouchesMoved(const pw::TouchSet& touches) {
  if (touches.empty()) return;
  const pw::Touch* touch = touches[0];
  touchPoint_ = touch->getLocation();
  const pw::Vec2 legPoint = legLayer_->convertToNodeSpace(touchPoint_);
  // A tool that returns true keeps the move to itself. SmallPlasterTool returns false throughout,
  // so the view gets its moves as well.
  if (PlasterTool* tool = toolFor(plasterStep_); tool && tool->moved(legPoint, *touch)) return;
  view_.moved(legPoint, *touch);
}

void Playarea2::onTouchesEnded(const pw::TouchSet& touches) {
  // An empty set keeps the last point but still runs the rest, so the exit buttons come back and
  // the tool in hand is released.
  if (!touches.empty()) touchPoint_ = touches[0]->getLocation();
  showExitButtons();
  // Read before it is cleared: the tool and the view must both learn that this lift ends the tap
  // that picked the tool up.
  const bool pickupTap = buttonTapEnding_;
  buttonTapEnding_ = 0;
  const ToolLift lift{pickupTap};
  if (PlasterTool* tool = toolFor(plasterStep_)) {
    const float delay = tool->ended(lift).closeAfter;
    // A negative delay means the tool stays as it is and no closing is scheduled; zero or more
    // schedules hideObjectMethod.
    if (delay >= 0) scheduleHide(delay);
  }
  view_.ended(lift);
}

void Playarea2::Item_selecton(pw::Ref* sender) {
  if (state().done[Step::Plaster] == 1) {  // both tools retire once the plaster is on
    toolItem12_->setEnabled(false);
    toolItem8_->setEnabled(false);
    return;
  }
  context().audio.playEffect("button_pressed.mp3");
  // The first row of kPlasterTray must stay the cream and the second the plaster, because the
  // tools are matched by row position.
  const int tag = static_cast<pw::Node*>(sender)->getTag();
  if (tag == tools::kPlasterTray[0].tag) cream_.take();
  else if (tag == tools::kPlasterTray[1].tag) plaster_.take();
}

// Squash and stretch around the mean scale, 0.6 s in all (4 x 0.1 + 0.2). With a mean of 1 it
// swings between 1.1 x 1 and 1 x 1.1 and ends at an even 1.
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
  // Ends the endless pulse and an unfinished slide from display_hint, which would otherwise pull
  // against the move back to 868.
  hintSprite_->stopAllActions();
  hintSprite_->runAction(pw::MoveTo::create(0.5f, {868 * ratioX_, hintSprite_->getPositionY()}));
  if (PlasterTool* tool = toolFor(plasterStep_)) tool->park();
}

void Playarea2::showParticaleMethod() {
  starsParticle_ = pw::ParticleSystem::create("starsExplosion.plist");
  starsParticle_->setPosition(winSize_.width / 2, winSize_.height / 2);
  starsParticle_->setScale(ratioX_, ratioY_);
  addChild(starsParticle_, 10);
  boardParticle_ = pw::ParticleSystem::create("cmplete_bord_particle.plist");
  boardParticle_->setPosition(design(700, 436));
  boardParticle_->setScale(ratioX_, ratioY_);
  addChild(boardParticle_, 100);
}

// The slide is relative to where the hint stands, so it should start from the parked place: 868 -
// 200 = 668 design units. Pulse and slide run side by side, as one changes the scale and the other
// the position.
void Playarea2::display_hint() {
  const float mean = meanRatio();
  char file[32];
  std::snprintf(file, sizeof file, "hint_%d.png", hintNumber_);
  hintSprite_->stopAllActions();
  hintSprite_->setTexture(file);
  hintSprite_->runAction(pw::RepeatForever::create(
      pw::Sequence::create({pw::ScaleTo::create(0.5f, mean * 1.1f), pw::ScaleTo::create(0.5f, mean)})));
  hintSprite_->runAction(pw::EaseBounceOut::create(
      pw::MoveTo::create(1.0f, {hintSprite_->getPositionX() - 200 * ratioX_, hintSprite_->getPositionY()})));
}
