// Frame costs on the headless context (llvmpipe), each beside a plain baseline run in the same
// process: a 250-sprite scene (batched vs one draw call per sprite), 1,000 brush stamps into a
// target, and a 768 x 1024 capture saved as PNG (fast encoder vs libpng defaults).
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "base/Log.h"
#include "base/Ref.h"
#include "platform/FileUtils.h"
#include "headless/HeadlessGL.h"
#include "render/Renderer.h"
#include "render/Texture.h"
#include "scene/RenderTarget.h"
#include "scene/Sprite.h"

using namespace pw;

namespace {

// Forwards to the real renderer, flushing after every quad: one draw call per sprite.
class UnbatchedRenderer : public Renderer {
 public:
  // Keeps a reference and owns nothing, so the wrapped renderer has to outlive this object.
  explicit UnbatchedRenderer(Renderer& r) : r_(r) {}
  void beginFrame(int w, int h, Size d) override { r_.beginFrame(w, h, d); }
  void endFrame() override { r_.endFrame(); }
  void drawQuad(Texture* t, const QuadVertex v[4], BlendFunc b) override { r_.drawQuad(t, v, b); r_.flush(); }
  void drawColorRect(const Rect& rc, Color4F c, BlendFunc b) override { r_.drawColorRect(rc, c, b); r_.flush(); }
  void flush() override { r_.flush(); }
  void setColorMask(bool a, bool b, bool c, bool d) override { r_.setColorMask(a, b, c, d); }
  // The count is the wrapped renderer's own, so the draws forced by the extra flushes are in it.
  unsigned drawCallsThisFrame() const override { return r_.drawCallsThisFrame(); }
 private:
  Renderer& r_;
};

Texture* solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  // Widening w first makes the whole product size_t, so a large picture cannot overflow int.
  std::vector<uint8_t> px(size_t(w) * h * 4);
  for (size_t i = 0; i < px.size(); i += 4) { px[i] = r; px[i + 1] = g; px[i + 2] = b; px[i + 3] = a; }
  return Texture::createWithRGBA(w, h, px.data());
}

// Built on the first call and then shared, so the batched and unbatched runs draw the same
// sprites. The first call makes textures and therefore needs the GL context to exist.
Node* scene250() {
  static RefPtr<Node> root;
  if (!root) {
    root = Node::create();
    Texture* tex[3] = {solid(64, 64, 250, 120, 60, 255), solid(64, 64, 60, 200, 90, 200), solid(64, 64, 90, 90, 250, 128)};
    // No release follows: the textures stay for the life of the process, as the static root does.
    for (auto* t : tex) t->retain();
    for (int i = 0; i < 250; ++i) {
      // Grouped by texture, as a screen's layers are.
      Sprite* s = Sprite::createWithTexture(tex[i * 3 / 250]);
      // The strides wrap round the frame and scatter the sprites: number 21 lands at x 777 % 768 =
      // 9 and y 1113 % 1024 = 89. Sprites 0 to 83 share the first texture, 84 to 166 the second
      // and the rest the third.
      s->setPosition(float(37 * i % 768), float(53 * i % 1024));
      s->setRotation(float(i % 30));
      root->addChild(s);
    }
    AutoreleasePool::shared().drain();
  }
  return root.get();
}

// GL calls may return before the drawing is done; without this read the loops would time little
// more than handing over the commands.
void finish() {
  uint8_t px[4];
  glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);  // waits for the GPU thread
}

// Both variants run the same loop and differ just in the renderer passed to visit.
// Renderer::current() is dereferenced unchecked, so main has to create the context first.
void sceneFrame(benchmark::State& state, bool batched) {
  Renderer& gl = *Renderer::current();
  UnbatchedRenderer plain(gl);
  Renderer& r = batched ? gl : static_cast<Renderer&>(plain);
  Node* root = scene250();
  for (auto _ : state) {
    r.beginFrame(768, 1024, Size(768, 1024));
    root->visit(r, Affine::identity());
    r.endFrame();
    finish();
  }
  // Read after the loop, this is the count for the last frame, not a sum over the iterations.
  state.counters["draw_calls"] = gl.drawCallsThisFrame();
}
void BM_Scene250_Batched(benchmark::State& s) { sceneFrame(s, true); }
void BM_Scene250_OneCallPerSprite(benchmark::State& s) { sceneFrame(s, false); }

