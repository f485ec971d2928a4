/*
 * Turns the engine's drawing calls into an ordered list of steps and writes such a list to a
 * binary file. Quads are culled, counted into batches and stored instead of drawn, while target
 * binds and clears still reach GL. pushTarget and popTarget keep a stack of the outer targets'
 * sizes and textures; an empty stack means the frame itself. dumpFrame numbers the textures the
 * steps use, reads their pixels back and writes steps that refer to them by number, so the
 * recorded textures must still exist when it is called.
 */
#include "BenchRenderers.h"

#include "GameBench.h"

#include <GLES2/gl2.h>

#include <map>

#include "render/Texture.h"

namespace bench {

// Leaves ops and copies alone: passes that touch handlers draw before the frame begins belong to
// the same recording, and startFrame is what drops them.
void RecordingRenderer::beginFrame(int w, int h, pw::Size d) {
  quads_.clear();
  frameQuads.clear();
  stack_.clear();
  w_ = w, h_ = h;
  world_ = frameWorld_ = d;
  batches_ = 0;
  lastTex_ = nullptr;
  tex_ = 0;
  RecordedOp op;
  op.kind = RecordedOp::Kind::Target;
  op.w = w, op.h = h;
  if (keepOps) ops.push_back(op);
}

void RecordingRenderer::drawQuad(pw::Texture* t, const pw::QuadVertex v[4], pw::BlendFunc b) {
  if (pw::quadChangesNothing(pw::quadBox(v), b, world_)) return;
  // A new batch starts when the texture or the blend changes, so quads with textures A, A, B, A
  // under one blend count as three.
  if (quads_.empty() || t != lastTex_ || !(b == lastBlend_)) ++batches_;
  lastTex_ = t;
  lastBlend_ = b;
  RecordedQuad q{t, b, {v[0], v[1], v[2], v[3]}};
  quads_.push_back(q);
  if (stack_.empty()) frameQuads.push_back(q);
  RecordedOp op;
  op.kind = RecordedOp::Kind::Quad;
  op.quad = q;
  if (keepOps) ops.push_back(op);
}

void RecordingRenderer::drawColorRect(const pw::Rect& r, pw::Color4F c, pw::BlendFunc b) {
  // Clamps to the range 0 to 1 and rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128.
  auto u8 = [](float f) { return uint8_t(f <= 0 ? 0 : f >= 1 ? 255 : f * 255.f + 0.5f); };
  uint8_t cr = u8(c.r), cg = u8(c.g), cb = u8(c.b), ca = u8(c.a);
  pw::QuadVertex q[4] = {{r.minX(), r.minY(), 0.5f, 0.5f, cr, cg, cb, ca},
                         {r.maxX(), r.minY(), 0.5f, 0.5f, cr, cg, cb, ca},
                         {r.minX(), r.maxY(), 0.5f, 0.5f, cr, cg, cb, ca},
                         {r.maxX(), r.maxY(), 0.5f, 0.5f, cr, cg, cb, ca}};
  drawQuad(nullptr, q, b);
}

void RecordingRenderer::pushTarget(unsigned fbo, int w, int h) {
  stack_.push_back({world_, tex_, w_, h_});
  world_ = pw::Size(float(w), float(h));
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);  // clears between begin and end land in the target
  // Steps name a target by its texture and not its framebuffer, because quads sample the texture
  // and dumpFrame matches the two by that name.
  GLint name = 0;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
  tex_ = unsigned(name);
  w_ = w, h_ = h;
  RecordedOp op;
  op.kind = RecordedOp::Kind::Target;
  op.targetTex = tex_, op.w = w, op.h = h;
  if (keepOps) ops.push_back(op);
}

void RecordingRenderer::popTarget() {
  if (stack_.empty()) return;
  world_ = stack_.back().world;
  tex_ = stack_.back().tex;
  w_ = stack_.back().w, h_ = stack_.back().h;
  stack_.pop_back();
  RecordedOp op;
  op.kind = RecordedOp::Kind::Target;
  op.targetTex = tex_, op.w = w_, op.h = h_;
  if (keepOps) ops.push_back(op);
}

void RecordingRenderer::clearTarget(pw::Color4F c) {
  glClearColor(c.r, c.g, c.b, c.a);
  glClear(GL_COLOR_BUFFER_BIT);
  RecordedOp op;
  op.kind = RecordedOp::Kind::Clear;
  op.clear = c;
  if (keepOps) ops.push_back(op);
}

