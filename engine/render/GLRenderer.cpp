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

double pixelsCovered(const QuadVertex q[4], float sx, float sy, const float clip[4]);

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

// Pictures shown untinted at full opacity: the picture alone. With no colour to interpolate and
// multiply, a software rasterizer fills them faster (5 % of a busy frame on llvmpipe).
const char* kUntintedVertexShader = R"(#version 100
attribute vec2 a_pos;
attribute vec2 a_uv;
uniform vec4 u_proj;
varying vec2 v_uv;
void main() {
  gl_Position = vec4(a_pos * u_proj.xy + u_proj.zw, 0.0, 1.0);
  v_uv = a_uv;
}
)";

// Counting: each fragment adds one to the red channel, whatever it would have drawn.
const char* kCountingFragmentShader = R"(#version 100
precision mediump float;
void main() {
  gl_FragColor = vec4(1.0 / 255.0, 0.0, 0.0, 0.0);
}
)";

const char* kUntintedFragmentShader = R"(#version 100
precision mediump float;
uniform sampler2D u_tex;
varying vec2 v_uv;
void main() {
  gl_FragColor = texture2D(u_tex, v_uv);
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

GLRenderer::Program GLRenderer::link(const char* vertex, const char* fragment) {
  GLuint vs = compile(GL_VERTEX_SHADER, vertex), fs = compile(GL_FRAGMENT_SHADER, fragment);
  Program p;
  p.id = glCreateProgram();
  glAttachShader(p.id, vs);
  glAttachShader(p.id, fs);
  // The same places in both programs: one vertex layout serves either.
  glBindAttribLocation(p.id, kPos, "a_pos");
  glBindAttribLocation(p.id, kUV, "a_uv");
  glBindAttribLocation(p.id, kColor, "a_color");
  glLinkProgram(p.id);
  GLint ok = 0;
  glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
  if (!ok) logLine("GLRenderer", "shader program does not link");
  glDeleteShader(vs);
  glDeleteShader(fs);
  p.proj = glGetUniformLocation(p.id, "u_proj");
  p.tex = glGetUniformLocation(p.id, "u_tex");
  glUseProgram(p.id);
  glUniform1i(p.tex, 0);  // one texture unit
  return p;
}

GLRenderer::GLRenderer() {
  tinted_ = link(kVertexShader, kFragmentShader);
  untinted_ = link(kUntintedVertexShader, kUntintedFragmentShader);
  counting_ = link(kUntintedVertexShader, kCountingFragmentShader);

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
  dropUnder();
  glDeleteProgram(tinted_.id);
  glDeleteProgram(untinted_.id);
  glDeleteProgram(counting_.id);
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
  glDeleteTextures(1, &white_);
  if (scratchFbo_) glDeleteFramebuffers(1, &scratchFbo_);
}

void GLRenderer::apply(const TargetState& s) {
  glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
  glViewport(s.x, s.y, s.w, s.h);
  glColorMask(s.mask[0], s.mask[1], s.mask[2], s.mask[3]);
}

void GLRenderer::handOver(bool frameStart) {
  if (!softwareQueue_) return;
  if (frameStart && framesShown_) {
    handedOver_ = 0;
    return;
  }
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
  cuts_.clear();
  base_.on = false;
  clearQueued_ = false;
  heldFrame_.verts.clear();
  heldFrame_.batches.clear();
  heldFrame_.cuts.clear();
  heldFrame_.base.on = heldFrame_.clearQueued = frameHeld_ = false;
  drawCalls_ = quadsDrawn_ = inCells_ = textureChanges_ = lastDrawnTex_ = 0;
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
  if (countingOn_) {  // counts start from none, whatever covers the frame
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  clearPending_ = true;  // cleared at the first draw, unless that draw covers every pixel
  barsShow_ = cur_.x != 0 || cur_.y != 0;  // letterboxed: the picture does not fill the surface
}

void GLRenderer::clearFrameNow() {
  if (!clearPending_) return;
  clearPending_ = false;
  clearQueued_ = true;  // before the batches kept so far: none yet, or they were dropped
}

void GLRenderer::endFrame() {
  clearFrameNow();
  if (frameHeld_) drawHeldFrame();  // a target left open: the frame still shows
  keepUnder();
  flush();
  ++handedOver_;
  checkError("frame");
}

void GLRenderer::drawQuad(Texture* tex, const QuadVertex v[4], BlendFunc blend) {
  if (cull_) {
    const QuadBox box = quadBox(v);
    // A quad of no width or height covers no pixel (a sprite scaled to nothing), yet its draw
    // call would cost as much as any other.
    if (quadChangesNothing(box, blend, cur_.world) || box.x0 == box.x1 || box.y0 == box.y1) return;
  }
  unsigned id = tex ? tex->glId() : white_;
  if (id == 0) return;
  // A picture in a page is cut and culled in its own coordinates; addQuad maps them onto the page.
  inPage_ = tex && tex->page() ? tex : nullptr;
  struct Done {
    const Texture*& p;
    ~Done() { p = nullptr; }
  } done{inPage_};
  const bool covering = (blend == BlendFunc::premultiplied() || blend == BlendFunc::straight()) && v[0].a == 255 &&
                        v[1].a == 255 && v[2].a == 255 && v[3].a == 255;
  // An opaque picture or colour at full opacity replaces the pixels under it: the same result
  // with no blending, which a software rasterizer fills several times faster.
  const bool solid = cull_ && (!tex || tex->opaque()) && covering;
  QuadVertex q[4] = {v[0], v[1], v[2], v[3]};
  // One texel throughout has no cells worth cutting: it is cut round what hides it instead.
  if (cull_ && tex && !solid && !tex->solid() &&
      drawInCells(*tex, id, q, blend, tex->nearest() || (!inPage_ && texelExact(*tex, q)), covering))
    return;
  if (cull_ && tex && !solid && !trimToContent(*tex, id, q, blend)) return;
  // A picture in a page is sampled one way wherever it lands, so that its quads batch with
  // those of the pictures beside it.
  const bool nearest = !tex || tex->nearest() || (cull_ && !inPage_ && texelExact(*tex, q));
  if (solid) {
    addQuad(id, q, BlendFunc::disabled(), nearest, true, cull_ && (!tex || tex->solid()));
    return;
  }
  if (cull_ && tex && covering && splitOpaqueMiddle(*tex, id, q, blend, nearest)) return;
  addQuad(id, q, blend, nearest, false, cull_ && (!tex || tex->solid()));
}

namespace {
bool white(const QuadVertex q[4]) {
  return std::all_of(q, q + 4, [](const QuadVertex& c) { return (c.r & c.g & c.b & c.a) == 255; });
}
bool oneColour(const QuadVertex q[4]) {
  return std::memcmp(&q[0].r, &q[1].r, 4) == 0 && std::memcmp(&q[0].r, &q[2].r, 4) == 0 &&
         std::memcmp(&q[0].r, &q[3].r, 4) == 0;
}
// A parallelogram (a picture turned or sheared by its node's transform): its texture mapping is
// one affine map, so parts of it cut at any (s, t) sample as the whole does.
bool parallelogram(const QuadVertex q[4]) {
  const float ex = q[0].x + q[3].x - q[1].x - q[2].x, ey = q[0].y + q[3].y - q[1].y - q[2].y;
  return std::fabs(ex) <= 1.f / 256 && std::fabs(ey) <= 1.f / 256;
}
// Its area, in world units.
float areaOf(const QuadVertex q[4]) {
  return std::fabs((q[1].x - q[0].x) * (q[2].y - q[0].y) - (q[1].y - q[0].y) * (q[2].x - q[0].x));
}
// An upright box of whole pixels (sx, sy per world unit) whose pixel centres all lie inside the
// parallelogram q, at least half a pixel in from its edges; false when it holds no pixel.
bool boxInside(const QuadVertex q[4], float sx, float sy, QuadBox& out) {
  float xs[4] = {q[0].x * sx, q[1].x * sx, q[2].x * sx, q[3].x * sx}, ys[4] = {q[0].y * sy, q[1].y * sy, q[2].y * sy, q[3].y * sy};
  const float cx[4] = {xs[0], xs[1], xs[3], xs[2]}, cy[4] = {ys[0], ys[1], ys[3], ys[2]};  // round the edge
  std::sort(xs, xs + 4), std::sort(ys, ys + 4);
  // Between the middle two corners each way, one pixel further in.
  const float x0 = std::ceil(xs[1] + 1), x1 = std::floor(xs[2] - 1), y0 = std::ceil(ys[1] + 1), y1 = std::floor(ys[2] - 1);
  if (x0 >= x1 || y0 >= y1) return false;
  // Turned by more than a little, that box reaches out of q: then none is taken.
  const float px[4] = {x0, x1, x1, x0}, py[4] = {y0, y0, y1, y1};
  for (int k = 0; k < 4; ++k) {
    float sign = 0;
    for (int e = 0; e < 4; ++e) {
      const int f = (e + 1) % 4;
      const float c = (cx[f] - cx[e]) * (py[k] - cy[e]) - (cy[f] - cy[e]) * (px[k] - cx[e]);
      if (c == 0 || (sign != 0 && (c > 0) != (sign > 0))) return false;
      sign = c;
    }
  }
  out = {x0 / sx, y0 / sy, x1 / sx, y1 / sy, false};
  return true;
}
// u along the first edge (0-1), v along the second (0-2): how sprites draw their pictures.
bool texAxes(const QuadVertex q[4]) {
  return q[0].v == q[1].v && q[2].v == q[3].v && q[0].u == q[2].u && q[1].u == q[3].u;
}
float mix(float a, float b, float t) { return t <= 0 ? a : t >= 1 ? b : a + (b - a) * t; }
// The point at (s, t) of quad c, bilinear in the corners so that corners and shared edges come
// out bit for bit the same wherever they are computed.
QuadVertex quadAt(const QuadVertex c[4], float s, float t) {
  QuadVertex out = c[0];
  out.x = mix(mix(c[0].x, c[1].x, s), mix(c[2].x, c[3].x, s), t);
  out.y = mix(mix(c[0].y, c[1].y, s), mix(c[2].y, c[3].y, s), t);
  out.u = mix(mix(c[0].u, c[1].u, s), mix(c[2].u, c[3].u, s), t);
  out.v = mix(mix(c[0].v, c[1].v, s), mix(c[2].v, c[3].v, s), t);
  return out;
}
void quadPart(const QuadVertex c[4], float s0, float s1, float t0, float t1, QuadVertex out[4]) {
  out[0] = quadAt(c, s0, t0), out[1] = quadAt(c, s1, t0), out[2] = quadAt(c, s0, t1), out[3] = quadAt(c, s1, t1);
}
// The part [s0, s1] of the edge from a to b (in texels) that lies inside [lo, hi].
bool span(float a, float b, int lo, int hi, float& s0, float& s1) {
  if (lo >= hi) return false;
  if (a == b) {
    s0 = 0, s1 = 1;
    return a >= float(lo) && a <= float(hi);
  }
  float sa = (float(lo) - a) / (b - a), sb = (float(hi) - a) / (b - a);
  s0 = std::max(0.f, std::min(sa, sb)), s1 = std::min(1.f, std::max(sa, sb));
  return s0 < s1;
}
}  // namespace

void GLRenderer::addQuad(unsigned id, const QuadVertex given[4], BlendFunc blend, bool nearest, bool solid, bool uniform) {
  QuadVertex mapped[4];
  const QuadVertex* q = given;
  if (inPage_) {
    for (int k = 0; k < 4; ++k) mapped[k] = given[k], mapped[k].u = inPage_->pageU(given[k].u), mapped[k].v = inPage_->pageV(given[k].v);
    q = mapped;
  }
  const QuadBox box = quadBox(q);
  const bool untinted = white(q);
  const bool allChannels = cur_.mask[0] && cur_.mask[1] && cur_.mask[2] && cur_.mask[3];
  bool toBase = false;
  if (solid && allChannels && quadUpright(q)) {
    if (box.x0 <= 0 && box.y0 <= 0 && box.x1 >= cur_.world.width && box.y1 >= cur_.world.height) {
      // Every pixel of the pass is replaced: what was to be drawn under it never shows. It
      // becomes the pass's base, which later opaque parts are cut out of.
      verts_.clear();
      batches_.clear();
      cuts_.clear();
      clearPending_ = false;
      clearQueued_ = barsShow_ && stack_.empty();  // the bars are not under it
      base_.on = false;
      if (oneColour(q)) {
        base_ = Base{true, id, nearest, untinted, {q[0], q[1], q[2], q[3]}, {{box.x0, box.y0, box.x1, box.y1}}};
        toBase = true;
      }
    } else {
      paintOver(box);
    }
  } else if (solid && allChannels && parallelogram(q) && cur_.world.width > 0 && cur_.world.height > 0) {
    // Turned, it still hides the upright box of pixels inside it.
    QuadBox in;
    if (boxInside(q, float(cur_.w) / cur_.world.width, float(cur_.h) / cur_.world.height, in)) paintOver(in);
  }
  if (!toBase) clearFrameNow();
  if (!stack_.empty() && cur_.world.width > 0 && cur_.world.height > 0) {
    const float sx = float(cur_.w) / cur_.world.width, sy = float(cur_.h) / cur_.world.height;
    const Dirty px{int(std::floor(box.x0 * sx)) - 1, int(std::floor(box.y0 * sy)) - 1, int(std::ceil(box.x1 * sx)) + 1,
                   int(std::ceil(box.y1 * sy)) + 1};
    markDirty(px.x0, px.y0, px.x1, px.y1);
    // Over opaque pixels, an opaque quad, one added on or one drawn premultiplied leaves them
    // opaque; any other may make them see-through.
    const bool keepsOpaque = !cur_.mask[3] || solid || blend.dst == 1 || blend == BlendFunc::premultiplied();
    if (solid && allChannels && box.x0 <= 0 && box.y0 <= 0 && box.x1 >= cur_.world.width && box.y1 >= cur_.world.height)
      becomesOpaque();
    else if (!keepsOpaque)
      loseOpaque(px);
  }
  if (toBase) return;
  Batch* last = batches_.empty() ? nullptr : &batches_.back();
  if (last && last->tex == id && last->blend == blend && last->nearest == nearest && last->untinted == untinted &&
      last->uniform == uniform && last->quads < size_t(kMaxQuads)) {
    ++last->quads;
  } else {
    batches_.push_back({id, blend, nearest, untinted, verts_.size() / 4, 1, uniform});
  }
  verts_.insert(verts_.end(), q, q + 4);
}

// Of each part, what lies outside r: below, above, left and right of it.
void GLRenderer::keepOutside(std::vector<Base::Rect>& parts, const QuadBox& r) {
  std::vector<Base::Rect> kept;
  for (const Base::Rect& p : parts) {
    const float x0 = std::max(p.x0, r.x0), y0 = std::max(p.y0, r.y0), x1 = std::min(p.x1, r.x1), y1 = std::min(p.y1, r.y1);
    if (x0 >= x1 || y0 >= y1) {
      kept.push_back(p);
      continue;
    }
    if (p.y0 < y0) kept.push_back({p.x0, p.y0, p.x1, y0});
    if (y1 < p.y1) kept.push_back({p.x0, y1, p.x1, p.y1});
    if (p.x0 < x0) kept.push_back({p.x0, y0, x0, y1});
    if (x1 < p.x1) kept.push_back({x1, y0, p.x1, y1});
  }
  parts.swap(kept);
}

void GLRenderer::paintOver(const QuadBox& r) {
  // What lies wholly under it never shows: collapsed to nothing where it was queued. A quad of
  // one colour throughout keeps the parts of it that show: cut anywhere, each samples the same.
  for (const Batch& batch : batches_)
    for (size_t i = batch.first * 4; i < (batch.first + batch.quads) * 4; i += 4) {
      const QuadBox b = quadBox(&verts_[i]);
      if (b.x0 >= r.x0 && b.y0 >= r.y0 && b.x1 <= r.x1 && b.y1 <= r.y1) {
        for (size_t k = 1; k < 4; ++k) verts_[i + k].x = verts_[i].x, verts_[i + k].y = verts_[i].y;
        cuts_.erase(i / 4);
      } else if (batch.uniform && b.x0 < r.x1 && r.x0 < b.x1 && b.y0 < r.y1 && r.y0 < b.y1 && quadUpright(&verts_[i]) &&
                 oneColour(&verts_[i])) {
        cutAround(i / 4, r);
      }
    }
  // Cut only where each pixel reads one texel: a linear base drawn in parts gets other
  // rounding along the cuts, so its seams would change from frame to frame with what lies on it.
  if (!base_.on || !base_.nearest || base_.parts.size() >= kMaxBaseParts) return;
  keepOutside(base_.parts, r);
}

void GLRenderer::cutAround(size_t quad, const QuadBox& r) {
  auto [it, fresh] = cuts_.try_emplace(quad);
  std::vector<Base::Rect>& parts = it->second;
  if (fresh) {
    const QuadBox b = quadBox(&verts_[quad * 4]);
    parts.push_back({b.x0, b.y0, b.x1, b.y1});
  }
  if (parts.size() >= kMaxCutParts) return;  // enough: what is left is drawn and painted over
  keepOutside(parts, r);
}

void GLRenderer::expandCuts() {
  std::vector<QuadVertex> verts;
  std::vector<Batch> batches;
  verts.reserve(verts_.size());
  for (const Batch& b : batches_) {
    Batch out = b;
    out.first = verts.size() / 4, out.quads = 0;
    auto add = [&](const QuadVertex q[4]) {
      if (out.quads == size_t(kMaxQuads)) {
        batches.push_back(out);
        out.first = verts.size() / 4, out.quads = 0;
      }
      verts.insert(verts.end(), q, q + 4);
      ++out.quads;
    };
    for (size_t i = b.first; i < b.first + b.quads; ++i) {
      const QuadVertex* q = &verts_[i * 4];
      auto it = cuts_.find(i);
      if (it == cuts_.end()) {
        add(q);
        continue;
      }
      for (const Base::Rect& p : it->second) {
        QuadVertex part[4] = {q[0], q[0], q[0], q[0]};  // one colour: any texel coordinate of it samples alike
        part[0].x = part[2].x = p.x0, part[1].x = part[3].x = p.x1;
        part[0].y = part[1].y = p.y0, part[2].y = part[3].y = p.y1;
        add(part);
      }
    }
    if (out.quads) batches.push_back(out);
  }
  verts_.swap(verts);
  batches_.swap(batches);
  cuts_.clear();
}

bool GLRenderer::opaqueMiddle(const Texture& tex, unsigned id, const QuadVertex q[4], float st[4], QuadVertex mid[4]) const {
  Texture::TexelBox o = tex.opaqueBox();
  if (o.empty()) {
    const Dirty* known = nullptr;
    if (auto it = shownOpaque_.find(id); it != shownOpaque_.end()) known = &it->second;
    for (const auto& [fbo, tex] : opaqueTexture_)
      if (tex == id && !known) known = &opaque_.at(fbo);  // the target's own picture
    if (known) o = {known->x0, known->y0, known->x1, known->y1};
  }
  const bool allChannels = cur_.mask[0] && cur_.mask[1] && cur_.mask[2] && cur_.mask[3];
  if (o.empty() || !allChannels || !(quadUpright(q) || parallelogram(q)) || !texAxes(q) || !oneColour(q)) return false;
  // One texel in from the box's edge, linear samples read opaque texels only.
  if (!span(q[0].u * float(tex.width()), q[1].u * float(tex.width()), o.x0 + 1, o.x1 - 1, st[0], st[1]) ||
      !span(q[0].v * float(tex.height()), q[2].v * float(tex.height()), o.y0 + 1, o.y1 - 1, st[2], st[3]))
    return false;
  quadPart(q, st[0], st[1], st[2], st[3], mid);
  const float sx = cur_.world.width > 0 ? float(cur_.w) / cur_.world.width : 0;
  const float sy = cur_.world.height > 0 ? float(cur_.h) / cur_.world.height : 0;
  return areaOf(mid) * sx * sy >= kMinOpaqueMiddle;  // smaller: not worth more quads
}

bool GLRenderer::splitOpaqueMiddle(const Texture& tex, unsigned id, const QuadVertex q[4], BlendFunc blend, bool nearest) {
  const bool straight = quadUpright(q);
  float st[4];
  QuadVertex mid[4];
  if (!opaqueMiddle(tex, id, q, st, mid)) return false;
  const float s0 = st[0], s1 = st[1], t0 = st[2], t1 = st[3];
  addQuad(id, mid, BlendFunc::disabled(), nearest, true);
  QuadVertex part[4];
  if (straight) {
    const float bands[4][4] = {{0, 1, 0, t0}, {0, 1, t1, 1}, {0, s0, t0, t1}, {s1, 1, t0, t1}};
    for (const auto& b : bands) {
      if (b[0] >= b[1] || b[2] >= b[3]) continue;
      quadPart(q, b[0], b[1], b[2], b[3], part);
      addQuad(id, part, blend, nearest, false);
    }
    return true;
  }
  // Turned, bands would meet the middle in T-junctions, where rounding can leave a pixel out or
  // draw it twice along the edge; the eight parts of a 3 x 3 grid share every edge whole.
  const float s[4] = {0, s0, s1, 1}, t[4] = {0, t0, t1, 1};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if ((i == 1 && j == 1) || s[i] >= s[i + 1] || t[j] >= t[j + 1]) continue;
      quadPart(q, s[i], s[i + 1], t[j], t[j + 1], part);
      addQuad(id, part, blend, nearest, false);
    }
  return true;
}

bool GLRenderer::drawInCells(const Texture& tex, unsigned id, const QuadVertex q[4], BlendFunc blend, bool nearest,
                             bool covering) {
  const Texture::CellMap& m = tex.cellMap();
  // Clear cells change nothing only under a blend that keeps the destination where the source
  // is zero; the pieces tile the quad exactly only when it is upright (x from s alone, y from t).
  if (m.cols == 0 || !(blend.dst == 1 || blend.dst == 0x0303 || blend.dst == 0x0301)) return false;
  if (!quadUpright(q) || !texAxes(q) || !oneColour(q)) return false;
  const QuadBox box = quadBox(q);
  const float sx = cur_.world.width > 0 ? float(cur_.w) / cur_.world.width : 0;
  const float sy = cur_.world.height > 0 ? float(cur_.h) / cur_.world.height : 0;
  const float px = (box.x1 - box.x0) * sx * (box.y1 - box.y0) * sy;
  if (px < kMinCellQuad) return false;
  const int w = tex.width(), h = tex.height(), c = Texture::kCell;
  const float ua = q[0].u * float(w), ub = q[1].u * float(w), va = q[0].v * float(h), vb = q[2].v * float(h);
  const int cx0 = std::max(0, int(std::floor(std::min(ua, ub) / float(c)))),
            cx1 = std::min(m.cols, int(std::ceil(std::max(ua, ub) / float(c))));
  const int cy0 = std::max(0, int(std::floor(std::min(va, vb) / float(c)))),
            cy1 = std::min(m.rows, int(std::ceil(std::max(va, vb) / float(c))));
  if (cx0 >= cx1 || cy0 >= cy1) return false;
  const bool allChannels = cur_.mask[0] && cur_.mask[1] && cur_.mask[2] && cur_.mask[3];
  // Opaque cells are drawn solid only where that is the same picture and worth a draw call.
  bool solid = covering && allChannels;
  if (solid) {
    int opaque = 0;
    for (int cy = cy0; cy < cy1; ++cy)
      for (int cx = cx0; cx < cx1; ++cx) opaque += m.at(cx, cy) == Texture::Cell::Opaque;
    const float texels = std::fabs(ub - ua) * std::fabs(vb - va);
    solid = texels > 0 && float(opaque * c * c) * px / texels >= kMinOpaqueMiddle;
  }
  auto kind = [&](int cx, int cy) {
    const Texture::Cell k = m.at(cx, cy);
    return k == Texture::Cell::Opaque && !solid ? Texture::Cell::Mixed : k;
  };
  solidPieces_.clear();
  blendPieces_.clear();
  // Bands of cell rows, each drawn as one piece per run of one kind along it. A row joins the
  // band above when that adds no run and costs few cells drawn with more work than they need
  // (clear ones drawn, opaque ones blended): each piece costs the rasterizer a triangle setup.
  using Cell = Texture::Cell;
  auto merged = [](Cell a, Cell b) { return a == b ? a : a == Cell::Clear ? b : b == Cell::Clear ? a : Cell::Mixed; };
  auto runsOf = [](const std::vector<Cell>& k) {
    int n = 0;
    for (size_t i = 0; i < k.size(); ++i) n += k[i] != Cell::Clear && (i == 0 || k[i] != k[i - 1]);
    return n;
  };
  // Pieces end at the content box too (one texel out, as a trimmed quad does): outside it
  // every texel is clear.
  int bx0 = 0, by0 = 0, bx1 = w, by1 = h;
  if (tex.contentKnown()) {
    const Texture::TexelBox& b = tex.contentBox();
    bx0 = std::max(b.x0 - 1, 0), by0 = std::max(b.y0 - 1, 0), bx1 = std::min(b.x1 + 1, w), by1 = std::min(b.y1 + 1, h);
  }
  const size_t n = size_t(cx1 - cx0);
  for (int y0 = cy0; y0 < cy1;) {
    band_.resize(n);
    for (size_t i = 0; i < n; ++i) band_[i] = kind(cx0 + int(i), y0);
    int y1 = y0 + 1, runs = runsOf(band_);
    while (y1 < cy1) {
      next_.resize(n);
      int waste = 0;
      for (size_t i = 0; i < n; ++i) {
        const Cell own = kind(cx0 + int(i), y1);
        next_[i] = merged(band_[i], own);
        waste += (next_[i] != band_[i]) * (y1 - y0) + (next_[i] != own);
      }
      if (runsOf(next_) > runs || waste > runs) break;
      band_.swap(next_);
      ++y1;
    }
    float t0, t1;
    if (span(va, vb, std::max(y0 * c, by0), std::min(y1 * c, by1), t0, t1)) {
      for (size_t x0 = 0; x0 < n;) {
        const Cell k = band_[x0];
        size_t x1 = x0 + 1;
        while (x1 < n && band_[x1] == k) ++x1;
        float s0, s1;
        if (k != Cell::Clear && span(ua, ub, std::max((cx0 + int(x0)) * c, bx0), std::min((cx0 + int(x1)) * c, bx1), s0, s1)) {
          QuadVertex piece[4];
          quadPart(q, s0, s1, t0, t1, piece);
          if (!quadChangesNothing(quadBox(piece), blend, cur_.world)) {
            auto& to = k == Cell::Opaque ? solidPieces_ : blendPieces_;
            to.insert(to.end(), piece, piece + 4);
          }
        }
        x0 = x1;
      }
    }
    y0 = y1;
  }
  if (!cellsPay(tex, id, q, blend, sx * sy)) return false;
  // The pieces do not overlap: the solid ones first, each kind in one batch.
  for (size_t i = 0; i < solidPieces_.size(); i += 4) addQuad(id, &solidPieces_[i], BlendFunc::disabled(), nearest, true);
  for (size_t i = 0; i < blendPieces_.size(); i += 4) addQuad(id, &blendPieces_[i], blend, nearest, false);
  ++inCells_;
  return true;
}

bool GLRenderer::cellsPay(const Texture& tex, unsigned id, const QuadVertex q[4], BlendFunc blend, float pxPerUnit) const {
  const size_t pieces = (solidPieces_.size() + blendPieces_.size()) / 4;
  if (pieces <= 1) return true;
  // The clear cells left out, against the quad trimmed to its content (which leaves out the
  // clear margins already).
  QuadVertex whole[4] = {q[0], q[1], q[2], q[3]};
  float left = trimToContent(tex, id, whole, blend) ? areaOf(whole) : 0;
  for (const auto* kind : {&solidPieces_, &blendPieces_})
    for (size_t i = 0; i < kind->size(); i += 4) left -= areaOf(&(*kind)[i]);
  // Opaque cells drawn solid beyond the middle the picture would be drawn with otherwise: each
  // of their pixels is filled without blending, and cut out of an opaque picture under it.
  float solid = 0;
  for (size_t i = 0; i < solidPieces_.size(); i += 4) solid += areaOf(&solidPieces_[i]);
  float st[4];
  QuadVertex mid[4];
  if (!solidPieces_.empty() && opaqueMiddle(tex, id, q, st, mid)) solid -= areaOf(mid);
  const float saved = (left + std::max(0.f, solid) * kSolidGain) * pxPerUnit;
  return saved >= float(pieces - 1) * kPiecePixels;
}

void GLRenderer::baseQuads(std::vector<QuadVertex>& out) const {
  out.clear();
  if (!base_.on) return;
  const QuadVertex* c = base_.corners;
  // World point -> (s, t) of the base's corners: along whichever axis its first edge runs.
  const bool firstAlongX = c[0].y == c[1].y;
  auto st = [&](float x, float y, float& s, float& t) {
    const float a = firstAlongX ? x : y, b = firstAlongX ? y : x;
    const float a0 = firstAlongX ? c[0].x : c[0].y, a1 = firstAlongX ? c[1].x : c[1].y;
    const float b0 = firstAlongX ? c[0].y : c[0].x, b1 = firstAlongX ? c[2].y : c[2].x;
    s = a1 != a0 ? (a - a0) / (a1 - a0) : 0;
    t = b1 != b0 ? (b - b0) / (b1 - b0) : 0;
  };
  out.reserve(base_.parts.size() * 4);
  for (const Base::Rect& p : base_.parts) {
    const float xy[4][2] = {{p.x0, p.y0}, {p.x1, p.y0}, {p.x0, p.y1}, {p.x1, p.y1}};
    for (const auto& k : xy) {
      float s, t;
      st(k[0], k[1], s, t);
      QuadVertex v = quadAt(c, s, t);
      v.x = k[0], v.y = k[1];  // exactly the edges it shares with what was cut out
      out.push_back(v);
    }
  }
}

bool GLRenderer::changingPart(Texture* tex, QuadVertex q[4], BlendFunc blend) const {
  if (!cull_ || !tex || !tex->glId()) return true;
  const bool covering = (blend == BlendFunc::premultiplied() || blend == BlendFunc::straight()) && q[0].a == 255 &&
                        q[1].a == 255 && q[2].a == 255 && q[3].a == 255;
  if (tex->opaque() && covering) return true;  // drawn solid, whole
  return trimToContent(*tex, tex->glId(), q, blend);
}

bool GLRenderer::trimToContent(const Texture& tex, unsigned id, QuadVertex q[4], BlendFunc blend) const {
  // Outside the box every texel is transparent black, which changes nothing only under a
  // blend that keeps the destination where the source is zero.
  if (!(blend.dst == 1 || blend.dst == 0x0303 || blend.dst == 0x0301)) return true;
  Dirty box{0, 0, tex.width(), tex.height()};
  if (tex.contentKnown()) {
    const Texture::TexelBox& c = tex.contentBox();
    box = {c.x0, c.y0, c.x1, c.y1};
  } else if (auto it = shownContent_.find(id); it != shownContent_.end()) {
    box = it->second;
  } else {
    return true;
  }
  // Corners in strip order with u along the first edge and v along the second, and one colour:
  // how sprites draw. Anything else is drawn whole.
  const bool axes = texAxes(q), sameColour = oneColour(q);
  if (box.x0 >= box.x1 || box.y0 >= box.y1) return false;  // every texel transparent
  if (!axes || !sameColour) return true;
  const int w = tex.width(), h = tex.height();
  // One texel more each side: linear sampling reaches half a texel past the box's last texels.
  box = {std::max(box.x0 - 1, 0), std::max(box.y0 - 1, 0), std::min(box.x1 + 1, w), std::min(box.y1 + 1, h)};
  if (box.x0 >= box.x1 || box.y0 >= box.y1) return false;
  float s0, s1, t0, t1;
  if (!span(q[0].u * float(w), q[1].u * float(w), box.x0, box.x1, s0, s1) ||
      !span(q[0].v * float(h), q[2].v * float(h), box.y0, box.y1, t0, t1))
    return false;
  if (s0 <= 0 && s1 >= 1 && t0 <= 0 && t1 >= 1) return true;
  const QuadVertex c[4] = {q[0], q[1], q[2], q[3]};
  quadPart(c, s0, s1, t0, t1, q);
  return true;
}

bool GLRenderer::texelExact(const Texture& tex, const QuadVertex q[4]) const {
  if (cur_.world.width <= 0 || cur_.world.height <= 0) return false;
  // An upright rectangle with u along x and v along y...
  if (!(q[0].y == q[1].y && q[2].y == q[3].y && q[0].x == q[2].x && q[1].x == q[3].x)) return false;
  if (!(q[0].v == q[1].v && q[2].v == q[3].v && q[0].u == q[2].u && q[1].u == q[3].u)) return false;
  // ...whose corners sit on pixel and texel corners, as many pixels as texels each way (either
  // sign: mirrored pictures too). Each pixel centre then lands on a texel centre, where linear
  // sampling reads that one texel.
  const float sx = float(cur_.w) / cur_.world.width, sy = float(cur_.h) / cur_.world.height;
  const float x0 = q[0].x * sx, x1 = q[1].x * sx, y0 = q[0].y * sy, y1 = q[2].y * sy;
  const float u0 = q[0].u * float(tex.width()), u1 = q[1].u * float(tex.width());
  const float v0 = q[0].v * float(tex.height()), v1 = q[2].v * float(tex.height());
  constexpr float kEps = 1.f / 1024;
  auto whole = [](float f) { return std::fabs(f - std::round(f)) < kEps; };
  return whole(x0) && whole(y0) && whole(u0) && whole(v0) && std::fabs(std::fabs(x1 - x0) - std::fabs(u1 - u0)) < kEps &&
         std::fabs(std::fabs(y1 - y0) - std::fabs(v1 - v0)) < kEps;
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

void GLRenderer::underHashes(std::vector<uint64_t>& out) const {
  out.clear();
  uint64_t h = 1469598103934665603ull;
  auto mixIn = [&](const void* data, size_t n) {  // FNV-1a, a word at a time
    const auto* c = static_cast<const uint8_t*>(data);
    size_t i = 0;
    for (uint32_t w; i + 4 <= n; i += 4) std::memcpy(&w, c + i, 4), h = (h ^ w) * 1099511628211ull;
    for (; i < n; ++i) h = (h ^ c[i]) * 1099511628211ull;
  };
  auto changes = [&](unsigned tex) {
    auto it = changes_.find(tex);
    return it == changes_.end() ? 0u : it->second;
  };
  const float frame[7] = {float(cur_.x), float(cur_.y), float(cur_.w), float(cur_.h),
                          cur_.world.width, cur_.world.height, float(clearQueued_)};
  mixIn(frame, sizeof frame);
  mixIn(&base_.on, 1);
  if (base_.on) {
    const unsigned b[3] = {base_.tex, changes(base_.tex), unsigned(base_.nearest) * 2 + unsigned(base_.untinted)};
    mixIn(b, sizeof b);
    mixIn(base_.corners, sizeof base_.corners);
  }
  for (const Batch& b : batches_) {
    const unsigned state[5] = {b.tex, changes(b.tex), b.blend.src, b.blend.dst,
                               unsigned(b.nearest) * 4 + unsigned(b.untinted) * 2 + unsigned(b.uniform)};
    for (size_t i = b.first; i < b.first + b.quads; ++i) {
      mixIn(state, sizeof state);
      mixIn(&verts_[i * 4], 4 * sizeof(QuadVertex));
      out.push_back(h);
    }
  }
}

void GLRenderer::keepUnder() {
  const bool allChannels = cur_.mask[0] && cur_.mask[1] && cur_.mask[2] && cur_.mask[3];
  // Only a pass that makes every pixel itself (from its clear or its base) and draws the frame
  // whole: what was drawn before it, or outside a scissor, is not in the kept picture.
  const bool may = cull_ && stack_.empty() && !frameHeld_ && !scissored_ && cur_.fbo == frameFbo_ && allChannels &&
                   (base_.on || clearQueued_) && cur_.w > 0 && cur_.h > 0 && cur_.world.width > 0 && cur_.world.height > 0;
  std::vector<uint64_t> hashes;
  if (may) underHashes(hashes);
  size_t same = 0;  // leading quads as in the last frame
  while (same < hashes.size() && same < lastHashes_.size() && hashes[same] == lastHashes_[same]) ++same;
  lastHashes_.swap(hashes);
  const std::vector<uint64_t>& hs = lastHashes_;
  size_t keep = 0;
  bool fill = false;
  const bool held = under_.holds && under_.quads > 0 && under_.quads <= hs.size() && hs[under_.quads - 1] == under_.kept &&
                    under_.w == cur_.w && under_.h == cur_.h;
  const double screen = double(cur_.w) * cur_.h;
  if (held && (same <= under_.quads || underPixels(under_.quads, same) < kUnderGain * screen)) {
    keep = under_.quads;
  } else if (same > 0 && underPixels(0, same) >= (1 + kUnderGain) * screen) {
    keep = same, fill = true;  // stayed the same a frame: it may stay longer
  }
  if (keep == 0) {
    if (under_.tex && ++under_.idle > kUnderIdleFrames) dropUnder();
    return;
  }
  under_.idle = 0;
  // The quads kept, whole (a cut made for a quad drawn after them is drawn over the kept
  // picture too), and the rest, with their cuts renumbered.
  std::vector<QuadVertex> under, rest;
  std::vector<Batch> underBatches, restBatches;
  std::unordered_map<size_t, std::vector<Base::Rect>> restCuts;
  for (const Batch& b : batches_) {
    for (size_t i = b.first; i < b.first + b.quads; ++i) {
      const bool below = i < keep;
      auto& verts = below ? under : rest;
      auto& batches = below ? underBatches : restBatches;
      Batch* last = batches.empty() ? nullptr : &batches.back();
      if (last && last->tex == b.tex && last->blend == b.blend && last->nearest == b.nearest &&
          last->untinted == b.untinted && last->uniform == b.uniform && last->quads < size_t(kMaxQuads)) {
        ++last->quads;
      } else {
        Batch out = b;
        out.first = verts.size() / 4, out.quads = 1;
        batches.push_back(out);
      }
      if (!below)
        if (auto it = cuts_.find(i); it != cuts_.end()) restCuts[rest.size() / 4] = std::move(it->second);
      verts.insert(verts.end(), &verts_[i * 4], &verts_[i * 4] + 4);
    }
  }
  if (fill) {
    if (!makeUnder()) return;
    const TargetState frame = cur_;
    cur_.fbo = under_.fbo, cur_.x = cur_.y = 0;
    apply(cur_);
    verts_.swap(under);
    batches_.swap(underBatches);
    cuts_.clear();
    if (base_.on) {  // whole in the kept picture: what is cut out of it is drawn after it
      const QuadBox b = quadBox(base_.corners);
      base_.parts.assign(1, {b.x0, b.y0, b.x1, b.y1});
    }
    const bool cleared = clearQueued_;
    flush();
    clearQueued_ = cleared;
    cur_ = frame;
    apply(cur_);
    under_.kept = hs[keep - 1];
    under_.quads = keep;
    under_.holds = true;
  }
  verts_.swap(rest);
  batches_.swap(restBatches);
  cuts_.swap(restCuts);
  clearQueued_ = clearQueued_ && barsShow_;  // the kept picture covers all but the bars
  // The kept picture is the pass's base, texel for texel; the opaque quads after it are cut out
  // of it as they would be out of any base.
  const float w = cur_.world.width, hgt = cur_.world.height;
  base_ = Base{true, under_.tex, true, true,
               {{0, 0, 0, 0, 255, 255, 255, 255}, {w, 0, 1, 0, 255, 255, 255, 255},
                {0, hgt, 0, 1, 255, 255, 255, 255}, {w, hgt, 1, 1, 255, 255, 255, 255}},
               {{0, 0, w, hgt}}};
  for (const Batch& b : batches_) {
    if (!(b.blend == BlendFunc::disabled())) continue;
    for (size_t i = b.first; i < b.first + b.quads && base_.parts.size() < kMaxBaseParts; ++i)
      if (quadUpright(&verts_[i * 4])) keepOutside(base_.parts, quadBox(&verts_[i * 4]));
  }
}

double GLRenderer::underPixels(size_t from, size_t to) const {
  // Filled once, the kept picture saves each later frame what its quads shade beyond one
  // screen: a small saving does not pay for the fill and the picture's memory.
  const float sx = float(cur_.w) / cur_.world.width, sy = float(cur_.h) / cur_.world.height;
  const float clip[4] = {0, 0, float(cur_.w), float(cur_.h)};
  double px = from == 0 && base_.on ? double(cur_.w) * cur_.h : 0;
  for (size_t i = from; i < to; ++i) px += pixelsCovered(&verts_[i * 4], sx, sy, clip);
  return px;
}

bool GLRenderer::makeUnder() {
  if (under_.tex && under_.w == cur_.w && under_.h == cur_.h) return true;
  dropUnder();
  glGenTextures(1, &under_.tex);
  glBindTexture(GL_TEXTURE_2D, under_.tex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, cur_.w, cur_.h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &under_.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, under_.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, under_.tex, 0);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  apply(cur_);
  if (!complete) {
    logLine("GLRenderer", "no frame buffer for the picture under a cover: drawn whole");
    dropUnder();
    return false;
  }
  under_.w = cur_.w, under_.h = cur_.h;
  return true;
}

void GLRenderer::dropUnder() {
  if (under_.fbo) glDeleteFramebuffers(1, &under_.fbo);
  if (under_.tex) glDeleteTextures(1, &under_.tex);
  under_ = Under{};
}

void GLRenderer::flush() {
  if (clearQueued_) {
    clearQueued_ = false;
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  if (!cuts_.empty()) expandCuts();
  baseQuads(baseVerts_);
  if (baseVerts_.empty() && batches_.empty()) {
    verts_.clear();
    return;
  }
  // The pass's quads in one fresh store given its data at once, each batch drawn from its place
  // in it: writing into a store the GPU may still read from (glBufferSubData, even after an
  // orphaning glBufferData) makes ANGLE end its pass and copy it, and llvmpipe wait for it.
  const size_t baseCount = baseVerts_.size() / 4;
  const std::vector<QuadVertex>* all = &verts_;
  if (baseCount) {
    baseVerts_.insert(baseVerts_.end(), verts_.begin(), verts_.end());
    all = &baseVerts_;
  }
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(all->size() * sizeof(QuadVertex)), all->data(), GL_STREAM_DRAW);
  store_ = all->data();
  glEnableVertexAttribArray(kPos);
  glEnableVertexAttribArray(kUV);
  glEnableVertexAttribArray(kColor);
  glActiveTexture(GL_TEXTURE0);
  used_ = nullptr;
  pointersAt_ = ~size_t(0);
  projSet_[0] = projSet_[1] = projSet_[2] = false;
  for (size_t first = 0; first < baseCount; first += size_t(kMaxQuads))
    submit(Batch{base_.tex, BlendFunc::disabled(), base_.nearest, base_.untinted, first,
                 std::min(baseCount - first, size_t(kMaxQuads))});
  for (Batch b : batches_) {
    if (coveredOver(b)) continue;
    b.first += baseCount;
    submit(b);
  }
  base_.on = false;
  batches_.clear();
  verts_.clear();
  checkError("flush");
}

bool GLRenderer::coveredOver(const Batch& b) const {
  // paintOver collapses what an opaque quad hides to a point: a batch of nothing else is skipped.
  for (size_t i = b.first * 4; i < (b.first + b.quads) * 4; i += 4)
    for (size_t k = 1; k < 4; ++k)
      if (verts_[i + k].x != verts_[i].x || verts_[i + k].y != verts_[i].y) return false;
  return true;
}

void GLRenderer::submit(const Batch& b) {
  const Program& prog = countingOn_ ? counting_ : b.untinted ? untinted_ : tinted_;
  if (used_ != &prog) {
    glUseProgram(prog.id);
    used_ = &prog;
  }
  if (bool& set = projSet_[countingOn_ ? 2 : b.untinted ? 1 : 0]; !set) {
    float w = cur_.world.width > 0 ? cur_.world.width : 1, h = cur_.world.height > 0 ? cur_.world.height : 1;
    glUniform4f(prog.proj, 2.f / w, 2.f / h, -1.f, -1.f);
    set = true;
  }
  // The attributes point at the store once per flush and each batch starts at its place in the
  // index list: a software rasterizer revalidates its vertex state whenever they move. Only a
  // batch past the index list's reach moves them.
  if (pointersAt_ > b.first || b.first - pointersAt_ + b.quads > size_t(kMaxQuads)) {
    pointersAt_ = b.first;
    const uintptr_t at = b.first * 4 * sizeof(QuadVertex);
    glVertexAttribPointer(kPos, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), reinterpret_cast<void*>(at + offsetof(QuadVertex, x)));
    glVertexAttribPointer(kUV, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), reinterpret_cast<void*>(at + offsetof(QuadVertex, u)));
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(QuadVertex),
                          reinterpret_cast<void*>(at + offsetof(QuadVertex, r)));
  }
  const uintptr_t firstIndex = (b.first - pointersAt_) * 6 * sizeof(uint16_t);
  glBindTexture(GL_TEXTURE_2D, b.tex);
  // Set at each batch: one picture may be drawn both ways in a pass (GL skips an unchanged value).
  const GLint filter = b.nearest ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  bool blending = countingOn_ || !(b.blend == BlendFunc::disabled());
  const BlendFunc blend = countingOn_ ? BlendFunc{1, 1} : b.blend;
  if (blending != blending_) {
    if (blending) glEnable(GL_BLEND);
    else glDisable(GL_BLEND);
    blending_ = blending;
  }
  if (blending && !(blend == blendSet_)) {
    glBlendFunc(blend.src, blend.dst);
    blendSet_ = blend;
  }
  glDrawElements(GL_TRIANGLES, GLsizei(b.quads * 6), GL_UNSIGNED_SHORT, reinterpret_cast<void*>(firstIndex));
  countFragments(b);
  ++drawCalls_;
  textureChanges_ += b.tex != lastDrawnTex_;
  lastDrawnTex_ = b.tex;
  quadsDrawn_ += unsigned(b.quads);
}

