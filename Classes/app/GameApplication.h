// The game's application object: created once by the host entry at the first surface (or by
// a fresh launch in tests) and kept for the life of the process. It owns the session's state
// and the context every screen is made with. Launch sets up analytics, the design space, the
// two settings keys and the first scene; background and foreground pause and resume the
// director and the sound (the running screen hears of the background first).
// It saves nothing: a launch always starts fresh.
#pragma once
#include "app/GameContext.h"
#include "app/GameState.h"
#include "platform/Application.h"

// Posted (no object) as the host goes to the background, before anything is paused: a screen
// lets go of what the child holds, so no loop sound comes back with the foreground.
inline constexpr const char* kGoingToBackground = "event_go_to_background";

class GameApplication : public pw::Application {
 public:
  GameApplication();
  ~GameApplication() override = default;

  // The process's application, null before one is made. Only what stands outside every screen
  // (the host entry, the host's callbacks, the state event) finds it this way.
  static GameApplication* shared();

  GameState& state() { return state_; }
  GameContext& context() { return context_; }

  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

  // What the host's callbacks change. The view scale in percent is kept in the state and
  // re-scales the running scene and every scene after it; whether a video ad is ready is kept in the settings store
  // ("isAdColonyAdAvailable", flushed), where the host may read it.
  static void setViewScale(float percent);
  static void setAdAvailable(bool available);
  static bool adAvailable();
 private:
  GameState state_;
  GameContext context_;
};
