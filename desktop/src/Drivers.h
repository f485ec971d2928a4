// The two ways the desktop program runs the game: headless on the offscreen context (a script,
// fixed steps, events on standard output) and in a window (the clock drives it, or a script
// does). Both enter the game through its host entry (app/HostEntry.h), as every host does.
#pragma once
#include <string>
#include <vector>

#include "Options.h"
#include "Script.h"

constexpr int kExitNoDisplay = 3;  // no window could be opened; scripts/play falls back to headless

// Where the game writes unless told: $XDG_DATA_HOME/pebblewick, else ~/.local/share/pebblewick.
std::string defaultWritableDir();

// The file writes' pace the options ask for (see --write-pace).
void setWritePace(const Options& opt);

int runHeadless(const Options& opt, const std::vector<ScriptCommand>& script);
// With a script the window plays it in fixed steps (and prints its events); without, the
// player plays and only the loop below reads the clock.
int runWindow(const Options& opt, const std::vector<ScriptCommand>* script);
