// The one place that knows the screens and how to go to each. A screen names where it goes
// next and never includes another screen's header.
#pragma once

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

pw::Scene* makeScreen(ScreenId id);             // a fresh scene holding the screen
void goToScreen(ScreenId id);                   // replaces the running scene at once
void fadeToScreen(ScreenId id, float seconds);  // replaces it through a fade
// Starts decoding the largest pictures the screen's build for this leg will load, so a screen
// built a little later does not wait for them in its first frame.
void prefetchScreen(ScreenId id, int leg);
