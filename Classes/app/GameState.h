// The session: what one screen decides and a later one needs (the chosen leg and toe, the
// band-aid, the steps done) and the settings the game keeps (sound, view scale). The
// application owns the one instance and hands it to each screen it makes; it lives in memory
// only, so a fresh launch is `state = GameState{}`. The field names are ours; the state event
// shows them by the names the scripts know (ScreenMembers.cpp, CONVENTIONS.md).
#pragma once
#include <array>
#include <cstdint>

#include "app/Steps.h"
#include "base/Geometry.h"

// One completion flag per step (0 or 1), indexed by the step.
struct StepFlags {
  std::array<int, kStepCount> flags{};
  int& operator[](Step s);
  int operator[](Step s) const;
  void clear() { flags.fill(0); }
};

struct GameState {
  int soundOn = 1;              // 1 sound on, 0 muted
  int leg = 0;                  // chosen leg picture "leg_%d.png", 1..4; 0 before the first choice
  int toe = 0;                  // injured toe 1..5; 0 before the first treatment scene
  int firstTreatment = 1;       // 1 until the first treatment scene of the launch is built
  int bandaidColour = 1;        // chosen band-aid design "bandage_on_leg_%d.png"
  bool bandaidChosen = false;   // picker closed after a choice, band-aid not yet put on
  StepFlags done;               // the treatment steps finished for this patient
  pw::Vec2 stripLift{0, 0};     // where a strip item was last let go (window units): a sticker starts there
  float viewScalePercent = 100; // view scale from the host

  // Picks the injured toe for a new treatment scene: toe 1 or 2 the first time in a launch,
  // any of 1..5 afterwards, from one draw r of the game's random source.
  void chooseInjuredToe(uint32_t r);
};

