/*
 * Lays out one button for each row of kPatients in 768 x 1024 design units, scaled to the window
 * by ratioX and ratioY, and drives the selection with actions and named timers. init starts the
 * one-second fly-in, and onEffect sets the buttons rocking once it is over. A tap runs legDisplay,
 * whose timers lead through onPartical at 1 s to loadLeg at 2 s, where the choice goes into the
 * shared game state and the screen changes. Leg numbers passed between the methods count from 1,
 * while kPatients and the two member arrays count from 0.
 */
#include "front/LevelScreen.h"

#include <string>

#include "action/Action.h"
#include "app/GameState.h"
#include "app/ScreenFlow.h"
#include "app/ScreenMembers.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "bridge/GoogleAnalytics.h"
#include "bridge/demoClass.h"
#include "content/Patients.h"
#include "kit/MenuPanel.h"
#include "scene/Director.h"
#include "scene/Menu.h"
#include "scene/ParticleSystem.h"
#include "scene/Sprite.h"

namespace {
const char* kTag = "LevelScreen";

using patients::kPatientCount;
using patients::kPatients;
// Design height the buttons not chosen fly off at; only their x differs from row to row.
constexpr float kAwayY = 807;
}  // namespace

// leg must lie in 1..kPatientCount: nothing checks it, and leg 1 reads slot 0.
pw::MenuItemImage* LevelScreen::legItem(int leg) const { return legItems[leg - 1]; }

MenuPanel* LevelScreen::legPanel(int leg) const { return legPanels[leg - 1]; }

std::vector<std::string> LevelScreen::pictures() {
  std::vector<std::string> list = {"Level_Bg.png"};
  for (const patients::Patient& leg : kPatients) list.emplace_back(leg.button);
  list.emplace_back("Level_Back.png");
  return list;
}

bool LevelScreen::init() {
  if (!pw::Layer::init()) return false;
  describeScreenMembers<LevelScreen>([](const LevelScreen& s, const MemberSink& out) {
    out("ratioX", s.ratioX);
    out("ratioY", s.ratioY);
  });
  demoClass::WemPromotion_ShowHomeScreenPopup(false);
  demoClass::WemPromotion_ShowMoreButton();
  demoClass::ShowFullScreenAd();  // every build, also when coming back from a play area
  setKeypadEnabled(true);
  state().done.clear();  // a new patient starts with an empty board

  winSize = context().director.getWinSize();
  ratioX = winSize.width / 768;
  // The factor is 1/1024, so a window 2048 high gives a ratioY of 2.
  ratioY = winSize.height * 0.0009765625f;
  setTouchEnabled(true);

  backgroundSprite = pw::Sprite::create("Level_Bg.png");
  backgroundSprite->setName("backgroundSprite");
  backgroundSprite->setPosition(winSize.width / 2, winSize.height / 2);
  backgroundSprite->setScale(ratioX, ratioY);
  addChild(backgroundSprite);

  for (int i = 0; i < kPatientCount; ++i) {
    const patients::Patient& leg = kPatients[i];
    const int n = i + 1;
    // n is captured by value, because the tap comes long after the loop and its i are gone.
    auto* item = pw::MenuItemImage::create(leg.button, leg.button, [this, n](pw::Ref*) { legDisplay(n); });
    item->setName(leg.itemName);
    item->setAnchorPoint({leg.anchor.x, leg.anchor.y});
    item->setScale(ratioX, ratioY);
    // Each button gets a panel of its own: the panel carries the position and the moves, the item
    // the scale and the rocking. The two kinds of action therefore run on different nodes, and
    // stopping one leaves the other alone.
    auto* panel = MenuPanel::create(item);
    panel->setName(leg.panelName);
    panel->setPosition(leg.start.x * ratioX, leg.start.y * ratioY);
    addChild(panel);
    panel->runAction(pw::EaseBackOut::create(pw::MoveTo::create(1.0f, {leg.place.x * ratioX, leg.place.y * ratioY})));
    legItems[i] = item;
    legPanels[i] = panel;
  }

  backItem = pw::MenuItemImage::create("Level_Back.png", "Level_Back.png", [this](pw::Ref* s) { backDisplay(s); });
  backItem->setName("backItem");
  backItem->setScale(ratioX, ratioY);
  backPanel = MenuPanel::create(backItem);
  backPanel->setName("backPanel");
  backPanel->setPosition(130 * ratioX, 880 * ratioY);
  addChild(backPanel);
  // Ten design units to the left in 0.4 s and back in 0.2 s, over and over.
  backPanel->runAction(pw::RepeatForever::create(pw::Sequence::create({
      pw::MoveTo::create(0.4f, {120 * ratioX, 880 * ratioY}),
      pw::MoveTo::create(0.2f, {130 * ratioX, 880 * ratioY}),
  })));

  // The delay equals the fly-in's one second, so the rocking begins as the buttons arrive.
  scheduleOnce([this](float) { onEffect(); }, 1.0f, "onEffect");
  GoogleAnalytics::sendScreen("Pebblewick_LevelScreen");
  return true;
}

