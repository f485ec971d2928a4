// The tool tray: the kit button and the suitcase button switch between three groups of tool
// buttons; a tool button brings its tool to the foot and sets selectedTool. Item_selecton only
// dispatches: one table row per tray tool names its button, mode, hint and bring-out step.
#include <string>
#include <vector>

#include "action/Action.h"
#include "app/GameGlobals.h"
#include "app/Parking.h"
#include "audio/AudioEngine.h"
#include "kit/MenuPanel.h"
#include "render/TextureCache.h"
#include "scene/Menu.h"
#include "scene/RenderTarget.h"
#include "scene/Sprite.h"
#include "treatment/Playarea1.h"

namespace {

// Runs the tray as a small state machine driven by taps and timers. Item_selecton puts away what
// was out, then either starts a group switch or looks up a table row and calls its bring-out step
// with the current toe's places. A switch goes through switchTrayGroup, kit_close, showTrayGroup
// and kit_close again, each started by a delay, so the delays must stay longer than the slides
// they wait for. nextBunch holds the group to come, kitState is 1 with the buttons in the kit and
// 2 with them out, and kitBumpPending asks kit_close for one bump.
const float kSlotX[4] = {-150, -20, 110, 250};  // offsets from the window centre, y -430
// The kit button's place, which is also where the tool buttons slide out from and back to.
constexpr float kKitX = -300, kTrayY = -430;

// One row per toe, 1 to 5, in design units that onToe scales. The false in the first row means its
// band-aid rotation of 0 is not applied.
const Playarea1::ToePlaces kToePlaces[5] = {
    {{245, 575}, {175, 694}, {302, 576}, {150, 301}, {190, 290}, 0, false, 0.5f, {401, 318}},
    {{292, 487}, {223, 606}, {186, 492}, {300, 301}, {340, 300}, 50, true, 0.4f, {348, 335}},
    {{290, 468}, {217, 596}, {340, 583}, {400, 250}, {450, 220}, 40, true, 0.4f, {356, 429}},
    {{396, 553}, {323, 677}, {284, 555}, {500, 201}, {550, 200}, 50, true, 0.45f, {347, 395}},
    {{294, 435}, {225, 555}, {190, 372}, {630, 201}, {700, 200}, 50, true, 0.45f, {236, 318}},
};

// Null for a toe out of 1..5.
const Playarea1::ToePlaces* toePlaces(int toe) { return toe >= 1 && toe <= 5 ? &kToePlaces[toe - 1] : nullptr; }

// Normal and pressed state get the same picture, each with a sprite of its own.
void setImages(pw::MenuItemImage* item, const char* file) {
  item->setNormalImage(pw::Sprite::create(file));
  item->setSelectedImage(pw::Sprite::create(file));
}

}  // namespace

// The order here is the slide order and the index into kSlotX, so a group may hold at most four
// buttons. An unknown number gives an empty group.
std::vector<pw::MenuItemImage*> Playarea1::trayGroup(int n) const {
  switch (n) {
    case 1: return {toolItem1, toolItem2, toolItem3, toolItem4};
    case 2: return {toolItem5, toolItem6, toolItem7, toolItem11};
    case 3: return {toolItem9, toolItem10};
    default: return {};
  }
}

void Playarea1::Item_selecton(pw::Ref* sender) {
  auto* tapped = static_cast<pw::MenuItemImage*>(sender);
  // Read by onTouchesEnded for this same lift, so that the tool just brought out is not put
  // straight back.
  trayFiredThisTouch = true;
  // Must come before the new mode and the blank picture are set: it clears selectedTool and
  // restores the pictures of buttons 1 and 4, which would undo both.
  putAwayTrayTools();
  pw::AudioEngine::shared().playEffect("button_pressed.mp3");
  if (tapped->getTag() == 5000) {
    switchTrayGroup();
    return;
  }
  const TrayTool* tool = trayToolFor(tapped->getTag());
  if (!tool) return;
  selectedTool = tool->mode;
  setImages(tapped, "item_btn_blank.png");
  // display_hint builds the picture's name from this number, so it is set first.
  hintNumber = tool->hint;
  display_hint();
  (this->*tool->bringOut)(toePlaces(var_which_finger_select));
}