namespace {
// The area in pixels of quad q (corners in strip order) within the w x h viewport.
double pixelsCovered(const QuadVertex q[4], float sx, float sy, const float clip[4]) {
  std::vector<std::pair<float, float>> poly = {{q[0].x * sx, q[0].y * sy}, {q[1].x * sx, q[1].y * sy},
                                                {q[3].x * sx, q[3].y * sy}, {q[2].x * sx, q[2].y * sy}};
  // Cut by each edge of the viewport in turn.
  auto cut = [&](int axis, float bound, bool keepBelow) {
    std::vector<std::pair<float, float>> out;
    auto in = [&](const std::pair<float, float>& p) {
      const float c = axis == 0 ? p.first : p.second;
      return keepBelow ? c <= bound : c >= bound;
    };
    for (size_t i = 0; i < poly.size(); ++i) {
      const auto &a = poly[i], &b = poly[(i + 1) % poly.size()];
      if (in(a)) out.push_back(a);
      if (in(a) != in(b)) {
        const float ca = axis == 0 ? a.first : a.second, cb = axis == 0 ? b.first : b.second;
        const float t = (bound - ca) / (cb - ca);
        out.push_back({a.first + (b.first - a.first) * t, a.second + (b.second - a.second) * t});
      }
    }
    poly.swap(out);
  };
  cut(0, clip[0], false), cut(0, clip[2], true), cut(1, clip[1], false), cut(1, clip[3], true);
  double area = 0;
  for (size_t i = 0; i < poly.size(); ++i) {
    const auto &a = poly[i], &b = poly[(i + 1) % poly.size()];
    area += double(a.first) * b.second - double(b.first) * a.second;
  }
  return std::fabs(area) / 2;
}
}  // namespace

