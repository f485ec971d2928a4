/*
 * Turns a step into a checked array index, shared by the name and flag lookups, and picks the
 * injured toe from a number the caller has drawn.
 */
#include "app/GameState.h"

#include "base/Log.h"

namespace {
int index(Step s) {
  int i = static_cast<int>(s);
  PW_ASSERT(i >= 0 && i < kStepCount, "no such treatment step");
  return i;
}
// In the board's order, as Steps.h lists them.
constexpr const char* kStepNames[kStepCount] = {
    "var_CB_injection", "var_CB_spray",       "var_CB_drayer",  "var_CB_germspinch",
    "var_CB_pusremover", "var_CB_cutton",     "var_CB_ice",     "var_CB_cream",
    "var_CB_fingerspray", "var_CB_bandage",   "var_CB_plaster", "var_CB_xray",
};
}  // namespace

const char* stepName(Step s) { return kStepNames[index(s)]; }

int& StepFlags::operator[](Step s) { return flags[size_t(index(s))]; }
int StepFlags::operator[](Step s) const { return flags[size_t(index(s))]; }

// With r = 8 the first call gives toe 1 (8 & 1 = 0), a later one toe 4 (8 % 5 = 3).
void GameState::chooseInjuredToe(uint32_t r) {
  if (firstTreatment == 1) {
    firstTreatment = 0;
    toe = int(r & 1u) + 1;
  } else {
    toe = int(r % 5u) + 1;
  }
}
