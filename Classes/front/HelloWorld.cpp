/*
 * Brings a title and a start button into view from outside the window, then makes them wobble in
 * turn until the button is tapped. init starts the title's drop at once, the button's rise 0.7 s
 * later and a 3 s timer that steps through the wobbles. A tap on the button cancels those timers,
 * prefetches patient selection and goes there after one second. The touch handlers share one
 * stored point, which also lets a touch on the title wobble it.
 */
#include "front/HelloWorld.h"

#include "action/Action.h"
#include "app/ScreenFlow.h"
#include "app/ScreenMembers.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "bridge/GoogleAnalytics.h"
#include "bridge/demoClass.h"
#include "kit/MenuPanel.h"
#include "scene/Director.h"
#include "scene/Menu.h"
#include "scene/Sprite.h"

namespace {
const char* kTag = "HelloWorld";
}

std::vector<std::string> HelloWorld::pictures() {
  return {"Bg.png", "New_Title.png", "start.png", "setting_setting.png", "setting_soundon.png", "setting_share.png"};
}

bool HelloWorld::init() {
  if (!pw::Layer::init()) return false;
  describeScreenMembers<HelloWorld>([](const HelloWorld& s, const MemberSink& out) {
    out("ratioX", s.ratioX);
    out("ratioY", s.ratioY);
    out("jellyStep", s.jellyStep);
    out("panelOpen", s.panelOpen);
    out("panelEffectId", int(s.panelEffectId));
  });
  demoClass::WemPromotion_ShowHomeScreenPopup(true);
  demoClass::WemPromotion_ShowMoreButton();
  // The first tick of the 3 s timer therefore wobbles the start button.
  jellyStep = 1;
  setKeypadEnabled(true);

  winSize = context().director.getWinSize();
  ratioX = winSize.width / 768;
  // The factor is exactly 1/1024, so this is window height over a design height of 1024: 2048
  // gives 2.
  ratioY = winSize.height * 0.0009765625f;
  setTouchEnabled(true);

  backgroundSprite = pw::Sprite::create("Bg.png");
  backgroundSprite->setName("backgroundSprite");
  backgroundSprite->setPosition(winSize.width / 2, winSize.height / 2);
  backgroundSprite->setScale(ratioX, ratioY);
  addChild(backgroundSprite);

  // Starts above the top edge and drops in (onTextEffect).
  titleSprite = pw::Sprite::create("New_Title.png");
  titleSprite->setName("titleSprite");
  titleSprite->setPosition(winSize.width / 2, 1500 * ratioY);
  titleSprite->setScale(ratioX, ratioY);
  addChild(titleSprite);

  // Starts below the bottom edge and rises (onLoadEffect).
  startItem = pw::MenuItemImage::create("start.png", "start.png", [this](pw::Ref* s) { playDisplay(s); });
  startItem->setName("startItem");
  startItem->setScale(ratioX, ratioY);
  // The panel carries the position and the item the scale, so the rise and the wobble run on
  // separate nodes.
  startPanel = MenuPanel::create(startItem);
  startPanel->setName("startPanel");
  startPanel->setPosition(384 * ratioX, -170 * ratioY);
  addChild(startPanel);

  onTextEffect();
  scheduleOnce([this](float) { onLoadEffect(); }, 0.7f, "onLoadEffect");
  schedule([this](float) { onJallyEffect(); }, "onJallyEffect", 3.0f);
  GoogleAnalytics::sendScreen("Pebblewick_HelloWorld");
  create_SettingPanel();
  return true;
}

// Swaps a narrow and a flat shape in six steps of 0.2 s, 1.2 s in all. With ratios 1 and 1.2, full
// is 1.1 and squeezed 0.88. The targets are absolute, so the node ends at full on both axes
// whatever scale it began with. Each call builds a new action for one run on one node.
pw::FiniteTimeAction* HelloWorld::jellySquash() const {
  const double a = (ratioX + ratioY) / 2.0;
  const float squeezed = float(0.8 * a), full = float(a);
  return pw::Sequence::create({
      pw::ScaleTo::create(0.2f, squeezed, full),
      pw::ScaleTo::create(0.2f, full, squeezed),
      pw::ScaleTo::create(0.2f, squeezed, full),
      pw::ScaleTo::create(0.2f, full, squeezed),
      pw::ScaleTo::create(0.2f, squeezed, full),
      pw::ScaleTo::create(0.2f, full, full),
  });
}

