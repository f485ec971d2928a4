// What a test driver (the script runner, the monkey, the page's test hooks) may see of the
// running game, beside the host entry: the screen shown, the session's state and the screen's
// members as the `dump` event names them, named nodes in design units, the buttons a finger
// could land on, and the game's outside world as it happens (sounds, host calls, settings,
// message boxes, file writes). A real host needs none of it. Nodes are found by name in the
// running scene (a transition: the scene it brings in, then the one it leaves), overlays
// included. Runs on the frame loop's thread.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/Geometry.h"

namespace hostInspect {

double gameSeconds();     // game time since the launch
unsigned sceneSwitches();  // scenes put in place so far: a new address is no proof of a new one
unsigned frameCount();
unsigned drawnFrameCount();

// The class of the running scene's screen (its first layer's, "Playarea1"); a transition's
// own class while one runs; "" before the first scene.
std::string runningScreen();
bool transitionRunning();
// The screen the state is read from: a transition's incoming one.
std::string incomingScreen();
// The screen the child sees, or the overlay up over it ("bandage_class", "CompleteBoard");
// "" while a transition runs.
std::string screenInFront();

// The state under the names the scripts know, then the members the screen shown lists.
using Value = std::variant<int, float, bool>;
using ValueSink = std::function<void(const std::string& name, Value value)>;
void listState(const ValueSink& globals, const ValueSink& members);
// One member of the screen shown (a transition's incoming one), by its listed name.
std::optional<Value> member(const std::string& name);

struct NodeInfo {
  float x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0;
  int opacity = 255;
  bool visible = true;
  int z = 0;
  pw::Rect box;         // in design units
  std::string texture;  // a sprite's or an image button's picture, "" for none
  int actions = 0;      // running now
};
std::optional<NodeInfo> node(const std::string& name);
std::optional<pw::Rect> nodeBox(const std::string& name);
std::optional<pw::Vec2> nodeCentre(const std::string& name);
// Seen by a finger: it and its parents shown and not shrunk to nothing, a button enabled, its
// centre in the design space.
bool nodeUsable(const std::string& name);
// The boxes of the usable buttons and named pictures of the screen shown, in tree order.
void fingerTargets(std::vector<pw::Rect>& buttons, std::vector<pw::Rect>& pictures);

// The button names of the patient selection screen, one a leg.
const std::vector<std::string>& patientButtons();

// The outside world of the game, as it happens; an empty function is not called.
struct Sound {
  std::string op, file;  // op as the audio engine names it; file for "play" and "music"
  bool loop = false;
  unsigned id = 0;
  float value = 0;
};
struct HostCallSeen {
  std::string className, method, signature;
  std::vector<std::string> args;
  bool found = false;
};
using SettingValue = std::variant<bool, int, float, std::string>;
struct Watchers {
  std::function<void(const Sound&)> sound;
  std::function<void(const HostCallSeen&)> hostCall;
  std::function<void(const std::string& key, const SettingValue& value)> setting;
  std::function<void(const std::string& title, const std::string& text)> messageBox;
  std::function<void(const std::string& path, bool ok)> fileWrite;  // path in full
};
void watch(Watchers w);
void unwatch();

}  // namespace hostInspect
