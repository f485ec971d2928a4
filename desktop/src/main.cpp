// pebblewick: the game on the desktop. In a window by default; headless from a script with
// --headless; --contact-sheet is a helper for `make play`.
#include <SDL2/SDL.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "ContactSheet.h"
#include "Drivers.h"
#include "Monkey.h"
#include "Options.h"
#include "Script.h"

#ifndef PW_VERSION
#define PW_VERSION "0"
#endif

namespace {
// Pictures, render targets and captures come and go in blocks of megabytes. glibc's heap keeps
// what they free, in one arena per thread that ever allocated (the picture decoders') and under a
// threshold for fresh maps that grows with every large block freed; both pile up megabytes the
// process never uses again. Large blocks get maps of their own, given back when freed, and
// the workers share two arenas.
void tuneHeap() {
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, 512 * 1024);
  mallopt(M_ARENA_MAX, 2);
#endif
}

bool readScript(const std::string& path, std::string& text) {
  if (path == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    return true;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  tuneHeap();
  Options opt;
  std::string error;
  if (!parseOptions(std::vector<std::string>(argv + 1, argv + argc), opt, error)) {
    std::fprintf(stderr, "pebblewick: %s\n", error.c_str());
    return 2;
  }
  if (opt.help) {
    std::fputs(usageText(), stdout);
    return 0;
  }
  if (opt.version) {
    std::printf("pebblewick %s\n", PW_VERSION);
    return 0;
  }
  if (!opt.contactSheet.empty()) {
    std::vector<std::string> in(opt.contactSheet.begin() + 1, opt.contactSheet.end());
    return makeContactSheet(opt.contactSheet[0], in) ? 0 : 1;
  }

  // Headless runs pump no SDL events, so SDL's own SIGINT/SIGTERM handlers would only swallow
  // the signal: leave them to the default, and the process can be stopped.
  if (opt.headless) SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");

  if (opt.monkeyEvents) return runMonkey(opt);

  std::vector<ScriptCommand> script;
  if (!opt.script.empty()) {
    std::string text;
    if (!readScript(opt.script, text)) {
      std::fprintf(stderr, "pebblewick: cannot read the script %s\n", quoted(opt.script).c_str());
      return 2;
    }
    if (!parseScript(text, script, error)) {
      std::fprintf(stderr, "pebblewick: %s:%s\n", opt.script.c_str(), error.c_str());
      return 2;
    }
  }
  if (opt.headless) return runHeadless(opt, script);
  return runWindow(opt, opt.script.empty() ? nullptr : &script);
}