// Every tap first takes back the syringe and the germ remover, whatever comes out next.
void Playarea1::putAwayTrayTools() {
  toolItem1->setEnabled(true);
  selectedTool = Tool::None;
  for (pw::Node* n : std::initializer_list<pw::Node*>{injectionPart1Sprite, injectionPart2Sprite, injectionPart3Sprite,
                                                      injectionGrayHintSprite, injectionSpotMarker})
    n->park(kSyringeAway);
  injectionTipMarker->park(kSyringeTipAway);
  germRemoverSprite->park(kGermRemoverAway);
  germRemoverMarker->park(kGermRemoverAway);
  // Only the syringe's and germ remover's buttons are restored, matching the tools taken back
  // here; other blanked buttons get their picture from hideObjectMethod.
  setImages(toolItem1, "iteam_btn_1.png");
  setImages(toolItem4, "iteam_btn_4.png");
}

// The kit or the suitcase button: the shown group slides back into the kit, the next one
// comes out two seconds later.
void Playarea1::switchTrayGroup() {
  // Both stay disabled while the group slides in, so a second tap cannot start another switch;
  // kit_close enables them again.
  suitcaseNextItem->setEnabled(false);
  kitButtonItem->setEnabled(false);
  setImages(kitButtonItem, "setting_open.png");
  unschedule("idle_effect_on_kit");
  // The shown group is the one before nextBunch in the cycle 1, 2, 3: a nextBunch of 2 means group
  // 1 is out, and 1 means group 3.
  int shown = nextBunch == 2 ? 1 : nextBunch == 3 ? 2 : nextBunch == 1 ? 3 : 0;
  if (shown == 0) return;  // no group out yet
  if (kitState == 2) {
    auto group = trayGroup(shown);
    for (size_t i = 0; i < group.size(); ++i) {
      group[i]->stopAllActions();
      // Starts are staggered by 0.1 s: the fourth button waits 0.3 s and moves for 0.5 s, so it is
      // in at 0.8 s, just before kit_close at 0.9 s.
      group[i]->runAction(pw::Sequence::create({
          pw::DelayTime::create(0.1f * float(i)),
          pw::EaseBackIn::create(pw::MoveTo::create(0.5f, design(kKitX, kTrayY))),
          pw::Hide::create(),
      }));
      group[i]->setEnabled(false);
    }
  }
  // showTrayGroup slides the next group out only when it finds 1 here.
  kitState = 1;
  kitBumpPending = 2;
  scheduleOnce([this](float) { kit_close(); }, 0.9f, "kit_close");
  if (shown == 1) scheduleOnce([this](float) { item_bunch2_display(); }, 2, "item_bunch2_display");
  if (shown == 2) scheduleOnce([this](float) { item_bunch3_display(); }, 2, "item_bunch3_display");
  if (shown == 3) scheduleOnce([this](float) { item_bunch1_display(); }, 2, "item_bunch1_display");
}

// Returns a pointer into a static table, so it stays valid after the call. A tag without a row,
// such as 5008, gives null and the tap brings nothing out.
const Playarea1::TrayTool* Playarea1::trayToolFor(int tag) {
  static const TrayTool kTools[] = {
      {5001, Tool::Syringe, 1, &Playarea1::bringOutSyringe},
      {5002, Tool::WaterSpray, 2, &Playarea1::bringOutWaterSpray},
      {5003, Tool::Dryer, 3, &Playarea1::bringOutDryer},
      {5004, Tool::GermRemover, 4, &Playarea1::bringOutGermRemover},
      {5005, Tool::PusRemover, 5, &Playarea1::bringOutPusRemover},
      {5006, Tool::Cotton, 6, &Playarea1::bringOutCotton},
      {5007, Tool::Ice, 7, &Playarea1::bringOutIce},
      {5009, Tool::FingerSpray, 9, &Playarea1::bringOutFingerSpray},
      {5010, Tool::Bandage, 10, &Playarea1::bringOutBandage},
      {5011, Tool::Xray, 11, &Playarea1::bringOutXray},
  };
  for (const auto& t : kTools)
    if (t.tag == tag) return &t;
  return nullptr;
}

