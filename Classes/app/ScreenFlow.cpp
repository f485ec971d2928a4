#include "app/ScreenFlow.h"

#include "design/Design.h"
#include "front/HelloWorld.h"
#include "front/LevelScreen.h"
#include "front/SplashActivity.h"
#include "plaster/Playarea2.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "scene/Transition.h"
#include "treatment/Playarea1.h"

namespace {
constexpr int kWorkersForANow = 4;
}

pw::Scene* makeScreen(ScreenId id) {
  switch (id) {
    case ScreenId::Splash: return SplashActivity::scene();
    case ScreenId::Title: return HelloWorld::scene();
    case ScreenId::PatientSelection: return LevelScreen::scene();
    case ScreenId::Treatment: return Playarea1::scene();
    case ScreenId::Plaster: return Playarea2::scene();
    case ScreenId::Drawing: return Design::scene();
  }
  return HelloWorld::scene();
}

// Made once the running screen is gone: the two screens' pictures are never held together,
// except those the next one shares with it, which stay on GL; the rest of its list decodes on
// a worker meanwhile.
void goToScreen(ScreenId id) {
  // Made in this very frame: its build waits for them, so several workers share them.
  if (id == ScreenId::Plaster) pw::TextureCache::shared().prefetch(Playarea2::pictures(), kWorkersForANow);
  pw::Director::shared()->replaceSceneMadeLater([id] { return makeScreen(id); });
}

void fadeToScreenWhenReady(ScreenId id, float seconds, std::function<bool()> ready) {
  pw::Director::shared()->replaceScene(
      pw::TransitionFade::createMadeLater(seconds, [id] { return makeScreen(id); }, std::move(ready)));
}

void prefetchScreen(ScreenId id, int leg) {
  if (id == ScreenId::Title) pw::TextureCache::shared().prefetch(HelloWorld::pictures());
  if (id == ScreenId::PatientSelection) pw::TextureCache::shared().prefetch(LevelScreen::pictures());
  // Of the toes' x-rays the scene shows only the hurt toe's, which it picks as it is made: the
  // rest never take GL memory.
  if (id == ScreenId::Treatment) pw::TextureCache::shared().prefetch(Playarea1::pictures(leg), 1, Playarea1::xrayPictures());
  if (id == ScreenId::Drawing) pw::TextureCache::shared().prefetch(Design::pictures());
}
