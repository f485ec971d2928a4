// Stroke stamping, screen capture, scene builds, and the whole-process figures (start-up, peak
// memory through the course), each beside its baseline.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "GameBench.h"
#include "design/Design.h"
#include "front/HelloWorld.h"
#include "front/LevelScreen.h"
#include "front/SplashActivity.h"
#include "app/GameState.h"
#include "platform/FileUtils.h"
#include "plaster/Playarea2.h"
#include "render/Image.h"
#include "render/PngEncode.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "scene/RenderTarget.h"
#include "scene/Sprite.h"
#include "treatment/Playarea1.h"

namespace bench {
namespace {

// Looks through the running scene's direct children, not deeper, and gives the first whose dynamic
// type is T or derives from it, or null when none does. The scene must therefore have been shown
// first.
template <class T>
T* layerOf() {
  for (pw::Node* c : pw::Director::shared()->getRunningScene()->getChildren())
    if (auto* t = dynamic_cast<T*>(c)) return t;
  return nullptr;
}

// Milliseconds for one run: cpu ends when run() and the flush have returned, full also waits for
// GL to finish. The recorder's full is not measured.
struct Timing {
  double cpu = 0, full = 0;
};

// run() under each renderer, median of n: CPU without GL (recorder), submission and the whole
// with GL, and the same with one draw call per quad.
void underRenderers(int n, const std::function<void()>& run, Timing& rec, Timing& batched, Timing& plainT) {
  RecordingRenderer recorder;
  UnbatchedRenderer plain(gl());
  // The recorder gets its size and world once, here, because run() draws without opening a frame
  // of its own.
  recorder.beginFrame(768, 1024, pw::Size(768, 1024));
  std::vector<double> c0, c1, f1, c2, f2;
  // The three modes take turns instead of running in blocks, so a slow spell of the machine falls
  // on all of them alike. With n = 25 this makes 75 runs, 25 for each renderer.
  for (int i = 0; i < 3 * n; ++i) {
    int mode = i % 3;
    pw::Renderer* r = mode == 0 ? static_cast<pw::Renderer*>(&recorder) : mode == 1 ? static_cast<pw::Renderer*>(&gl()) : &plain;
    pw::Renderer::setCurrent(r);
    // UnbatchedRenderer turns culling off in beginFrame, which is not called here, so it has to be
    // done by hand before the clock starts.
    if (mode == 2) gl().setCulling(false);
    // GL may still be drawing the previous round. Waiting before t0 keeps that work out of this
    // round's figures.
    finishGL();
    double t0 = nowMs();
    run();
    // The batched renderer can still hold quads when run() returns; flushing before t1 counts
    // their submission. For the recorder this does nothing.
    r->flush();
    double t1 = nowMs();
    if (mode != 0) finishGL();
    double t2 = nowMs();
    // Culling and the current renderer are put back after each round, so the next mode, and the
    // game's own frames afterwards, start from the normal GL renderer.
    gl().setCulling(true);
    pw::Renderer::setCurrent(&gl());
    (mode == 0 ? c0 : mode == 1 ? c1 : c2).push_back(t1 - t0);
    if (mode == 1) f1.push_back(t2 - t0);
    if (mode == 2) f2.push_back(t2 - t0);
  }
  rec.cpu = median(c0);
  batched.cpu = median(c1), batched.full = median(f1);
  plainT.cpu = median(c2), plainT.full = median(f2);
}

// The batched renderer's figures are the results and the one-call-per-quad ones the baseline
// beside them. The engine row has no baseline: the recorder shows what the engine costs before GL
// is involved.
void reportStroke(Results& out, const std::string& what, const Timing& rec, const Timing& b, const Timing& p) {
  out.add(what + ": engine CPU (no GL)", rec.cpu, "ms", "", 0, "< 0.5 ms");
  out.add(what + ": submission with GL calls", b.cpu, "ms", "one draw call per stamp", p.cpu, ">= 4x less");
  out.add(what + ": whole, GL done", b.full, "ms", "one draw call per stamp", p.full);
}

}  // namespace

// Leaves the plaster scene running and the game state changed, so the benches that follow begin
// with resetGame.
void strokeBenches(Results& out) {
  // The drawing screen's brush: the game's own touch-moved handler, 1,000 units per move.
  resetGame();
  show(Design::scene(context()));
  auto* d = layerOf<Design>();
  // The two ends lie 720 units apart across and 694 up, and the root of 720² + 694² is just over
  // 1,000: the length the row's name promises.
  pw::Vec2 a{20, 318}, b{740, 1012};
  pw::Director* dir = pw::Director::shared();
  // The stroke is opened through the director's queue and a real frame, so the layer has seen a
  // touch begin before the moved handler is called directly below.
  dir->queueTouch(pw::TouchDispatcher::Phase::Began, 0, dir->designToView(a));
  h.frames(1);
  pw::Touch t;
  // The direction flips after each call, so the strokes run back and forth over one line. As the
  // modes repeat every three calls, an odd number, each renderer gets both directions in turn.
  bool forward = true;
  Timing rec, bat, pl;
  underRenderers(25, [&] {
    // The first set plants the touch at the stroke's start and the second moves it to the other
    // end, so a single call to the handler has the full length to stamp.
    t.set(0, forward ? a : b, true);
    t.set(0, forward ? b : a, false);
    forward = !forward;
    d->onTouchesMoved({&t});
  }, rec, bat, pl);
  reportStroke(out, "Stroke 1,000 stamps, drawing brush", rec, bat, pl);
  // Ends the touch and runs a frame, so the layer is not left in mid-stroke when the next scene
  // replaces it.
  dir->queueTouch(pw::TouchDispatcher::Phase::Ended, 0, dir->designToView(a));
  h.frames(1);

  // The plaster's dot into its paint target, as the plaster's stroke stamps it.
  resetGame();
  // Chosen after the reset and before the scene is made; buildBenches sets up the plaster screen
  // in the same order.
  state().leg = 1;
  state().toe = 1;
  show(Playarea2::scene(context()));
  auto* p = layerOf<Playarea2>();
  h.advance(2.5f);
  p->view().Create_Plaster_Veiw();
  h.frames(1);
  // The loop below dereferences both pointers in each stamp. Without them the bench stops here,
  // with the drawing brush's rows already reported.
  if (!p->view().paintRenderTarget || !p->view().brushDotSprite) {
    std::fprintf(stderr, "plaster view has no paint target\n");
    return;
  }
  underRenderers(25, [&] {
    // Read inside the lambda because underRenderers swaps the current renderer between calls; a
    // pointer taken outside would send all the runs to one renderer.
    pw::Renderer* r = pw::Renderer::current();
    p->view().paintRenderTarget->begin();
    for (int i = 1000; i >= 0; --i) {
      float f = float(i) / 1000.f;
      p->view().brushDotSprite->setPosition(pw::Vec2{200, 300} + pw::Vec2{400, 600 - 300} * f);
      // The sprite is visited directly with an identity transform, so no parent's transform and no
      // scene walk enter the timing.
      p->view().brushDotSprite->visit(*r, pw::Affine::identity());
    }
    p->view().paintRenderTarget->end();
  }, rec, bat, pl);
  // The same three Timings serve both strokes: underRenderers overwrites the fields that are
  // reported, so nothing carries over from the brush.
  reportStroke(out, "Stroke 1,000 stamps, plaster dot", rec, bat, pl);
}

void captureBenches(Results& out) {
  resetGame();
  show(HelloWorld::scene(context()));
  h.advance(2.0f);
  pw::RefPtr<pw::RenderTarget> target = pw::RenderTarget::create(768, 1024);
  target->beginWithClear(0, 0, 0, 1);
  // The title screen is drawn into the target once and then left alone, so all the rounds below
  // read, encode and save the same picture.
  target->drawNode(pw::Director::shared()->getRunningScene());
  target->end();
  // Without this wait the first saveToFile would also pay for drawing the scene.
  finishGL();
  const int n = 21, w = 768, hh = 1024;
  // 768 x 1024 x 4 = 3,145,728 bytes, the 3 MiB named in the floor row.
  const size_t bytes = size_t(w) * hh * 4;
  std::vector<double> save, lib, readFresh, readWarm, enc, enc1, writeNoSync, writeAtomic, floorCopy;
  // Filling both buffers here touches their pages before any clock starts, so the warm read-back
  // and the floor copy do not pay for first use of the memory.
  std::vector<uint8_t> warm(bytes, 1), copy(bytes, 0), png, png1;
  size_t pngSize = 0, png1Size = 0, libSize = 0;
  for (int i = 0; i < n; ++i) {
    double t0 = nowMs();
    target->saveToFile("bench_capture.png");
    save.push_back(nowMs() - t0);

    // The baseline goes the whole way as well: read-back, libpng encoding and atomic write under
    // one clock, to compare with saveToFile above.
    t0 = nowMs();
    pw::Image img = target->newImage();
    std::vector<uint8_t> lp;
    img.encodePNGWithLibpng(lp);
    pw::FileUtils::shared().writeFileAtomic(g_writable + "bench_libpng.png", lp.data(), lp.size());
    lib.push_back(nowMs() - t0);
    libSize = lp.size();

    // The target is bound before the clock starts, so readPixels reads the capture and the cost of
    // binding is left out. One begin and end serve both read-backs.
    target->begin();
    t0 = nowMs();
    // Allocated inside the timed part and not initialised, so the cost of getting new memory and
    // touching it for the first time belongs to this figure.
    std::unique_ptr<uint8_t[]> fresh(new uint8_t[bytes]);
    pw::Renderer::current()->readPixels(0, 0, w, hh, fresh.get());
    readFresh.push_back(nowMs() - t0);
    t0 = nowMs();
    pw::Renderer::current()->readPixels(0, 0, w, hh, warm.data());
    readWarm.push_back(nowMs() - t0);
    target->end();

    // Both encoders work from the pixels already in warm, so their times hold no read-back.
    t0 = nowMs();
    pw::Image::encodePNGFromGL(w, hh, warm.data(), png);
    enc.push_back(nowMs() - t0);
    pngSize = png.size();
    t0 = nowMs();
    // GL gives the bottom row first and PNG wants the top one, so output row 0 is copied from row
    // 1023 of the buffer and output row 1023 from row 0.
    pw::encodePNGRows(w, hh, [&](int y, uint8_t* rgba) { std::memcpy(rgba, &warm[size_t(hh - 1 - y) * w * 4], size_t(w) * 4); }, png1, 1);
    enc1.push_back(nowMs() - t0);
    png1Size = png1.size();

    t0 = nowMs();
    // Writes the same encoded bytes as the atomic write below, so the gap between the two is the
    // price of the safer write and not of the content.
    if (FILE* f = std::fopen((g_writable + "bench_plain.png").c_str(), "wb")) {
      std::fwrite(png.data(), 1, png.size(), f);
      std::fclose(f);
    }
    writeNoSync.push_back(nowMs() - t0);
    t0 = nowMs();
    pw::FileUtils::shared().writeFileAtomic(g_writable + "bench_atomic.png", png.data(), png.size());
    writeAtomic.push_back(nowMs() - t0);

    t0 = nowMs();
    std::memcpy(copy.data(), warm.data(), bytes);
    floorCopy.push_back(nowMs() - t0);
  }
  // The parts further down are timed separately from the whole save, so their medians need not add
  // up to it.
  double s = median(save), l = median(lib);
  out.add("Capture 768x1024 saved as PNG (title screen)", s, "ms", "libpng defaults", l, ">= 8x faster, < 16.7 ms");
  out.add("Capture: floor, copying the 3 MiB frame", median(floorCopy), "ms");
  out.add("Capture part: read-back into fresh memory", median(readFresh), "ms", "into warm memory", median(readWarm));
  out.add("Capture part: encode, parallel strips", median(enc), "ms", "one thread, libdeflate level 1", median(enc1));
  out.add("Capture part: atomic write with fsync", median(writeAtomic), "ms", "plain write, no fsync", median(writeNoSync));
  // The sizes are those of the last round; the picture does not change between rounds.
  out.add("Capture PNG size, parallel strips", double(pngSize) / 1024, "KiB", "libpng defaults", double(libSize) / 1024);
  out.add("Capture PNG size, one thread libdeflate", double(png1Size) / 1024, "KiB");
}

void buildBenches(Results& out) {
  // The decoding that a cold scene build is mostly made of: one full-window background.
  std::vector<uint8_t> bytes;
  std::string bg = pw::FileUtils::shared().fullPathFor("Bg.png");
  // If the background cannot be found or read, this row is left out and the scene builds are still
  // measured.
  if (!bg.empty() && pw::FileUtils::shared().readFile(bg, bytes)) {
    std::vector<double> quick, lib;
    for (int i = 0; i < 15; ++i) {
      pw::Image img;
      std::string err;
      double t0 = nowMs();
      pw::Image::decodePNG(bytes.data(), bytes.size(), img, err);
      double t1 = nowMs();
      pw::Image::decodePNGWithLibpng(bytes.data(), bytes.size(), img, err);
      double t2 = nowMs();
      quick.push_back(t1 - t0), lib.push_back(t2 - t1);
    }
    out.add("Decode the 768x1024 background PNG", median(quick), "ms", "libpng", median(lib));
  }
  // The row's name and a factory, so that one loop can build any screen from scratch as often as
  // it likes.
  struct Screen {
    const char* name;
    std::function<pw::Scene*()> make;
  };
  // Two factories set the game state themselves, since resetGame runs at the start of each round
  // and a value set outside the loop would not last.
  std::vector<Screen> screens = {
      {"splash", [] { return SplashActivity::scene(context()); }},
      {"title", [] { return HelloWorld::scene(context()); }},
      {"patient selection", [] { return LevelScreen::scene(context()); }},
      {"treatment", [] { state().leg = 2; return Playarea1::scene(context()); }},
      {"plaster", [] { state().leg = 1; state().toe = 1; return Playarea2::scene(context()); }},
      {"drawing", [] { return Design::scene(context()); }},
  };
  for (auto& s : screens) {
    std::vector<double> cold, warm;
    for (int i = 0; i < 7; ++i) {
      resetGame();
      // Emptying the cache and then draining the pool lets go of what earlier rounds left waiting
      // for release before the cold clock starts.
      pw::TextureCache::shared().removeAllTextures();
      pw::AutoreleasePool::shared().drain();
      double t0 = nowMs();
      pw::RefPtr<pw::Scene> a = s.make();
      cold.push_back(nowMs() - t0);
      t0 = nowMs();
      // The first scene is still held by a, so its textures stay in use while the second is built;
      // what remains is the cost of building without decoding.
      pw::RefPtr<pw::Scene> b = s.make();
      warm.push_back(nowMs() - t0);
      // Drained after both readings, so clean-up is not billed to either build.
      pw::AutoreleasePool::shared().drain();
    }
    out.add(std::string("Scene build, ") + s.name + ", cold texture cache", median(cold), "ms", "warm cache", median(warm));
  }
}

namespace {
// Runs args (posix_spawn: the child does not start as a copy of this large process); returns
// ms from the spawn to the child's exit and, when marker is given, to the first output line
// holding it.
bool runChild(const std::vector<std::string>& args, double& exitMs, const char* marker, double& markerMs) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  // The child's standard output goes into the pipe and its error output is discarded, so the
  // marker is looked for in standard output alone.
  posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&fa, fds[0]);
  std::vector<char*> argv;
  // The pointers refer to the strings in args, which outlive the spawn. The list must end in null,
  // and args[0] must be a path, because posix_spawn does not search PATH.
  for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  double t0 = nowMs();
  pid_t pid = 0;
  int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  // The parent has to close its own write end, or read below would never see the end of the output
  // and the loop would hang after the child had gone.
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    return false;
  }
  // Stays -1 when no marker is asked for or it never appears.
  markerMs = -1;
  std::string buf;
  char chunk[4096];
  ssize_t got;
  // The pipe is emptied to its end even when no marker is wanted: a child that fills it would
  // block and never exit.
  while ((got = read(fds[0], chunk, sizeof chunk)) > 0) {
    if (marker && markerMs < 0) {
      // Output is gathered across reads because a marker can be cut in two, with "sce at the end
      // of one chunk and ne" at the start of the next.
      buf.append(chunk, size_t(got));
      if (buf.find(marker) != std::string::npos) markerMs = nowMs() - t0;
    }
  }
  close(fds[0]);
  int status = 0;
  // Collects the exit status and keeps the child from staying behind as a zombie.
  waitpid(pid, &status, 0);
  exitMs = nowMs() - t0;
  // A child killed by a signal counts as failed, like one with a non-zero code. The times are
  // filled in all the same.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct CourseFrame {
  double ms;
  std::string what;
  // Position in the times file counted from 0, kept with the frame so that sorted copies can still
  // name it.
  size_t index;
  double rssMiB;      // after the frame
  double textureMiB;  // the texture cache's GL storage after the frame
  double uploaded;    // bytes of pixels the frame uploaded
  double shaded, blended;  // fragments into the frame, and of those blended
  double changed;          // pixels that differ from the frame before
  double drawCalls, textureChanges;  // of the frame, render targets' passes included
  double targets = 0;      // fragments into render targets
};

