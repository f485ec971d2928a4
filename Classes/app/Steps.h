// The steps of a treatment whose completion the game records (one check mark each on the
// completion board), in the board's order. Each has the name the state event and the scripts
// know it by.
#pragma once

enum class Step : int {
  Injection,
  Spray,
  Dryer,
  GermsPinch,
  PusRemover,
  Cotton,
  Ice,
  Cream,
  FingerSpray,
  Bandage,
  Plaster,
  Xray,
  Count,
};

inline constexpr int kStepCount = static_cast<int>(Step::Count);

// "var_CB_injection", ...: the names the outside world reads the flags by.
const char* stepName(Step s);
