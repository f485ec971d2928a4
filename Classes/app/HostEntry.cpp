#include "app/HostEntry.h"

#include "app/GameApplication.h"
#include "app/GameGlobals.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "bridge/NativeCallbacks.h"
#include "platform/FileUtils.h"
#include "platform/FileWrites.h"
#include "platform/HeadlessGL.h"
#include "platform/NotificationCenter.h"
#include "platform/SettingsStore.h"
#include "render/GLRenderer.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "scene/FrameChanges.h"

namespace hostEntry {
namespace {
constexpr const char* kTag = "Pebblewick";
constexpr size_t kNamesShown = 12;  // a pack with every file damaged still gets one short line

// A context for the frame: the host's if it made one current, else our own headless one.
void ensureContext(int w, int h) {
  pw::HeadlessGL& headless = pw::HeadlessGL::shared();
  if (headless.alive() && pw::Renderer::current() == headless.renderer()) {
    headless.create(w, h);  // same context: only the frame follows the surface size
    return;
  }
  if (pw::Renderer::current()) return;
  if (!headless.create(w, h)) pw::logLine(kTag, "no GL context; the game runs without drawing");
}

bool ownsHeadlessContext() {
  pw::HeadlessGL& headless = pw::HeadlessGL::shared();
  return headless.alive() && pw::Renderer::current() == headless.renderer();
}

std::string listOf(const std::vector<std::string>& names, const char* what) {
  std::string s;
  for (size_t i = 0; i < names.size() && i < kNamesShown; ++i) s += (i ? ", " : "") + names[i];
  if (names.size() > kNamesShown) s += " and " + std::to_string(names.size() - kNamesShown) + " more";
  return std::to_string(names.size()) + " " + what + " (" + s + ")";
}
}  // namespace

void setPaths(const std::string& assetDir, const std::string& writableDir) {
  pw::FileUtils::shared().setSearchPaths({assetDir});
  pw::FileUtils::shared().setWritablePath(writableDir);
  pw::SettingsStore::shared().open(pw::FileUtils::shared().writablePath() + "settings.txt");
}

std::string packDamage(const pw::PackCheck& pack) {
  std::string what;
  if (!pack.missing.empty()) what += listOf(pack.missing, "missing");
  if (!pack.damaged.empty()) what += (what.empty() ? "" : "; ") + listOf(pack.damaged, "damaged");
  return what;
}

pw::PackCheck checkAssets(const std::string& assetDir) {
  pw::PackCheck pack = pw::checkAssetPack(assetDir);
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
  if (!pw::Application::shared()) {
    ensureContext(w, h);
    pw::AudioEngine::shared().init();  // a second call while open does nothing
    director->setViewSize(w, h);
    new GameApplication();  // lives as long as the process
    pw::Application::shared()->run();
    return;
  }
  // The surface came back. A host's new context holds none of our GL objects: forget them,
  // they are made again at their next use. Our own headless context never went away.
  if (!ownsHeadlessContext()) pw::TextureCache::shared().releaseAllGL();
  ensureContext(w, h);
  pw::FrameChanges::mark();  // a new surface holds no picture yet
  pw::NotificationCenter::shared().postNotification("event_come_to_foreground", nullptr);
}

void setDrawing(Drawing d) { pw::Director::shared()->setDrawOnlyChanges(d == Drawing::OnlyChanges); }

Drawing drawing() { return pw::Director::shared()->drawsOnlyChanges() ? Drawing::OnlyChanges : Drawing::EveryFrame; }

void setClock(Clock c) {
  pw::FileWrites::shared().setHandback(c == Clock::FixedSteps ? pw::FileWrites::Handback::OnTheClock
                                                               : pw::FileWrites::Handback::AsSoonAsDone);
}

bool frame(float dt) { return pw::Director::shared()->mainLoop(dt); }

void pause() {
  // A host may be stopped in the background: a picture being saved is whole on disk first.
  pw::FileWrites::shared().finish();
  if (auto* app = pw::Application::shared()) app->applicationDidEnterBackground();
}

void resume() {
  if (auto* app = pw::Application::shared()) app->applicationWillEnterForeground();
}

void touch(Touch phase, int id, float xPx, float yPx) {
  using P = pw::TouchDispatcher::Phase;
  P p = phase == Touch::Down   ? P::Began
        : phase == Touch::Move ? P::Moved
        : phase == Touch::Up   ? P::Ended
                               : P::Cancelled;
  pw::Director::shared()->queueTouch(p, id, {xPx, yPx});
}

void backKey() { pw::Director::shared()->queueBackKey(); }

void scaleMyView(const std::string& text) { hostScaleMyView(text); }
void adColonyAdAvailable() { hostAdColonyAdAvailable(); }
void adColonyVideoShown() { hostAdColonyVideoShown(); }
void saveShareCallback() { hostSaveShareCallback(); }

void endProcess() {
  pw::Director* director = pw::Director::shared();
  director->reset();
  director->setViewSize(0, 0);
  delete pw::Application::shared();
  resetGameGlobals();
  pw::TextureCache::shared().removeAllTextures();  // a launch starts with an empty cache; nothing outlives the process
  setClock(Clock::Player);
}

}  // namespace hostEntry
