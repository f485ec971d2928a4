// The treatment scene's gestures: the finger picks up the shower, the towel or the placed
// syringe's plunger, taps the zoom button, or on the zoomed toe grabs a splinter or a blue germ;
// everything else goes to the tool in hand. hideObjectMethod closes a tool's step and records
// it; showParticaleMethod celebrates.
#include "action/Action.h"
#include "app/GameState.h"
#include "app/Parking.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "render/TextureCache.h"
#include "scene/ParticleSystem.h"
#include "scene/Menu.h"
#include "scene/Sprite.h"
#include "treatment/Playarea1.h"

namespace {

constexpr int kZoomBounceTag = 5401;

pw::ParticleSystem* burst(Playarea1& p, const char* file, pw::Vec2 at, int z) {
  pw::ParticleSystem* ps = pw::ParticleSystem::create(file);
  if (!ps) return nullptr;
  ps->setScale(p.ratioX(), p.ratioY());
  ps->setPosition(at);
  p.addChild(ps, z);
  return ps;
}

}  // namespace

void Playarea1::convertTouch(const pw::TouchSet& touches, pw::Vec2& legPoint) {
  // One finger is enough: the first of the set is the one used.
  pw::Vec2 gl = touches[0]->getLocation();
  legPoint = leg_.legLayer ? leg_.legLayer->convertToNodeSpace(gl) : gl;
  touchPoint_ = convertToNodeSpace(gl);
}

void Playarea1::startLoopSound(const char* file) {
  if (loopSoundReady_ != 1) return;
  loopSoundReady_ = 0;
  context().audio.playEffect(file, true);
}

void Playarea1::stopLoopSound() {
  loopSoundReady_ = 1;
  context().audio.stopAllEffects();
}

void Playarea1::hideShortcutMenus() {
  parkAway(levelMenuShortcutMenu_);
  parkAway(nextShortcutMenu_);
}

void Playarea1::restoreShortcutMenus() {
  levelMenuShortcutMenu_->setPosition(70 * ratioX_, 900 * ratioY_);
  nextShortcutMenu_->setPosition(70 * ratioX_, 800 * ratioY_);
}

void Playarea1::onTouchesBegan(const pw::TouchSet& touches) {
  if (touches.empty()) return;
  pw::Vec2 legPoint;
  convertTouch(touches, legPoint);
  trayFiredThisTouch_ = false;

  Tool picked = Tool::None;
  for (const auto& t : tools_)
    if (picked == Tool::None) picked = t->pickUp(touchPoint_);
  if (picked != Tool::None) {
    selectedTool_ = picked;
  } else if (leg_.zoomViewButtonSprite->boundingBox().containsPoint(touchPoint_)) {
    // The button leaves only when its bounce ends: a second tap meanwhile must not zoom twice.
    if (!leg_.zoomViewButtonSprite->getActionByTag(kZoomBounceTag)) {
      context().audio.playEffect("button_pressed.mp3");
      // Decoded during the bounce: the zoom builds the completion board when it ends.
      context().textures.prefetch(CompleteBoard::pictures());
      pw::Action* bounce = pw::Sequence::create({
          pw::ScaleTo::create(0.1f, ratioX_ * 1.1f, ratioY_ * 0.9f),
          pw::ScaleTo::create(0.1f, ratioX_ * 0.9f, ratioY_ * 1.1f),
          pw::ScaleTo::create(0.1f, ratioX_ * 1.1f, ratioY_ * 0.9f),
          pw::ScaleTo::create(0.1f, ratioX_ * 0.9f, ratioY_ * 1.1f),
          pw::ScaleTo::create(0.1f, (ratioX_ + ratioY_) * 0.5f),
          pw::CallFunc::create([this] { gotoZoomViewMethod(); }),
      });
      bounce->setTag(kZoomBounceTag);
      leg_.zoomViewButtonSprite->runAction(bounce);
    }
  }

  if (zoomViewActive_ != 1) return;
  TreatmentTool* tool = toolFor(selectedTool_);
  if (tool && tool->began(legPoint)) return;
  for (const auto& t : tools_) t->grab(legPoint);
}

