#include "render/GLRenderer.h"

#include <GLES2/gl2.h>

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

// A transparent, colour-neutral quad leaves pixels alone under these destination factors.
bool leavesDestination(unsigned dst) { return dst == GL_ONE || dst == GL_ONE_MINUS_SRC_ALPHA || dst == GL_ONE_MINUS_SRC_COLOR; }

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
  flush();
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
}

void GLRenderer::endFrame() {
  clearFrameNow();
  flush();
  ++handedOver_;
  checkError("frame");
}

void GLRenderer::drawQuad(Texture* tex, const QuadVertex v[4], BlendFunc blend) {
  float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
  bool clear = true;
  for (int i = 0; i < 4; ++i) {
    x0 = std::min(x0, v[i].x); x1 = std::max(x1, v[i].x);
    y0 = std::min(y0, v[i].y); y1 = std::max(y1, v[i].y);
    clear = clear && (v[i].r | v[i].g | v[i].b | v[i].a) == 0;
  }
  if (cull_ && (x1 <= 0 || y1 <= 0 || x0 >= cur_.world.width || y0 >= cur_.world.height)) return;
  if (cull_ && clear && leavesDestination(blend.dst)) return;
  unsigned id = tex ? tex->glId() : white_;
  if (id == 0) return;
  // An opaque picture at full opacity replaces the pixels under it: the same result with no
  // blending, which a software rasterizer fills several times faster.
  bool solid = cull_ && tex && tex->opaque() && (blend == BlendFunc::premultiplied() || blend == BlendFunc::straight()) &&
               v[0].a == 255 && v[1].a == 255 && v[2].a == 255 && v[3].a == 255;
  if (solid) blend = BlendFunc::disabled();
  if (clearPending_) {
    bool upright = (v[0].x == v[2].x && v[1].x == v[3].x && v[0].y == v[1].y && v[2].y == v[3].y) ||
                   (v[0].x == v[1].x && v[2].x == v[3].x && v[0].y == v[2].y && v[1].y == v[3].y);
    if (solid && upright && x0 <= 0 && y0 <= 0 && x1 >= cur_.world.width && y1 >= cur_.world.height) clearPending_ = false;
    else clearFrameNow();
  }
  if (!verts_.empty() && (id != batchTex_ || !(blend == batchBlend_) || verts_.size() >= size_t(kMaxQuads) * 4)) flush();
  batchTex_ = id;
  batchBlend_ = blend;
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
  if (verts_.empty()) return;
  glUseProgram(program_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts_.size() * sizeof(QuadVertex)), verts_.data(), GL_STREAM_DRAW);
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
  glBindTexture(GL_TEXTURE_2D, batchTex_);
  bool blending = !(batchBlend_ == BlendFunc::disabled());
  if (blending != blending_) {
    if (blending) glEnable(GL_BLEND);
    else glDisable(GL_BLEND);
    blending_ = blending;
  }
  if (blending) glBlendFunc(batchBlend_.src, batchBlend_.dst);
  glDrawElements(GL_TRIANGLES, GLsizei(verts_.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
  ++drawCalls_;
  verts_.clear();
  checkError("flush");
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
