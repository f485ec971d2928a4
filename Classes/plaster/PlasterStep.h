// What the plaster scene has in hand: the steps of Playarea2::plasterStep, each owned by one of
// its tools (the cream or the small plaster), which hears the touches of that step. The numbers
// are the scene's own (scripts and the state event read them as ints).
#pragma once

enum class PlasterStep : int {
  Idle = 0,
  Tube = 1,         // the cream tube in hand
  Cotton = 2,       // the cotton that spreads the cream
  Plaster = 3,      // the small plaster in hand
  TubeOnToe = 100,  // the tube rests on the toe
  Squeezing = 101,
  CottonDone = 200,
  PlasterDone = 300,
};

inline constexpr int stepNumber(PlasterStep s) { return static_cast<int>(s); }