void GLRenderer::countFragments(const Batch& b) {
  if (cur_.world.width <= 0 || cur_.world.height <= 0) return;
  const float sx = float(cur_.w) / cur_.world.width, sy = float(cur_.h) / cur_.world.height;
  float clip[4] = {0, 0, float(cur_.w), float(cur_.h)};
  if (scissored_) {
    clip[0] = std::max(clip[0], float(scissor_[0] - cur_.x)), clip[1] = std::max(clip[1], float(scissor_[1] - cur_.y));
    clip[2] = std::min(clip[2], float(scissor_[2] - cur_.x)), clip[3] = std::min(clip[3], float(scissor_[3] - cur_.y));
    if (clip[0] >= clip[2] || clip[1] >= clip[3]) return;
  }
  double px = 0;
  for (size_t i = b.first; i < b.first + b.quads; ++i) px += pixelsCovered(&store_[i * 4], sx, sy, clip);
  if (cur_.fbo != frameFbo_) {
    fragments_.targets += px;
    return;
  }
  fragments_.frame += px;
  if (!(b.blend == BlendFunc::disabled())) fragments_.frameBlended += px;
}

void GLRenderer::scissor(const int* box) {
  scissored_ = box != nullptr;
  if (!box) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  std::copy(box, box + 4, scissor_);
  glEnable(GL_SCISSOR_TEST);
  glScissor(box[0], box[1], box[2] - box[0], box[3] - box[1]);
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
  const bool anyPending = !batches_.empty() || base_.on || frameHeld_;
  const unsigned drawnInto = anyPending || under_.holds ? attachedTexture(fbo) : 0;
  changed(drawnInto);
  if (stack_.empty() && !passSamples(drawnInto)) {
    swapWithHeld();
    frameHeld_ = true;
  } else {
    if (heldSamples(drawnInto)) drawHeldFrame();
    flush();
  }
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
  if (stack_.empty() && frameHeld_) {
    swapWithHeld();  // the frame goes on batching where it was
    frameHeld_ = false;
  }
  handOver(false);
}

