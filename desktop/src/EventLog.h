// The runner's event stream: one JSON object a line, each with "t" (game seconds) and "ev".
// attach() listens on every observer the game's outside world has (log, sound, host bridge,
// settings store, message box, file writes: app/HostInspect.h); the runner adds scene, state
// and node events.
// Not thread-safe: everything it observes runs on the frame loop's thread.
#pragma once
#include <cstdio>
#include <string>

#include "Json.h"

class EventLog {
 public:
  explicit EventLog(std::FILE* out) : out_(out) {}
  ~EventLog() { detach(); }

  void attach();
  void detach();

  void emit(const std::string& ev, JsonObject fields);  // adds "t" and "ev" in front
  // A scene event when the running scene became another screen since the last call; call it
  // after every frame. Transitions are not screens and are skipped.
  void watchScene();
  void state();
  void node(const std::string& name);
  // File events are not wanted for the runner's own screenshots.
  void setFileEventsMuted(bool muted) { filesMuted_ = muted; }

  unsigned count() const { return count_; }

 private:
  std::FILE* out_;
  unsigned lastSwitch_ = 0;  // the director's switch count at the last scene told
  bool toldAny_ = false;
  bool attached_ = false;
  bool filesMuted_ = false;
  unsigned count_ = 0;
};