void Playarea1::onTouchesMoved(const pw::TouchSet& touches) {
  if (touches.empty()) return;
  pw::Vec2 legPoint;
  convertTouch(touches, legPoint);
  if (!tools::followsFinger(selectedTool_)) return;
  hideShortcutMenus();
  if (TreatmentTool* tool = toolFor(selectedTool_)) tool->moved(legPoint, *touches[0]);
}

void Playarea1::onTouchesEnded(const pw::TouchSet& touches) {
  if (touches.empty()) return;
  pw::Vec2 legPoint;
  convertTouch(touches, legPoint);
  pw::logLine("Playarea1", "x--->%f,y--->%f", touchPoint_.x, touchPoint_.y);
  // The placed syringe waits for its plunger, whose marker can lie where a shortcut stands:
  // the shortcuts stay out of the way, as during the drag that placed it.
  if (selectedTool_ != Tool::SyringePlaced) restoreShortcutMenus();

  TreatmentTool* tool = toolFor(selectedTool_);
  // A tray button fires when the finger lifts, just before this handler sees the same lift: the
  // tool it has just brought out (again) is not in hand yet and must not be put back at once.
  bool fromTray = trayFiredThisTouch_;
  trayFiredThisTouch_ = false;
  if (fromTray && tool && tool->tray() && tool->tray()->inHand == selectedTool_) return;

  if (!tool) return;
  const float delay = tool->ended(ToolLift{fromTray}).closeAfter;
  if (delay >= 0) scheduleOnce([this](float) { hideObjectMethod(); }, delay, "hideObjectMethod");
}

void Playarea1::hideObjectMethod() {
  const float a = avg();
  hintSprite_->stopAllActions();
  hintSprite_->runAction(pw::MoveTo::create(0.5f, {868 * ratioX_, hintSprite_->getPositionY()}));

  const Tool t = selectedTool_;
  TreatmentTool* tool = toolFor(t);
  const tools::TrayButton* step = tool ? tool->tray() : nullptr;
  if (step && (t == step->inHand || t == step->done)) {
    pw::MenuItemImage* item = toolItem(step->tag - 5000);
    item->runAction(pw::Sequence::create({
        pw::ScaleTo::create(0.1f, a * 1.1f, a),
        pw::ScaleTo::create(0.1f, a, a * 1.1f),
        pw::ScaleTo::create(0.1f, a * 1.1f, a),
        pw::ScaleTo::create(0.1f, a, a * 1.1f),
        pw::ScaleTo::create(0.2f, a),
    }));
    item->setNormalImage(pw::Sprite::create(step->picture));
    item->setSelectedImage(pw::Sprite::create(step->picture));
    tool->park();
    if (tool->finished(t) && step->step != Step::Count) {
      state().done[step->step] = 1;
      scheduleOnce([this](float) { showParticaleMethod(); }, 0.5f, "showParticaleMethod");
    }
  }
  selectedTool_ = Tool::None;
}

void Playarea1::putAwayToolInHand() {
  TreatmentTool* tool = toolFor(selectedTool_);
  if (const tools::TrayButton* step = tool ? tool->tray() : nullptr) {
    // A release already put it back: its step only waits to close.
    const bool released = isScheduled("hideObjectMethod");
    unschedule("hideObjectMethod");
    tool->putAway(released);
    // Between its two modes (a syringe on its spot, tweezers on a germ) it goes back as in hand.
    if (selectedTool_ != step->done) selectedTool_ = step->inHand;
    hideObjectMethod();
  } else if (tool && loopSoundReady_ == 0) {
    stopLoopSound();  // the shower or the towel: its sound stops, the finger keeps it
  }
}

void Playarea1::showParticaleMethod() {
  if (auto* s = burst(*this, "starsExplosion.plist", {winSize_.width / 2, winSize_.height / 2}, 10)) starsParticle_ = s;
  if (auto* b = burst(*this, "cmplete_bord_particle.plist", {700 * ratioX_, 436 * ratioY_}, 100)) boardParticle_ = b;
}

void Playarea1::bandage_ckeck_method() {
  if (!state().bandaidChosen) return;
  state().bandaidChosen = false;
  tool<BandageTool>()->showChosenDesign();
}
