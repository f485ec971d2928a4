#include "front/LevelScreen.h"

#include <cstdio>

#include "action/Action.h"
#include "app/GameState.h"
#include "app/ScreenFlow.h"
#include "app/ScreenMembers.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "bridge/GoogleAnalytics.h"
#include "bridge/demoClass.h"
#include "kit/MenuPanel.h"
#include "scene/Director.h"
#include "scene/Menu.h"
#include "scene/ParticleSystem.h"
#include "scene/Sprite.h"

namespace {
const char* kTag = "LevelScreen";

struct LegLayout {
  const char* picture;
  pw::Vec2 anchor;
  pw::Vec2 start;     // off-screen, design units
  pw::Vec2 place;     // after flying in
  float angle;        // rocking: to +angle, then to -angle
  float firstTime, secondTime;  // seconds of the two rotations
  pw::Vec2 chosen;    // where it goes when it is the one tapped
  float awayX;        // where it goes (y 807) when another one is tapped
  int storedLeg;      // the "leg_%d.png" picture it leads to
};

// Legs 1 and 3 hang left of the centre line, 2 and 4 right; 1 and 2 above, 3 and 4 below.
// Buttons 2 and 3 show the legs that the play area draws as pictures 3 and 2.
const LegLayout kLegs[4] = {
    {"level_leg_1.png", {1, 1}, {-364, 801}, {364, 801}, 5, 1.5f, 1.5f, {550, 674}, -2000, 1},
    {"level_leg_2.png", {0, 1}, {808, 807}, {404, 807}, 3, 1.7f, 1.7f, {196, 670}, 2000, 3},
    {"level_leg_3.png", {1, 1}, {-373, 418}, {373, 418}, 5, 1.3f, 1.7f, {556, 653}, -2000, 2},
    {"level_leg_4.png", {0, 1}, {844, 430}, {422, 430}, 6, 1.6f, 1.6f, {238, 687}, 2000, 4},
};
constexpr float kAwayY = 807;
}  // namespace

pw::MenuItemImage* LevelScreen::legItem(int leg) const {
  pw::MenuItemImage* items[] = {leg1Item, leg2Item, leg3Item, leg4Item};
  return items[leg - 1];
}

MenuPanel* LevelScreen::legPanel(int leg) const {
  MenuPanel* panels[] = {leg1Panel, leg2Panel, leg3Panel, leg4Panel};
  return panels[leg - 1];
}

std::vector<std::string> LevelScreen::pictures() {
  std::vector<std::string> list = {"Level_Bg.png"};
  for (const LegLayout& leg : kLegs) list.emplace_back(leg.picture);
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
  ratioY = winSize.height * 0.0009765625f;
  setTouchEnabled(true);

  backgroundSprite = pw::Sprite::create("Level_Bg.png");
  backgroundSprite->setName("backgroundSprite");
  backgroundSprite->setPosition(winSize.width / 2, winSize.height / 2);
  backgroundSprite->setScale(ratioX, ratioY);
  addChild(backgroundSprite);

  pw::MenuItemImage** items[] = {&leg1Item, &leg2Item, &leg3Item, &leg4Item};
  MenuPanel** panels[] = {&leg1Panel, &leg2Panel, &leg3Panel, &leg4Panel};
  for (int i = 0; i < 4; ++i) {
    const LegLayout& leg = kLegs[i];
    const int n = i + 1;
    char name[16];
    auto* item = pw::MenuItemImage::create(leg.picture, leg.picture, [this, n](pw::Ref* s) {
      switch (n) {
        case 1: leg1Display(s); break;
        case 2: leg2Display(s); break;
        case 3: leg3Display(s); break;
        default: leg4Display(s); break;
      }
    });
    std::snprintf(name, sizeof name, "leg%dItem", n);
    item->setName(name);
    item->setAnchorPoint(leg.anchor);
    item->setScale(ratioX, ratioY);
    auto* panel = MenuPanel::create(item);
    std::snprintf(name, sizeof name, "leg%dPanel", n);
    panel->setName(name);
    panel->setPosition(leg.start.x * ratioX, leg.start.y * ratioY);
    addChild(panel);
    panel->runAction(pw::EaseBackOut::create(pw::MoveTo::create(1.0f, {leg.place.x * ratioX, leg.place.y * ratioY})));
    *items[i] = item;
    *panels[i] = panel;
  }

  backItem = pw::MenuItemImage::create("Level_Back.png", "Level_Back.png", [this](pw::Ref* s) { backDisplay(s); });
  backItem->setName("backItem");
  backItem->setScale(ratioX, ratioY);
  backPanel = MenuPanel::create(backItem);
  backPanel->setName("backPanel");
  backPanel->setPosition(130 * ratioX, 880 * ratioY);
  addChild(backPanel);
  backPanel->runAction(pw::RepeatForever::create(pw::Sequence::create({
      pw::MoveTo::create(0.4f, {120 * ratioX, 880 * ratioY}),
      pw::MoveTo::create(0.2f, {130 * ratioX, 880 * ratioY}),
  })));

  scheduleOnce([this](float) { onEffect(); }, 1.0f, "onEffect");
  GoogleAnalytics::sendScreen("Pebblewick_LevelScreen");
  return true;
}

