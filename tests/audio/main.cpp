#include "audio/AudioFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  // No sound card in CI; the mixer still runs, on SDL's dummy driver.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  testing::InitGoogleTest(&argc, argv);
  const int rc = RUN_ALL_TESTS();
  pwtest::removeAudioFixtures();
  return rc;
}
