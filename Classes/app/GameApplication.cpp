#include "app/GameApplication.h"

#include "app/GameGlobals.h"
#include "app/ScreenFit.h"
#include "app/ScreenFlow.h"
#include "audio/AudioEngine.h"
#include "bridge/GoogleAnalytics.h"
#include "platform/NotificationCenter.h"
#include "platform/SettingsStore.h"
#include "scene/Director.h"

#ifndef PW_TRACKING_ID
#define PW_TRACKING_ID "UA-00000000-1"
#endif

bool GameApplication::applicationDidFinishLaunching() {
  GoogleAnalytics::setTrackerWithTrackingId(PW_TRACKING_ID);

  pw::Director* director = pw::Director::shared();
  director->setDesignResolutionSize(768, 1024);

  auto& store = pw::SettingsStore::shared();
  store.setFloat("Scale_Ratio", 1.0f);
  store.flush();
  store.setBool("Ad_Gravity_Bottom", false);
  store.flush();

  installScreenFit();
  director->setButtonSettle(kButtonSettleSeconds);
  director->runWithScene(makeScreen(ScreenId::Splash));
  return true;
}

void GameApplication::applicationDidEnterBackground() {
  pw::NotificationCenter::shared().postNotification(kGoingToBackground);
  pw::Director::shared()->pause();
  pw::AudioEngine::shared().pauseBackgroundMusic();
  pw::AudioEngine::shared().pauseAllEffects();
}

void GameApplication::applicationWillEnterForeground() {
  pw::Director::shared()->resume();
  pw::AudioEngine::shared().resumeBackgroundMusic();
  pw::AudioEngine::shared().resumeAllEffects();
}

void GameApplication::setViewScale(float percent) {
  ScalePixels = percent;
  rescaleRunningScene(percent);
}

void GameApplication::setAdAvailable(bool available) {
  auto& store = pw::SettingsStore::shared();
  store.setBool("isAdColonyAdAvailable", available);
  store.flush();
}

bool GameApplication::adAvailable() { return pw::SettingsStore::shared().getBool("isAdColonyAdAvailable", false); }
