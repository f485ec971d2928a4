#include "Drivers.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "EventLog.h"
#include "FrameLoop.h"
#include "ScriptRunner.h"
#include "StartupChecks.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "base/Random.h"
#include "jni/PebblewickEntry.h"
#include "platform/FileUtils.h"
#include "platform/HeadlessGL.h"
#include "platform/SdlWindow.h"
#include "render/GLRenderer.h"  // SdlWindow holds one by unique_ptr
#include "render/RenderTarget.h"
#include "render/Renderer.h"
#include "scene/Director.h"

#ifndef PW_DEFAULT_ASSETS
#define PW_DEFAULT_ASSETS "assets"
#endif

namespace {
constexpr const char* kTag = "Desktop";

std::string assetsOf(const Options& opt) { return opt.assets.empty() ? PW_DEFAULT_ASSETS : opt.assets; }
std::string writableOf(const Options& opt) { return opt.writable.empty() ? defaultWritableDir() : opt.writable; }

// Before anything opens: the folders the game needs, or an exit status saying why not.
int checkFolders(const Options& opt) { return checkStartup(assetsOf(opt), writableOf(opt), opt.writable.empty(), stderr); }

void startGame(const Options& opt, int w, int h) {
  if (opt.hasSeed) pw::seedAllRandom(opt.seed);
  pebblewickSetPaths(assetsOf(opt), writableOf(opt));
  pw::AudioEngine::shared().init();
  pebblewickNativeInit(w, h);
}

void endGame() {
  pebblewickEndProcess();
  pw::AudioEngine::shared().shutdown();
}

struct HeadlessDriver : FrameDriver {
  int w, h;
  HeadlessDriver(int w, int h) : w(w), h(h) {}
  void frame(float dt) override { pebblewickFrame(dt); }
  bool shot(const std::string& path) override { return pw::saveScreenshot(path); }
  void surfaceSize(int& ow, int& oh) override { ow = w, oh = h; }
};

struct WindowDriver : FrameDriver {
  pw::SdlWindow& win;
  pw::SdlWindow::Callbacks cb;
  bool userClosed = false;
  explicit WindowDriver(pw::SdlWindow& w) : win(w) {
    cb.onBackKey = [] { pebblewickBackKey(); };
    // A script says itself when the host pauses: the window's focus must not.
  }
  void frame(float dt) override {
    if (!win.pumpEvents(cb)) userClosed = true;
    pebblewickFrame(dt);
    win.swap();
  }
  bool shot(const std::string& path) override {
    // The back buffer is undefined after a swap: draw the frame again, unchanged, and read it.
    if (pw::Renderer* r = pw::Renderer::current()) pw::Director::shared()->drawScene(*r);
    return pw::saveScreenshot(path);
  }
  bool closed() override { return userClosed; }
  void surfaceSize(int& ow, int& oh) override { ow = win.width(), oh = win.height(); }
};

int playScript(EventLog& events, FrameDriver& driver, const std::vector<ScriptCommand>& script) {
  ScriptRunner runner(events, driver);
  runner.frames(1);  // the first scene enters, as at a real launch, before the script touches it
  std::string error;
  int status = runner.run(script, error);
  if (status != 0) std::fprintf(stderr, "pebblewick: script stopped at line %s\n", error.c_str());
  return status;
}

std::string nextScreenshotPath() {
  const std::string& dir = pw::FileUtils::shared().writablePath();
  for (int i = 1;; ++i) {
    std::string p = dir + "screenshot-" + std::to_string(i) + ".png";
    if (!pw::FileUtils::shared().isFileExist(p)) return p;
  }
}
}  // namespace

std::string defaultWritableDir() {
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/pebblewick";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/pebblewick";
  return "pebblewick-data";
}

int runHeadless(const Options& opt, const std::vector<ScriptCommand>& script) {
  if (int bad = checkFolders(opt)) return bad;
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  pw::setLogEcho(false);  // the log lines are events on standard output
  int w = opt.width ? opt.width : 768, h = opt.height ? opt.height : 1024;
  if (!pw::HeadlessGL::shared().create(w, h)) {
    std::fprintf(stderr, "pebblewick: no offscreen OpenGL ES context; cannot run headless\n");
    return 1;
  }
  HeadlessDriver driver(w, h);
  EventLog events(stdout);  // from before start-up: its settings and analytics calls are events too
  events.attach();
  startGame(opt, w, h);
  events.watchScene();
  int status = playScript(events, driver, script);
  endGame();
  events.detach();
  pw::HeadlessGL::shared().destroy();
  return status;
}

int runWindow(const Options& opt, const std::vector<ScriptCommand>* script) {
  if (int bad = checkFolders(opt)) return bad;
  if (opt.mute) setenv("SDL_AUDIODRIVER", "dummy", 1);
  pw::SdlWindow win;
  if (!win.open("Pebblewick", opt.width, opt.height)) {  // no --size: fit the desktop
    std::fprintf(stderr, "pebblewick: %s\n", win.error().c_str());
    return kExitNoDisplay;
  }
  EventLog events(stdout);
  if (script) events.attach();
  Options seeded = opt;
  if (!opt.hasSeed && !script) {  // a child should not meet the same patient every launch
    seeded.seed = std::random_device{}();
    seeded.hasSeed = true;
  }
  startGame(seeded, win.width(), win.height());
  WindowDriver driver(win);
  int status = 0;
  if (script) {
    events.watchScene();
    status = playScript(events, driver, *script);
  } else {
    bool screenshotWanted = false;
    bool paused = false;
    pw::SdlWindow::Callbacks cb = driver.cb;
    cb.onPause = [&] { if (!paused) paused = true, pebblewickOnPause(); };
    cb.onResume = [&] { if (paused) paused = false, pebblewickOnResume(); };
    cb.onScreenshot = [&] { screenshotWanted = true; };
    // The only clock of the game.
    auto screenshot = [&] {
      if (!screenshotWanted) return;
      screenshotWanted = false;
      std::string path = nextScreenshotPath();
      if (pw::saveScreenshot(path)) {
        pw::logLine(kTag, "screenshot saved: %s", path.c_str());
        std::printf("Screenshot saved: %s\n", path.c_str());
        std::fflush(stdout);
      }
    };
    FrameLoop loop({[&] { return win.pumpEvents(cb); }, screenshot, [&] { win.swap(); }},
                   double(SDL_GetTicks64()) / 1000.0);
    while (loop.tick(double(SDL_GetTicks64()) / 1000.0)) {
    }
  }
  endGame();
  events.detach();
  win.close();
  return status;
}
