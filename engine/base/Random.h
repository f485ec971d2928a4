// Seedable random sources: one for the game's draws, one for effects (particles), so a
// particle burst never shifts the game's sequence. A draw is 32 uniform unsigned bits.
#pragma once
#include <cstdint>

namespace pw {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { seed_(seed); }
  void seed(uint64_t s) { seed_(s); }
  uint32_t next();                    // 32 uniform bits
  float uniform01();                  // [0, 1)
  float minus1to1() { return uniform01() * 2.f - 1.f; }  // [-1, 1)

 private:
  void seed_(uint64_t s);
  uint64_t state_[2];
};

Random& gameRandom();
Random& effectsRandom();
void seedAllRandom(uint64_t seed);  // game gets seed, effects a value derived from it

}  // namespace pw
