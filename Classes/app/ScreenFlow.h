// The one place that knows the screens and how to go to each. A screen names where it goes
// next and never includes another screen's header.
#pragma once
#include <functional>

struct GameContext;

namespace pw {
class Scene;
}

enum class ScreenId {
  Splash,            // SplashActivity
  Title,             // HelloWorld, with the settings panel
  PatientSelection,  // LevelScreen
  Treatment,         // Playarea1
  Plaster,           // Playarea2
  Drawing,           // Design
};

// The screen is made with context, as every screen after it.
pw::Scene* makeScreen(GameContext& context, ScreenId id);  // a fresh scene holding the screen
void goToScreen(GameContext& context, ScreenId id);        // replaces the running scene at once
// Replaces it through a fade that starts now; the screen is made once ready() holds (the fade
// waits at its darkest for it, if it must), so it finds what the running screen is still
// writing for it.
void fadeToScreenWhenReady(GameContext& context, ScreenId id, float seconds, std::function<bool()> ready);
// Buttons of a screen just come take no touch for this long (Director::setButtonSettle).
constexpr float kButtonSettleSeconds = 0.5f;
// Starts decoding the largest pictures the screen's build for this leg will load, so a screen
// built a little later does not wait for them in its first frame.
void prefetchScreen(GameContext& context, ScreenId id, int leg);