// Builds a new action per call, so the three syringe parts each run their own. It takes 0.6 s and
// ends on the even average scale.
pw::Action* Playarea1::toolWobble() const {
  const float a = avg();
  return pw::Sequence::create({pw::ScaleTo::create(0.1f, 1.1f * a, a), pw::ScaleTo::create(0.1f, a, 1.1f * a),
                               pw::ScaleTo::create(0.1f, 1.1f * a, a), pw::ScaleTo::create(0.1f, a, 1.1f * a),
                               pw::ScaleTo::create(0.2f, a)});
}

// Where a tool goes on the toe, scaled; an unknown toe sends it far away.
pw::Vec2 Playarea1::onToe(const ToePlaces* places, pw::Vec2 ToePlaces::*field) const {
  // The member pointer picks the column, so one function serves the spot, hint, cotton, band-aid
  // and x-ray places alike.
  pw::Vec2 p = places ? places->*field : kFarAway;
  return design(p.x, p.y);
}

void Playarea1::bringOutSyringe(const ToePlaces* places) {
  const float a = avg();
  for (auto* s : {injectionPart1Sprite, injectionPart2Sprite, injectionPart3Sprite}) {
    s->runAction(toolWobble());
    s->setAnchorPoint({0.5f, 0.5f});
  }
  // Brings opacity back to full almost at once, in case an earlier use left the parts faded.
  for (pw::Node* s : std::initializer_list<pw::Node*>{injectionPart1Sprite, injectionPart2Sprite, injectionPart3Sprite,
                                                      injectionGrayHintSprite, injectionSpotMarker})
    s->runAction(pw::FadeIn::create(0.01f));
  injectionGrayHintSprite->setVisible(true);
  injectionSpotMarker->setVisible(true);
  injectionPart1Sprite->setPosition(design(221, 227));
  injectionPart2Sprite->setPosition(design(221, 227));
  injectionPart3Sprite->setPosition(design(183, 291));
  injectionSpotMarker->setPosition(onToe(places, &ToePlaces::spotMarker));
  injectionGrayHintSprite->setPosition(onToe(places, &ToePlaces::grayHint));
  // Its pulse would pile up, one more per tap, if the old one kept running.
  injectionSpotMarker->stopActionByTag(kSpotPulseTag);
  // Swings between 0.6 and 0.4 of the average scale, one second per round; the tag is what lets
  // the next tap find and stop it.
  auto* pulse = pw::RepeatForever::create(
      pw::Sequence::create({pw::ScaleTo::create(0.5f, 0.6f * a), pw::ScaleTo::create(0.5f, 0.4f * a)}));
  pulse->setTag(kSpotPulseTag);
  injectionSpotMarker->runAction(pulse);
}

void Playarea1::bringOutWaterSpray(const ToePlaces*) {
  waterSpraySprite->runAction(toolWobble());
  waterAfterSpraySprite->setVisible(true);
  waterSpraySprite->setPosition(design(340, 189));
}

void Playarea1::bringOutDryer(const ToePlaces*) {
  dryerSprite->runAction(toolWobble());
  waterAfterSpraySprite->setVisible(true);
  dryerSprite->setPosition(design(485, 170));
}

// The marker is not placed here: it stays parked until the first drag, so no germ can be hit
// before the finger moves.
void Playarea1::bringOutGermRemover(const ToePlaces*) {
  germRemoverSprite->stopAllActions();
  germRemoverSprite->setRotation(1);
  germRemoverSprite->setPosition(design(634, 181));
}

