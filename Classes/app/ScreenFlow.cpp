#include "app/ScreenFlow.h"

#include "app/GameContext.h"
#include "app/GameState.h"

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

pw::Scene* makeScreen(GameContext& c, ScreenId id) {
  switch (id) {
    case ScreenId::Splash: return SplashActivity::scene(c);
    case ScreenId::Title: return HelloWorld::scene(c);
    case ScreenId::PatientSelection: return LevelScreen::scene(c);
    case ScreenId::Treatment: return Playarea1::scene(c);
    case ScreenId::Plaster: return Playarea2::scene(c);
    case ScreenId::Drawing: return Design::scene(c);
  }
  return HelloWorld::scene(c);
}

// Made once the running screen is gone: the two screens' pictures are never held together,
// except those the next one shares with it, which stay on GL; the rest of its list decodes on
// a worker meanwhile.
void goToScreen(GameContext& c, ScreenId id) {
  // Made in this very frame: its build waits for them, so several workers share them.
  if (id == ScreenId::Plaster) c.textures.prefetch(Playarea2::pictures(c.state.leg), kWorkersForANow);
  GameContext* context = &c;
  c.director.replaceSceneMadeLater([context, id] { return makeScreen(*context, id); });
}

void fadeToScreenWhenReady(GameContext& c, ScreenId id, float seconds, std::function<bool()> ready) {
  GameContext* context = &c;
  c.director.replaceScene(pw::TransitionFade::createMadeLater(
      seconds, [context, id] { return makeScreen(*context, id); }, std::move(ready)));
}

void prefetchScreen(GameContext& c, ScreenId id, int leg) {
  pw::TextureCache& textures = c.textures;
  if (id == ScreenId::Title) textures.prefetch(HelloWorld::pictures());
  if (id == ScreenId::PatientSelection) textures.prefetch(LevelScreen::pictures());
  // Of the toes' x-rays the scene shows only the hurt toe's, which it picks as it is made: the
  // rest never take GL memory.
  if (id == ScreenId::Treatment) textures.prefetch(Playarea1::pictures(leg, c.state.bandaidColour), 1, Playarea1::xrayPictures());
  if (id == ScreenId::Drawing) textures.prefetch(Design::pictures());
}
