/*
 * Turns the argument list into an Options in one left-to-right pass, then rejects combinations
 * that do not go together. The two number parsers write their results only on success, and each
 * failing path of parseOptions sets a one-line reason before it returns false. Values and unknown
 * options pass through quoted() on their way into a message, so control bytes show up escaped. The
 * help text is a separate literal, kept in step with the parser by hand.
 */
#include "Options.h"

#include "Script.h"  // quoted

#include <cerrno>
#include <cstdlib>

namespace {
// Both sides of the x must be there: "x600" fails on x == 0 and "800x" on x + 1 >= size. w and h
// stay as they were unless the whole text is good.
bool parseSize(const std::string& s, int& w, int& h) {
  size_t x = s.find_first_of("xX");
  if (x == std::string::npos || x == 0 || x + 1 >= s.size()) return false;
  char* end = nullptr;
  long a = std::strtol(s.c_str(), &end, 10);
  // The first number has to stop exactly at the separator. In "768x1024" x is 3 and strtol stops
  // at index 3; in "7a8x1024" it stops at 1, so the text is refused. A number too big for long
  // comes back clamped to its limit, which the range test below refuses, so errno need not be
  // looked at.
  if (end != s.c_str() + x) return false;
  long b = std::strtol(s.c_str() + x + 1, &end, 10);
  if (*end != '\0') return false;
  // A GL frame larger than 8192 is refused by most drivers anyway.
  if (a < 16 || b < 16 || a > 8192 || b > 8192) return false;
  w = int(a);
  h = int(b);
  return true;
}

// Shared by --seed, --monkey and --write-pace, each of which adds its own limits. A leading '-' is
// refused first because strtoull would accept "-1" and wrap it to 2^64 - 1.
bool parseSeed(const std::string& s, uint64_t& seed) {
  if (s.empty() || s[0] == '-') return false;
  char* end = nullptr;
  // strtoull sets errno on overflow but does not clear it on success, so a leftover ERANGE would
  // make a good number fail. 18446744073709551615 still passes; one more is out of range.
  errno = 0;
  unsigned long long v = std::strtoull(s.c_str(), &end, 10);
  if (*end != '\0' || errno == ERANGE) return false;
  seed = v;
  return true;
}
}  // namespace

// Options are matched whole, so "--size=800x600" is an unknown option, and when one is repeated
// the last value wins. out is reset first and filled as the pass goes on, so after a false return
// it holds a partial result. error is not cleared on success; read it only after false.
bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& error) {
  out = Options{};
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Steps i past the value, so the loop does not take it for an option. The next argument is
    // accepted whatever it looks like, which lets "--script -" name standard input. a is bound to
    // the option itself and still names it after the step.
    auto value = [&](std::string& v) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      v = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      out.headless = true;
    } else if (a == "--mute") {
      out.mute = true;
    } else if (a == "--stay") {
      out.stay = true;
    } else if (a == "--uncapped") {
      out.uncapped = true;
    } else if (a == "--atlases") {
      out.atlases = true;
    } else if (a == "--help" || a == "-h") {
      out.help = true;
    } else if (a == "--version") {
      out.version = true;
    } else if (a == "--assets") {
      if (!value(out.assets)) return false;
    } else if (a == "--writable") {
      if (!value(out.writable)) return false;
    } else if (a == "--script") {
      if (!value(out.script)) return false;
    } else if (a == "--frame-times") {
      if (!value(out.frameTimes)) return false;
    } else if (a == "--draw") {
      if (!value(v)) return false;
      if (v == "whole") out.draw = DrawWay::Whole;
      else if (v == "window") out.draw = DrawWay::Window;
      else if (v == "browser") out.draw = DrawWay::Browser;
      else {
        error = "--draw wants whole, window or browser, not " + quoted(v);
        return false;
      }
      // Whole is also the default, so the value alone cannot tell "--draw whole" from no --draw;
      // the check after the loop needs to know.
      out.drawGiven = true;
    } else if (a == "--seed") {
      if (!value(v)) return false;
      if (!parseSeed(v, out.seed)) {
        error = "--seed wants a whole number from 0 up, not " + quoted(v);
        return false;
      }
      // Sets a given seed of 0 apart from no seed, as both leave out.seed at 0.
      out.hasSeed = true;
    } else if (a == "--monkey") {
      if (!value(v)) return false;
      // 0 is refused because monkeyEvents == 0 stands for "no monkey run" in the checks below.
      if (!parseSeed(v, out.monkeyEvents) || out.monkeyEvents == 0) {
        error = "--monkey wants a number of events from 1 up, not " + quoted(v);
        return false;
      }
    } else if (a == "--untimed") {
      out.monkeyFrameLimit = false;
    } else if (a == "--write-pace") {
      if (!value(v)) return false;
      uint64_t ms = 0;
      if (v == "worker") out.writePace = Options::WritePace::Worker;
      else if (v == "at-once") out.writePace = Options::WritePace::AtOnce;
      else if (parseSeed(v, ms) && ms <= 60000) out.writePace = Options::WritePace::Late, out.writeLateMs = int(ms);
      else {
        error = "--write-pace wants worker, at-once or a delay in ms (0..60000), not " + quoted(v);
        return false;
      }
    } else if (a == "--size") {
      if (!value(v)) return false;
      if (!parseSize(v, out.width, out.height)) {
        error = "--size wants WIDTHxHEIGHT in pixels (16..8192), not " + quoted(v);
        return false;
      }
    } else if (a == "--contact-sheet") {
      // Takes everything that is left, so this option has to come last: a later "--mute" would be
      // read as a picture. The first name is the output, hence at least two.
      out.contactSheet.assign(args.begin() + long(i) + 1, args.end());
      if (out.contactSheet.size() < 2) {
        error = "--contact-sheet wants OUT.png and at least one picture";
        return false;
      }
      // Returns past the combination checks below, which concern only runs of the game.
      return true;
    } else {
      error = "unknown option " + quoted(a) + " (see --help)";
      return false;
    }
  }
  // The combinations are checked after the loop so that the order of options does not matter:
  // "--monkey 100 --headless" is as good as the reverse. Past this point a nonzero monkeyEvents
  // implies headless and no script.
  if (out.monkeyEvents && (!out.headless || !out.script.empty())) {
    error = "--monkey runs headless and without --script";
    return false;
  }
  // "--headless --draw window" without a script gets through here and is caught by the next check.
  if (out.drawGiven && (!out.headless || out.monkeyEvents)) {
    error = "--draw is for --headless --script runs (a window draws its own way)";
    return false;
  }
  // A headless run has no window to take input from, so a script or the monkey must drive it.
  if (out.script.empty() && out.headless && !out.monkeyEvents) {
    error = "--headless needs --script FILE or --monkey N";
    return false;
  }
  return true;
}

