/*
 * Puts the process-wide objects back to their starting state in place, so one process can begin
 * again and again without relaunching.
 */
#include "app/FreshLaunch.h"

#include "app/GameApplication.h"
#include "app/ScreenFit.h"
#include "app/ScreenFlow.h"
#include "audio/AudioEngine.h"
#include "base/Random.h"
#include "render/TextureCache.h"
#include "scene/Director.h"

GameContext& resetToFreshLaunch(uint64_t seed) {
  pw::Director* d = pw::Director::shared();
  d->reset();
  installScreenFit();
  d->setButtonSettle(kButtonSettleSeconds);
  d->setViewSize(768, 1024);
  d->setDesignResolutionSize(768, 1024);
  GameApplication* app = GameApplication::shared();
  if (!app) app = new GameApplication();  // as a host's, it lives until the process "ends"
  // Assigned, not replaced: the context holds a reference to this same object.
  app->state() = GameState{};
  pw::seedAllRandom(seed);
  pw::AudioEngine::shared().stopAllEffects();
  pw::TextureCache::shared().removeUnusedTextures();
  return app->context();
}
