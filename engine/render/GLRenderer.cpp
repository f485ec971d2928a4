#include "render/GLRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "base/Log.h"
#include "render/Texture.h"

namespace pw {
namespace {

const char* kVertexShader = R"(#version 100
attribute vec2 a_pos;
attribute vec2 a_uv;
attribute vec4 a_color;
uniform vec4 u_proj;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
  gl_Position = vec4(a_pos * u_proj.xy + u_proj.zw, 0.0, 1.0);
  v_uv = a_uv;
  v_color = a_color;
}
)";

const char* kFragmentShader = R"(#version 100
precision mediump float;
uniform sampler2D u_tex;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
  gl_FragColor = texture2D(u_tex, v_uv) * v_color;
}
)";

GLuint compile(GLenum type, const char* src) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[512] = {0};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    logLine("GLRenderer", "shader does not compile: %s", log);
  }
  return s;
}

}  // namespace

GLRenderer::GLRenderer() {
  GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader), fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) logLine("GLRenderer", "shader program does not link");
  glDeleteShader(vs);
  glDeleteShader(fs);
  locPos_ = glGetAttribLocation(program_, "a_pos");
  locUV_ = glGetAttribLocation(program_, "a_uv");
  locColor_ = glGetAttribLocation(program_, "a_color");
  locProj_ = glGetUniformLocation(program_, "u_proj");
  locTex_ = glGetUniformLocation(program_, "u_tex");

  std::vector<uint16_t> idx(size_t(kMaxQuads) * 6);
  for (int q = 0; q < kMaxQuads; ++q) {
    uint16_t b = uint16_t(q * 4);
    uint16_t* p = &idx[size_t(q) * 6];
    p[0] = b; p[1] = uint16_t(b + 1); p[2] = uint16_t(b + 2);
    p[3] = uint16_t(b + 2); p[4] = uint16_t(b + 1); p[5] = uint16_t(b + 3);
  }
  glGenBuffers(1, &ibo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * 2), idx.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(sizeof(QuadVertex) * 4 * kMaxQuads), nullptr, GL_DYNAMIC_DRAW);

  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  verts_.reserve(size_t(kMaxQuads) * 4);
  glEnable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  softwareQueue_ = name && (std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe"));
  checkError("setup");
}

GLRenderer::~GLRenderer() {
  glDeleteProgram(program_);
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
  glDeleteTextures(1, &white_);
}

void GLRenderer::apply(const TargetState& s) {
  glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
  glViewport(s.x, s.y, s.w, s.h);
  glColorMask(s.mask[0], s.mask[1], s.mask[2], s.mask[3]);
}

void GLRenderer::handOver(bool frameStart) {
  if (!softwareQueue_) return;
  // At a frame's start the last frame has had the time between frames to finish: waiting for
  // it there costs nothing in a paced loop. In the middle of a frame a wait stalls this
  // thread on the rasterizer, so it waits only when many passes pile up (a touch handler
  // drawing into targets again and again).
  if (frameStart ? handedOver_ > 0 : ++handedOver_ >= kMaxQueuedPasses) {
    glFinish();
    handedOver_ = 0;
  }
}

void GLRenderer::beginFrame(int viewportW, int viewportH, Size designSize) {
  if (!stack_.empty()) {
    logLine("GLRenderer", "a render target was left open at the frame's start");
    stack_.clear();
  }
  verts_.clear();
  batches_.clear();
  clearQueued_ = false;
  drawCalls_ = 0;
  cur_ = TargetState{};
  cur_.fbo = frameFbo_;
  cur_.x = frameX_;
  cur_.y = frameY_;
  frameX_ = frameY_ = 0;  // for this frame only
  cur_.w = viewportW;
  cur_.h = viewportH;
  cur_.world = designSize;
  handOver(true);
  apply(cur_);
  clearPending_ = true;  // cleared at the first draw, unless that draw covers every pixel
}

void GLRenderer::clearFrameNow() {
  if (!clearPending_) return;
  clearPending_ = false;
  clearQueued_ = true;  // before the batches kept so far: none yet, or they were dropped
}

void GLRenderer::endFrame() {
  clearFrameNow();
  flush();
  ++handedOver_;
  checkError("frame");
}

