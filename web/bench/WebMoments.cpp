// The game benchmark's four screen moments (bench/game/Moments.cpp, the very same code) played
// in the browser on the page's canvas, so the browser's frame is timed at the moment the native
// headless frame is: the same screens, touches and frames, drawn at the same size. Each frame
// is timed until the GL work is done (a one-pixel read waits for it).
#include <emscripten/emscripten.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <vector>

#include "GameBench.h"
#include "app/GameApplication.h"
#include "app/ScreenFit.h"
#include "audio/AudioEngine.h"
#include "base/Random.h"
#include "render/KeptFrameRenderer.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "scene/Layer.h"

namespace bench {
pw::Harness h;

void resetGame() {
  pw::Director* d = pw::Director::shared();
  const pw::Size view = d->getViewSize();  // the canvas, which the bench page makes 768 x 1024
  d->reset();
  installScreenFit();
  d->setViewSize(int(view.width), int(view.height));
  d->setDesignResolutionSize(768, 1024);
  if (!GameApplication::shared()) new GameApplication();  // as a host's, for the whole run
  state() = GameState{};
  pw::seedAllRandom(12345);
  pw::AudioEngine::shared().stopAllEffects();
  pw::TextureCache::shared().removeUnusedTextures();
}

GameContext& context() { return GameApplication::shared()->context(); }
GameState& state() { return context().state; }

void show(pw::Scene* s) {
  pw::Director* d = pw::Director::shared();
  if (d->getRunningScene() || d->getPendingScene()) d->replaceScene(s);
  else d->runWithScene(s);
  h.frames(1);
  pw::TextureCache::shared().removeUnusedTextures();
}

// As many frames as the native sampling runs, each with its input; the median whole frame.
FrameFigures sampleMoment(int n, const std::function<void(int)>& input, const std::string&) {
  std::vector<double> full;
  uint8_t px[4];
  pw::Director* d = pw::Director::shared();
  // The canvas keeps its picture and a frame redraws only its damage; the row is the whole
  // frame, as the native one is: each is drawn whole as after a resize.
  auto* kept = dynamic_cast<pw::KeptFrameRenderer*>(pw::Renderer::current());
  for (int i = 0; i < 3 * n; ++i) {
    input(i);
    if (kept) kept->resized();
    const double t0 = emscripten_get_now();
    d->mainLoop(pw::Harness::kStep);
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    full.push_back(emscripten_get_now() - t0);
  }
  std::nth_element(full.begin(), full.begin() + long(full.size() / 2), full.end());
  FrameFigures f;
  f.fullBatched = full[full.size() / 2];
  return f;
}
}  // namespace bench

extern "C" {
// The median one-pixel read with nothing queued, ms.
EMSCRIPTEN_KEEPALIVE double pebblewickWebBenchWait() {
  uint8_t px[4];
  glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);  // whatever was queued before
  std::vector<double> t;
  for (int i = 0; i < 101; ++i) {
    const double t0 = emscripten_get_now();
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    t.push_back(emscripten_get_now() - t0);
  }
  std::nth_element(t.begin(), t.begin() + long(t.size() / 2), t.end());
  return t[t.size() / 2];
}

// 0 title, 1 treatment, 2 plaster, 3 drawing: the median whole frame in ms (-1 for no such screen).
EMSCRIPTEN_KEEPALIVE double pebblewickWebBenchMoment(int screen) {
  switch (screen) {
    case 0: return bench::titleMoment().fullBatched;
    case 1: return bench::treatmentMoment().fullBatched;
    case 2: return bench::plasterMoment().fullBatched;
    case 3: return bench::designMoment().fullBatched;
    default: return -1;
  }
}
}
