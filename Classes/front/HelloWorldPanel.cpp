// The title screen's settings panel: the settings button with the sound and share buttons
// hidden under it, sliding out to its right when it opens; and the share capture.
#include "front/HelloWorld.h"

#include "action/Action.h"
#include "app/GameState.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "bridge/demoClass.h"
#include "render/TextureCache.h"
#include "scene/Menu.h"
#include "scene/RenderTarget.h"
#include "scene/Sprite.h"

namespace {
const char* kTag = "HelloWorld";
constexpr int kSettingsTag = 1000, kSoundTag = 1002, kShareTag = 1003;
constexpr float kStackX = 70, kStackY = 680;  // every panel button's place in the menu when closed

const char* soundPicture(int on) { return on ? "setting_soundon.png" : "setting_soundof.png"; }

void setPicture(pw::MenuItemImage* item, const char* file) {
  item->setNormalImage(pw::Sprite::create(file));
  item->setSelectedImage(pw::Sprite::create(file));
}
}  // namespace

void HelloWorld::create_SettingPanel() {
  const float scaleY = float(0.8 * ratioY);
  auto make = [&](const char* file, int tag, const char* name) {
    auto* item = pw::MenuItemImage::create(file, file, [this](pw::Ref* s) { ActionOnSettingPanel(s); });
    item->setName(name);
    item->setTag(tag);
    item->setScale(ratioX, scaleY);
    item->setPosition(kStackX * ratioX, kStackY * ratioY);
    return item;
  };
  settingsItem = make("setting_setting.png", kSettingsTag, "settingsItem");
  panelSoundItem = make("setting_soundon.png", kSoundTag, "panelSoundItem");
  shareItem = make("setting_share.png", kShareTag, "shareItem");

  // Settings last, so it is drawn over the two buttons lying under it.
  settingsMenu = pw::Menu::createWithItems({panelSoundItem, shareItem, settingsItem});
  settingsMenu->setName("settingsMenu");
  settingsMenu->setPosition(0, 0);
  addChild(settingsMenu, 500);
  settingsMenu->setPosition(0, 270 * ratioY);  // the settings button shows at (70, 950)

  setPicture(panelSoundItem, soundPicture(state().soundOn));
  panelSoundItem->setEnabled(false);
  shareItem->setEnabled(false);
  panelOpen = 0;
}

void HelloWorld::EnabledPanel() {
  panelSoundItem->setEnabled(true);
  shareItem->setEnabled(true);
}

void HelloWorld::DisabledPanel() {
  panelSoundItem->setEnabled(false);
  shareItem->setEnabled(false);
}

void HelloWorld::ShowSettingPanel() {
  for (pw::MenuItemImage* item : {settingsItem, panelSoundItem, shareItem}) item->setVisible(true);
}

void HelloWorld::HideSettingPanel() {
  for (pw::MenuItemImage* item : {settingsItem, panelSoundItem, shareItem}) item->setVisible(false);
}

void HelloWorld::ActionOnSettingPanel(pw::Ref* sender) {
  switch (static_cast<pw::Node*>(sender)->getTag()) {
    case kSettingsTag:
      if (panelOpen == 0) openPanel();
      else closePanel();
      break;
    case kSoundTag:
      toggleSound();
      break;
    case kShareTag:
      sharePicture();
      break;
    default:
      break;
  }
}

void HelloWorld::resetPanelScales(pw::MenuItemImage* item) {
  for (pw::MenuItemImage* i : {settingsItem, panelSoundItem, shareItem}) i->setScaleX(ratioX);
  item->setScaleY(float(0.8 * ratioY));
}

void HelloWorld::openPanel() {
  pw::AudioEngine& audio = context().audio;
  audio.stopEffect(panelEffectId);
  panelEffectId = audio.playEffect("other button.mp3");
  panelOpen = 1;

  // The buttons cannot be used while they slide out.
  DisabledPanel();
  unschedule("EnabledPanel");
  scheduleOnce([this](float) { EnabledPanel(); }, 1.0f, "EnabledPanel");

  const pw::Vec2 origin = settingsItem->getPosition();
  int i = 1;
  for (pw::MenuItemImage* item : {panelSoundItem, shareItem}) {
    item->stopAllActions();
    resetPanelScales(item);
    const float w = item->boundingBox().size.width;
    item->runAction(pw::EaseBackOut::create(pw::MoveTo::create(1.0f, {origin.x + float(i) * (w + 15), origin.y})));
    ++i;
  }
}

void HelloWorld::closePanel() {
  unschedule("EnabledPanel");
  pw::AudioEngine& audio = context().audio;
  audio.stopEffect(panelEffectId);
  panelEffectId = audio.playEffect("other button.mp3");
  panelOpen = 0;

  for (pw::MenuItemImage* item : {panelSoundItem, shareItem}) {
    item->stopAllActions();
    resetPanelScales(item);
    item->setEnabled(false);
    item->runAction(pw::MoveTo::create(1.0f, {kStackX * ratioX, kStackY * ratioY}));
  }
}

void HelloWorld::toggleSound() {
  pw::AudioEngine& audio = context().audio;
  audio.stopEffect(panelEffectId);
  panelEffectId = audio.playEffect("other button.mp3");
  // Muting only turns the volumes down: the music keeps its place and comes back on unmute.
  state().soundOn = state().soundOn == 1 ? 0 : 1;
  const float volume = state().soundOn ? 1.0f : 0.0f;
  audio.setBackgroundMusicVolume(volume);
  audio.setEffectsVolume(volume);
  setPicture(panelSoundItem, soundPicture(state().soundOn));
}

void HelloWorld::sharePicture() {
  demoClass::WemPromotion_HideMoreButton();
  DisabledPanel();
  scheduleOnce([this](float) { EnabledPanel(); }, 2.0f, "EnabledPanel");
  scheduleOnce([this](float) { More_delay(); }, 0.5f, "More_delay");
  setTouchEnabled(false);
  startItem->setEnabled(false);
  scheduleOnce([this](float) { TouchEnable(); }, 2.0f, "TouchEnable");
  context().audio.playEffect("other button.mp3");

  // Capture within this one event, so the hidden buttons never leave the screen.
  context().textures.removeAllTextures();
  pw::RenderTarget* target = pw::RenderTarget::create(int(winSize.width), int(winSize.height));
  startItem->setVisible(false);
  HideSettingPanel();
  target->begin();
  target->drawNode(getParent());
  target->end();
  // The host shares whatever file lies there: it is asked only once this capture is written
  // (the encoding and the disk are on a worker, a few frames).
  auto share = [](bool saved, pw::Image) {
    if (!saved) {
      pw::logLine(kTag, "could not save %s: share sheet not opened", kShareFile);
      return;
    }
    pw::logLine(kTag, "Image Captured Successfully");
    demoClass::Open_Share_Sheet();
  };
  if (!target->saveToFileLater(kShareFile, share)) share(false, {});
  ShowSettingPanel();
  startItem->setVisible(true);
}
