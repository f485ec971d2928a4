// Command-line options of the desktop program. Parsing only: no side effects, so the tests can
// feed it any argument list.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// How a headless run draws: every frame whole; as the desktop window does (only frames that
// changed, only their damaged rectangles over the kept picture); as the browser does (changed
// frames drawn whole, unchanged ones not at all).
enum class DrawWay { Whole, Window, Browser };

struct Options {
  bool headless = false;
  bool mute = false;
  bool stay = false;      // --stay: after a window's script, the window plays on
  bool uncapped = false;  // --uncapped: the window draws every frame, unpaced (to measure against)
  bool atlases = false;   // --atlases: small pictures asked ahead share pages (see TextureCache)
  bool help = false;
  bool version = false;
  std::string assets;    // "" = the build's asset pack
  std::string writable;  // "" = the user's data directory
  std::string script;    // "-" = standard input; "" = none
  DrawWay draw = DrawWay::Whole;
  bool drawGiven = false;  // --draw: the run also reports what it drew
  std::string frameTimes;  // --frame-times FILE: headless, each frame's time (GL done), command, memory
  bool hasSeed = false;
  uint64_t seed = 0;
  uint64_t monkeyEvents = 0;     // --monkey: random events to play headless; 0 = none
  bool monkeyFrameLimit = true;  // a frame over 700 ms fails the monkey; --untimed: only reported
  // --write-pace: how fast the file writes' worker is, to check that a replay does not depend
  // on it: as it comes, at once in the frame that asks, or each writeLateMs late.
  enum class WritePace { Worker, AtOnce, Late };
  WritePace writePace = WritePace::Worker;
  int writeLateMs = 0;
  int width = 0, height = 0;  // --size; 0 = chosen by the mode (window: fit the desktop)
  std::vector<std::string> contactSheet;  // --contact-sheet OUT IN...: OUT first
};

// False with a one-line reason in error.
bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& error);

const char* usageText();
