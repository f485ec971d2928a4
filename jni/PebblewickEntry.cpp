#include "jni/PebblewickEntry.h"

#include "app/GameApplication.h"
#include "app/GameGlobals.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "platform/HeadlessGL.h"
#include "platform/NotificationCenter.h"
#include "platform/SettingsStore.h"
#include "render/GLRenderer.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "scene/FrameChanges.h"

namespace {
constexpr const char* kTag = "Pebblewick";

// A context for the frame: the driver's if it made one current, else our own headless one.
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
}  // namespace

void pebblewickSetPaths(const std::string& assetDir, const std::string& writableDir) {
  pw::FileUtils::shared().setSearchPaths({assetDir});
  pw::FileUtils::shared().setWritablePath(writableDir);
  pw::SettingsStore::shared().open(pw::FileUtils::shared().writablePath() + "settings.txt");
}

void pebblewickNativeInit(int w, int h) {
  pw::Director* director = pw::Director::shared();
  if (!pw::Application::shared()) {
    ensureContext(w, h);
    pw::AudioEngine::shared().init();  // a second call while open does nothing
    director->setViewSize(w, h);
    new GameApplication();  // lives as long as the process
    pw::Application::shared()->run();
    return;
  }
  // The surface came back. A driver's new context holds none of our GL objects: forget them,
  // they are made again at their next use. Our own headless context never went away.
  if (!ownsHeadlessContext()) pw::TextureCache::shared().releaseAllGL();
  ensureContext(w, h);
  pw::FrameChanges::mark();  // a new surface holds no picture yet
  pw::NotificationCenter::shared().postNotification("event_come_to_foreground", nullptr);
}

bool pebblewickFrame(float dt) { return pw::Director::shared()->mainLoop(dt); }

void pebblewickOnPause() {
  if (auto* app = pw::Application::shared()) app->applicationDidEnterBackground();
}

void pebblewickOnResume() {
  if (auto* app = pw::Application::shared()) app->applicationWillEnterForeground();
}

void pebblewickTouch(PebblewickTouch phase, int id, float xPx, float yPx) {
  using P = pw::TouchDispatcher::Phase;
  P p = phase == PebblewickTouch::Down ? P::Began
        : phase == PebblewickTouch::Move ? P::Moved
        : phase == PebblewickTouch::Up   ? P::Ended
                                         : P::Cancelled;
  pw::Director::shared()->queueTouch(p, id, {xPx, yPx});
}

void pebblewickBackKey() { pw::Director::shared()->queueBackKey(); }

void pebblewickEndProcess() {
  pw::Director* director = pw::Director::shared();
  director->reset();
  director->setViewSize(0, 0);
  delete pw::Application::shared();
  resetGameGlobals();
  pw::TextureCache::shared().removeAllTextures();  // a launch starts with an empty cache; nothing outlives the process
}