void GLRenderer::drawQuad(Texture* tex, const QuadVertex v[4], BlendFunc blend) {
  const QuadBox box = quadBox(v);
  if (cull_ && quadChangesNothing(box, blend, cur_.world)) return;
  unsigned id = tex ? tex->glId() : white_;
  if (id == 0) return;
  // An opaque picture at full opacity replaces the pixels under it: the same result with no
  // blending, which a software rasterizer fills several times faster.
  bool solid = cull_ && tex && tex->opaque() && (blend == BlendFunc::premultiplied() || blend == BlendFunc::straight()) &&
               v[0].a == 255 && v[1].a == 255 && v[2].a == 255 && v[3].a == 255;
  if (solid) blend = BlendFunc::disabled();
  const bool upright = (v[0].x == v[2].x && v[1].x == v[3].x && v[0].y == v[1].y && v[2].y == v[3].y) ||
                       (v[0].x == v[1].x && v[2].x == v[3].x && v[0].y == v[2].y && v[1].y == v[3].y);
  const bool allChannels = cur_.mask[0] && cur_.mask[1] && cur_.mask[2] && cur_.mask[3];
  if (solid && upright && allChannels && box.x0 <= 0 && box.y0 <= 0 && box.x1 >= cur_.world.width &&
      box.y1 >= cur_.world.height) {
    // Every pixel of the pass is replaced: what was to be drawn under it never shows.
    verts_.clear();
    batches_.clear();
    clearPending_ = clearQueued_ = false;
  } else {
    clearFrameNow();
  }
  if (!stack_.empty() && cur_.world.width > 0 && cur_.world.height > 0) {
    const float sx = float(cur_.w) / cur_.world.width, sy = float(cur_.h) / cur_.world.height;
    markDirty(int(std::floor(box.x0 * sx)) - 1, int(std::floor(box.y0 * sy)) - 1, int(std::ceil(box.x1 * sx)) + 1,
              int(std::ceil(box.y1 * sy)) + 1);
  }
  Batch* last = batches_.empty() ? nullptr : &batches_.back();
  if (last && last->tex == id && last->blend == blend && last->quads < size_t(kMaxQuads)) {
    ++last->quads;
  } else {
    batches_.push_back({id, blend, verts_.size() / 4, 1});
  }
  verts_.insert(verts_.end(), v, v + 4);
}

void GLRenderer::drawColorRect(const Rect& r, Color4F c, BlendFunc blend) {
  auto u8 = [](float f) { return uint8_t(f <= 0 ? 0 : f >= 1 ? 255 : f * 255.f + 0.5f); };
  uint8_t cr = u8(c.r), cg = u8(c.g), cb = u8(c.b), ca = u8(c.a);
  QuadVertex q[4] = {{r.minX(), r.minY(), 0.5f, 0.5f, cr, cg, cb, ca},
                     {r.maxX(), r.minY(), 0.5f, 0.5f, cr, cg, cb, ca},
                     {r.minX(), r.maxY(), 0.5f, 0.5f, cr, cg, cb, ca},
                     {r.maxX(), r.maxY(), 0.5f, 0.5f, cr, cg, cb, ca}};
  drawQuad(nullptr, q, blend);
}

