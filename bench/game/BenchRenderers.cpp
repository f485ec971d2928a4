#include "BenchRenderers.h"

#include "GameBench.h"

#include <GLES2/gl2.h>

#include <map>

#include "render/Texture.h"

namespace bench {

void RecordingRenderer::beginFrame(int w, int h, pw::Size d) {
  quads_.clear();
  frameQuads.clear();
  stack_.clear();
  w_ = w, h_ = h;
  world_ = frameWorld_ = d;
  batches_ = 0;
  lastTex_ = nullptr;
}

void RecordingRenderer::drawQuad(pw::Texture* t, const pw::QuadVertex v[4], pw::BlendFunc b) {
  if (pw::quadChangesNothing(pw::quadBox(v), b, world_)) return;
  if (quads_.empty() || t != lastTex_ || !(b == lastBlend_)) ++batches_;
  lastTex_ = t;
  lastBlend_ = b;
  RecordedQuad q{t, b, {v[0], v[1], v[2], v[3]}};
  quads_.push_back(q);
  if (stack_.empty()) frameQuads.push_back(q);
}

void RecordingRenderer::drawColorRect(const pw::Rect& r, pw::Color4F c, pw::BlendFunc b) {
  auto u8 = [](float f) { return uint8_t(f <= 0 ? 0 : f >= 1 ? 255 : f * 255.f + 0.5f); };
  uint8_t cr = u8(c.r), cg = u8(c.g), cb = u8(c.b), ca = u8(c.a);
  pw::QuadVertex q[4] = {{r.minX(), r.minY(), 0.5f, 0.5f, cr, cg, cb, ca},
                         {r.maxX(), r.minY(), 0.5f, 0.5f, cr, cg, cb, ca},
                         {r.minX(), r.maxY(), 0.5f, 0.5f, cr, cg, cb, ca},
                         {r.maxX(), r.maxY(), 0.5f, 0.5f, cr, cg, cb, ca}};
  drawQuad(nullptr, q, b);
}

void RecordingRenderer::pushTarget(unsigned fbo, int w, int h) {
  stack_.push_back(world_);
  world_ = pw::Size(float(w), float(h));
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);  // clears between begin and end land in the target
}

void RecordingRenderer::popTarget() {
  if (stack_.empty()) return;
  world_ = stack_.back();
  stack_.pop_back();
}

void finishGL() {
  uint8_t px[4];
  gl().readPixels(0, 0, 1, 1, px);  // through the renderer, which then knows nothing is queued
}

bool dumpFrame(const std::vector<RecordedQuad>& quads, const char* path) {
  FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  std::map<pw::Texture*, int> index;
  std::vector<pw::Texture*> order;
  for (auto& q : quads)
    if (q.tex && !index.count(q.tex)) {
      index[q.tex] = int(order.size());
      order.push_back(q.tex);
    }
  GLint prev = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prev);
  GLuint fbo = 0;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  uint32_t n = uint32_t(order.size());
  std::fwrite(&n, 4, 1, f);
  for (pw::Texture* t : order) {
    int32_t wh[2] = {t->width(), t->height()};
    std::vector<uint8_t> px(size_t(wh[0]) * wh[1] * 4);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->glId(), 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, wh[0], wh[1], GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    std::fwrite(wh, 4, 2, f);
    std::fwrite(px.data(), 1, px.size(), f);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(prev));
  glDeleteFramebuffers(1, &fbo);
  n = uint32_t(quads.size());
  std::fwrite(&n, 4, 1, f);
  for (auto& q : quads) {
    int32_t head[3] = {q.tex ? index[q.tex] : -1, int32_t(q.blend.src), int32_t(q.blend.dst)};
    std::fwrite(head, 4, 3, f);
    std::fwrite(q.v, sizeof(pw::QuadVertex), 4, f);
  }
  return std::fclose(f) == 0;
}

}  // namespace bench
