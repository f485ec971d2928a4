// The runner's script language: one command a line, '#' starts a comment. Points are design
// units (origin bottom-left, y up) or "@NAME", a node of the running scene resolved when the
// command runs. Parsing checks every line before anything runs, so a typo late in a script
// costs no play time.
#pragma once
#include <string>
#include <vector>

#include "base/Geometry.h"

struct ScriptPoint {
  std::string node;  // "" = the literal point below
  pw::Vec2 at;       // design units
};

struct ScriptCommand {
  enum Kind {
    Wait, Frames, Down, Move, Up, Tap, Drag, Pinch, Back, Background, Foreground, Surface,
    Host, Setting, Dump, NodeInfo, Shot
  };
  Kind kind = Wait;
  int line = 0;                     // 1-based line of the script
  std::string source;               // the line as written, for messages
  std::vector<ScriptPoint> points;  // down/move/up/tap: 1; drag: 2; pinch: 1 (the centre)
  double seconds = 0;               // wait; drag (default 0.3)
  int count = 0;                    // frames; steps of drag and pinch (default 20)
  int id = 0;                       // touch id of down/move/up
  double d1 = 0, d2 = 0;            // pinch: start and end gap, design units
  std::string name;                 // host callback, setting key, node name, shot file
  std::string text;                 // host TEXT, setting VALUE (rest of the line)
};

// False with "LINE: reason" in error (LINE 1-based); out holds the lines before it.
bool parseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error);

// The host callbacks `host` knows.
bool isHostCallback(const std::string& name);

constexpr double kMaxScriptSeconds = 3600;  // the longest wait or drag a script may ask for

// Text from outside (a script, an argument) as messages show it: in single quotes, control
// bytes, quotes and bytes that are not UTF-8 escaped (\n, \', \xFF), cut after `shown`
// characters.
std::string quoted(const std::string& text, size_t shown = 80);