void Playarea1::bringOutPusRemover(const ToePlaces* places) {
  pusRemoverSprite->runAction(toolWobble());
  // The gray hint shows the target on the toe until movePusRemover hides it on first contact.
  pusRemoverGraySprite->setPosition(onToe(places, &ToePlaces::pusGray));
  pusRemoverSprite->setPosition(design(215, 108));
}

void Playarea1::bringOutCotton(const ToePlaces* places) {
  cottonSprite->runAction(toolWobble());
  // Marks the sound loop as free, so the first rub can start it.
  loopSoundReady = 1;
  // The stain starts clear with each bring-out and darkens as moveCotton rubs the injury.
  cottonColorSprite->setOpacity(0);
  cottonSprite->setPosition(onToe(places, &ToePlaces::cotton));
}

void Playarea1::bringOutIce(const ToePlaces*) {
  iceSprite->runAction(toolWobble());
  iceSprite->setPosition(design(474, 171));
}

void Playarea1::bringOutFingerSpray(const ToePlaces*) {
  sprayBottleSprite->runAction(toolWobble());
  sprayBottleSprite->setPosition(design(159, 210));
  // Hidden while the spray is in use; bringOutBandage shows it again.
  bandageOnLegSprite->setVisible(false);
}

void Playarea1::bringOutBandage(const ToePlaces* places) {
  bandageOnLegSprite->setVisible(true);
  bandageOnLegSprite->setPosition(onToe(places, &ToePlaces::bandage));
  if (places && places->hasRot) bandageOnLegSprite->setRotation(places->bandageRot);
  if (places) bandageOnLegSprite->setScale(places->bandageScale * avg());
}

void Playarea1::bringOutXray(const ToePlaces* places) {
  toolItem11->runAction(toolWobble());
  waterAfterSpraySprite->setOpacity(0);
  // Shares the flag of startLoopSound, so the x-ray loop starts only when no other loop has
  // claimed it.
  if (loopSoundReady == 1) {
    pw::AudioEngine::shared().playEffect("xray_sound_effect.mp3", true);
    loopSoundReady = 0;
  }
  fingerXraySprite->setVisible(true);
  xrayRenderTarget->setPosition(winSize.width / 2, winSize.height / 2);
  xrayBrushSprite->setPosition(onToe(places, &ToePlaces::xray));
  xrayFrameSprite->setPosition(onToe(places, &ToePlaces::xray));
  selectedTool = Tool::Xray;
  for (auto* s : {xrayBrushSprite, xrayFrameSprite}) {
    s->runAction(pw::RepeatForever::create(pw::Sequence::create({
        pw::ScaleTo::create(0.1f, 1.1f * ratioX, 0.9f * ratioY),
        pw::ScaleTo::create(0.2f, 0.9f * ratioX, 1.1f * ratioY),
        pw::ScaleTo::create(0.1f, 1.1f * ratioX, 0.9f * ratioY),
        pw::ScaleTo::create(0.2f, 0.9f * ratioX, 1.1f * ratioY),
        pw::ScaleTo::create(0.1f, ratioX, ratioY),
    })));
  }
  // Order matters: clearTexture draws the scene copy, then drawTexture cuts the brush's shape out
  // of it. The brush must already be in place, since it is drawn where it stands.
  clearTexture();
  drawTexture();
}

