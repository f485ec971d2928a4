// The tool tray: the kit button and the suitcase button switch between three groups of tool
// buttons; a tool button brings its tool to the foot and sets selectedTool. Item_selecton only
// dispatches: each tool's tray step names its button, mode and hint, and the tool brings
// itself out.
#include <string>
#include <vector>

#include "action/Action.h"
#include "app/GameState.h"
#include "app/Parking.h"
#include "audio/AudioEngine.h"
#include "kit/MenuPanel.h"
#include "render/TextureCache.h"
#include "scene/Menu.h"
#include "scene/RenderTarget.h"
#include "scene/Sprite.h"
#include "treatment/Playarea1.h"

namespace {

const float kSlotX[4] = {-150, -20, 110, 250};  // offsets from the window centre, y -430
constexpr float kKitX = -300, kTrayY = -430;

const treatment::ToePlaces kToePlaces[5] = {
    {{245, 575}, {175, 694}, {302, 576}, {150, 301}, {190, 290}, 0, false, 0.5f, {401, 318}},
    {{292, 487}, {223, 606}, {186, 492}, {300, 301}, {340, 300}, 50, true, 0.4f, {348, 335}},
    {{290, 468}, {217, 596}, {340, 583}, {400, 250}, {450, 220}, 40, true, 0.4f, {356, 429}},
    {{396, 553}, {323, 677}, {284, 555}, {500, 201}, {550, 200}, 50, true, 0.45f, {347, 395}},
    {{294, 435}, {225, 555}, {190, 372}, {630, 201}, {700, 200}, 50, true, 0.45f, {236, 318}},
};

// Null for a toe out of 1..5.
const treatment::ToePlaces* toePlaces(int toe) { return toe >= 1 && toe <= 5 ? &kToePlaces[toe - 1] : nullptr; }

void setImages(pw::MenuItemImage* item, const char* file) {
  item->setNormalImage(pw::Sprite::create(file));
  item->setSelectedImage(pw::Sprite::create(file));
}

}  // namespace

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
  trayFiredThisTouch = true;
  putAwayToolInHand();
  putAwayTrayTools();
  context().audio.playEffect("button_pressed.mp3");
  if (tapped->getTag() == 5000) {
    switchTrayGroup();
    return;
  }
  for (TreatmentTool* tool : tools_) {
    const TreatmentTool::TrayStep* step = tool->tray();
    if (!step || step->tag != tapped->getTag()) continue;
    selectedTool = step->inHand;
    setImages(tapped, "item_btn_blank.png");
    hintNumber = step->hint;
    display_hint();
    tool->bringOut(toePlaces(state().toe));
    return;
  }
}

// Every tap first takes back the syringe and the germ remover, whatever comes out next.
void Playarea1::putAwayTrayTools() {
  toolItem1->setEnabled(true);
  selectedTool = Tool::None;
  syringe->takeBack();
  germRemover->takeBack();
  setImages(toolItem1, "iteam_btn_1.png");
  setImages(toolItem4, "iteam_btn_4.png");
}

// The kit or the suitcase button: the shown group slides back into the kit, the next one
// comes out two seconds later.
void Playarea1::switchTrayGroup() {
  suitcaseNextItem->setEnabled(false);
  kitButtonItem->setEnabled(false);
  setImages(kitButtonItem, "setting_open.png");
  unschedule("idle_effect_on_kit");
  int shown = nextBunch == 2 ? 1 : nextBunch == 3 ? 2 : nextBunch == 1 ? 3 : 0;
  if (shown == 0) return;  // no group out yet
  if (kitState == 2) {
    auto group = trayGroup(shown);
    for (size_t i = 0; i < group.size(); ++i) {
      group[i]->stopAllActions();
      group[i]->runAction(pw::Sequence::create({
          pw::DelayTime::create(0.1f * float(i)),
          pw::EaseBackIn::create(pw::MoveTo::create(0.5f, design(kKitX, kTrayY))),
          pw::Hide::create(),
      }));
      group[i]->setEnabled(false);
    }
  }
  kitState = 1;
  kitBumpPending = 2;
  scheduleOnce([this](float) { kit_close(); }, 0.9f, "kit_close");
  if (shown == 1) scheduleOnce([this](float) { item_bunch2_display(); }, 2, "item_bunch2_display");
  if (shown == 2) scheduleOnce([this](float) { item_bunch3_display(); }, 2, "item_bunch3_display");
  if (shown == 3) scheduleOnce([this](float) { item_bunch1_display(); }, 2, "item_bunch1_display");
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
  nextBunch = n == 3 ? 1 : n + 1;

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

void Playarea1::kit_close() {
  suitcaseNextItem->setEnabled(true);
  kitButtonItem->setEnabled(true);
  setImages(kitButtonItem, "setting_close.png");
  kitOpenDummySprite->setVisible(false);
  schedule([this](float) { idle_effect_on_kit(); }, "idle_effect_on_kit", 5);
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
  hintSprite->stopAllActions();
  const std::string before = hintSprite->getTexture() ? hintSprite->getTexture()->key() : "";
  hintSprite->setTexture(context().textures.addImage("hint_" + std::to_string(hintNumber) + ".png"));
  context().textures.removeUnusedPicture(before);  // each tool has its own; one is shown at a time
  float a = avg();
  hintSprite->runAction(
      pw::RepeatForever::create(pw::Sequence::create({pw::ScaleTo::create(0.5f, 1.1f * a), pw::ScaleTo::create(0.5f, a)})));
  hintSprite->runAction(pw::Sequence::create({
      pw::DelayTime::create(0),
      pw::EaseBounceOut::create(pw::MoveTo::create(1, {668 * ratioX, hintSprite->getPositionY()})),
  }));
}
