// The drawing screen's colours: the 24 pencils of the pencil strip and the multicolour pencil's
// turn around the colour wheel (six phases of 255 one-unit steps, 1530 steps a turn).
// Pure data and arithmetic; the screen applies them to its brush.
#pragma once
#include "base/Geometry.h"

namespace designcolors {

constexpr int kPencilCount = 24;      // items of the pencil strip: eraser, multicolour, 22 pencils
constexpr int kEraser = 1;
constexpr int kMulticolor = 2;
constexpr int kStepsPerTurn = 6 * 255;

// Colour of pencil k (3..24); k outside that range asserts.
pw::Color3B pencilColor(int k);

// One step of the multicolour cycle: changes one channel by one and moves to the next phase
// (1..6) when that channel reaches its limit.
void rainbowStep(pw::Color3B& color, int& phase);

}  // namespace designcolors
