#include "app/HostEntry.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "app/GameApplication.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "base/Random.h"
#include "bridge/HostCalls.h"
#include "bridge/NativeCallbacks.h"
#include "platform/FileUtils.h"
#include "platform/FileWrites.h"
#include "platform/NotificationCenter.h"
#include "platform/SettingsStore.h"
#include "platform/SurfaceKeep.h"
#include "render/GLRenderer.h"
#include "render/KeptFrameRenderer.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "scene/FrameChanges.h"
#include "scene/RenderTarget.h"

namespace hostEntry {
namespace {
constexpr const char* kTag = "Pebblewick";
constexpr size_t kNamesShown = 12;  // a pack with every file damaged still gets one short line
constexpr size_t kMostKeptCallbacks = 16;  // a host calling in a loop before start-up fills no memory

// The files the game writes in the writable directory.
bool gameFile(const std::string& name) {
  for (const char* n : {"settings.txt", "settings.txt.bad", "Image_Save.png", "Image_Save1.png"})
    if (name == n) return true;
  return false;
}

// What the host handed in that the game could not take: one line each launch, not one a touch.
struct BadInput {
  bool touchLogged = false;
  bool frameLogged = false;
  bool callbackDropLogged = false;
  std::map<int, pw::Vec2> lastPoint;  // each finger down: where it last was, in view pixels
};
BadInput& badInput() {
  static BadInput b;
  return b;
}

// Host callbacks that came before the game was launched and showed its first scene, in order:
// launch would overwrite what they store ("Scale_Ratio"), and they have no scene to act on.
struct KeptCallback {
  const char* name;
  std::function<void()> call;
};
std::vector<KeptCallback>& keptCallbacks() {
  static std::vector<KeptCallback> v;
  return v;
}

// Launched and its first scene up: only then does a re-scale reach the screen the child sees.
// A fresh launch in a test makes the application without launching it: that is no game yet.
GameApplication* launchedApp() {
  GameApplication* app = GameApplication::shared();
  return app && app->launched() ? app : nullptr;
}

bool gameRunning() { return launchedApp() && pw::Director::shared()->getRunningScene(); }

void callOrKeep(const char* name, std::function<void()> call) {
  if (gameRunning() && keptCallbacks().empty()) return call();
  auto& kept = keptCallbacks();
  if (kept.size() < kMostKeptCallbacks) return kept.push_back({name, std::move(call)});
  if (!std::exchange(badInput().callbackDropLogged, true))
    pw::logLine(kTag, "host callback %s dropped: %zu are already waiting for the game to start (later ones dropped too)",
                name, kept.size());
}

void runKeptCallbacks() {
  auto kept = std::move(keptCallbacks());
  keptCallbacks().clear();
  if (!kept.empty()) pw::logLine(kTag, "%zu host callback(s) from before the launch handed to the game now", kept.size());
  for (KeptCallback& k : kept) k.call();
}

bool finitePoint(pw::Vec2 view) {
  if (!std::isfinite(view.x) || !std::isfinite(view.y)) return false;
  pw::Vec2 design = pw::Director::shared()->viewToDesign(view);  // a huge one can overflow there
  return std::isfinite(design.x) && std::isfinite(design.y);
}

SurfaceMaker& surfaceMaker() {
  static SurfaceMaker m;
  return m;
}

// True when the game's GL objects live on in the context now current.
bool makeSurface(int w, int h) { return surfaceMaker() ? surfaceMaker()(w, h) : false; }

// A host that keeps its last picture up and draws straight into its surface (no kept frame of
// a driver in front of the renderer) gets one from here: where the surface keeps its picture
// through a swap, a frame redraws only its damage; where it does not, a changed frame is
// drawn whole and an unchanged one not at all. Either way the host swaps only after a frame
// that changed a pixel.
struct HostFrame {
  std::unique_ptr<pw::KeptFrameRenderer> kept;
  pw::GLRenderer* under = nullptr;
  int loggedKeeps = -1;  // the way last named in the log
};
HostFrame& hostFrame() {
  static HostFrame f;
  return f;
}

void keepHostFrame() {
  HostFrame& f = hostFrame();
  if (f.kept) return;
  auto* gl = dynamic_cast<pw::GLRenderer*>(pw::Renderer::current());
  if (!gl) return;  // none yet, or a driver's own kept frame
  const bool keeps = pw::currentSurfaceKeepsPicture();
  if (std::exchange(f.loggedKeeps, int(keeps)) != int(keeps))
    pw::logLine(kTag, keeps ? "the surface keeps its picture: frames redraw only what changed"
                            : "the surface does not keep its picture through a swap (no EGL_BUFFER_PRESERVED): a changed frame is drawn whole");
  f.under = gl;
  f.kept = std::make_unique<pw::KeptFrameRenderer>(*gl, pw::KeptFrameRenderer::ShowParts{},
                                                   keeps ? pw::KeptFrameRenderer::Offscreen::InBuffer
                                                         : pw::KeptFrameRenderer::Offscreen::NotKept);
  pw::Renderer::setCurrent(f.kept.get());
}

// Frames drawn every one whole again, or the surface is new: the next kept frame starts afresh.
void dropHostFrame() {
  HostFrame& f = hostFrame();
  if (!f.kept) return;
  if (pw::Renderer::current() == f.kept.get()) pw::Renderer::setCurrent(f.under);
  f.kept.reset();
  f.under = nullptr;
}

std::string listOf(const std::vector<std::string>& names, const char* what) {
  std::string s;
  for (size_t i = 0; i < names.size() && i < kNamesShown; ++i) s += (i ? ", " : "") + names[i];
  if (names.size() > kNamesShown) s += " and " + std::to_string(names.size() - kNamesShown) + " more";
  return std::to_string(names.size()) + " " + what + " (" + s + ")";
}
}  // namespace

void setHost(Host* host) { useHost(host); }

void setPaths(const std::string& assetDir, const std::string& writableDir) {
  pw::FileUtils::shared().setSearchPaths({assetDir});
  pw::FileUtils::shared().setWritablePath(writableDir);
  pw::FileUtils::shared().removeLeftoverWrites(gameFile);
  pw::SettingsStore::shared().open(pw::FileUtils::shared().writablePath() + "settings.txt");
}

std::string packDamage(const pw::PackCheck& pack) {
  std::string what;
  if (!pack.missing.empty()) what += listOf(pack.missing, "missing");
  if (!pack.damaged.empty()) what += (what.empty() ? "" : "; ") + listOf(pack.damaged, "damaged");
  return what;
}

pw::PackCheck checkAssets(const std::string& assetDir, PackReport report) {
  pw::PackCheck pack = pw::checkAssetPack(assetDir);
  if (report == PackReport::ByTheHost) return pack;
  if (pack.verdict == pw::PackCheck::Verdict::NotAPack)
    pw::logLine(kTag, "\"%s\" is not an asset pack: %s; playing on, every picture shown as a magenta square",
                assetDir.c_str(), pack.reason.c_str());
  else if (pack.verdict == pw::PackCheck::Verdict::Damaged)
    pw::logLine(kTag, "the asset pack \"%s\" has %zu of its %zu files not as listed: %s; playing on without them",
                assetDir.c_str(), pack.missing.size() + pack.damaged.size(), pack.listed, packDamage(pack).c_str());
  return pack;
}

void surfaceCreated(int w, int h) {
  pw::Director* director = pw::Director::shared();
  if (!launchedApp()) {
    makeSurface(w, h);
    pw::AudioEngine::shared().init();  // a second call while open does nothing
    director->setViewSize(w, h);
    GameApplication* app = GameApplication::shared();
    if (!app) app = new GameApplication();  // lives as long as the process
    app->run();
    return;
  }
  // The surface came back. A host's new context holds none of our GL objects: forget them,
  // they are made again at their next use. Our own headless context never went away.
  dropHostFrame();  // the surface maker sees the renderer it made, not a frame kept in front of it
  if (!makeSurface(w, h)) pw::TextureCache::shared().releaseAllGL();
  pw::FrameChanges::mark();  // a new surface holds no picture yet
  pw::NotificationCenter::shared().postNotification("event_come_to_foreground", nullptr);
}

void setSurfaceMaker(SurfaceMaker maker) { surfaceMaker() = std::move(maker); }

void resize(int w, int h) { pw::Director::shared()->setViewSize(w, h); }

void setFit(pw::ViewFit fit) { pw::Director::shared()->setViewFit(fit); }

pw::Size designSize() { return pw::Director::shared()->getWinSize(); }

pw::Vec2 designToView(pw::Vec2 design) { return pw::Director::shared()->designToView(design); }

void setDrawing(Drawing d) {
  pw::Director::shared()->setDrawOnlyChanges(d == Drawing::OnlyChanges);
  if (d == Drawing::OnlyChanges) keepHostFrame();
  else dropHostFrame();
}

Drawing drawing() { return pw::Director::shared()->drawsOnlyChanges() ? Drawing::OnlyChanges : Drawing::EveryFrame; }

void setClock(Clock c) {
  pw::FileWrites::shared().setHandback(c == Clock::FixedSteps ? pw::FileWrites::Handback::OnTheClock
                                                               : pw::FileWrites::Handback::AsSoonAsDone);
}

bool frame(float dt) {
  if (!std::isfinite(dt)) {
    // The frame still runs, without time passing: a host that swaps every frame needs its picture.
    if (!std::exchange(badInput().frameLogged, true))
      pw::logLine(kTag, "a frame time of %f s is no time: taken as 0 (later ones without a line)", double(dt));
    dt = 0;
  }
  bool drawn = pw::Director::shared()->mainLoop(dt);
  if (const auto& kept = hostFrame().kept; kept && pw::Renderer::current() == kept.get()) drawn = kept->takePresented();
  if (!keptCallbacks().empty() && gameRunning()) runKeptCallbacks();
  return drawn;
}

void pause() {
  // A host may be stopped in the background: a picture being saved is whole on disk first.
  pw::FileWrites::shared().finish();
  if (auto* app = launchedApp()) app->applicationDidEnterBackground();
}

void resume() {
  if (auto* app = launchedApp()) app->applicationWillEnterForeground();
}

void touch(Touch phase, int id, float xPx, float yPx) {
  pw::Vec2 view{xPx, yPx};
  BadInput& bad = badInput();
  bool ends = phase == Touch::Ended || phase == Touch::Cancelled;
  if (!finitePoint(view)) {
    if (!std::exchange(bad.touchLogged, true))
      pw::logLine(kTag, "a touch at (%f, %f) pixels is no point: dropped (later ones without a line)", double(xPx),
                  double(yPx));
    auto last = bad.lastPoint.find(id);
    // A finger that lifts still lifts, where it last was: else the game would hold it for good.
    if (!ends || last == bad.lastPoint.end()) return;
    view = last->second;
  }
  if (ends) bad.lastPoint.erase(id);
  else bad.lastPoint[id] = view;
  pw::Director::shared()->queueTouch(phase, id, view);
}

void backKey() { pw::Director::shared()->queueBackKey(); }

void scaleMyView(const std::string& text) {
  callOrKeep("ScaleMyView", [text] { hostScaleMyView(text); });
}
void adColonyAdAvailable() { callOrKeep("isAdColonyAdAvailable", hostAdColonyAdAvailable); }
void adColonyVideoShown() { callOrKeep("AdColonyVideoShown", hostAdColonyVideoShown); }
void saveShareCallback() { callOrKeep("saveShareCallback", hostSaveShareCallback); }

void writeSetting(const std::string& key, const std::string& text) {
  auto& store = pw::SettingsStore::shared();
  char* end = nullptr;
  if (text == "true" || text == "false") {
    store.setBool(key, text == "true");
  } else if (long n = (errno = 0, std::strtol(text.c_str(), &end, 10)); *end == '\0' && errno == 0 &&
                                                                         n >= INT32_MIN && n <= INT32_MAX) {
    store.setInt(key, int(n));
  } else if (float f = std::strtof(text.c_str(), &end); *end == '\0' && std::isfinite(f)) {
    store.setFloat(key, f);
  } else {
    store.setString(key, text);
  }
  store.flush();
}

void endProcess() {
  dropHostFrame();
  pw::Director* director = pw::Director::shared();
  director->reset();
  director->setViewSize(0, 0);
  delete GameApplication::shared();  // and the session's state with it
  badInput() = BadInput{};
  keptCallbacks().clear();
  pw::TextureCache::shared().removeAllTextures();  // a launch starts with an empty cache; nothing outlives the process
  setClock(Clock::Player);
}

void shutdown() {
  endProcess();
  pw::AudioEngine::shared().shutdown();
}

void seed(uint64_t n) { pw::seedAllRandom(n); }

void setWritePace(WritePace pace, int lateMs) {
  using P = pw::FileWrites::Pace;
  pw::FileWrites::shared().setPace(pace == WritePace::AtOnce ? P::AtOnce : pace == WritePace::Late ? P::Late : P::Worker,
                                   lateMs);
}

bool writeAwaited() { return pw::FileWrites::shared().awaitingKeeper(); }

bool saveScreenshot(const std::string& fullPath) { return pw::saveScreenshot(fullPath); }

void redraw() {
  if (pw::Renderer* r = pw::Renderer::current()) pw::Director::shared()->drawScene(*r);
}

}  // namespace hostEntry