void HelloWorld::onTextEffect() {
  // The ease wraps the whole sequence, so it bends the 0.3 s wait as well as the move; together
  // they still last 0.8 s.
  titleSprite->runAction(pw::EaseBackOut::create(pw::Sequence::create({
      pw::DelayTime::create(0.3f),
      pw::MoveTo::create(0.5f, {winSize.width / 2, 650 * ratioY}),
  })));
  // Runs alongside the drop without disturbing it: one changes the scale, the other the position.
  titleSprite->runAction(jellySquash());
}

void HelloWorld::onLoadEffect() {
  startPanel->runAction(pw::EaseBackOut::create(pw::Sequence::create({
      pw::DelayTime::create(0.3f),
      pw::MoveTo::create(0.5f, {384 * ratioX, 170 * ratioY}),
  })));
  startItem->runAction(jellySquash());
}

void HelloWorld::onJallyEffect() {
  // The start button wobbles on step 1, the title on step 5: each every 15 s.
  switch (jellyStep) {
    case 1:
      startItem->runAction(jellySquash());
      jellyStep = 2;
      break;
    case 5:
      titleSprite->runAction(jellySquash());
      jellyStep = 1;
      break;
    // Steps 2 to 4 only count. The button wobbles at 3 s, the title at 15 s, the button again at
    // 18 s.
    default:
      ++jellyStep;
      break;
  }
}

void HelloWorld::playDisplay(pw::Ref*) {
  // Has to come before onplay is scheduled below, or it would cancel that too. It also drops an
  // onLoadEffect still waiting and the wobble timer.
  unscheduleAllCallbacks();
  stopAllActions();
  startItem->setEnabled(false);  // a second tap does nothing
  context().audio.playEffect("button_pressed.mp3");
  // This wobble lasts 1.2 s but onplay comes after 1.0 s, so the change of screen does not wait
  // for its end.
  startItem->runAction(jellySquash());
  prefetchScreen(context(), ScreenId::PatientSelection, 0);  // decoded in the second before it is made
  scheduleOnce([this](float) { onplay(); }, 1.0f, "onplay");
}

void HelloWorld::onplay() { goToScreen(context(), ScreenId::PatientSelection); }

void HelloWorld::storeTouch(const pw::TouchSet& touches) {
  // An empty set keeps the previous point, so the handlers then work with the last known touch.
  if (!touches.empty()) touchPoint = touches[0]->getLocation();
}

void HelloWorld::onTouchesBegan(const pw::TouchSet& touches) {
  storeTouch(touches);
  // A title still dropping in or wobbling is left alone.
  if (titleSprite->boundingBox().containsPoint(touchPoint) && titleSprite->numberOfRunningActions() == 0)
    titleSprite->runAction(jellySquash());
}

void HelloWorld::onTouchesMoved(const pw::TouchSet& touches) { storeTouch(touches); }

void HelloWorld::onTouchesEnded(const pw::TouchSet& touches) {
  storeTouch(touches);
  pw::logLine(kTag, "x--->%f,y--->%f", touchPoint.x, touchPoint.y);
}

void HelloWorld::keyBackClicked() {
  pw::logLine(kTag, "Open Web View......");
  // What the host does with it is its own business; the object it returns is not used.
  demoClass::exitOnBackKey();
  pw::logLine(kTag, "Back Key Click");
}

// Undoes the disabling done by playDisplay, so the start button can be tapped again. The timers
// cancelled there are not started again here.
void HelloWorld::TouchEnable() {
  setTouchEnabled(true);
  startItem->setEnabled(true);
}

void HelloWorld::More_delay() { demoClass::WemPromotion_ShowMoreButton(); }