void stamps(benchmark::State& state, bool batched) {
  Renderer& gl = *Renderer::current();
  UnbatchedRenderer plain(gl);
  Renderer& r = batched ? gl : static_cast<Renderer&>(plain);
  // The target and brush are held by RefPtr for the whole run, and making them stays outside the
  // timed loop.
  RefPtr<RenderTarget> t = RenderTarget::create(768, 1024);
  RefPtr<Sprite> brush = Sprite::createWithTexture(solid(16, 16, 255, 255, 255, 255));
  for (auto _ : state) {
    t->begin();
    for (int i = 0; i < 1000; ++i) {
      // The stamps run from x 100 to 599.5 and y 200 to 399, so all of them fall inside the 768 x
      // 1024 target.
      brush->setPosition(100.f + float(i) * 0.5f, 200.f + float(i % 200));
      brush->visit(r, Affine::identity());
    }
    t->end();
    finish();
  }
}
void BM_Stamps1000_Batched(benchmark::State& s) { stamps(s, true); }
void BM_Stamps1000_OneCallPerStamp(benchmark::State& s) { stamps(s, false); }

// Draws the scene into the target once; the capture benchmarks share the result, and each fetches
// it before its loop, so the drawing is not timed.
RenderTarget* capture() {
  static RefPtr<RenderTarget> t;
  if (!t) {
    t = RenderTarget::create(768, 1024);
    t->beginWithClear(0.9f, 0.8f, 0.6f, 1);
    t->drawNode(scene250());
    t->end();
  }
  return t.get();
}

void BM_Capture768x1024_SaveFastPNG(benchmark::State& state) {
  RenderTarget* t = capture();
  for (auto _ : state) benchmark::DoNotOptimize(t->saveToFile("bench_capture.png"));
}

// Spells out readback, encoding and file writing. The vector is new in each iteration, so growing
// it is part of the measured time.
void BM_Capture768x1024_SaveLibpngDefault(benchmark::State& state) {
  RenderTarget* t = capture();
  std::string path = FileUtils::shared().writablePath() + "bench_capture_libpng.png";
  for (auto _ : state) {
    Image img = t->newImage();
    std::vector<uint8_t> png;
    img.encodePNGWithLibpng(png);
    benchmark::DoNotOptimize(FileUtils::shared().writeFileAtomic(path, png.data(), png.size()));
  }
}

// Where the fast save's time goes.
void BM_Capture768x1024_ReadbackOnly(benchmark::State& state) {
  RenderTarget* t = capture();
  for (auto _ : state) benchmark::DoNotOptimize(t->newImage());
}
void BM_Capture768x1024_EncodeFastOnly(benchmark::State& state) {
  // The readback happens before the loop, which leaves the encoder alone to be timed.
  Image img = capture()->newImage();
  std::vector<uint8_t> png;
  for (auto _ : state) benchmark::DoNotOptimize(img.encodePNG(png));
  // Size of the PNG from the last iteration, to set against the time it took.
  state.counters["bytes"] = double(png.size());
}

// These registrations run during static initialisation, before main; the bodies wait for
// RunSpecifiedBenchmarks, when the context is there.
BENCHMARK(BM_Scene250_Batched)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scene250_OneCallPerSprite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stamps1000_Batched)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stamps1000_OneCallPerStamp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Capture768x1024_SaveFastPNG)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Capture768x1024_SaveLibpngDefault)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Capture768x1024_ReadbackOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Capture768x1024_EncodeFastOnly)->Unit(benchmark::kMillisecond);

}  // namespace

// The order matters: the writable path is set before a benchmark saves a file, and the context
// exists before one draws and is destroyed after the last has finished.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // mkdtemp writes the final name over the X characters, so this has to be a writable array and
  // not a pointer to a literal.
  char dir[] = "/tmp/pw-bench-XXXXXX";
  if (!mkdtemp(dir)) return 1;
  FileUtils::shared().setWritablePath(dir);
  if (!HeadlessGL::shared().create(768, 1024)) {
    std::fprintf(stderr, "no headless GL context\n");
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  HeadlessGL::shared().destroy();
  std::string cmd = std::string("rm -rf ") + dir;
  // A failed removal of the temporary directory also makes the program exit with 1.
  return std::system(cmd.c_str()) == 0 ? 0 : 1;
}
