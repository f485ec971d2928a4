// bench_sdl: the baseline renderer a developer would pick instead of writing one. Replays a
// frame dumped by bench_game (textures and quads after culling) through SDL_Renderer's GLES2
// driver on SDL's offscreen video driver, one SDL_RenderGeometry call per quad with batching
// on, and prints the median whole frame and submission times in ms.
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <vector>

namespace {
struct Vertex {  // as bench_game writes it (pw::QuadVertex)
  float x, y, u, v;
  uint8_t r, g, b, a;
};
struct Quad {
  int tex, src, dst;
  Vertex v[4];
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
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  FILE* f = std::fopen(argv[1], "rb");
  if (!f) return 1;
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* win = SDL_CreateWindow("bench", 0, 0, 768, 1024, SDL_WINDOW_OPENGL);
  SDL_Renderer* ren = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!ren) {
    std::fprintf(stderr, "no SDL renderer: %s\n", SDL_GetError());
    return 1;
  }
  uint32_t n = 0;
  if (std::fread(&n, 4, 1, f) != 1) return 1;
  std::vector<SDL_Texture*> tex;
  for (uint32_t i = 0; i < n; ++i) {
    int32_t wh[2];
    if (std::fread(wh, 4, 2, f) != 2) return 1;
    std::vector<uint8_t> px(size_t(wh[0]) * wh[1] * 4);
    if (std::fread(px.data(), 1, px.size(), f) != px.size()) return 1;
    SDL_Texture* t = SDL_CreateTexture(ren, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, wh[0], wh[1]);
    SDL_UpdateTexture(t, nullptr, px.data(), wh[0] * 4);
    tex.push_back(t);
  }
  if (std::fread(&n, 4, 1, f) != 1) return 1;
  std::vector<Quad> quads(n);
  for (auto& q : quads) {
    int32_t head[3];
    if (std::fread(head, 4, 3, f) != 3 || std::fread(q.v, sizeof(Vertex), 4, f) != 4) return 1;
    q.tex = head[0], q.src = head[1], q.dst = head[2];
  }
  std::fclose(f);
  // Each quad as SDL vertices, y down; its blend mode on its texture (or the renderer's for colour).
  std::vector<std::vector<SDL_Vertex>> verts;
  std::vector<SDL_BlendMode> modes;
  for (auto& q : quads) {
    std::vector<SDL_Vertex> v(4);
    for (int k = 0; k < 4; ++k)
      v[size_t(k)] = {{q.v[k].x, 1024.f - q.v[k].y}, {q.v[k].r, q.v[k].g, q.v[k].b, q.v[k].a}, {q.v[k].u, q.v[k].v}};
    verts.push_back(v);
    modes.push_back(SDL_ComposeCustomBlendMode(factor(q.src), factor(q.dst), SDL_BLENDOPERATION_ADD, factor(q.src),
                                               factor(q.dst), SDL_BLENDOPERATION_ADD));
  }
  const int idx[6] = {0, 1, 2, 2, 1, 3};
  std::vector<double> full, submit;
  for (int frame = 0; frame < 60; ++frame) {
    double t0 = nowMs();
    SDL_SetRenderDrawColor(ren, 0, 0, 0, 255);
    SDL_RenderClear(ren);
    for (size_t i = 0; i < quads.size(); ++i) {
      SDL_Texture* t = quads[i].tex >= 0 ? tex[size_t(quads[i].tex)] : nullptr;
      if (t) SDL_SetTextureBlendMode(t, modes[i]);
      else SDL_SetRenderDrawBlendMode(ren, modes[i]);
      SDL_RenderGeometry(ren, t, verts[i].data(), 4, idx, 6);
    }
    SDL_RenderFlush(ren);
    double t1 = nowMs();
    uint8_t px[4];
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(ren, &one, SDL_PIXELFORMAT_ABGR8888, px, 4);  // waits for the drawing
    double t2 = nowMs();
    if (frame >= 5) full.push_back(t2 - t0), submit.push_back(t1 - t0);
  }
  std::printf("%.4f %.4f\n", median(full), median(submit));
  SDL_DestroyRenderer(ren);
  SDL_DestroyWindow(win);
  SDL_Quit();
  return 0;
}
