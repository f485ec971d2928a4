// bench_game: whole game frames, strokes, captures, builds and the process figures, each beside
// its baseline, as rows for bench/report.py. `bench_game --chart OUT.png LABEL=TSV...` draws the
// frame times per screen of one or more runs.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Chart.h"
#include "GameBench.h"
#include "headless/HeadlessGL.h"
#include "scene/Director.h"

using namespace bench;

namespace {
// On a shared machine one run of either side can land in a slow spell of its own: the game's
// frames and SDL_Renderer's replay take turns, kRounds each, and each figure is the median of
// its rounds.
constexpr int kRounds = 5;

FrameFigures medianOf(const std::vector<FrameFigures>& rounds) {
  auto m = [&](double FrameFigures::*field) {
    std::vector<double> v;
    for (const FrameFigures& r : rounds) v.push_back(r.*field);
    return median(v);
  };
  FrameFigures f = rounds.back();  // counts and memory: the same every round
  f.engineCpu = m(&FrameFigures::engineCpu);
  f.submitBatched = m(&FrameFigures::submitBatched), f.fullBatched = m(&FrameFigures::fullBatched);
  f.inRenderer = m(&FrameFigures::inRenderer);
  f.submitPlain = m(&FrameFigures::submitPlain), f.fullPlain = m(&FrameFigures::fullPlain);
  f.cpuBatched = m(&FrameFigures::cpuBatched), f.cpuPlain = m(&FrameFigures::cpuPlain);
  return f;
}

void frameRows(Results& out, const std::string& screen, FrameFigures (*moment)(), const std::string& sdlExe,
               const std::string& dump) {
  std::vector<FrameFigures> rounds;
  std::vector<double> sdlFulls, sdlSubmits;
  bool sdlOk = !sdlExe.empty();
  for (int i = 0; i < kRounds; ++i) {
    rounds.push_back(moment());  // writes the frame the replay draws
    double full = 0, submit = 0;
    if (sdlOk && (sdlOk = sdlReplay(sdlExe, g_dumpDir + dump, full, submit))) sdlFulls.push_back(full), sdlSubmits.push_back(submit);
  }
  const FrameFigures f = medianOf(rounds);
  std::string p = "Frame, " + screen + ": ";
  out.add(p + "engine CPU (update + submission, no GL)", f.engineCpu, "ms", "", 0, "< 1 ms");
  out.add(p + "engine CPU with GL calls, no wait", f.submitBatched, "ms", "one draw call per sprite, no culling",
          f.submitPlain, ">= 4x less");
  out.add(p + "main-thread CPU with GL calls (llvmpipe waits excluded)", f.cpuBatched, "ms",
          "one draw call per sprite, no culling", f.cpuPlain, ">= 4x less");
  out.add(p + "whole frame, GL done", f.fullBatched, "ms", "one draw call per sprite, no culling", f.fullPlain,
          "< 8.3 ms (all threads), < 16.7 ms (2)");
  if (sdlOk) {
    out.add(p + "whole frame, GL done (vs SDL_Renderer)", f.fullBatched, "ms", "SDL_Renderer GLES2, same passes",
            median(sdlFulls));
    out.add(p + "submission, time in the renderer (vs SDL_Renderer)", f.inRenderer, "ms",
            "SDL_Renderer GLES2, same passes", median(sdlSubmits));
  }
  out.add(p + "draw calls", f.calls, "", "one per sprite", f.plainCalls);
  out.add(p + "quads drawn after culling", double(f.quads), "");
  out.add(p + "pieces the quads were cut in (every pass)", double(f.pieces), "");
  out.add("Texture memory, " + screen, double(f.textureBytes) / (1024.0 * 1024.0), "MiB");
}
}  // namespace

int main(int argc, char** argv) {
  std::string outPath = "bench-game.tsv", sdlExe, exe, course;
  std::vector<std::string> only;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--chart" && i + 1 < argc) {
      std::vector<std::string> runs(argv + i + 2, argv + argc);
      return drawFrameChart(argv[i + 1], runs) ? 0 : 1;
    }
    if (a == "--out" && i + 1 < argc) outPath = argv[++i];
    else if (a == "--sdl" && i + 1 < argc) sdlExe = argv[++i];
    else if (a == "--exe" && i + 1 < argc) exe = argv[++i];
    else if (a == "--course" && i + 1 < argc) course = argv[++i];
    else if (a == "--only" && i + 1 < argc) only.push_back(argv[++i]);
    else {
      std::fprintf(stderr, "usage: bench_game [--out F.tsv] [--sdl bench_sdl] [--exe pebblewick] [--course script] [--only part|screen]\n");
      return 2;
    }
  }
  auto want = [&](const char* part) {
    if (only.empty()) return true;
    for (auto& o : only)
      if (o == part) return true;
    return false;
  };
  startGame();
  Results out;
  // "frames" takes every screen's frame rows; a screen's name takes its own.
  const struct {
    const char* screen;
    FrameFigures (*moment)();
  } screens[] = {{"title", titleMoment}, {"treatment", treatmentMoment}, {"plaster", plasterMoment}, {"drawing", designMoment}};
  for (const auto& s : screens)
    if (want("frames") || want(s.screen))
      frameRows(out, s.screen, s.moment, sdlExe, std::string("frame-") + s.screen + ".bin");
  if (want("strokes")) strokeBenches(out);
  if (want("capture")) captureBenches(out);
  if (want("build")) buildBenches(out);
  pw::Director::shared()->reset();
  if (want("process") && !exe.empty()) processBenches(out, exe, course);
  if (!out.write(outPath)) {
    std::fprintf(stderr, "cannot write %s\n", outPath.c_str());
    return 1;
  }
  std::string cmd = "rm -rf '" + g_writable + "'";
  return std::system(cmd.c_str()) == 0 ? 0 : 1;
}
