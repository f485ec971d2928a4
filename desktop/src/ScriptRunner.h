// Plays a parsed script against the running game: fixed 1/60 s frames, input through the
// director's queue in view pixels (the window's path), and events after every frame. It reads
// no clock. The frame driver is the headless context or a window; the game must have been
// started (hostEntry::surfaceCreated) before run().
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "EventLog.h"
#include "Script.h"
#include "input/TouchPhase.h"

struct FrameDriver {
  virtual ~FrameDriver() = default;
  virtual void frame(float dt) = 0;                  // one game frame, drawn
  virtual bool shot(const std::string& path) = 0;    // the last drawn frame as PNG
  virtual bool closed() { return false; }            // a window the user closed
  virtual void surfaceSize(int& w, int& h) = 0;      // for `surface`
  virtual void command(const ScriptCommand&) {}      // the command about to run
};

class ScriptRunner {
 public:
  static constexpr float kStep = 1.0f / 60.0f;

  ScriptRunner(EventLog& events, FrameDriver& driver) : events_(events), driver_(driver) {}

  // 0 when the script ran to its end (or the window was closed); 2 when a command could not
  // run (a missing node, a shot that could not be saved), with "LINE: reason" in error.
  int run(const std::vector<ScriptCommand>& script, std::string& error);

  void frames(int n);

 private:
  bool resolve(const ScriptCommand& c, const ScriptPoint& p, pw::Vec2& design, std::string& error);
  void touch(pw::TouchPhase phase, pw::Vec2 design, int id);  // queued, delivered at the next frame
  bool runOne(const ScriptCommand& c, std::string& error);

  EventLog& events_;
  FrameDriver& driver_;
};
