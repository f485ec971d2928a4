// Sound files for the audio tests, made at run time with the `ffmpeg` command into a temporary
// directory that is added to the asset search paths: "tone.mp3" and "tone.m4a" (1 s, 440 Hz),
// "music.m4a" (3 s, 330 Hz) and "x.mp3" (a few bytes of garbage).
#pragma once
#include <chrono>
#include <string>
#include <thread>

namespace pwtest {

// The directory holding the files, made on first call; "" when ffmpeg is missing or failed.
const std::string& audioFixtureDir();
void removeAudioFixtures();

// Polls `pred` for up to `seconds`. Only waits for SDL's audio thread (the dummy driver consumes
// samples in real time); no assertion depends on how long it took.
template <typename Pred>
bool waitUntil(const Pred& pred, double seconds = 3.0) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!pred()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace pwtest