void Playarea1::showTrayGroup(int n) {
  if (n != 1) kitOpenDummySprite->setVisible(true);
  kitButtonItem->setVisible(true);
  kitButtonItem->setEnabled(false);
  setImages(kitButtonItem, "setting_open.png");
  unschedule("idle_effect_on_kit");

  auto group = trayGroup(n);
  for (auto* b : group) b->setVisible(true);
  if (n == 1)
    for (auto* b : trayGroup(3)) b->setVisible(false);
  if (n == 3)
    for (auto* b : {toolItem5, toolItem6, toolItem7}) b->setVisible(false);
  // Group 3 wraps round to 1; otherwise the next number follows.
  nextBunch = n == 3 ? 1 : n + 1;

  // With the buttons already out, the slide is skipped and only the pictures and timers are
  // renewed.
  if (kitState == 1) {
    if (n == 1) {
      kitButtonItem->setEnabled(true);
      kitOpenDummySprite->setVisible(true);
      setImages(kitButtonItem, "setting_open.png");
    }
    for (size_t i = 0; i < group.size(); ++i) {
      auto* b = group[i];
      b->stopAllActions();
      b->setPosition(design(kKitX, kTrayY));
      // The fourth button waits 0.3 s and moves for 0.3 s, so the group is out at 0.6 s, before
      // kit_close at 0.7 s.
      b->runAction(pw::Sequence::create({
          pw::Show::create(),
          pw::DelayTime::create(0.1f * float(i)),
          pw::EaseBounceOut::create(pw::MoveTo::create(0.3f, design(kSlotX[i], kTrayY))),
      }));
      b->setEnabled(true);
    }
    kitState = 2;
  }
  scheduleOnce([this](float) { kit_close(); }, 0.7f, "kit_close");
}

void Playarea1::item_bunch1_display() { showTrayGroup(1); }
void Playarea1::item_bunch2_display() { showTrayGroup(2); }
void Playarea1::item_bunch3_display() { showTrayGroup(3); }

// Runs twice per switch, after the old group has gone in and after the new one has come out.
void Playarea1::kit_close() {
  suitcaseNextItem->setEnabled(true);
  kitButtonItem->setEnabled(true);
  setImages(kitButtonItem, "setting_close.png");
  kitOpenDummySprite->setVisible(false);
  // Repeats every 5 s until the next switch or group display unschedules it.
  schedule([this](float) { idle_effect_on_kit(); }, "idle_effect_on_kit", 5);
  // Cleared on the first of the two runs, so the kit bumps once per switch. The bump lasts 0.6 s
  // and is over before the next group appears.
  if (kitBumpPending == 2) {
    kitBumpPending = 0;
    kitButtonItem->runAction(pw::Sequence::create(
        {pw::MoveTo::create(0.3f, design(-500, kTrayY)), pw::MoveTo::create(0.3f, design(kKitX, kTrayY))}));
  }
}

void Playarea1::idle_effect_on_kit() {
  float a = avg();
  kitButtonItem->runAction(pw::Sequence::create({
      pw::ScaleTo::create(0.1f, 1.1f * ratioX, 0.9f * ratioY),
      pw::ScaleTo::create(0.2f, 0.9f * ratioX, 1.1f * ratioY),
      pw::ScaleTo::create(0.1f, 1.1f * ratioX, 0.9f * ratioY),
      pw::ScaleTo::create(0.2f, 0.9f * ratioX, 1.1f * ratioY),
      pw::ScaleTo::create(0.1f, a),
  }));
}

void Playarea1::display_hint() {
  // Ends the previous pulse and any slide still running, which would otherwise fight the new ones.
  hintSprite->stopAllActions();
  hintSprite->setTexture(pw::TextureCache::shared().addImage("hint_" + std::to_string(hintNumber) + ".png"));
  float a = avg();
  hintSprite->runAction(
      pw::RepeatForever::create(pw::Sequence::create({pw::ScaleTo::create(0.5f, 1.1f * a), pw::ScaleTo::create(0.5f, a)})));
  // Runs alongside the endless pulse: one changes scale, the other brings the hint in to x 668.
  // hideObjectMethod slides it back to 868.
  hintSprite->runAction(pw::Sequence::create({
      pw::DelayTime::create(0),
      pw::EaseBounceOut::create(pw::MoveTo::create(1, {668 * ratioX, hintSprite->getPositionY()})),
  }));
}