void GLRenderer::flush() {
  if (clearQueued_) {
    clearQueued_ = false;
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  for (const Batch& b : batches_) submit(b);
  batches_.clear();
  verts_.clear();
  checkError("flush");
}

void GLRenderer::submit(const Batch& b) {
  const QuadVertex* verts = &verts_[b.first * 4];
  glUseProgram(program_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  // A fresh store each batch: writing into one the GPU may still read from makes ANGLE end
  // its pass and copy the buffer, and llvmpipe wait.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(b.quads * 4 * sizeof(QuadVertex)), verts,
               GL_STREAM_DRAW);
  glEnableVertexAttribArray(GLuint(locPos_));
  glEnableVertexAttribArray(GLuint(locUV_));
  glEnableVertexAttribArray(GLuint(locColor_));
  glVertexAttribPointer(GLuint(locPos_), 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                        reinterpret_cast<void*>(offsetof(QuadVertex, x)));
  glVertexAttribPointer(GLuint(locUV_), 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                        reinterpret_cast<void*>(offsetof(QuadVertex, u)));
  glVertexAttribPointer(GLuint(locColor_), 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(QuadVertex),
                        reinterpret_cast<void*>(offsetof(QuadVertex, r)));
  float w = cur_.world.width > 0 ? cur_.world.width : 1, h = cur_.world.height > 0 ? cur_.world.height : 1;
  glUniform4f(locProj_, 2.f / w, 2.f / h, -1.f, -1.f);
  glUniform1i(locTex_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, b.tex);
  bool blending = !(b.blend == BlendFunc::disabled());
  if (blending != blending_) {
    if (blending) glEnable(GL_BLEND);
    else glDisable(GL_BLEND);
    blending_ = blending;
  }
  if (blending) glBlendFunc(b.blend.src, b.blend.dst);
  glDrawElements(GL_TRIANGLES, GLsizei(b.quads * 6), GL_UNSIGNED_SHORT, nullptr);
  ++drawCalls_;
}

void GLRenderer::setColorMask(bool r, bool g, bool b, bool a) {
  bool m[4] = {r, g, b, a};
  if (m[0] == cur_.mask[0] && m[1] == cur_.mask[1] && m[2] == cur_.mask[2] && m[3] == cur_.mask[3]) return;
  clearFrameNow();  // the frame's clear is of every channel
  flush();
  for (int i = 0; i < 4; ++i) cur_.mask[i] = m[i];
  glColorMask(r, g, b, a);
}

void GLRenderer::pushTarget(unsigned fbo, int w, int h) {
  clearFrameNow();
  flush();
  stack_.push_back(cur_);
  cur_ = TargetState{};
  cur_.fbo = fbo;
  cur_.w = w;
  cur_.h = h;
  cur_.world = Size(float(w), float(h));
  apply(cur_);
  handOver(false);
}

void GLRenderer::popTarget() {
  flush();
  if (stack_.empty()) {
    logLine("GLRenderer", "popTarget without pushTarget");
    return;
  }
  cur_ = stack_.back();
  stack_.pop_back();
  apply(cur_);
  handOver(false);
}

void GLRenderer::clearTarget(Color4F c) {
  if (cur_.mask[0] && cur_.mask[1] && cur_.mask[2] && cur_.mask[3]) {
    verts_.clear();  // every pixel is replaced: nothing kept so far would show
    batches_.clear();
    clearPending_ = clearQueued_ = false;
  }
  flush();
  glClearColor(c.r, c.g, c.b, c.a);
  glClear(GL_COLOR_BUFFER_BIT);
  if (!stack_.empty()) dirty_.erase(cur_.fbo);  // the whole target
}

void GLRenderer::markDirty(int x0, int y0, int x1, int y1) {
  auto [it, fresh] = dirty_.try_emplace(cur_.fbo, Dirty{x0, y0, x1, y1});
  if (fresh) return;
  Dirty& d = it->second;
  if (d.x0 >= d.x1) d = {x0, y0, x1, y1};
  else d = {std::min(d.x0, x0), std::min(d.y0, y0), std::max(d.x1, x1), std::max(d.y1, y1)};
}

void GLRenderer::copyTarget(unsigned fbo, unsigned tex, int w, int h) {
  flush();
  Dirty d{0, 0, w, h};
  if (auto it = dirty_.find(fbo); it != dirty_.end()) d = it->second;
  d = {std::max(d.x0, 0), std::max(d.y0, 0), std::min(d.x1, w), std::min(d.y1, h)};
  dirty_[fbo] = Dirty{0, 0, 0, 0};  // nothing new since this copy
  if (d.x0 >= d.x1 || d.y0 >= d.y1) return;
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glBindTexture(GL_TEXTURE_2D, tex);
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, d.x0, d.y0, d.x0, d.y0, d.x1 - d.x0, d.y1 - d.y0);
  glBindFramebuffer(GL_FRAMEBUFFER, cur_.fbo);
  checkError("copy");
}

bool GLRenderer::readPixels(int x, int y, int w, int h, uint8_t* out) {
  clearFrameNow();
  flush();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(cur_.x + x, cur_.y + y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out);
  handedOver_ = 0;  // a read-back waits for everything handed over
  return glGetError() == GL_NO_ERROR;
}

void GLRenderer::checkError(const char* where) {
#ifndef NDEBUG
  GLenum e = glGetError();
  if (e != GL_NO_ERROR && !errorLogged_) {
    errorLogged_ = true;
    logLine("GLRenderer", "GL error 0x%x after %s", e, where);
  }
#else
  (void)where;
#endif
}

}  // namespace pw
