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

// The modes whose tool follows the finger; the others (done values, none, the placed syringe,
// the x-ray) ignore moves.
bool followsFinger(Tool mode) {
  switch (mode) {
    case Tool::Shower: case Tool::Towel: case Tool::Syringe: case Tool::PlungerHeld:
    case Tool::WaterSpray: case Tool::Dryer: case Tool::GermRemover: case Tool::PusRemover:
    case Tool::Cotton: case Tool::Ice: case Tool::FingerSpray: case Tool::FingerSprayDone:
    case Tool::Bandage: case Tool::ForkHeld: case Tool::BlueGermHeld:
      return true;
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

}  // namespace

void Playarea1::convertTouch(const pw::TouchSet& touches, pw::Vec2& legPoint) {
  // One finger is enough: the first of the set is the one used.
  pw::Vec2 gl = touches[0]->getLocation();
  legPoint = legLayer ? legLayer->convertToNodeSpace(gl) : gl;
  touchPoint = convertToNodeSpace(gl);
}

void Playarea1::startLoopSound(const char* file) {
  if (loopSoundReady != 1) return;
  loopSoundReady = 0;
  context().audio.playEffect(file, true);
}

void Playarea1::stopLoopSound() {
  loopSoundReady = 1;
  context().audio.stopAllEffects();
}

void Playarea1::hideShortcutMenus() {
  parkAway(levelMenuShortcutMenu);
  parkAway(nextShortcutMenu);
}

void Playarea1::restoreShortcutMenus() {
  levelMenuShortcutMenu->setPosition(70 * ratioX, 900 * ratioY);
  nextShortcutMenu->setPosition(70 * ratioX, 800 * ratioY);
}

void Playarea1::onTouchesBegan(const pw::TouchSet& touches) {
  if (touches.empty()) return;
  pw::Vec2 legPoint;
  convertTouch(touches, legPoint);
  trayFiredThisTouch = false;

  if (Tool washer = washing->pickUp(touchPoint); washer != Tool::None) {
    selectedTool = washer;
  } else if (zoomViewButtonSprite->boundingBox().containsPoint(touchPoint)) {
    // The button leaves only when its bounce ends: a second tap meanwhile must not zoom twice.
    if (!zoomViewButtonSprite->getActionByTag(kZoomBounceTag)) {
      context().audio.playEffect("button_pressed.mp3");
      // Decoded during the bounce: the zoom builds the completion board when it ends.
      context().textures.prefetch(CompleteBoard::pictures());
      pw::Action* bounce = pw::Sequence::create({
          pw::ScaleTo::create(0.1f, ratioX * 1.1f, ratioY * 0.9f),
          pw::ScaleTo::create(0.1f, ratioX * 0.9f, ratioY * 1.1f),
          pw::ScaleTo::create(0.1f, ratioX * 1.1f, ratioY * 0.9f),
          pw::ScaleTo::create(0.1f, ratioX * 0.9f, ratioY * 1.1f),
          pw::ScaleTo::create(0.1f, (ratioX + ratioY) * 0.5f),
          pw::CallFunc::create([this] { gotoZoomViewMethod(); }),
      });
      bounce->setTag(kZoomBounceTag);
      zoomViewButtonSprite->runAction(bounce);
    }
  } else if (syringe->onPlunger(touchPoint)) {
    selectedTool = Tool::PlungerHeld;
  }

  if (zoomViewActive != 1) return;
  TreatmentTool* tool = toolFor(selectedTool);
  if (tool && tool->began(legPoint)) return;
  forks->grab(legPoint);
  blueGerms->grab(legPoint);
}

void Playarea1::onTouchesMoved(const pw::TouchSet& touches) {
  if (touches.empty()) return;
  pw::Vec2 legPoint;
  convertTouch(touches, legPoint);
  if (!followsFinger(selectedTool)) return;
  hideShortcutMenus();
  if (TreatmentTool* tool = toolFor(selectedTool)) tool->moved(legPoint, *touches[0]);
}

void Playarea1::onTouchesEnded(const pw::TouchSet& touches) {
  if (touches.empty()) return;
  pw::Vec2 legPoint;
  convertTouch(touches, legPoint);
  pw::logLine("Playarea1", "x--->%f,y--->%f", touchPoint.x, touchPoint.y);
  // The placed syringe waits for its plunger, whose marker can lie where a shortcut stands:
  // the shortcuts stay out of the way, as during the drag that placed it.
  if (selectedTool != Tool::SyringePlaced) restoreShortcutMenus();

  TreatmentTool* tool = toolFor(selectedTool);
  // A tray button fires when the finger lifts, just before this handler sees the same lift: the
  // tool it has just brought out (again) is not in hand yet and must not be put back at once.
  bool fromTray = trayFiredThisTouch;
  trayFiredThisTouch = false;
  if (fromTray && tool && tool->tray() && tool->tray()->inHand == selectedTool) return;

  if (!tool) return;
  float delay = tool->ended();
  if (delay >= 0) scheduleOnce([this](float) { hideObjectMethod(); }, delay, "hideObjectMethod");
}

void Playarea1::hideObjectMethod() {
  const float a = avg();
  hintSprite->stopAllActions();
  hintSprite->runAction(pw::MoveTo::create(0.5f, {868 * ratioX, hintSprite->getPositionY()}));

  const Tool t = selectedTool;
  TreatmentTool* tool = toolFor(t);
  const TreatmentTool::TrayStep* step = tool ? tool->tray() : nullptr;
  if (step && (t == step->inHand || t == step->done)) {
    pw::MenuItemImage* item = this->*step->button;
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
    if (tool->finished(t) && step->flag != Step::Count) {
      state().done[step->flag] = 1;
      scheduleOnce([this](float) { showParticaleMethod(); }, 0.5f, "showParticaleMethod");
    }
  }
  selectedTool = Tool::None;
}

void Playarea1::putAwayToolInHand() {
  TreatmentTool* tool = toolFor(selectedTool);
  if (const TreatmentTool::TrayStep* step = tool ? tool->tray() : nullptr) {
    // A release already put it back: its step only waits to close.
    const bool released = isScheduled("hideObjectMethod");
    unschedule("hideObjectMethod");
    tool->putAway(released);
    // Between its two modes (a syringe on its spot, tweezers on a germ) it goes back as in hand.
    if (selectedTool != step->done) selectedTool = step->inHand;
    hideObjectMethod();
  } else if (tool && loopSoundReady == 0) {
    stopLoopSound();  // the shower or the towel: its sound stops, the finger keeps it
  }
}

void Playarea1::showParticaleMethod() {
  if (auto* s = burst(*this, "starsExplosion.plist", {winSize.width / 2, winSize.height / 2}, 10)) starsParticle = s;
  if (auto* b = burst(*this, "cmplete_bord_particle.plist", {700 * ratioX, 436 * ratioY}, 100)) boardParticle = b;
}

void Playarea1::bandage_ckeck_method() {
  if (!state().bandaidChosen) return;
  state().bandaidChosen = false;
  bandage->showChosenDesign();
}