// No pixels are copied. The framebuffer is bound just long enough to ask which texture it draws
// into, and the earlier binding is put back so that drawing under way is not redirected.
void RecordingRenderer::copyTarget(unsigned fbo, unsigned tex, int, int) {
  GLint prev = 0, name = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prev);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(prev));
  copies[tex] = unsigned(name);
}

void RecordingRenderer::setColorMask(bool r, bool g, bool b, bool a) {
  RecordedOp op;
  op.kind = RecordedOp::Kind::Mask;
  op.alphaOnly = !r && !g && !b && a;
  if (keepOps) ops.push_back(op);
}

void finishGL() {
  uint8_t px[4];
  gl().readPixels(0, 0, 1, 1, px);  // through the renderer, which then knows nothing is queued
}

bool dumpFrame(const std::vector<RecordedOp>& ops, const std::map<unsigned, unsigned>& copies, int frameW,
               int frameH, const char* path) {
  auto sampled = [&](pw::Texture* t) {
    auto it = copies.find(t->glId());
    return it != copies.end() ? it->second : t->glId();
  };
  FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  struct Tex {
    unsigned name;
    int w, h;
    bool target;
  };
  std::map<unsigned, int> index;  // GL name -> place in order
  std::vector<Tex> order;
  auto note = [&](unsigned name, int w, int h, bool target) {
    auto it = index.find(name);
    if (it != index.end()) {
      // A texture may be sampled first and drawn into later; the flag then turns true and stays
      // so, while its number remains the one first given.
      order[size_t(it->second)].target |= target;
      return;
    }
    index[name] = int(order.size());
    order.push_back({name, w, h, target});
  };
  for (auto& op : ops) {
    if (op.kind == RecordedOp::Kind::Target && op.targetTex) note(op.targetTex, op.w, op.h, true);
    if (op.kind == RecordedOp::Kind::Quad && op.quad.tex)
      note(sampled(op.quad.tex), op.quad.tex->width(), op.quad.tex->height(), false);
  }
  GLint prev = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prev);
  GLuint fbo = 0;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  int32_t frame[2] = {frameW, frameH};
  // The file holds the frame's width and height, the texture count, then each texture's width,
  // height, target flag and RGBA bytes, and after these the step count and the steps. Numbers are
  // in native byte order.
  std::fwrite(frame, 4, 2, f);
  uint32_t n = uint32_t(order.size());
  std::fwrite(&n, 4, 1, f);
  for (const Tex& t : order) {
    int32_t head[3] = {t.w, t.h, t.target ? 1 : 0};
    std::vector<uint8_t> px(size_t(t.w) * t.h * 4);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.name, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, t.w, t.h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    std::fwrite(head, 4, 3, f);
    std::fwrite(px.data(), 1, px.size(), f);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(prev));
  glDeleteFramebuffers(1, &fbo);
  n = uint32_t(ops.size());
  std::fwrite(&n, 4, 1, f);
  for (auto& op : ops) {
    // kind, then a = texture index (-1: none / the frame), b and c: blend, size or mask.
    int32_t head[4] = {int32_t(op.kind), -1, 0, 0};
    float colour[4] = {op.clear.r, op.clear.g, op.clear.b, op.clear.a};
    switch (op.kind) {
      case RecordedOp::Kind::Quad:
        // The first loop noted each of these names, so the lookup finds it; a name missed there
        // would be inserted silently as 0.
        head[1] = op.quad.tex ? index[sampled(op.quad.tex)] : -1;
        head[2] = int32_t(op.quad.blend.src), head[3] = int32_t(op.quad.blend.dst);
        break;
      case RecordedOp::Kind::Target:
        head[1] = op.targetTex ? index[op.targetTex] : -1;
        head[2] = op.w, head[3] = op.h;
        break;
      case RecordedOp::Kind::Clear: break;
      case RecordedOp::Kind::Mask: head[2] = op.alphaOnly ? 1 : 0; break;
    }
    // The kind goes out as its position in the enum (Quad 0, Target 1, Clear 2, Mask 3), so
    // reordering the enum changes the file format.
    std::fwrite(head, 4, 4, f);
    if (op.kind == RecordedOp::Kind::Quad) std::fwrite(op.quad.v, sizeof(pw::QuadVertex), 4, f);
    if (op.kind == RecordedOp::Kind::Clear) std::fwrite(colour, 4, 4, f);
  }
  return std::fclose(f) == 0;
}

}  // namespace bench
