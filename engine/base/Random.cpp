/*
 * Expands a seed into two words of state and steps them on each draw, so equal seeds give equal
 * sequences.
 */
#include "base/Random.h"

namespace pw {
namespace {
uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void Random::seed_(uint64_t s) {
  // splitmix advances s, so the two words differ and cannot both be zero, a state next() would
  // never leave.
  state_[0] = splitmix(s);
  state_[1] = splitmix(s);
}

// xorshift128+
uint32_t Random::next() {
  uint64_t s1 = state_[0];
  const uint64_t s0 = state_[1];
  state_[0] = s0;
  s1 ^= s1 << 23;
  state_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
  return static_cast<uint32_t>((state_[1] + s0) >> 32);
}

// Keeps 24 bits, which a float holds exactly; the largest result is 16777215/16777216.
float Random::uniform01() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }

Random& gameRandom() { static Random r(1); return r; }
Random& effectsRandom() { static Random r(2); return r; }
void seedAllRandom(uint64_t seed) {
  gameRandom().seed(seed);
  effectsRandom().seed(seed ^ 0xA5A5A5A5DEADBEEFull);
}

}  // namespace pw
