// Shared fixture for tests that run the engine or the game headless: one GL context and audio
// device per process, a fresh temporary writable directory and settings store per test, the
// asset pack on the search path, and records of what the game logged, played and loaded.
#pragma once
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "audio/AudioEngine.h"
#include "base/Geometry.h"
#include "bridge/StandInHost.h"
#include "platform/Harness.h"

struct GameContext;
struct GameState;

namespace pw {
class Node;
class Scene;
}

class GameTest : public ::testing::Test {
 public:
  // The picture-load observer that records misses, back after a test put its own in place.
  static void restoreLoadObserver();

  // The application's context and state: what a fresh launch made for this test, or what a
  // launch through the host entry made since.
  static GameContext& context();
  static GameState& state();

 protected:
  void SetUp() override;
  void TearDown() override;

  // Replaces the running scene with s and runs one frame so it has entered.
  void show(pw::Scene* s);
  pw::Scene* running() const;
  // First node of the running scene with this name; fails the test when absent.
  pw::Node* node(const std::string& name) const;
  pw::Node* findNode(const std::string& name) const;  // null when absent
  template <class T>
  T* screen() const {  // the running screen's layer
    return dynamic_cast<T*>(firstLayer());
  }

  bool logged(const std::string& textPart) const;   // any log line containing it
  int loggedCount(const std::string& textPart) const;
  bool played(const std::string& file) const;       // an effect or music started with this file
  // Asset names the game asked for that the pack did not hold.
  std::vector<std::string> missingAssets() const;

  static bool glAvailable();

  const std::string& writableDir() const { return writable_; }

  // Host calls with this method name, in order (no Java VM in tests: the bridge reports them).
  std::vector<HostCall> hostCallsTo(const std::string& method) const;

  pw::Harness h;
  std::vector<std::pair<std::string, std::string>> logs;  // tag, text
  std::vector<pw::AudioEvent> sounds;
  std::vector<HostCall> hostCalls;  // every call the game made into the host
  std::set<std::string> hostLacks;      // method names the stand-in host does not have

 private:
  pw::Node* firstLayer() const;
  std::string writable_;
};