unsigned GLRenderer::attachedTexture(unsigned fbo) {
  GLint bound = 0, name = 0, type = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
  if (type == GL_TEXTURE)
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
  return unsigned(name);
}

void GLRenderer::swapWithHeld() {
  verts_.swap(heldFrame_.verts);
  cuts_.swap(heldFrame_.cuts);
  batches_.swap(heldFrame_.batches);
  std::swap(base_, heldFrame_.base);
  std::swap(clearQueued_, heldFrame_.clearQueued);
}

bool GLRenderer::samples(const std::vector<Batch>& batches, const Base& base, unsigned tex) {
  if (!tex) return false;
  if (base.on && base.tex == tex) return true;
  for (const Batch& b : batches)
    if (b.tex == tex) return true;
  return false;
}

void GLRenderer::drawHeldFrame() {
  flush();  // the target's batches so far, into it
  const TargetState pass = cur_;
  cur_ = stack_.front();
  apply(cur_);
  swapWithHeld();
  flush();
  swapWithHeld();
  frameHeld_ = false;
  cur_ = pass;
  apply(cur_);
}

void GLRenderer::forgetTexture(unsigned glId) {
  changed(glId);  // its name may come back for another picture
  if (heldSamples(glId)) drawHeldFrame();  // its name may come back for another picture
  if (passSamples(glId)) flush();
  shownContent_.erase(glId);
  shownOpaque_.erase(glId);
  for (auto it = opaqueTexture_.begin(); it != opaqueTexture_.end();) {
    if (it->second == glId) opaque_.erase(it->first), it = opaqueTexture_.erase(it);
    else ++it;
  }
}