void LevelScreen::onEffect() {
  for (int n = 1; n <= 4; ++n) {
    const LegLayout& leg = kLegs[n - 1];
    legItem(n)->runAction(pw::RepeatForever::create(pw::Sequence::create({
        pw::RotateTo::create(leg.firstTime, leg.angle),
        pw::RotateTo::create(leg.secondTime, -leg.angle),
    })));
  }
}

void LevelScreen::leg1Display(pw::Ref*) { legDisplay(1); }
void LevelScreen::leg2Display(pw::Ref*) { legDisplay(2); }
void LevelScreen::leg3Display(pw::Ref*) { legDisplay(3); }
void LevelScreen::leg4Display(pw::Ref*) { legDisplay(4); }

void LevelScreen::legDisplay(int leg) {
  context().audio.playEffect("button_pressed.mp3");
  pw::MenuItemImage* item = legItem(leg);
  item->stopAllActions();  // stops rocking where it is

  // The chosen leg goes to the middle, the others off the nearest side edge.
  for (int n = 1; n <= 4; ++n) {
    const LegLayout& other = kLegs[n - 1];
    const pw::Vec2 to = n == leg ? other.chosen : pw::Vec2{other.awayX, kAwayY};
    legPanel(n)->runAction(pw::MoveTo::create(1.0f, {to.x * ratioX, to.y * ratioY}));
  }
  item->runAction(pw::ScaleTo::create(1.0f, float(1.3 * ((ratioX + ratioY) / 2.0))));

  // The treatment is built two seconds from now: its big pictures decode meanwhile.
  prefetchScreen(context(), ScreenId::Treatment, kLegs[leg - 1].storedLeg);
  scheduleOnce([this](float) { onPartical(); }, 1.0f, "onPartical");
  const char* keys[] = {"onLoad_1", "onLoad_2", "onLoad_3", "onLoad_4"};
  scheduleOnce([this, leg](float) {
    switch (leg) {
      case 1: onLoad_1(); break;
      case 2: onLoad_2(); break;
      case 3: onLoad_3(); break;
      default: onLoad_4(); break;
    }
  }, 2.0f, keys[leg - 1]);
}

void LevelScreen::onPartical() {
  starsParticle = pw::ParticleSystem::create("starsExplosion.plist");
  starsParticle->setName("starsParticle");
  starsParticle->setPosition(116 * ratioX, 762 * ratioY);
  starsParticle->setScale(ratioX, ratioY);
  addChild(starsParticle, 30);
}

void LevelScreen::onLoad_1() { loadLeg(1); }
void LevelScreen::onLoad_2() { loadLeg(2); }
void LevelScreen::onLoad_3() { loadLeg(3); }
void LevelScreen::onLoad_4() { loadLeg(4); }

void LevelScreen::loadLeg(int leg) {
  state().leg = kLegs[leg - 1].storedLeg;
  demoClass::WemPromotion_HideMoreButton();
  goToScreen(context(), ScreenId::Treatment);
}

void LevelScreen::backDisplay(pw::Ref*) { goToScreen(context(), ScreenId::Title); }

void LevelScreen::keyBackClicked() { goToScreen(context(), ScreenId::Title); }

void LevelScreen::storeTouch(const pw::TouchSet& touches) {
  if (!touches.empty()) touchPoint = touches[0]->getLocation();
}

void LevelScreen::onTouchesBegan(const pw::TouchSet& touches) { storeTouch(touches); }
void LevelScreen::onTouchesMoved(const pw::TouchSet& touches) { storeTouch(touches); }

void LevelScreen::onTouchesEnded(const pw::TouchSet& touches) {
  storeTouch(touches);
  pw::logLine(kTag, "x--->%f,y--->%f", touchPoint.x, touchPoint.y);
}
