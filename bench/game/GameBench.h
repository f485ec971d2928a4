// The game benchmark's shared pieces: the headless set-up the tests use (one GL context, the
// asset pack, the director at the design size, a fresh writable directory), frames driven
// through the director's main loop, and the sampling of one screen's heaviest moment under the
// batched renderer, the recording renderer and the one-draw-per-quad baseline.
#pragma once
#include <functional>
#include <string>

#include "BenchRenderers.h"
#include "Results.h"
#include "platform/Harness.h"

struct GameContext;
struct GameState;

namespace pw {
class Scene;
}

namespace bench {

extern pw::Harness h;
extern std::string g_writable;  // with a trailing slash
extern std::string g_dumpDir;   // frames for the SDL replay (kept in $PW_BENCH_FRAMES when set)

void startGame();      // once: context, audio, paths
void resetGame();      // before each screen: fresh director, state, seed
GameContext& context();  // the application's, made by the first resetGame
GameState& state();
void show(pw::Scene* s);
pw::GLRenderer& gl();

struct FrameFigures {
  double engineCpu = 0;      // update + submission into the recorder, ms
  double submitBatched = 0;  // update + submission with GL calls, no wait, ms
  double fullBatched = 0;    // the whole frame until GL is done, ms
  double inRenderer = 0;     // of submitBatched, the time inside the renderer's calls, ms
  double submitPlain = 0, fullPlain = 0;  // one draw call per quad, nothing culled
  // Main-thread CPU time of update + submission with GL calls (Mesa's own work on this thread
  // included, waits for its rasterizer threads not), ms.
  double cpuBatched = 0, cpuPlain = 0;
  unsigned calls = 0, plainCalls = 0;     // draw calls of a frame
  size_t quads = 0;                       // quads reaching the frame after culling
  unsigned pieces = 0;                    // the pieces the GL renderer drew them in, every pass
  size_t textureBytes = 0;                // TextureCache::byteSize() at the moment
};

// n frames of each kind, interleaved; input(i) runs before frame i (queue touches there).
// The frame in the middle is written for the SDL replay under dumpName.
FrameFigures sampleMoment(int n, const std::function<void(int)>& input, const std::string& dumpName);

// Each screen's heaviest moment; adds its rows and returns the figures for the chart.
FrameFigures treatmentMoment();
FrameFigures plasterMoment();
FrameFigures designMoment();
FrameFigures titleMoment();

void strokeBenches(Results& out);
void captureBenches(Results& out);
void buildBenches(Results& out);
void processBenches(Results& out, const std::string& exe, const std::string& course);
// SDL_Renderer replay of a dumped frame in a child process: full and submission ms (0 on failure).
bool sdlReplay(const std::string& exe, const std::string& dump, double& full, double& submit);

}  // namespace bench