void GLRenderer::loseOpaque(const Dirty& r) {
  auto it = opaque_.find(cur_.fbo);
  if (it == opaque_.end()) return;
  const Dirty b = it->second;
  if (r.x1 <= b.x0 || r.x0 >= b.x1 || r.y1 <= b.y0 || r.y0 >= b.y1) return;
  // The largest of the parts of the box below, above, left and right of r.
  const Dirty parts[4] = {{b.x0, b.y0, b.x1, r.y0}, {b.x0, r.y1, b.x1, b.y1}, {b.x0, b.y0, r.x0, b.y1}, {r.x1, b.y0, b.x1, b.y1}};
  Dirty best{0, 0, 0, 0};
  auto area = [](const Dirty& d) { return d.x0 < d.x1 && d.y0 < d.y1 ? (long long)(d.x1 - d.x0) * (d.y1 - d.y0) : 0; };
  for (const Dirty& p : parts)
    if (area(p) > area(best)) best = p;
  if (area(best) == 0) opaque_.erase(it), opaqueTexture_.erase(cur_.fbo);
  else it->second = best;
}

void GLRenderer::becomesOpaque() {
  opaque_[cur_.fbo] = Dirty{0, 0, cur_.w, cur_.h};
  // The target is bound: its picture is read where it is drawn between its passes.
  GLint type = 0, name = 0;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
  if (type == GL_TEXTURE)
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
  opaqueTexture_[cur_.fbo] = unsigned(name);
}

