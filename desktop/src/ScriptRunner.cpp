/*
 * Plays a parsed script against the game through the host's entry points. run() walks the
 * commands, runOne() turns each into touches, host calls or reports, and frames() advances the
 * game by fixed steps, so time passes only where a command asks for frames. Points are resolved to
 * design units first and become view pixels only in touch(). A closed driver ends the script
 * quietly, while a failed command ends it with an error.
 */
#include "ScriptRunner.h"

#include <cmath>
#include <filesystem>

#include "app/HostEntry.h"
#include "app/HostInspect.h"

namespace {
using Kind = ScriptCommand::Kind;
using Phase = pw::TouchPhase;
}  // namespace

// Closing is looked at before each frame, so a long wait ends at once when the driver closes.
void ScriptRunner::frames(int n) {
  for (int i = 0; i < n && !driver_.closed(); ++i) {
    driver_.frame(kStep);
    events_.watchScene();
  }
}

// A node's place is looked up when its command starts, so it follows whatever the frames before
// have moved. design is left alone on failure.
bool ScriptRunner::resolve(const ScriptCommand& c, const ScriptPoint& p, pw::Vec2& design, std::string& error) {
  if (p.node.empty()) {
    design = p.at;
    return true;
  }
  std::optional<pw::Vec2> centre = hostInspect::nodeCentre(p.node);
  if (!centre) {
    error = std::to_string(c.line) + ": no node named " + quoted(p.node) + " in the running scene (" +
            hostInspect::runningScreen() + ") in " + quoted(c.source);
    return false;
  }
  design = *centre;
  return true;
}

void ScriptRunner::touch(pw::TouchPhase phase, pw::Vec2 design, int id) {
  pw::Vec2 view = hostEntry::designToView(design);
  hostEntry::touch(phase, id, view.x, view.y);
}

// The result serves as exit status: 0 for played out or closed, 2 for a command that could not
// run.
int ScriptRunner::run(const std::vector<ScriptCommand>& script, std::string& error) {
  for (const ScriptCommand& c : script) {
    if (driver_.closed()) return 0;
    driver_.command(c);
    if (!runOne(c, error)) return 2;
  }
  return 0;
}

// All points are resolved before any input goes out, so a missing node cannot leave a drag half
// done with the finger down. The indexing of at below relies on the parser giving each kind its
// number of points.
bool ScriptRunner::runOne(const ScriptCommand& c, std::string& error) {
  std::vector<pw::Vec2> at(c.points.size());
  for (size_t i = 0; i < c.points.size(); ++i)
    if (!resolve(c, c.points[i], at[i], error)) return false;

  switch (c.kind) {
    case Kind::Wait:  // the parser holds seconds to kMaxScriptSeconds, so the count fits
      // Rounds up to whole frames; the 1e-4 absorbs floating-point noise, so with 1/60 s steps a
      // wait that divides to 6.0000001 runs 6 frames, not 7.
      frames(int(std::ceil(c.seconds / kStep - 1e-4)));
      break;
    case Kind::Frames:
      frames(c.count);
      break;
    case Kind::Down:
    case Kind::Move:
    case Kind::Up:
      touch(c.kind == Kind::Down ? Phase::Began : c.kind == Kind::Move ? Phase::Moved : Phase::Ended,
            at[0], c.id);
      frames(1);
      break;
    case Kind::Tap:
      touch(Phase::Began, at[0], 0);
      // The frame between lets the game see the finger down before it lifts.
      frames(1);
      touch(Phase::Ended, at[0], 0);
      frames(1);
      break;
    case Kind::Drag: {
      touch(Phase::Began, at[0], 0);
      frames(1);
      // The moves share the time out evenly; at least one frame each so every move is seen.
      int perStep = std::max(1, int(std::lround(c.seconds / kStep / c.count)));
      for (int i = 1; i <= c.count; ++i) {
        // The last move has i == count and lands on the end point, where the finger then lifts.
        // With 1/60 s steps, 0.3 s over 20 moves is 0.9 frames each, rounded to 1, so the drag
        // takes 20 move frames rather than 18.
        touch(Phase::Moved, at[0] + (at[1] - at[0]) * (float(i) / float(c.count)), 0);
        frames(perStep);
      }
      touch(Phase::Ended, at[1], 0);
      frames(1);
      break;
    }
    case Kind::Pinch: {
      // The fingers lie level on either side of the centre: a gap of 100 around x = 300 puts
      // finger 0 at 250 and finger 1 at 350.
      auto place = [&](double gap, int finger) {
        return at[0] + pw::Vec2(float((finger ? 0.5 : -0.5) * gap), 0);
      };
      touch(Phase::Began, place(c.d1, 0), 0);
      touch(Phase::Began, place(c.d1, 1), 1);
      frames(1);
      for (int i = 1; i <= c.count; ++i) {
        double gap = c.d1 + (c.d2 - c.d1) * double(i) / c.count;
        // Both fingers move before the frame runs, so no frame sees a gap with only one side
        // updated.
        touch(Phase::Moved, place(gap, 0), 0);
        touch(Phase::Moved, place(gap, 1), 1);
        frames(1);
      }
      touch(Phase::Ended, place(c.d2, 0), 0);
      touch(Phase::Ended, place(c.d2, 1), 1);
      frames(1);
      break;
    }
    case Kind::Back:
      hostEntry::backKey();
      frames(1);
      break;
    case Kind::Background:
      // No frame runs here or on Foreground; the script decides how many pass in between.
      hostEntry::pause();
      break;
    case Kind::Foreground:
      hostEntry::resume();
      break;
    case Kind::Surface: {
      int w = 0, h = 0;
      driver_.surfaceSize(w, h);
      hostEntry::surfaceCreated(w, h);
      frames(1);
      break;
    }
    case Kind::Host:
      if (c.name == "ScaleMyView") hostEntry::scaleMyView(c.text);
      else if (c.name == "isAdColonyAdAvailable") hostEntry::adColonyAdAvailable();
      else if (c.name == "AdColonyVideoShown") hostEntry::adColonyVideoShown();
      else hostEntry::saveShareCallback();
      break;
    case Kind::Setting:
      hostEntry::writeSetting(c.name, c.text);
      break;
    case Kind::Dump:
      events_.state();
      break;
    case Kind::NodeInfo:
      events_.node(c.name);
      break;
    case Kind::Shot: {
      events_.setFileEventsMuted(true);
      bool saved = driver_.shot(c.name);
      // Unmuted before the result is tested, so a failed shot does not leave later file events
      // silent.
      events_.setFileEventsMuted(false);
      if (!saved) {
        std::error_code ec;
        std::filesystem::path folder = std::filesystem::path(c.name).parent_path();
        // A bare file name has an empty parent path, meaning the current folder, and is not
        // reported as missing. The ec overload keeps is_directory from throwing.
        bool noFolder = !folder.empty() && !std::filesystem::is_directory(folder, ec);
        error = std::to_string(c.line) + ": cannot save the screenshot " + quoted(c.name) +
                (noFolder ? " (no folder " + quoted(folder.string()) + ")" : " (see the log)") + " in " + quoted(c.source);
        return false;
      }
      break;
    }
  }
  return true;
}
