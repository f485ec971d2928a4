// pebblewick in the browser: mounts the writable folder from the browser's storage, opens the
// canvas, enters the game through its host entry (app/HostEntry.h) and hands the frame loop to
// the browser's animation frames. `Module.pebblewickConfig` (set by the page) may ask for a seed
// and for stepped play, where frames advance only when the page calls Module.pebblewickStep(n).
#include <emscripten/emscripten.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "EventLog.h"
#include "FrameLoop.h"
#include "WebCanvas.h"
#include "WebHost.h"
#include "WebStorage.h"
#include "app/HostEntry.h"
#include "app/HostInspect.h"
#include "base/Log.h"

namespace {
constexpr const char* kTag = "Web";
constexpr const char* kAssets = "/assets";
constexpr float kStep = 1.0f / 60.0f;  // stepped play: the script runner's frame

struct WebGame {
  WebCanvas canvas;
  EventLog events{stdout};
  std::unique_ptr<FrameLoop> loop;
  bool stepped = false;
  bool paused = false;
  unsigned frames = 0;
};
WebGame* game = nullptr;

double nowSeconds() { return emscripten_get_now() / 1000.0; }

void countFrame() {
  if (++game->frames == 1)
    EM_ASM({ if (Module.pebblewickHost && Module.pebblewickHost.firstFrame) Module.pebblewickHost.firstFrame(); });
}

void onAnimationFrame() {
  if (game->stepped) {
    game->canvas.fit();
    return;
  }
  game->loop->tick(nowSeconds());
  game->events.watchScene();
  countFrame();
}

void onVisibility(bool hidden) {
  // As the Java host does when its activity goes to the background and comes back.
  if (hidden && !game->paused) {
    game->paused = true;
    hostEntry::pause();
  } else if (!hidden && game->paused) {
    game->paused = false;
    hostEntry::resume();
    if (game->loop) game->loop->restartClock(nowSeconds());
  }
}

void resumeAudio() {
  // Browsers let a page play sound only from a user's gesture: this runs inside one.
  EM_ASM({
    var sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state !== 'running') sdl.audioContext.resume();
  });
}

EM_JS(int, configInt, (const char* key, int fallback), {
  var c = Module.pebblewickConfig || {};
  var v = c[UTF8ToString(key)];
  return v === undefined || v === null ? fallback : (v | 0);
});
}  // namespace

extern "C" {

// Runs once the writable folder came back from the browser's storage.
EMSCRIPTEN_KEEPALIVE void pebblewickWebStart() {
  if (game) return;
  game = new WebGame();
  pw::setLogEcho(false);  // log lines are events on the console
  game->events.attach();
  attachWebStorage();
  static WebHost host;
  hostEntry::setHost(&host);
  game->stepped = configInt("stepped", 0) != 0;
  // Stepped, a saved picture is handed back at the frame the native runner hands it back.
  if (game->stepped) hostEntry::setClock(hostEntry::Clock::FixedSteps);
  const pw::Size design = hostEntry::designSize();
  WebCanvas::Callbacks cb;
  cb.onBackKey = [] { hostEntry::backKey(); };
  cb.onVisibility = onVisibility;
  cb.onFirstInput = resumeAudio;
  if (!game->canvas.open("#canvas", int(design.width), int(design.height), cb)) {
    std::printf("{\"ev\":\"fatal\",\"text\":\"no WebGL\"}\n");
    EM_ASM({ if (Module.pebblewickHost && Module.pebblewickHost.fatal) Module.pebblewickHost.fatal('no WebGL'); });
    return;
  }
  int seed = configInt("seed", -1);
  hostEntry::seed(seed >= 0 ? uint64_t(seed) : uint64_t(std::random_device{}()));
  hostEntry::setPaths(kAssets, webWritableDir());
  // As the JNI host: a page cannot refuse to start, so a damaged pack is named in one line and
  // the game plays on, each picture it cannot load shown as the fallback square.
  hostEntry::checkAssets(kAssets);
  hostEntry::surfaceCreated(game->canvas.width(), game->canvas.height());
  // An animation frame that changed nothing draws nothing: the canvas keeps its last picture,
  // and a tablet's battery is spared on a still screen.
  hostEntry::setDrawing(hostEntry::Drawing::OnlyChanges);
  game->events.watchScene();
  FrameLoop::Hooks hooks;
  hooks.pump = [] {  // the page's input arrived as events already
    game->canvas.fit();
    game->canvas.nextFrame();
    return true;
  };
  hooks.afterFrame = [] { game->canvas.drawn(); };
  game->loop = std::make_unique<FrameLoop>(std::move(hooks), nowSeconds());
  pw::logLine(kTag, "started, %d x %d pixels%s", game->canvas.width(), game->canvas.height(),
              game->stepped ? ", stepped" : "");
  emscripten_set_main_loop(onAnimationFrame, 0, 0);
  EM_ASM({
    Module.pebblewickStep = function(n) {
      return new Promise(function(resolve) {
        (function go(k) {
          var left = Module._pebblewickWebStep(k);
          if (left) setTimeout(go, 1, left); else resolve();
        })(n);
      });
    };
    Module.pebblewickStarted = true;
  });
}

// Stepped play: n frames of 1/60 s now, the input queued since the last one delivered first.
// A save the browser's storage has not answered yet holds the frames: the frames left are
// returned, and Module.pebblewickStep(n) plays them once it answered, so what a frame shows
// never depends on how fast the storage is.
EMSCRIPTEN_KEEPALIVE int pebblewickWebStep(int n) {
  if (!game) return 0;
  for (int i = 0; i < n; ++i) {
    if (hostEntry::writeAwaited()) return n - i;
    game->canvas.fit();
    game->canvas.nextFrame();
    if (hostEntry::frame(kStep)) game->canvas.drawn();
    game->events.watchScene();
    countFrame();
  }
  return 0;
}

EMSCRIPTEN_KEEPALIVE unsigned pebblewickWebFrames() { return game ? game->frames : 0; }

// The running scene's node called name: its centre in page pixels, as JSON ({"found":false}
// when there is none), so a page can touch it.
EMSCRIPTEN_KEEPALIVE const char* pebblewickWebNodeOnPage(const char* name) {
  static std::string out;
  std::optional<pw::Vec2> centre = hostInspect::nodeCentre(name);
  if (!centre || !game) return out = "{\"found\":false}", out.c_str();
  pw::Vec2 view = hostEntry::designToView(*centre);
  const double s = game->canvas.cssScale();
  out = JsonObject()
            .add("found", true)
            .add("x", game->canvas.cssLeft() + view.x / s)
            .add("y", game->canvas.cssTop() + view.y / s)
            .str();
  return out.c_str();
}

// A design point (origin bottom-left, y up) in page pixels.
EMSCRIPTEN_KEEPALIVE const char* pebblewickWebDesignOnPage(float x, float y) {
  static std::string out;
  if (!game) return "{}";
  pw::Vec2 view = hostEntry::designToView({x, y});
  const double s = game->canvas.cssScale();
  out = JsonObject().add("x", game->canvas.cssLeft() + view.x / s).add("y", game->canvas.cssTop() + view.y / s).str();
  return out.c_str();
}

EMSCRIPTEN_KEEPALIVE void pebblewickWebDump() {
  if (game) game->events.state();
}

EMSCRIPTEN_KEEPALIVE void pebblewickWebNode(const char* name) {
  if (game) game->events.node(name);
}

}  // extern "C"

int main() {
  // The game starts when the storage is back (pebblewickWebStart); main returns and the page
  // keeps the program alive.
  mountWebStorage();
  return 0;
}
