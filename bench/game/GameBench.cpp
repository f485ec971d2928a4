/*
 * Sets up the game without a window, puts one screen at a time in front of the director and times
 * its frames. startGame comes first, since the rest draws with the GL context it creates, and
 * resetGame comes before each screen. sampleMoment then swaps the current renderer from frame to
 * frame and reduces the timings to medians.
 */
#include "GameBench.h"

#include <cstdlib>
#include <filesystem>

#include "app/FreshLaunch.h"
#include "app/GameApplication.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "headless/HeadlessGL.h"
#include "platform/SettingsStore.h"
#include "render/TextureCache.h"
#include "scene/Director.h"

namespace bench {

pw::Harness h;
std::string g_writable;
std::string g_dumpDir;

void startGame() {
  // The last argument 0 keeps a driver already set in the environment.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  pw::setLogEcho(false);
  if (!pw::HeadlessGL::shared().create(768, 1024)) {
    std::fprintf(stderr, "bench_game: no headless GL context\n");
    std::exit(1);
  }
  pw::AudioEngine::shared().init();
  std::vector<std::string> paths;
  const char* assets = std::getenv("PW_ASSETS");
  paths.push_back(assets ? assets : PW_BENCH_ASSETS);
  pw::FileUtils::shared().setSearchPaths(paths);
  auto tmpl = (std::filesystem::temp_directory_path() / "pwbench-XXXXXX").string();
  // mkdtemp fills in the X's in place, so it needs the string's own writable buffer.
  if (!mkdtemp(tmpl.data())) std::exit(1);
  g_writable = tmpl + "/";
  g_dumpDir = g_writable;
  // Kept apart from g_writable, which main deletes at the end of the run.
  if (const char* keep = std::getenv("PW_BENCH_FRAMES")) g_dumpDir = std::string(keep) + "/";  // kept for study
  pw::FileUtils::shared().setWritablePath(g_writable);
  pw::SettingsStore::shared().open(g_writable + "settings.txt");
}

void resetGame() { resetToFreshLaunch(12345); }

GameContext& context() { return GameApplication::shared()->context(); }
GameState& state() { return context().state; }

void show(pw::Scene* s) {
  pw::Director* d = pw::Director::shared();
  if (d->getRunningScene() || d->getPendingScene()) d->replaceScene(s);
  else d->runWithScene(s);
  h.frames(1);
  pw::TextureCache::shared().removeUnusedTextures();  // the last screen's pictures go
}

pw::GLRenderer& gl() { return *pw::HeadlessGL::shared().renderer(); }

FrameFigures sampleMoment(int n, const std::function<void(int)>& input, const std::string& dumpName) {
  RecordingRenderer rec;
  rec.keepOps = true;
  UnbatchedRenderer plain(gl());
  TimedRenderer timed(gl());
  std::vector<double> cpu, subB, fullB, subP, fullP, cpuB, cpuP, inR;
  FrameFigures f;
  pw::Director* d = pw::Director::shared();
  // The three renderers take turns, so a slow spell falls on all of them: n = 45 gives 135 frames,
  // and input sees i from 0 to 134.
  for (int i = 0; i < 3 * n; ++i) {
    input(i);
    int mode = i % 3;
    pw::Renderer* r = mode == 0 ? static_cast<pw::Renderer*>(&rec) : mode == 1 ? static_cast<pw::Renderer*>(&timed) : &plain;
    pw::Renderer::setCurrent(r);
    rec.startFrame();
    timed.ms = 0;
    double c0 = threadCpuMs(), t0 = nowMs();
    d->mainLoop(pw::Harness::kStep);
    double t1 = nowMs(), c1 = threadCpuMs();
    // Waiting only after t1 keeps t1 - t0 to submission, while t2 - t0 includes the drawing.
    if (mode != 0) finishGL();
    double t2 = nowMs();
    // The renderers above are locals, so none may stay current after the return.
    pw::Renderer::setCurrent(&gl());
    if (mode == 0) {
      cpu.push_back(t1 - t0);
      // For n = 45 this is i = 66, the 23rd recorded frame.
      if (i / 3 == n / 2) {
        f.quads = rec.frameQuads.size();
        if (!dumpName.empty()) dumpFrame(rec.ops, rec.copies, 768, 1024, (g_dumpDir + dumpName).c_str());
      }
    } else if (mode == 1) {
      subB.push_back(t1 - t0), fullB.push_back(t2 - t0), cpuB.push_back(c1 - c0), inR.push_back(timed.ms);
      // Overwritten on each pass, so the last batched frame's counts remain.
      f.calls = gl().drawCallsThisFrame(), f.pieces = gl().quadsThisFrame();
    } else {
      subP.push_back(t1 - t0), fullP.push_back(t2 - t0), cpuP.push_back(c1 - c0);
      f.plainCalls = gl().drawCallsThisFrame();
    }
  }
  f.engineCpu = median(cpu);
  f.submitBatched = median(subB), f.fullBatched = median(fullB), f.inRenderer = median(inR);
  f.submitPlain = median(subP), f.fullPlain = median(fullP);
  f.cpuBatched = median(cpuB), f.cpuPlain = median(cpuP);
  f.textureBytes = pw::TextureCache::shared().byteSize();
  return f;
}

}  // namespace bench