// The lines of a --frame-times file.
std::vector<CourseFrame> readFrames(const std::string& times) {
  // A file that cannot be opened gives an empty list, so callers check the size or start their
  // loops at 1.
  std::vector<CourseFrame> frames;
  if (FILE* f = std::fopen(times.c_str(), "r")) {
    char buf[1024];
    while (std::fgets(buf, sizeof buf, f)) {
      char* tab = std::strchr(buf, '\t');
      // The frame's milliseconds stand before the first tab; a line without one is no frame and is
      // skipped.
      if (!tab) continue;
      std::string what(tab + 1);
      while (!what.empty() && (what.back() == '\n' || what.back() == '\r')) what.pop_back();
      // line, resident MiB, texture MiB, bytes uploaded, fragments into the frame, blended, into
      // targets, pixels changed, draw calls, texture changes: the nine figures from the right
      // (the line may hold anything)
      double figures[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
      // Each turn reads the text after the last tab and cuts it off, so texture changes land in
      // figures[0] and resident memory in figures[8]. Tabs in the script line itself survive in
      // what is left. Once no tab remains, the other figures stay 0.
      for (double& v : figures)
        if (size_t t = what.rfind('\t'); t != std::string::npos) v = std::atof(what.c_str() + t + 1), what.resize(t);
      // The values follow the order of CourseFrame's fields, not of the file: figures[3], the
      // fragments into targets, comes last because that field does. A field added in the middle of
      // the struct would shift them without an error wherever the types still fit.
      frames.push_back({std::atof(buf), what, frames.size(), figures[8], figures[7], figures[6], figures[5], figures[4],
                        figures[2], figures[1], figures[0], figures[3]});
    }
    std::fclose(f);
  }
  return frames;
}

// The course played headless with every frame drawn: the spread of frame times (GL done) and the
// five slowest frames with the script line each belongs to.
void courseFrameBenches(Results& out, const std::string& exe, const std::string& course) {
  std::string times = g_writable + "frame-times.tsv";
  double e = 0, m = 0;
  if (!runChild({exe, "--headless", "--seed", "1", "--writable", g_writable + "frames", "--script", course,
                 "--frame-times", times},
                e, nullptr, m)) {
    std::fprintf(stderr, "course frame-time run failed\n");
    return;
  }
  std::vector<CourseFrame> frames = readFrames(times);
  // The first frame is set aside in much of what follows, so at least one more is needed:
  // ms.back() and the ranges from begin() + 1 rely on it.
  if (frames.size() < 2) return;
  std::vector<double> ms;
  for (size_t i = 1; i < frames.size(); ++i) ms.push_back(frames[i].ms);  // the first frame aside
  std::sort(ms.begin(), ms.end());
  // Nearest rank in the sorted times: with 201 of them p99 is 0.99 x 200 + 0.5 = 198.5, cut to
  // index 198. The min keeps the index inside the list.
  auto pct = [&](double p) { return ms[std::min(ms.size() - 1, size_t(p * double(ms.size() - 1) + 0.5))]; };
  out.add("Course, every frame drawn: frames", double(frames.size()), "");
  out.add("Course frame time: first frame (start-up)", frames[0].ms, "ms");
  out.add("Course frame time: p50", pct(0.50), "ms");
  out.add("Course frame time: p99 (first frame aside)", pct(0.99), "ms", "", 0, "< 16.7 ms");
  out.add("Course frame time: max (first frame aside)", ms.back(), "ms", "", 0, "< 33 ms");
  const double edges[] = {4.2, 8.3, 16.7, 33.3};
  double lo = 0;
  for (double hi : edges) {
    // The lower edge belongs to the range and the upper does not, so a frame of exactly 8.3 ms
    // counts once, in 8.3 to 16.7. Those from 33.3 up go into the row after the loop.
    double n = double(std::count_if(ms.begin(), ms.end(), [&](double v) { return v >= lo && v < hi; }));
    char label[96];
    std::snprintf(label, sizeof label, "Course frames from %.1f to %.1f ms (first frame aside)", lo, hi);
    out.add(label, n, "frames");
    lo = hi;
  }
  out.add("Course frames over 33.3 ms (first frame aside)",
          double(std::count_if(ms.begin(), ms.end(), [](double v) { return v >= 33.3; })), "frames", "", 0, "0");
  auto top = std::max_element(frames.begin(), frames.end(), [](const CourseFrame& a, const CourseFrame& b) { return a.rssMiB < b.rssMiB; });
  out.add("Course resident memory at its highest after a frame: #" + std::to_string(top->index) + ", line " + top->what,
          top->rssMiB, "MiB");
  auto tex = std::max_element(frames.begin(), frames.end(),
                              [](const CourseFrame& a, const CourseFrame& b) { return a.textureMiB < b.textureMiB; });
  out.add("Course texture memory at its highest after a frame: #" + std::to_string(tex->index) + ", line " + tex->what,
          tex->textureMiB, "MiB", "", 0, "<= 20 MiB");
  // Fill: the fragments each frame shades into the frame per pixel of the screen (768 x 1024).
  constexpr double kScreen = 768.0 * 1024.0;
  // The first frame is included here, unlike in the times. 1,572,864 fragments over 786,432 pixels
  // would be an overdraw of 2.
  std::vector<double> over, blended;
  for (const CourseFrame& f : frames) over.push_back(f.shaded / kScreen), blended.push_back(f.blended / kScreen);
  std::sort(over.begin(), over.end()), std::sort(blended.begin(), blended.end());
  // Picks by the same rule as pct, but from whichever sorted list it is given; pct is tied to ms.
  auto p99 = [](const std::vector<double>& v) { return v[std::min(v.size() - 1, size_t(0.99 * double(v.size() - 1) + 0.5))]; };
  out.add("Course overdraw: fragments per screen pixel, p99", p99(over), "", "", 0, "<= 1.3");
  out.add("Course overdraw: fragments per screen pixel, max", over.back(), "");
  out.add("Course blended fragments per screen pixel, p99", p99(blended), "", "", 0, "<= 0.35");
  std::vector<double> calls, changes;
  for (const CourseFrame& f : frames) calls.push_back(f.drawCalls), changes.push_back(f.textureChanges);
  std::sort(calls.begin(), calls.end()), std::sort(changes.begin(), changes.end());
  out.add("Course draw calls per frame, p99", p99(calls), "", "", 0, "<= 12");
  out.add("Course texture changes per frame, p99", p99(changes), "", "", 0, "<= 8");
  auto busiest = std::max_element(frames.begin(), frames.end(), [](const CourseFrame& a, const CourseFrame& b) { return a.shaded < b.shaded; });
  out.add("Course busiest frame: #" + std::to_string(busiest->index) + ", line " + busiest->what, busiest->shaded / kScreen,
          "screens");
  // Against the floor: the pixels that changed from frame to frame, drawn every frame whole and
  // as the window and the browser draw (the first frame, all of the screen, aside).
  auto perChanged = [](const std::vector<CourseFrame>& fs) {
    // Divides the sums and does not average the frames' ratios, so a frame that draws without
    // changing anything still counts: 1,000 fragments for 500 changed pixels, then 1,000 for none,
    // give 4. With nothing changed the result is 0, not a division by zero.
    double shaded = 0, changed = 0;
    for (size_t i = 1; i < fs.size(); ++i) shaded += fs[i].shaded, changed += fs[i].changed;
    return changed > 0 ? shaded / changed : 0;
  };
  out.add("Course fragments / changed pixels, every frame whole", perChanged(frames), "x");
  // What goes into render targets (the kept picture's fills among them) is not in the rows above.
  double intoTargets = 0, intoFrame = 0;
  for (const CourseFrame& f : frames) intoTargets += f.targets, intoFrame += f.shaded;
  out.add("Course fragments into the frame, every frame whole", intoFrame / kScreen, "screens");
  out.add("Course fragments into render targets, every frame whole", intoTargets / kScreen, "screens");
  for (const char* way : {"window", "browser"}) {
    // Each way has its own times file and writable folder, apart from those of the first run,
    // whose frames are still needed below.
    const std::string t = g_writable + "frame-times-" + way + ".tsv";
    if (!runChild({exe, "--headless", "--seed", "1", "--writable", g_writable + "frames-" + way, "--script", course,
                   "--frame-times", t, "--draw", way},
                  e, nullptr, m)) {
      std::fprintf(stderr, "course %s run failed\n", way);
      // One way failing costs its own row; the other way and the one-core run still go ahead.
      continue;
    }
    out.add(std::string("Course fragments / changed pixels, the ") + way + "'s way", perChanged(readFrames(t)), "x", "", 0,
            "<= 3x");
  }
  // On one core (taskset), as a low-end device gives the game: the frames that miss a 60 Hz
  // refresh, and which lines they belong to.
  const std::string one = g_writable + "frame-times-one-core.tsv";
  // The check comes first, so where taskset is not installed no run is tried. The game inherits
  // the pinning to core 0 from taskset.
  if (access("/usr/bin/taskset", X_OK) == 0 &&
      runChild({"/usr/bin/taskset", "-c", "0", exe, "--headless", "--seed", "1", "--writable", g_writable + "frames-one-core",
                "--script", course, "--frame-times", one},
               e, nullptr, m)) {
    std::vector<CourseFrame> fs = readFrames(one);
    // Hides the overdraw list of the same name within this block.
    std::vector<CourseFrame> over;
    for (size_t i = 1; i < fs.size(); ++i)
      if (fs[i].ms >= 16.7) over.push_back(fs[i]);
    out.add("Course frames over 16.7 ms pinned to one core (taskset -c 0; first frame aside)", double(over.size()), "frames",
            "", 0, "0");
    std::sort(over.begin(), over.end(), [](const CourseFrame& a, const CourseFrame& b) { return a.ms > b.ms; });
    for (size_t i = 0; i < 4 && i < over.size(); ++i)
      out.add("Course one core, slow frame " + std::to_string(i + 1) + ": #" + std::to_string(over[i].index) + ", line " +
                  over[i].what,
              over[i].ms, "ms");
  } else {
    std::fprintf(stderr, "course one-core run failed\n");
  }
  // Sorted as a copy, because the upload search below and the indexes it reports work on frames in
  // file order.
  std::vector<CourseFrame> slow(frames.begin() + 1, frames.end());
  std::sort(slow.begin(), slow.end(), [](const CourseFrame& a, const CourseFrame& b) { return a.ms > b.ms; });
  auto up = std::max_element(frames.begin() + 1, frames.end(),
                             [](const CourseFrame& a, const CourseFrame& b) { return a.uploaded < b.uploaded; });
  out.add("Course bytes uploaded in one frame, max (first frame aside): #" + std::to_string(up->index) + ", line " + up->what,
          up->uploaded / (1024.0 * 1024.0), "MiB", "", 0, "<= 1 MiB");
  // Strictly more than 524,288 bytes; a frame of exactly that size is not counted.
  out.add("Course frames uploading over 512 KiB (first frame aside)",
          double(std::count_if(frames.begin() + 1, frames.end(), [](const CourseFrame& f) { return f.uploaded > 512 * 1024; })),
          "frames");
  for (size_t i = 0; i < 5 && i < slow.size(); ++i)
    out.add("Course slow frame " + std::to_string(i + 1) + ": #" + std::to_string(slow[i].index) + ", line " + slow[i].what,
            slow[i].ms, "ms");
}

// Peak resident memory of a run, KiB, as /usr/bin/time measures it (its own child's maximum).
long peakRssKiB(std::vector<std::string> args, bool& ok) {
  std::string out = g_writable + "rss.txt";
  // args was passed by value, so the prefix does not reach the caller's list. The figure goes to a
  // file with -o because runChild throws the error output away.
  args.insert(args.begin(), {"/usr/bin/time", "-f", "%M", "-o", out});
  double e = 0, m = 0;
  ok = runChild(args, e, nullptr, m);
  long kib = 0;
  if (FILE* f = std::fopen(out.c_str(), "r")) {
    // When the file does not start with a number, 0 is reported.
    if (std::fscanf(f, "%ld", &kib) != 1) kib = 0;
    std::fclose(f);
  }
  return kib;
}
}  // namespace