// Adjacent literals join into one string with static lifetime, so the caller must not free it. An
// option added to parseOptions, or a changed limit or default, has to be edited here too.
const char* usageText() {
  return "usage: pebblewick [options]\n"
         "  Plays Pebblewick in a window; the mouse is one finger, a drag with Ctrl, Shift or Alt\n"
         "  held is a two-finger pinch, Escape or Backspace is the back key, F12 saves a screenshot.\n"
         "\n"
         "  --assets DIR      the asset pack to play with (default: the build's own, build/assets)\n"
         "  --writable DIR    where the game writes its settings (settings.txt), its pictures\n"
         "                    (Image_Save.png, Image_Save1.png) and F12 screenshots (screenshot-N.png)\n"
         "                    (default: $XDG_DATA_HOME/pebblewick, else ~/.local/share/pebblewick;\n"
         "                    of another folder only the last level is made)\n"
         "  --seed N          seed of the game's random draws\n"
         "  --size WxH        window or frame size in pixels (default: fit the desktop; 768x1024\n"
         "                    headless)\n"
         "  --mute            no sound device (sounds still play on the silent driver)\n"
         "  --stay            with --script in a window: the window plays on after the script\n"
         "                    (prints the frames run and drawn when closed)\n"
         "  --uncapped        the window draws every frame as fast as it can, changed or not\n"
         "                    (a baseline for measuring; the default is paced to the display)\n"
         "  --atlases         each screen's small pictures share a few textures, so they draw in\n"
         "                    few draw calls (off: linear sampling from a shared texture can come\n"
         "                    out one level apart in a few pixels)\n"
         "  --headless        no window: run --script on the offscreen context and print events\n"
         "  --script FILE     the commands to play ('-' reads standard input); `shot NAME` writes\n"
         "                    NAME relative to the current folder\n"
         "  --frame-times F   with --headless: write each frame's time until GL is done (ms), the\n"
         "                    script line it belongs to, the resident memory after it (MiB),\n"
         "                    the pictures' texture memory then (MiB), the bytes of pixels it\n"
         "                    uploaded to GL, the fragments it shaded into the frame, of those\n"
         "                    blended, into render targets, the pixels that changed from the\n"
         "                    frame before, its draw calls and of those the ones that sample\n"
         "                    another texture than the call before, tab-separated, into F\n"
         "  --draw WAY        with --headless: whole (every frame drawn whole, the default), window\n"
         "                    (as the desktop window: only changed frames, only what changed in\n"
         "                    them, over the picture kept) or browser (changed frames drawn whole,\n"
         "                    others not at all); at the end prints the frames drawn and the\n"
         "                    pixels redrawn on standard error\n"
         "  --monkey N        with --headless: N seeded random events (--seed), over every screen,\n"
         "                    walking to the deep ones often; prints the visits of each\n"
         "  --untimed         the monkey reports frames over 700 ms but does not fail on them\n"
         "                    (sanitizer builds)\n"
         "  --write-pace P    how fast pictures are written, to check that a replay does not depend\n"
         "                    on it: worker (as it comes, the default), at-once (in the frame that\n"
         "                    asks), or MS (each waits MS milliseconds on the worker first)\n"
         "  --contact-sheet OUT.png IN.png...  put pictures side by side into one PNG and stop\n"
         "  --help, --version\n"
         "\n"
         "Exit status: 0 played to the end or closed; 1 no offscreen OpenGL ES context, or a monkey\n"
         "run failed; 2 a bad option or script, or a script command that could not run; 3 no window\n"
         "could be opened; 4 the writable folder cannot be used; 5 the asset pack is not a pack.\n";
}
