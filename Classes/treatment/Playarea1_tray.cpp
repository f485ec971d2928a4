// The tool tray: the kit button and the suitcase button switch between three groups of tool
// buttons; a tool button brings its tool to the foot and sets selectedTool_. Item_selecton only
// dispatches: each tool's tray step names its button, mode and hint, and the tool brings
// itself out.
#include <algorithm>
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
#include "treatment/Playarea1_context.h"

namespace {

// Turns taps on the tray into a tool in hand or a change of button group. Item_selecton puts
// everything back first, then either starts switchTrayGroup or hands over to the matching entry of
// tools_. A switch is a chain of scheduled calls: the old group slides in, kit_close runs, an
// item_bunch call reaches showTrayGroup, and kit_close runs once more. kitState_ (2 while a group
// is out, 1 while it is in the kit), nextBunch_ and kitBumpPending_ carry the progress between
// those calls.
const float kSlotX[4] = {-150, -20, 110, 250};  // offsets from the window centre, y -430
constexpr float kKitX = -300, kTrayY = -430;

// The normal and the selected state get the same picture, so a button doesn't change its look
// while pressed.
void setImages(pw::MenuItemImage* item, const char* file) {
  item->setNormalImage(pw::Sprite::create(file));
  item->setSelectedImage(pw::Sprite::create(file));
}

}  // namespace

// The index into kTreatmentTools is also the index into trayButtons_, so both must keep the same
// order. The result is null when no entry has the tag or its button isn't built yet;
// putAwayTrayTools uses numbers 1 and 4 without a check, so those two must exist before the first
// tap.
pw::MenuItemImage* Playarea1::toolItem(int number) const {
  for (int i = 0; i < tools::kTreatmentToolCount; ++i)
    if (tools::kTreatmentTools[i].tray.tag == 5000 + number && i < int(trayButtons_.size())) return trayButtons_[i];
  return nullptr;
}

// Buttons come back in slot order, with empty slots closed up: if only slots 0 and 2 are filled,
// the result has indexes 0 and 1. showTrayGroup uses that index for kSlotX, so a group may hold at
// most four buttons. Each slot in the table must be below kTraySlots.
std::vector<pw::MenuItemImage*> Playarea1::trayGroup(int n) const {
  std::vector<pw::MenuItemImage*> group(tools::kTraySlots, nullptr);
  for (int i = 0; i < tools::kTreatmentToolCount && i < int(trayButtons_.size()); ++i) {
    const tools::TrayButton& b = tools::kTreatmentTools[i].tray;
    if (b.group == n) group[b.slot] = trayButtons_[i];
  }
  group.erase(std::remove(group.begin(), group.end(), nullptr), group.end());
  return group;
}

void Playarea1::Item_selecton(pw::Ref* sender) {
  auto* tapped = static_cast<pw::MenuItemImage*>(sender);
  trayFiredThisTouch_ = true;
  putAwayToolInHand();
  putAwayTrayTools();
  context().audio.playEffect("button_pressed.mp3");
  if (tapped->getTag() == 5000) {
    switchTrayGroup();
    return;
  }
  for (const auto& tool : tools_) {
    const tools::TrayButton* step = tool->tray();
    if (!step || step->tag != tapped->getTag()) continue;
    selectedTool_ = step->inHand;
    // Has to come after putAwayTrayTools, which gives buttons 1 and 4 their own pictures again and
    // would undo the blank one.
    setImages(tapped, "item_btn_blank.png");
    // display_hint reads hintNumber_, so the number is set before the call.
    hintNumber_ = step->hint;
    display_hint();
    tool->bringOut(toolContext_->toePlaces());
    return;
  }
}

// Every tap first takes back the syringe and the germ remover, whatever comes out next.
void Playarea1::putAwayTrayTools() {
  toolItem(1)->setEnabled(true);
  selectedTool_ = Tool::None;
  for (const auto& tool : tools_) tool->trayTapped();
  setImages(toolItem(1), "iteam_btn_1.png");
  setImages(toolItem(4), "iteam_btn_4.png");
}

