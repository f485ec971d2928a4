// The game as a fresh launch finds it, without a launch: the director emptied and set to the
// design size, the scene fit installed, the application made (not launched) if there is none
// and its state at its values at load (`state = GameState{}`), the random sources seeded, no
// sound playing and no picture left over from an earlier screen. Tests and benchmarks that
// build screens directly call it before each one and make them with its context.
#pragma once
#include <cstdint>

struct GameContext;

GameContext& resetToFreshLaunch(uint64_t seed);
