#include "app/FreshLaunch.h"

#include "app/GameGlobals.h"
#include "app/ScreenFit.h"
#include "app/ScreenFlow.h"
#include "audio/AudioEngine.h"
#include "base/Random.h"
#include "render/TextureCache.h"
#include "scene/Director.h"

void resetToFreshLaunch(uint64_t seed) {
  pw::Director* d = pw::Director::shared();
  d->reset();
  installScreenFit();
  d->setButtonSettle(kButtonSettleSeconds);
  d->setViewSize(768, 1024);
  d->setDesignResolutionSize(768, 1024);
  resetGameGlobals();
  pw::seedAllRandom(seed);
  pw::AudioEngine::shared().stopAllEffects();
  pw::TextureCache::shared().removeUnusedTextures();
}
