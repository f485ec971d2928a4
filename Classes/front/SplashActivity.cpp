#include "front/SplashActivity.h"

#include "app/ScreenFlow.h"
#include "app/ScreenMembers.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "bridge/demoClass.h"
#include "scene/Director.h"
#include "scene/Sprite.h"

namespace {
const char* kTag = "SplashActivity";
}

bool SplashActivity::init() {
  if (!pw::Layer::init()) return false;
  // The music starts with the first tap: decoded meanwhile, that tap does not wait for it.
  context().audio.preloadInBackground("background.m4a");
  describeScreenMembers<SplashActivity>([](const SplashActivity& s, const MemberSink& out) {
    out("ratioX", s.ratioX);
    out("ratioY", s.ratioY);
    out("touchPoint.x", s.touchPoint.x);
    out("touchPoint.y", s.touchPoint.y);
  });
  setKeypadEnabled(true);
  setTouchEnabled(true);
  winSize = context().director.getWinSize();
  demoClass::WemPromotion_HideMoreButton();  // no more button on the splash
  ratioX = winSize.width / 768;
  ratioY = winSize.height * 0.0009765625f;

  splashSprite = pw::Sprite::create("splash_tumblefox_portarit.png");
  splashSprite->setName("splashSprite");
  splashSprite->setPosition(winSize.width / 2, winSize.height / 2);
  splashSprite->setScale(ratioX, ratioY);
  addChild(splashSprite);

  // The y follows the width: 177 design units at the design width.
  playSprite = pw::Sprite::create("play_portrait.png");
  playSprite->setName("playSprite");
  playSprite->setPosition(winSize.width / 768 * 398, winSize.width * 0.0009765625f * 236);
  playSprite->setScale(ratioX, ratioY);
  addChild(playSprite);
  // Decoded while the splash waits for its tap (from the next frame: the scene change that
  // shows the splash drops what was decoded ahead before it).
  scheduleOnce([this](float) { prefetchScreen(context(), ScreenId::Title, 0); }, 0, "prefetchTitle");
  return true;
}

void SplashActivity::storeTouch(const pw::TouchSet& touches) {
  if (touches.empty()) return;
  touchPoint = convertToNodeSpace(touches[0]->getLocation());
}

void SplashActivity::onTouchesBegan(const pw::TouchSet& touches) { storeTouch(touches); }
void SplashActivity::onTouchesMoved(const pw::TouchSet& touches) { storeTouch(touches); }

void SplashActivity::onTouchesEnded(const pw::TouchSet& touches) {
  storeTouch(touches);
  if (playSprite->boundingBox().containsPoint(touchPoint)) {
    pw::AudioEngine& audio = context().audio;
    audio.playEffect("other button.mp3");
    // The only place the music starts; it plays until the process ends.
    audio.playBackgroundMusic("background.m4a", true);
    audio.setBackgroundMusicVolume(1.0f);
    goToScreen(context(), ScreenId::Title);
    pw::logLine(kTag, "method called");
  }
  pw::logLine(kTag, "%.0f,%.0f", touchPoint.x, touchPoint.y);
}

void SplashActivity::keyBackClicked() {
  pw::logLine(kTag, "Open Web View......");
  // What the host does with it is its own business; the object it returns is not used.
  demoClass::exitOnBackKey();
  pw::logLine(kTag, "Back Key Click");
}