void LevelScreen::onEffect() {
  for (int n = 1; n <= kPatientCount; ++n) {
    const patients::Patient& leg = kPatients[n - 1];
    legItem(n)->runAction(pw::RepeatForever::create(pw::Sequence::create({
        pw::RotateTo::create(leg.firstTime, leg.angle),
        pw::RotateTo::create(leg.secondTime, -leg.angle),
    })));
  }
}

// Only the chosen item stops rocking; the others keep it up while their panels leave.
void LevelScreen::legDisplay(int leg) {
  context().audio.playEffect("button_pressed.mp3");
  pw::MenuItemImage* item = legItem(leg);
  item->stopAllActions();  // stops rocking where it is

  // The chosen leg goes to the middle, the others off the nearest side edge.
  for (int n = 1; n <= kPatientCount; ++n) {
    const patients::Patient& other = kPatients[n - 1];
    const pw::Vec2 to = n == leg ? pw::Vec2{other.chosen.x, other.chosen.y} : pw::Vec2{other.awayX, kAwayY};
    legPanel(n)->runAction(pw::MoveTo::create(1.0f, {to.x * ratioX, to.y * ratioY}));
  }
  // Both axes end at one scale, the mean ratio times 1.3: ratios of 1.0 and 1.2 give 1.43.
  item->runAction(pw::ScaleTo::create(1.0f, float(1.3 * ((ratioX + ratioY) / 2.0))));

  // The treatment is built two seconds from now: its big pictures decode meanwhile.
  prefetchScreen(context(), ScreenId::Treatment, kPatients[leg - 1].leg);
  scheduleOnce([this](float) { onPartical(); }, 1.0f, "onPartical");
  // The number in the timer's name keeps the legs apart: leg 2 waits under "onLoad_2".
  scheduleOnce([this, leg](float) { loadLeg(leg); }, 2.0f, "onLoad_" + std::to_string(leg));
}

// Depth 30 puts the burst above the background and the panels, which are added without a depth.
void LevelScreen::onPartical() {
  starsParticle = pw::ParticleSystem::create("starsExplosion.plist");
  starsParticle->setName("starsParticle");
  starsParticle->setPosition(116 * ratioX, 762 * ratioY);
  starsParticle->setScale(ratioX, ratioY);
  addChild(starsParticle, 30);
}

void LevelScreen::loadLeg(int leg) {
  // The row's own leg value is stored, not the button number, and it is set before the treatment
  // screen is asked for.
  state().leg = kPatients[leg - 1].leg;
  demoClass::WemPromotion_HideMoreButton();
  goToScreen(context(), ScreenId::Treatment);
}

void LevelScreen::backDisplay(pw::Ref*) { goToScreen(context(), ScreenId::Title); }

void LevelScreen::keyBackClicked() { goToScreen(context(), ScreenId::Title); }

void LevelScreen::storeTouch(const pw::TouchSet& touches) {
  // Only the first touch counts, and an empty set leaves the previous point standing.
  if (!touches.empty()) touchPoint = touches[0]->getLocation();
}

void LevelScreen::onTouchesBegan(const pw::TouchSet& touches) { storeTouch(touches); }
void LevelScreen::onTouchesMoved(const pw::TouchSet& touches) { storeTouch(touches); }

void LevelScreen::onTouchesEnded(const pw::TouchSet& touches) {
  storeTouch(touches);
  pw::logLine(kTag, "x--->%f,y--->%f", touchPoint.x, touchPoint.y);
}
