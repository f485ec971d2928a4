// The game as a fresh launch finds it, without a launch: the director emptied and set to the
// design size, the scene fit installed, the globals at their values at load, the random
// sources seeded, no sound playing and no picture left over from an earlier screen. Tests and
// benchmarks that build screens directly call it before each one.
#pragma once
#include <cstdint>

void resetToFreshLaunch(uint64_t seed);
