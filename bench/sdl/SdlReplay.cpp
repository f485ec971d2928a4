// bench_sdl: the baseline renderer a developer would pick instead of writing one. Replays a
// frame dumped by bench_game through SDL_Renderer's GLES2 driver on SDL's offscreen video
// driver: every pass of it in order (render targets as SDL target textures, drawn into and
// cleared where the game did, then sampled by later quads), one SDL_RenderGeometry call per
// quad with batching on, after the same culling; prints the median whole frame and submission
// times in ms. Each quad samples as the game's pictures must: linear where it scales or turns
// its picture, nearest where it maps texels onto pixels one to one (the same pixels either way).
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <vector>

namespace {
struct Vertex {  // as bench_game writes it (pw::QuadVertex)
  float x, y, u, v;
  uint8_t r, g, b, a;
};
enum class Kind { Quad, Target, Clear, Mask };  // as bench_game writes them
struct Op {
  Kind kind;
  int a, b, c;  // Quad: texture, blend src, dst; Target: texture (-1 the frame), w, h; Mask: alpha only
  Vertex v[4];
  float colour[4];
};

double nowMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}
SDL_BlendFactor factor(int gl) {
  switch (gl) {
    case 0: return SDL_BLENDFACTOR_ZERO;
    case 1: return SDL_BLENDFACTOR_ONE;
    case 0x0300: return SDL_BLENDFACTOR_SRC_COLOR;
    case 0x0301: return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
    case 0x0302: return SDL_BLENDFACTOR_SRC_ALPHA;
    case 0x0303: return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    case 0x0304: return SDL_BLENDFACTOR_DST_ALPHA;
    case 0x0305: return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
    case 0x0306: return SDL_BLENDFACTOR_DST_COLOR;
    default: return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
  }
}
// An upright rectangle, u along x and v along y, on pixel and texel corners, as many pixels as
// texels each way: every pixel centre lands on a texel centre.
bool texelExact(const Vertex v[4], int tw, int th) {
  if (!(v[0].y == v[1].y && v[2].y == v[3].y && v[0].x == v[2].x && v[1].x == v[3].x)) return false;
  if (!(v[0].v == v[1].v && v[2].v == v[3].v && v[0].u == v[2].u && v[1].u == v[3].u)) return false;
  auto whole = [](float f) { return std::fabs(f - std::round(f)) < 1.f / 1024; };
  float u0 = v[0].u * float(tw), u1 = v[1].u * float(tw), t0 = v[0].v * float(th), t1 = v[2].v * float(th);
  return whole(v[0].x) && whole(v[0].y) && whole(u0) && whole(t0) &&
         std::fabs(std::fabs(v[1].x - v[0].x) - std::fabs(u1 - u0)) < 1.f / 1024 &&
         std::fabs(std::fabs(v[2].y - v[0].y) - std::fabs(t1 - t0)) < 1.f / 1024;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  FILE* f = std::fopen(argv[1], "rb");
  if (!f) return 1;
  int32_t frame[2];
  if (std::fread(frame, 4, 2, f) != 2) return 1;
  const int fw = frame[0], fh = frame[1];
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* win = SDL_CreateWindow("bench", 0, 0, fw, fh, SDL_WINDOW_OPENGL);
  SDL_Renderer* ren = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE) : nullptr;
  if (!ren) {
    std::fprintf(stderr, "no SDL renderer: %s\n", SDL_GetError());
    return 1;
  }
  uint32_t n = 0;
  if (std::fread(&n, 4, 1, f) != 1) return 1;
  std::vector<SDL_Texture*> tex;
  std::vector<int> texW, texH;
  for (uint32_t i = 0; i < n; ++i) {
    int32_t head[3];
    if (std::fread(head, 4, 3, f) != 3) return 1;
    std::vector<uint8_t> px(size_t(head[0]) * head[1] * 4);
    if (std::fread(px.data(), 1, px.size(), f) != px.size()) return 1;
    SDL_Texture* t = SDL_CreateTexture(ren, SDL_PIXELFORMAT_ABGR8888,
                                       head[2] ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, head[0], head[1]);
    if (!t) {
      std::fprintf(stderr, "no SDL texture: %s\n", SDL_GetError());
      return 1;
    }
    SDL_UpdateTexture(t, nullptr, px.data(), head[0] * 4);
    tex.push_back(t);
    texW.push_back(head[0]), texH.push_back(head[1]);
  }
  if (std::fread(&n, 4, 1, f) != 1) return 1;
  std::vector<Op> ops(n);
  for (auto& op : ops) {
    int32_t head[4];
    if (std::fread(head, 4, 4, f) != 4) return 1;
    op.kind = Kind(head[0]), op.a = head[1], op.b = head[2], op.c = head[3];
    if (op.kind == Kind::Quad && std::fread(op.v, sizeof(Vertex), 4, f) != 4) return 1;
    if (op.kind == Kind::Clear && std::fread(op.colour, 4, 4, f) != 4) return 1;
  }
  std::fclose(f);
  // Each quad as SDL vertices: the frame is y down, a target keeps GL's rows (its picture is
  // sampled with GL's coordinates); its blend mode on its texture (or the renderer's for colour).
  // Under an alpha-only colour mask the colour channels keep the destination.
  std::vector<std::vector<SDL_Vertex>> verts(ops.size());
  std::vector<SDL_BlendMode> modes(ops.size()), alphaModes(ops.size());
  std::vector<SDL_ScaleMode> scale(ops.size(), SDL_ScaleModeLinear);
  bool inFrame = true;
  for (size_t i = 0; i < ops.size(); ++i) {
    const Op& q = ops[i];
    if (q.kind == Kind::Target) inFrame = q.a < 0;
    if (q.kind != Kind::Quad) continue;
    std::vector<SDL_Vertex> v(4);
    for (int k = 0; k < 4; ++k) {
      float y = inFrame ? float(fh) - q.v[k].y : q.v[k].y;
      v[size_t(k)] = {{q.v[k].x, y}, {q.v[k].r, q.v[k].g, q.v[k].b, q.v[k].a}, {q.v[k].u, q.v[k].v}};
    }
    verts[i] = v;
    modes[i] = SDL_ComposeCustomBlendMode(factor(q.b), factor(q.c), SDL_BLENDOPERATION_ADD, factor(q.b), factor(q.c),
                                          SDL_BLENDOPERATION_ADD);
    if (q.a >= 0 && texelExact(q.v, texW[size_t(q.a)], texH[size_t(q.a)])) scale[i] = SDL_ScaleModeNearest;
    alphaModes[i] = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                               factor(q.b), factor(q.c), SDL_BLENDOPERATION_ADD);
  }
  const int idx[6] = {0, 1, 2, 2, 1, 3};
  std::vector<double> full, submit;
  for (int frameNo = 0; frameNo < 60; ++frameNo) {
    double t0 = nowMs();
    bool alphaOnly = false;
    for (size_t i = 0; i < ops.size(); ++i) {
      const Op& op = ops[i];
      switch (op.kind) {
        case Kind::Target:
          SDL_SetRenderTarget(ren, op.a >= 0 ? tex[size_t(op.a)] : nullptr);
          if (op.a < 0 && i == 0) {  // the frame's own clear
            SDL_SetRenderDrawColor(ren, 0, 0, 0, 255);
            SDL_RenderClear(ren);
          }
          break;
        case Kind::Clear:
          SDL_SetRenderDrawColor(ren, Uint8(op.colour[0] * 255.f + 0.5f), Uint8(op.colour[1] * 255.f + 0.5f),
                                 Uint8(op.colour[2] * 255.f + 0.5f), Uint8(op.colour[3] * 255.f + 0.5f));
          SDL_RenderClear(ren);
          break;
        case Kind::Mask: alphaOnly = op.b != 0; break;
        case Kind::Quad: {
          SDL_Texture* t = op.a >= 0 ? tex[size_t(op.a)] : nullptr;
          SDL_BlendMode m = alphaOnly ? alphaModes[i] : modes[i];
          if (t) {
            SDL_SetTextureBlendMode(t, m);
            SDL_ScaleMode now;
            if (SDL_GetTextureScaleMode(t, &now) == 0 && now != scale[i]) {
              SDL_RenderFlush(ren);  // the quads queued so far keep the mode they were drawn with
              SDL_SetTextureScaleMode(t, scale[i]);
            }
          } else {
            SDL_SetRenderDrawBlendMode(ren, m);
          }
          SDL_RenderGeometry(ren, t, verts[i].data(), 4, idx, 6);
          break;
        }
      }
    }
    SDL_SetRenderTarget(ren, nullptr);
    SDL_RenderFlush(ren);
    double t1 = nowMs();
    uint8_t px[4];
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(ren, &one, SDL_PIXELFORMAT_ABGR8888, px, 4);  // waits for the drawing
    double t2 = nowMs();
    if (frameNo >= 5) full.push_back(t2 - t0), submit.push_back(t1 - t0);
  }
  std::printf("%.4f %.4f\n", median(full), median(submit));
  for (SDL_Texture* t : tex) SDL_DestroyTexture(t);
  SDL_DestroyRenderer(ren);
  SDL_DestroyWindow(win);
  SDL_Quit();
  return 0;
}