void GLRenderer::clearTarget(Color4F c) {
  if (cur_.mask[0] && cur_.mask[1] && cur_.mask[2] && cur_.mask[3]) {
    verts_.clear();  // every pixel is replaced: nothing kept so far would show
    batches_.clear();
    cuts_.clear();
    base_.on = false;
    clearPending_ = clearQueued_ = false;
  }
  flush();
  glClearColor(c.r, c.g, c.b, c.a);
  glClear(GL_COLOR_BUFFER_BIT);
  if (stack_.empty()) return;
  if (cur_.mask[3]) {
    if (c.a >= 1 && cur_.mask[0] && cur_.mask[1] && cur_.mask[2]) becomesOpaque();
    else if (c.a < 1) opaque_.erase(cur_.fbo), opaqueTexture_.erase(cur_.fbo);
  }
  const float ch[4] = {c.r, c.g, c.b, c.a};
  bool leavesClear = true;  // every channel written is zero
  for (int i = 0; i < 4; ++i) leavesClear = leavesClear && (!cur_.mask[i] || ch[i] == 0);
  auto shown = content_.find(cur_.fbo);
  if (leavesClear && cur_.mask[0] && cur_.mask[1] && cur_.mask[2] && cur_.mask[3] && shown != content_.end()) {
    // A clear to transparent changes only the pixels that showed something: the next copy
    // takes those and what is drawn after.
    if (auto d = dirty_.find(cur_.fbo); d != dirty_.end()) {
      const Dirty was = shown->second;
      if (was.x0 < was.x1 && was.y0 < was.y1) markDirty(was.x0, was.y0, was.x1, was.y1);
    }
    content_[cur_.fbo] = Dirty{0, 0, 0, 0};
    return;
  }
  dirty_.erase(cur_.fbo);  // the whole target
  if (!leavesClear) content_.erase(cur_.fbo);
  else if (cur_.mask[0] && cur_.mask[1] && cur_.mask[2] && cur_.mask[3]) content_[cur_.fbo] = Dirty{0, 0, 0, 0};
}

