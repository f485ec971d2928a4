// A seeded random exerciser of the headless game (`pebblewick --headless --monkey N --seed S`):
// taps, drags, two-finger gestures, the back key, background / foreground / surface
// re-creation, host callbacks with random text and waits, all through the entry points a host
// uses (view pixels). It keeps the game moving: taps lean towards visible buttons, and after a
// while on one screen without reaching another it plays that screen's way forward by its named
// nodes; a screen it cannot leave that way is a dead end. A random finger seldom gets deep into
// the game, so every 40 events it walks to a deep screen that fell behind its share of the
// title's visits, and goes on tapping at random there. It counts the screens it saw and times
// every frame by the wall clock (timing only: the game still gets fixed 1/60 s steps, so one
// seed replays the same run). Not a test of what the screens do: only that they keep going.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Options.h"

struct MonkeyReport {
  uint64_t events = 0;                      // random events sent
  uint64_t guided = 0;                      // ways forward played
  uint64_t frames = 0;
  uint64_t guidedFrames = 0;                // of them, in ways forward
  double slowestFrameMs = 0;                // wall time
  std::string slowestFrameScreen;
  uint64_t frozenFrames = 0;                // over kFrozenFrameMs
  std::vector<std::string> frozen;          // the first of them, described
  std::map<std::string, unsigned> visits;   // screen class -> times it came up
  std::vector<std::string> failures;        // empty when the run was clean
};

// The eight screens a run must see: the six scenes and two overlays, the band-aid picker over
// the treatment and the completion board over either play area, in the order of the game.
const std::vector<std::string>& monkeyScreens();
// Those a random finger seldom reaches: each must be entered at least kDeepShareWanted times as
// often as the title.
const std::vector<std::string>& monkeyDeepScreens();
constexpr double kDeepShareWanted = 0.05;

constexpr double kFrozenFrameMs = 700;  // a frame slower than this counts as a freeze

// Plays opt.monkeyEvents random events with opt.seed on the headless context, prints the
// seed first and a summary last (standard output): the frames, those of the ways forward, and
// the visits of every screen. The exit status is 0 only for a clean run that saw every screen,
// each deep one often enough (and, unless opt.monkeyFrameLimit is off, had no frozen frame).
int runMonkey(const Options& opt);
