// The treatment scene's side of its tools' context: the injured toe read in one place, the
// toe's places for the tray's tools, and the ends of a step.
#include "treatment/Playarea1_context.h"

#include "app/GameState.h"
#include "scene/ParticleSystem.h"
#include "scene/Sprite.h"
#include "treatment/bandage_class.h"

namespace {

// Reads the session's toe and design for the tools, hands out the toe's row of coordinates, and
// carries out what a tool asks of the scene. Marking a step done, celebrating it and closing it
// are separate calls, so the tool combines them. The delayed ones run later on the scene, through
// timers named by string keys.
const treatment::ToePlaces kToePlaces[5] = {
    {{245, 575}, {175, 694}, {302, 576}, {150, 301}, {190, 290}, 0, false, 0.5f, {401, 318}},
    {{292, 487}, {223, 606}, {186, 492}, {300, 301}, {340, 300}, 50, true, 0.4f, {348, 335}},
    {{290, 468}, {217, 596}, {340, 583}, {400, 250}, {450, 220}, 40, true, 0.4f, {356, 429}},
    {{396, 553}, {323, 677}, {284, 555}, {500, 201}, {550, 200}, 50, true, 0.45f, {347, 395}},
    {{294, 435}, {225, 555}, {190, 372}, {630, 201}, {700, 200}, 50, true, 0.45f, {236, 318}},
};

}  // namespace

// The session's choices the tools read: the toe and the band-aid's design.
int Playarea1::Context::toe() const { return p.state().toe; }

int Playarea1::Context::bandageDesign() const { return p.state().bandaidColour; }

// Null when toeRow() is negative, so a caller tests it before reading; otherwise it points into
// the static table and stays valid.
const treatment::ToePlaces* Playarea1::Context::toePlaces() const {
  const int row = toeRow();
  return row >= 0 ? &kToePlaces[row] : nullptr;
}

pw::Sprite* Playarea1::Context::treatmentSpot() { return p.tool<FingerSprayTool>()->sprayMarker; }

void Playarea1::Context::freeForkHand() { p.tool<ForkPullOut>()->forkHeld = 0; }

void Playarea1::Context::hideBandageOnToe() { p.tool<BandageTool>()->bandageOnLegSprite->setVisible(false); }

void Playarea1::Context::record(Step step) { p.state().done[step] = 1; }

void Playarea1::Context::celebrate(float delay) {
  // Zero or less celebrates before the call returns, with no timer.
  if (delay <= 0) {
    p.showParticaleMethod();
    return;
  }
  p.scheduleOnce([this](float) { p.showParticaleMethod(); }, delay, "showParticaleMethod");
}

void Playarea1::Context::burstStars() {
  pw::ParticleSystem* ps = pw::ParticleSystem::create("starsExplosion.plist");
  if (!ps) {
    // Cleared on failure, so it does not go on naming an earlier burst.
    p.starsParticle_ = nullptr;
    return;
  }
  ps->setScale(p.ratioX_, p.ratioY_);
  ps->setPosition(p.winSize_.width / 2, p.winSize_.height / 2);
  p.addChild(ps, 10);
  p.starsParticle_ = ps;
}

void Playarea1::Context::closeStepAfter(float delay) {
  // putAwayToolInHand looks up and cancels this same key; under another name a pending close would
  // survive the put-away.
  p.scheduleOnce([this](float) { p.hideObjectMethod(); }, delay, "hideObjectMethod");
}

void Playarea1::Context::openBandagePicker() {
  // Polls every tenth of a second and returns at once until bandaidChosen is set; the check then
  // clears the flag, so one choice is shown once.
  p.schedule([this](float) { p.bandage_ckeck_method(); }, "bandage_ckeck_method", 0.1f);
  p.bandageOverlay_ = bandage_class::create(p.context());
  if (p.bandageOverlay_) p.addChild(p.bandageOverlay_, 1000);
}