// The kit or the suitcase button: the shown group slides back into the kit, the next one
// comes out two seconds later.
void Playarea1::switchTrayGroup() {
  suitcaseNextItem_->setEnabled(false);
  kitButtonItem_->setEnabled(false);
  setImages(kitButtonItem_, "setting_open.png");
  unschedule("idle_effect_on_kit");
  // nextBunch_ names the group that comes next, so the one now out is its predecessor in the ring
  // 1, 2, 3. With nextBunch_ at 2, group 1 is out and item_bunch2_display gets scheduled below.
  int shown = nextBunch_ == 2 ? 1 : nextBunch_ == 3 ? 2 : nextBunch_ == 1 ? 3 : 0;
  if (shown == 0) return;  // no group out yet
  if (kitState_ == 2) {
    auto group = trayGroup(shown);
    // Each button starts 0.1 s after the one before. With four buttons the last starts at 0.3 s
    // and is in at 0.8 s, just ahead of kit_close at 0.9 s.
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
  kitState_ = 1;
  // Asks the next kit_close for one bump of the kit button. kit_close runs twice in a switch, and
  // clearing the flag on the first run keeps the second from bumping again.
  kitBumpPending_ = 2;
  scheduleOnce([this](float) { kit_close(); }, 0.9f, "kit_close");
  if (shown == 1) scheduleOnce([this](float) { item_bunch2_display(); }, 2, "item_bunch2_display");
  if (shown == 2) scheduleOnce([this](float) { item_bunch3_display(); }, 2, "item_bunch3_display");
  if (shown == 3) scheduleOnce([this](float) { item_bunch1_display(); }, 2, "item_bunch1_display");
}

void Playarea1::showTrayGroup(int n) {
  if (n != 1) kitOpenDummySprite_->setVisible(true);
  kitButtonItem_->setVisible(true);
  kitButtonItem_->setEnabled(false);
  setImages(kitButtonItem_, "setting_open.png");
  unschedule("idle_effect_on_kit");

  auto group = trayGroup(n);
  for (auto* b : group) b->setVisible(true);
  if (n == 1)
    for (auto* b : trayGroup(3)) b->setVisible(false);
  if (n == 3) {  // group 2 goes, all but its last button (which its own slide-in hides)
    auto second = trayGroup(2);
    // Written as i + 1 < size() because size() - 1 would wrap to a huge number for an empty group.
    for (size_t i = 0; i + 1 < second.size(); ++i) second[i]->setVisible(false);
  }
  // Moves on around the ring: 1 gives 2, 2 gives 3, 3 gives 1. switchTrayGroup works out the shown
  // group from this value.
  nextBunch_ = n == 3 ? 1 : n + 1;

  // The slide-out runs only from the kit. If a group already counts as out, the buttons are made
  // visible but not moved.
  if (kitState_ == 1) {
    if (n == 1) {
      kitButtonItem_->setEnabled(true);
      kitOpenDummySprite_->setVisible(true);
      setImages(kitButtonItem_, "setting_open.png");
    }
    for (size_t i = 0; i < group.size(); ++i) {
      auto* b = group[i];
      b->stopAllActions();
      // Each button starts at the kit's place, so it seems to come out of it. With four buttons
      // the last one lands after 0.3 + 0.3 = 0.6 s, before kit_close at 0.7 s.
      b->setPosition(design(kKitX, kTrayY));
      b->runAction(pw::Sequence::create({
          pw::Show::create(),
          pw::DelayTime::create(0.1f * float(i)),
          pw::EaseBounceOut::create(pw::MoveTo::create(0.3f, design(kSlotX[i], kTrayY))),
      }));
      b->setEnabled(true);
    }
    kitState_ = 2;
  }
  scheduleOnce([this](float) { kit_close(); }, 0.7f, "kit_close");
}

void Playarea1::item_bunch1_display() { showTrayGroup(1); }
void Playarea1::item_bunch2_display() { showTrayGroup(2); }
void Playarea1::item_bunch3_display() { showTrayGroup(3); }

void Playarea1::kit_close() {
  suitcaseNextItem_->setEnabled(true);
  kitButtonItem_->setEnabled(true);
  setImages(kitButtonItem_, "setting_close.png");
  kitOpenDummySprite_->setVisible(false);
  // Runs under a key so that switchTrayGroup and showTrayGroup can stop the wobble by name before
  // they use the kit button.
  schedule([this](float) { idle_effect_on_kit(); }, "idle_effect_on_kit", 5);
  if (kitBumpPending_ == 2) {
    kitBumpPending_ = 0;
    kitButtonItem_->runAction(pw::Sequence::create(
        {pw::MoveTo::create(0.3f, design(-500, kTrayY)), pw::MoveTo::create(0.3f, design(kKitX, kTrayY))}));
  }
}

void Playarea1::idle_effect_on_kit() {
  float a = avg();
  kitButtonItem_->runAction(pw::Sequence::create({
      pw::ScaleTo::create(0.1f, 1.1f * ratioX_, 0.9f * ratioY_),
      pw::ScaleTo::create(0.2f, 0.9f * ratioX_, 1.1f * ratioY_),
      pw::ScaleTo::create(0.1f, 1.1f * ratioX_, 0.9f * ratioY_),
      pw::ScaleTo::create(0.2f, 0.9f * ratioX_, 1.1f * ratioY_),
      pw::ScaleTo::create(0.1f, a),
  }));
}

void Playarea1::display_hint() {
  // Without this, the endless pulse of the hint shown before would go on beside the new one.
  hintSprite_->stopAllActions();
  // The key is read before setTexture replaces the picture, because afterwards the sprite no
  // longer knows the old one.
  const std::string before = hintSprite_->getTexture() ? hintSprite_->getTexture()->key() : "";
  hintSprite_->setTexture(context().textures.addImage("hint_" + std::to_string(hintNumber_) + ".png"));
  context().textures.removeUnusedPicture(before);  // each tool has its own; one is shown at a time
  float a = avg();
  hintSprite_->runAction(
      pw::RepeatForever::create(pw::Sequence::create({pw::ScaleTo::create(0.5f, 1.1f * a), pw::ScaleTo::create(0.5f, a)})));
  hintSprite_->runAction(pw::Sequence::create({
      pw::DelayTime::create(0),
      pw::EaseBounceOut::create(pw::MoveTo::create(1, {668 * ratioX_, hintSprite_->getPositionY()})),
  }));
}
