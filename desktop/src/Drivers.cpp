#include "Drivers.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string_view>

#include <unistd.h>

#include "EventLog.h"
#include "FrameLoop.h"
#include "ScriptRunner.h"
#include "StartupChecks.h"
#include "app/HostEntry.h"
#include "app/HostInspect.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "platform/FramePacer.h"
#include "headless/HeadlessGL.h"
#include "window/SdlWindow.h"
#include "render/GLRenderer.h"  // SdlWindow holds one by unique_ptr
#include "render/KeptFrameRenderer.h"
#include "render/Renderer.h"
#include "render/TextureCache.h"
#include "scene/FrameChanges.h"

#ifndef PW_DEFAULT_ASSETS
#define PW_DEFAULT_ASSETS "assets"
#endif

namespace {
constexpr const char* kTag = "Desktop";

std::string assetsOf(const Options& opt) { return opt.assets.empty() ? PW_DEFAULT_ASSETS : opt.assets; }
std::string writableOf(const Options& opt) { return opt.writable.empty() ? defaultWritableDir() : opt.writable; }

// Before anything opens: the folders the game needs, or an exit status saying why not.
int checkFolders(const Options& opt) { return checkStartup(assetsOf(opt), writableOf(opt), opt.writable.empty(), stderr); }

// "screenshot-N.png", the F12 pictures of the window.
bool screenshotName(const std::string& name) {
  constexpr std::string_view head = "screenshot-", tail = ".png";
  if (name.size() <= head.size() + tail.size() || !name.starts_with(head) || !name.ends_with(tail)) return false;
  std::string_view n(name.data() + head.size(), name.size() - head.size() - tail.size());
  return n.find_first_not_of("0123456789") == std::string_view::npos;
}

void startGame(const Options& opt, int w, int h, hostEntry::Clock clock) {
  if (opt.hasSeed) hostEntry::seed(opt.seed);
  hostEntry::setClock(clock);
  setWritePace(opt);
  if (opt.atlases) pw::TextureCache::shared().setPages(pw::TextureCache::Pages::Shared);
  hostEntry::setPaths(assetsOf(opt), writableOf(opt));
  pw::FileUtils::shared().removeLeftoverWrites(screenshotName);
  hostEntry::setSurfaceMaker(pw::headlessSurface);  // a window's own context stays as it is
  hostEntry::surfaceCreated(w, h);
}

// Resident memory of the process now, MiB (0 where /proc is not there).
double residentMiB() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct HeadlessDriver : FrameDriver {
  int w, h;
  FILE* times = nullptr;  // each frame's ms until GL is done, and its script line
  std::string line;
  const pw::KeptFrameRenderer* kept = nullptr;  // drawing as a window or a browser does
  unsigned frames = 0, drawn = 0;  // drawn: frames that redrew any pixel
  long long pixels = 0;             // redrawn, over all frames
  pw::GLRenderer::Fragments shaded;  // as of the last frame
  std::vector<uint8_t> shown, now;    // with times: the last frame's picture and this one's
  long long changed = 0;              // pixels that differ from the frame before, over all frames
  HeadlessDriver(int w, int h) : w(w), h(h) {}
  void frame(float dt) override {
    Uint64 t0 = times ? SDL_GetPerformanceCounter() : 0;
    const uint64_t uploaded0 = pw::Texture::bytesUploaded();
    const bool drew = hostEntry::frame(dt);
    ++frames;
    // A frame the game drew in which no pixel changed is shown by neither host.
    const long long redrawn = !drew ? 0 : !kept || kept->lastFrameWhole() ? (long long)w * h : kept->lastDamage().area();
    drawn += redrawn > 0;
    pixels += redrawn;
    if (!times) return;
    glFinish();
    double ms = double(SDL_GetPerformanceCounter() - t0) * 1000.0 / double(SDL_GetPerformanceFrequency());
    const pw::GLRenderer::Fragments f = pw::HeadlessGL::shared().renderer()->fragments();
    // The floor of what any way of drawing must shade: the pixels that changed.
    long long differ = 0;
    if (pw::HeadlessGL::shared().readPixels(now)) {
      if (now.size() != shown.size()) {
        differ = (long long)now.size() / 4;
      } else {
        const uint32_t* a = reinterpret_cast<const uint32_t*>(now.data());
        const uint32_t* b = reinterpret_cast<const uint32_t*>(shown.data());
        for (size_t i = 0; i < now.size() / 4; ++i) differ += a[i] != b[i];
      }
      shown.swap(now);
    }
    changed += differ;
    const pw::GLRenderer& gl = *pw::HeadlessGL::shared().renderer();
    std::fprintf(times, "%.3f\t%s\t%.1f\t%.2f\t%llu\t%.0f\t%.0f\t%.0f\t%lld\t%u\t%u\n", ms, line.c_str(), residentMiB(),
                 double(pw::TextureCache::shared().byteSize()) / (1024.0 * 1024.0),
                 (unsigned long long)(pw::Texture::bytesUploaded() - uploaded0), f.frame - shaded.frame,
                 f.frameBlended - shaded.frameBlended, f.targets - shaded.targets, differ, gl.drawCallsThisFrame(),
                 gl.textureChangesThisFrame());
    shaded = f;
  }
  void command(const ScriptCommand& c) override {
    line = std::to_string(c.line) + ": " + c.source;
    for (char& ch : line)
      if (ch == '\t') ch = ' ';
  }
  bool shot(const std::string& path) override { return hostEntry::saveScreenshot(path); }
  void surfaceSize(int& ow, int& oh) override { ow = w, oh = h; }
};

struct WindowDriver : FrameDriver {
  pw::SdlWindow& win;
  pw::SdlWindow::Callbacks cb;
  bool userClosed = false;
  explicit WindowDriver(pw::SdlWindow& w) : win(w) {
    cb.onBackKey = [] { hostEntry::backKey(); };
    cb.onTouch = [](pw::TouchPhase phase, int id, pw::Vec2 p) { hostEntry::touch(phase, id, p.x, p.y); };
    cb.onResize = hostEntry::resize;
    cb.designToView = hostEntry::designToView;
    // A script says itself when the host pauses: the window's focus must not.
  }
  void frame(float dt) override {
    if (!win.pumpEvents(cb)) userClosed = true;
    hostEntry::frame(dt);
    win.swap();
  }
  bool shot(const std::string& path) override {
    // The back buffer is undefined after a swap: draw the frame again, unchanged, and read it.
    win.showWholeNextFrame();
    hostEntry::redraw();
    return hostEntry::saveScreenshot(path);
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
double secondsNow() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

// The played window until it is closed: the only clock of the game. Unchanged frames are not
// drawn, and frames never come faster than the display, whatever the driver makes of the swap
// interval; between frames the loop sleeps in the event wait.
void playWindow(pw::SdlWindow& win, const pw::SdlWindow::Callbacks& keys, const Options& opt) {
  bool screenshotWanted = false;
  bool paused = false;
  pw::SdlWindow::Callbacks cb = keys;
  cb.onPause = [&] { if (!paused) paused = true, hostEntry::pause(); };
  cb.onResume = [&] { if (paused) paused = false, hostEntry::resume(); };
  cb.onScreenshot = [&] {
    screenshotWanted = true;
    pw::FrameChanges::mark();  // the back buffer holds nothing after a swap: the next frame draws
    win.showWholeNextFrame();
  };
  auto screenshot = [&] {
    if (!screenshotWanted) return;
    screenshotWanted = false;
    std::string path = nextScreenshotPath();
    if (hostEntry::saveScreenshot(path)) {
      pw::logLine(kTag, "screenshot saved: %s", path.c_str());
      std::printf("Screenshot saved: %s\n", path.c_str());
      std::fflush(stdout);
    }
  };
  hostEntry::setDrawing(opt.uncapped ? hostEntry::Drawing::EveryFrame : hostEntry::Drawing::OnlyChanges);
  win.setKeepFrame(!opt.uncapped);
  FrameLoop frame({[&] { return win.pumpEvents(cb); }, screenshot, [&] { win.swap(); }}, secondsNow());
  bool open = true;
  pw::FramePacer pacer(win.refreshRate());
  pw::FramePacer::Loop loop;
  loop.now = secondsNow;
  loop.wait = [&](double s) { return win.waitEvents(cb, s); };
  loop.frame = [&](float) { open = frame.tick(secondsNow()); };
  double start = secondsNow();
  unsigned frames0 = hostInspect::frameCount(), drawn0 = hostInspect::drawnFrameCount();
  if (opt.stay) std::fprintf(stderr, "pebblewick: playing on in the window\n");
  while (open) {
    if (opt.uncapped) open = frame.tick(secondsNow());  // every frame drawn, no waiting: the baseline
    else open = pacer.turn(loop) && open;
  }
  if (opt.stay)
    std::fprintf(stderr, "pebblewick: played on %.2f s, %u frames, %u drawn\n", secondsNow() - start,
                 hostInspect::frameCount() - frames0, hostInspect::drawnFrameCount() - drawn0);
}

}  // namespace

void setWritePace(const Options& opt) {
  using P = hostEntry::WritePace;
  P p = opt.writePace == Options::WritePace::AtOnce ? P::AtOnce
        : opt.writePace == Options::WritePace::Late ? P::Late
                                                    : P::Worker;
  hostEntry::setWritePace(p, opt.writeLateMs);
}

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
  // The window's way: its back buffer keeps the picture and shows what is redrawn in it, as the
  // frame buffer here does; the browser's: its canvas's preserved buffer keeps it, shown whole.
  std::unique_ptr<pw::KeptFrameRenderer> kept;
  pw::HeadlessGL& gl = pw::HeadlessGL::shared();
  if (opt.draw != DrawWay::Whole) {
    if (opt.draw == DrawWay::Window)
      kept = std::make_unique<pw::KeptFrameRenderer>(*gl.renderer(), [](const pw::PixelRect*) {});
    else
      kept = std::make_unique<pw::KeptFrameRenderer>(*gl.renderer(), pw::KeptFrameRenderer::ShowParts{},
                                                     pw::KeptFrameRenderer::Offscreen::InBuffer);
    gl.setFrontRenderer(kept.get());
    pw::Renderer::setCurrent(kept.get());
    driver.kept = kept.get();
  }
  if (!opt.frameTimes.empty() && !(driver.times = std::fopen(opt.frameTimes.c_str(), "w"))) {
    std::fprintf(stderr, "pebblewick: cannot write %s\n", opt.frameTimes.c_str());
    return 1;
  }
  driver.line = "0: start-up";
  EventLog events(stdout);  // from before start-up: its settings and analytics calls are events too
  events.attach();
  startGame(opt, w, h, hostEntry::Clock::FixedSteps);
  if (kept) hostEntry::setDrawing(hostEntry::Drawing::OnlyChanges);
  events.watchScene();
  int status = playScript(events, driver, script);
  hostEntry::shutdown();
  events.detach();
  if (opt.drawGiven && driver.times)
    std::fprintf(stderr, "pebblewick: %lld pixels changed from frame to frame; %.2f fragments shaded into the frame for each\n",
                 driver.changed, driver.changed ? gl.renderer()->fragments().frame / double(driver.changed) : 0.0);
  if (opt.drawGiven)
    std::fprintf(stderr, "pebblewick: drew %u of %u frames, %lld pixels; shaded %.0f fragments into the frame (%.0f blended), %.0f into targets\n",
                 driver.drawn, driver.frames, driver.pixels, gl.renderer()->fragments().frame,
                 gl.renderer()->fragments().frameBlended, gl.renderer()->fragments().targets);
  if (kept) {
    pw::Renderer::setCurrent(gl.renderer());
    gl.setFrontRenderer(nullptr);
    kept.reset();
  }
  gl.destroy();
  if (driver.times && std::fclose(driver.times) != 0) status = status ? status : 1;
  return status;
}

int runWindow(const Options& opt, const std::vector<ScriptCommand>* script) {
  if (int bad = checkFolders(opt)) return bad;
  if (opt.mute) setenv("SDL_AUDIODRIVER", "dummy", 1);
  pw::SdlWindow win;
  if (!win.open("Pebblewick", opt.width, opt.height)) {  // no --size: fit the desktop
    std::fprintf(stderr, "pebblewick: %s\n", win.error().c_str());
    return win.closedWhileOpening() ? 0 : kExitNoDisplay;  // closed before the game began: a close
  }
  hostEntry::setFit(pw::ViewFit::Letterbox);  // a window of any shape keeps the picture's
  EventLog events(stdout);
  if (script) events.attach();
  Options seeded = opt;
  if (!opt.hasSeed && !script) {  // a child should not meet the same patient every launch
    seeded.seed = std::random_device{}();
    seeded.hasSeed = true;
  }
  startGame(seeded, win.width(), win.height(), script ? hostEntry::Clock::FixedSteps : hostEntry::Clock::Player);
  WindowDriver driver(win);
  int status = 0;
  if (script) {
    events.watchScene();
    status = playScript(events, driver, *script);
  }
  if (!script || (opt.stay && status == 0 && !driver.closed())) {
    hostEntry::setClock(hostEntry::Clock::Player);
    playWindow(win, driver.cb, opt);
  }
  hostEntry::shutdown();
  events.detach();
  win.close();
  return status;
}
