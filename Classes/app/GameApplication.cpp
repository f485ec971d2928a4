/*
 * Ties the session's state and the shared services into one context, and drives the game's life
 * from launch through background and back. Launch writes its settings and installs the fit before
 * it makes the splash screen, so that screen starts with them in place. The static calls need no
 * instance in hand: they reach the application or the settings store through their shared
 * accessors.
 */
#include "app/GameApplication.h"

#include "app/ScreenFit.h"
#include "app/ScreenFlow.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "bridge/GoogleAnalytics.h"
#include "bridge/demoClass.h"
#include "platform/FileUtils.h"
#include "platform/FileWrites.h"
#include "platform/NotificationCenter.h"
#include "platform/SettingsStore.h"
#include "render/TextureCache.h"
#include "scene/Director.h"

#ifndef PW_TRACKING_ID
#define PW_TRACKING_ID "UA-00000000-1"
#endif

// The context only binds references, so state_ has to stay declared before context_, and the
// object must not move while a screen uses the context.
GameApplication::GameApplication()
    : context_{state_,
               pw::AudioEngine::shared(),
               pw::TextureCache::shared(),
               pw::FileUtils::shared(),
               pw::FileWrites::shared(),
               pw::SettingsStore::shared(),
               pw::NotificationCenter::shared(),
               *pw::Director::shared()} {}

// The cast gives null both when no application exists and when the current one is of another type.
GameApplication* GameApplication::shared() { return dynamic_cast<GameApplication*>(pw::Application::shared()); }

bool GameApplication::applicationDidFinishLaunching() {
  GoogleAnalytics::setTrackerWithTrackingId(PW_TRACKING_ID);

  pw::Director& director = context_.director;
  director.setDesignResolutionSize(768, 1024);

  pw::SettingsStore& store = context_.settings;
  // Written at each launch, so values stored under these two keys earlier do not survive it.
  store.setFloat("Scale_Ratio", 1.0f);
  store.flush();
  store.setBool("Ad_Gravity_Bottom", false);
  store.flush();

  installScreenFit();
  director.setButtonSettle(kButtonSettleSeconds);
  director.runWithScene(makeScreen(context_, ScreenId::Splash));
  return true;
}

void GameApplication::applicationDidEnterBackground() {
  context_.notifications.postNotification(kGoingToBackground);
  context_.director.pause();
  context_.audio.pauseBackgroundMusic();
  context_.audio.pauseAllEffects();
}

void GameApplication::applicationWillEnterForeground() {
  context_.director.resume();
  context_.audio.resumeBackgroundMusic();
  context_.audio.resumeAllEffects();
}

// Without an application the percentage is not remembered, yet the running scene is still asked to
// rescale.
void GameApplication::setViewScale(float percent) {
  if (GameApplication* app = shared()) app->state_.viewScalePercent = percent;
  rescaleRunningScene(percent);
}

void GameApplication::setAdAvailable(bool available) {
  auto& store = pw::SettingsStore::shared();
  store.setBool("isAdColonyAdAvailable", available);
  store.flush();
}

// Reads false until the key has been stored.
bool GameApplication::adAvailable() { return pw::SettingsStore::shared().getBool("isAdColonyAdAvailable", false); }
