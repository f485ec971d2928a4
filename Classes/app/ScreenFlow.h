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
