/*
 * Gives the fixed colour of a numbered pencil and moves a colour round the wheel one step at a
 * time. Neither function keeps state: the caller owns the colour and phase and must pass both back
 * unchanged for the cycle to go on smoothly.
 */
#include "design/DesignColors.h"

#include "base/Log.h"

namespace designcolors {

pw::Color3B pencilColor(int k) {
  static constexpr pw::Color3B kColors[kPencilCount - 2] = {
      {235, 0, 0},     {89, 100, 0},    {100, 150, 236}, {122, 0, 0},    {208, 28, 112},  {235, 138, 0},
      {231, 182, 1},   {227, 206, 100}, {0, 0, 0},       {120, 236, 50}, {32, 0, 236},    {30, 146, 146},
      {38, 170, 208},  {135, 36, 132},  {177, 0, 236},   {147, 40, 10},  {235, 36, 132},  {185, 133, 57},
      {222, 191, 163}, {230, 231, 131}, {122, 123, 124}, {38, 43, 26},
  };
  PW_ASSERT(k >= 3 && k <= kPencilCount, "pencil number out of 3..24");
  // Numbers 1 and 2 have no entry here, so pencil 3 reads entry 0 and pencil 24 entry 21.
  return kColors[k - 3];
}

void rainbowStep(pw::Color3B& c, int& phase) {
  switch (phase) {
    case 1:  // red to magenta
      // Resetting the two still channels on each step keeps the colour on the wheel's edge.
      c.r = 255, c.g = 0;
      if (++c.b >= 255) phase = 2;
      break;
    case 2:  // magenta to blue
      c.g = 0, c.b = 255;
      if (--c.r == 0) phase = 3;
      break;
    case 3:  // blue to cyan
      c.r = 0, c.b = 255;
      if (++c.g >= 255) phase = 4;
      break;
    case 4:  // cyan to green
      c.g = 255, c.r = 0;
      if (--c.b == 0) phase = 5;
      break;
    case 5:  // green to yellow
      c.g = 255, c.b = 0;
      if (++c.r >= 255) phase = 6;
      break;
    default:  // yellow back to red
      c.b = 0, c.r = 255;
      if (--c.g == 0) phase = 1;
      break;
  }
}

}  // namespace designcolors
