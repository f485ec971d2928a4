/*
 * Sets up and clears away the process-wide engine around each test and answers questions about
 * what the game did. The GL context, the audio device and the load observer are made once; SetUp
 * then resets the game, opens a new settings file and attaches recorders for logs, sounds and host
 * calls. The recorders write into the fixture's own members, so TearDown has to detach them before
 * the fixture dies. Tests put scenes up through show() and then read the records or search the
 * running scene's nodes.
 */
#include "support/GameTest.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "app/FreshLaunch.h"
#include "app/GameApplication.h"
#include "app/HostEntry.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "platform/FileWrites.h"
#include "headless/HeadlessGL.h"
#include "platform/SettingsStore.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "scene/Layer.h"

namespace {
// Lives outside the fixture because the load observer is shared by the whole process; SetUp
// empties it for each test.
std::vector<std::string>& assetMisses() { static std::vector<std::string> v; return v; }
bool g_gl = false;

void startOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    // The final 0 keeps a driver already set in the environment. It has to come before the audio
    // engine starts, which is when the variable is read.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    g_gl = pw::HeadlessGL::shared().create(768, 1024);
    hostEntry::setSurfaceMaker(pw::headlessSurface);  // a launch in a test draws on this context
    pw::AudioEngine::shared().init();
    GameTest::restoreLoadObserver();
  });
}
}  // namespace

bool GameTest::glAvailable() { return g_gl; }

GameContext& GameTest::context() {
  GameApplication* app = GameApplication::shared();
  PW_ASSERT(app != nullptr, "no application: the test ended the process without launching again");
  return app->context();
}

GameState& GameTest::state() { return context().state; }

void GameTest::restoreLoadObserver() {
  pw::TextureCache::shared().setLoadObserver([](const std::string& name, bool found) {
    if (!found) assetMisses().push_back(name);
  });
}

void GameTest::SetUp() {
  startOnce();
  resetToFreshLaunch(12345);
  // Emptied after the reset, so that a miss during the reset is not charged to this test.
  assetMisses().clear();

  std::vector<std::string> paths;
  if (const char* a = std::getenv("PW_ASSETS")) paths.push_back(a);
  pw::FileUtils::shared().setSearchPaths(paths);
  auto tmpl = (std::filesystem::temp_directory_path() / "pwtest-XXXXXX").string();
  // mkdtemp fills in the X's in place, which is why tmpl is a mutable string. If it fails, the
  // test writes straight into /tmp.
  writable_ = mkdtemp(tmpl.data()) ? tmpl : "/tmp";
  pw::FileUtils::shared().setWritablePath(writable_);
  pw::SettingsStore::shared().setObserver(nullptr);
  pw::SettingsStore::shared().open(writable_ + "/settings.txt");
  // Fixed steps: a saved picture comes back at a frame the clock fixes, not the worker's speed.
  pw::FileWrites::shared().setHandback(pw::FileWrites::Handback::OnTheClock);

  logs.clear();
  sounds.clear();
  pw::setLogObserver([this](const std::string& tag, const std::string& text) { logs.emplace_back(tag, text); });
  pw::AudioEngine::shared().setObserver([this](const pw::AudioEvent& e) { sounds.push_back(e); });
  hostCalls.clear();
  hostLacks.clear();
  setHostCallObserver([this](const HostCall& c) { hostCalls.push_back(c); });
  // hostLacks is consulted at the time of the call, so a test can fill it after SetUp.
  standInHost().setAnswer([this](const HostCall& c) { return hostLacks.count(c.method) == 0; });
}

void GameTest::TearDown() {
  // Scenes go first, so that the textures they held are unused by the time the cache is swept
  // below.
  pw::Director::shared()->reset();
  pw::AudioEngine::shared().stopAllEffects();
  pw::setLogObserver(nullptr);
  pw::AudioEngine::shared().setObserver(nullptr);
  setHostCallObserver(nullptr);
  standInHost().setAnswer(nullptr);
  pw::TextureCache::shared().removeUnusedTextures();
  std::error_code ec;
  // The name check keeps the /tmp fallback from being deleted. With an error_code, a failed
  // removal does not throw.
  if (writable_.rfind("/tmp/pwtest-", 0) == 0 || writable_.find("pwtest-") != std::string::npos)
    std::filesystem::remove_all(writable_, ec);
}

void GameTest::show(pw::Scene* s) {
  pw::Director* d = pw::Director::shared();
  // A scene that is queued but has not entered yet also counts, so a second show() before a frame
  // replaces it.
  if (d->getRunningScene() || d->getPendingScene()) d->replaceScene(s);
  else d->runWithScene(s);
  // The change takes effect during a frame; without one, running() would still return the old
  // scene.
  h.frames(1);
}

pw::Scene* GameTest::running() const { return pw::Director::shared()->getRunningScene(); }

pw::Node* GameTest::findNode(const std::string& name) const {
  pw::Scene* s = running();
  return s ? s->findNodeByName(name) : nullptr;
}

pw::Node* GameTest::node(const std::string& name) const {
  pw::Node* n = findNode(name);
  // EXPECT does not stop the test, so a caller still receives null when the name is absent.
  EXPECT_NE(n, nullptr) << "no node named " << name;
  return n;
}

pw::Node* GameTest::firstLayer() const {
  pw::Scene* s = running();
  if (!s) return nullptr;
  // Looks at direct children only and returns the first layer, so screen<T>() is null if a layer
  // of another type comes before it.
  for (pw::Node* c : s->getChildren())
    if (dynamic_cast<pw::Layer*>(c)) return c;
  return nullptr;
}

bool GameTest::logged(const std::string& part) const { return loggedCount(part) > 0; }

int GameTest::loggedCount(const std::string& part) const {
  int n = 0;
  // Counts log entries, not occurrences: an entry containing the text twice adds one.
  for (auto& [tag, text] : logs)
    if (text.find(part) != std::string::npos) ++n;
  return n;
}

bool GameTest::played(const std::string& file) const {
  for (auto& e : sounds)
    if ((e.op == "play" || e.op == "music") && e.file == file) return true;
  return false;
}

std::vector<std::string> GameTest::missingAssets() const { return assetMisses(); }

std::vector<HostCall> GameTest::hostCallsTo(const std::string& method) const {
  std::vector<HostCall> out;
  for (auto& c : hostCalls)
    if (c.method == method) out.push_back(c);
  return out;
}