void processBenches(Results& out, const std::string& exe, const std::string& course) {
  // An empty script gives the game nothing to play, so these runs measure little more than
  // starting up and leaving.
  std::string empty = g_writable + "empty.txt";
  if (FILE* f = std::fopen(empty.c_str(), "w")) std::fclose(f);
  const std::vector<std::string> startArgs = {exe, "--headless", "--seed", "1", "--writable", g_writable + "startup", "--script", empty};
  std::vector<double> toScene, toExit, floorExit;
  for (int i = 0; i < 9; ++i) {
    double e = 0, m = 0;
    // The second time is taken when the marker's output arrives here through the pipe, while the
    // child is still running. A failed start ends the function, so the memory and course rows are
    // left out too.
    if (!runChild(startArgs, e, "\"scene\"", m)) {
      std::fprintf(stderr, "start-up run failed\n");
      return;
    }
    toExit.push_back(e);
    toScene.push_back(m);
    // Reuses e for the floor, which is why the start-up time is stored first.
    runChild({exe, "--version"}, e, nullptr, m);
    floorExit.push_back(e);
  }
  out.add("Start-up: process start to first splash frame and exit, headless", median(toExit), "ms",
          "process floor (--version)", median(floorExit), "< 300 ms");
  out.add("Start-up: process start to the splash scene made", median(toScene), "ms");
  bool ok = false;
  long rss = peakRssKiB(startArgs, ok), floorRss = peakRssKiB({exe, "--version"}, ok);
  out.add("Memory: peak RSS, start-up and one frame", double(rss) / 1024, "MiB", "process floor (--version)", double(floorRss) / 1024);
  if (!course.empty()) {
    long courseRss = peakRssKiB({exe, "--headless", "--seed", "1", "--writable", g_writable + "course", "--script", course}, ok);
    // ok now speaks for the course run, the last call to set it, and chooses the label, so the
    // figure of a script that broke off is not taken for the whole course.
    out.add(ok ? "Memory: peak RSS through the whole course" : "Memory: peak RSS through the course (script stopped early)",
            double(courseRss) / 1024, "MiB", "start-up alone", double(rss) / 1024, "< 160 MiB");
    courseFrameBenches(out, exe, course);
  }
}

bool sdlReplay(const std::string& exe, const std::string& dump, double& full, double& submit) {
  std::string outFile = dump + ".txt";
  // Goes through the shell for the redirections: the two figures end up in a text file beside the
  // dump and error messages are dropped.
  std::string cmd = exe + " " + dump + " > " + outFile + " 2>/dev/null";
  // Cleared first, so the caller finds zeros when the replay cannot be run.
  full = submit = 0;
  if (std::system(cmd.c_str()) != 0) return false;
  FILE* f = std::fopen(outFile.c_str(), "r");
  if (!f) return false;
  // Both numbers must be there, the whole time first and the submission second; a partial line
  // counts as a failure.
  bool ok = std::fscanf(f, "%lf %lf", &full, &submit) == 2;
  std::fclose(f);
  return ok;
}

}  // namespace bench