void GLRenderer::markDirty(int x0, int y0, int x1, int y1) {
  auto grow = [&](Dirty& d) {
    if (d.x0 >= d.x1 || d.y0 >= d.y1) d = {x0, y0, x1, y1};
    else d = {std::min(d.x0, x0), std::min(d.y0, y0), std::max(d.x1, x1), std::max(d.y1, y1)};
  };
  if (auto [it, fresh] = dirty_.try_emplace(cur_.fbo, Dirty{x0, y0, x1, y1}); !fresh) grow(it->second);
  if (auto it = content_.find(cur_.fbo); it != content_.end()) grow(it->second);  // no entry: all of it already
}

void GLRenderer::copyTarget(unsigned fbo, unsigned tex, int w, int h) {
  changed(tex);
  if (heldSamples(tex)) drawHeldFrame();
  // Only what must land first: the target's own batches, and any sampling the copy's picture.
  if (cur_.fbo == fbo || passSamples(tex)) flush();
  Dirty d{0, 0, w, h};
  if (auto it = dirty_.find(fbo); it != dirty_.end()) d = it->second;
  d = {std::max(d.x0, 0), std::max(d.y0, 0), std::min(d.x1, w), std::min(d.y1, h)};
  dirty_[fbo] = Dirty{0, 0, 0, 0};  // nothing new since this copy
  if (auto it = content_.find(fbo); it != content_.end()) {
    const Dirty& c = it->second;
    shownContent_[tex] = Dirty{std::max(c.x0, 0), std::max(c.y0, 0), std::min(c.x1, w), std::min(c.y1, h)};
  } else {
    shownContent_[tex] = Dirty{0, 0, w, h};  // all of it
  }
  if (auto it = opaque_.find(fbo); it != opaque_.end() && it->second.x0 < it->second.x1 && it->second.y0 < it->second.y1)
    shownOpaque_[tex] = it->second;
  else
    shownOpaque_.erase(tex);
  if (d.x0 >= d.x1 || d.y0 >= d.y1) return;
  if (auto it = shownContent_.find(tex); it != shownContent_.end() && (it->second.x0 >= it->second.x1 || it->second.y0 >= it->second.y1)) {
    // A target with nothing drawn since its transparent clear: clearing the copy gives the same
    // picture, and a software rasterizer queues a clear where a copy waits for the drawing.
    if (!scratchFbo_) glGenFramebuffers(1, &scratchFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, scratchFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    glColorMask(true, true, true, true);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    apply(cur_);
    checkError("copy as a clear");
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glBindTexture(GL_TEXTURE_2D, tex);
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, d.x0, d.y0, d.x0, d.y0, d.x1 - d.x0, d.y1 - d.y0);
  glBindFramebuffer(GL_FRAMEBUFFER, cur_.fbo);
  checkError("copy");
}

void GLRenderer::copiedWhole(unsigned fbo, unsigned tex) {
  changed(tex);
  if (auto it = opaque_.find(fbo); it != opaque_.end()) shownOpaque_[tex] = it->second;
  else shownOpaque_.erase(tex);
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
