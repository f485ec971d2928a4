#include "WebCanvas.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "app/HostEntry.h"
#include "base/Log.h"
#include "base/Viewport.h"
#include "input/TouchPhase.h"
#include "render/GLRenderer.h"
#include "render/KeptFrameRenderer.h"
#include "render/Renderer.h"
#include "scene/FrameChanges.h"

namespace {
using Phase = pw::TouchPhase;

// WebGL masks the GL renderer's name; the debug extension, where the browser offers it, gives
// the real one ("" where it does not).
EM_JS(void, unmaskedRenderer, (char* out, int size), {
  var info = GLctx.getExtension("WEBGL_debug_renderer_info");
  stringToUTF8(info ? String(GLctx.getParameter(info.UNMASKED_RENDERER_WEBGL)) : "", out, size);
});

// The backdrop along each side of the frame just drawn (read before the browser shows it, when
// the buffer still holds it), to the page's host: the commonest colour of the two outermost
// rows or columns, counted in their outer quarters, where the backdrop shows beside what
// stands in the middle (a leg). Colours count alike when they share their top four bits; the
// answer is the mean of the commonest kind.
EM_JS(void, handEdgesToPage, (int w, int h), {
  var host = Module.pebblewickHost;
  if (!host || !host.backdrop) return;
  var gl = GLctx, bound = gl.getParameter(gl.FRAMEBUFFER_BINDING);
  if (bound) gl.bindFramebuffer(gl.FRAMEBUFFER, null);
  var k = Math.min(2, w, h);
  var commonest = function (x, y, cw, ch) {
    var px = new Uint8Array(cw * ch * 4), kinds = new Map(), best = null;
    gl.readPixels(x, y, cw, ch, gl.RGBA, gl.UNSIGNED_BYTE, px);
    var along = Math.max(cw, ch);
    for (var i = 0; i < px.length; i += 4) {
      var at = cw >= ch ? (i / 4) % cw : Math.floor(i / 4 / cw);
      if (at >= along / 4 && at < along * 3 / 4) continue;
      var key = ((px[i] >> 4) << 8) | ((px[i + 1] >> 4) << 4) | (px[i + 2] >> 4);
      var c = kinds.get(key);
      if (!c) kinds.set(key, c = [0, 0, 0, 0]);
      c[0] += px[i], c[1] += px[i + 1], c[2] += px[i + 2], ++c[3];
      if (!best || c[3] > best[3]) best = c;
    }
    return [Math.round(best[0] / best[3]), Math.round(best[1] / best[3]), Math.round(best[2] / best[3])];
  };
  var top = commonest(0, h - k, w, k), bottom = commonest(0, 0, w, k);
  var left = commonest(0, 0, k, h), right = commonest(w - k, 0, k, h);
  if (bound) gl.bindFramebuffer(gl.FRAMEBUFFER, bound);
  host.backdrop(top, bottom, left, right);
});

// Looks for a case-sensitive part of the name, so a longer name containing "SwiftShader" counts
// too; an empty name gives false.
bool softwareRasterizer(const char* name) {
  for (const char* s : {"llvmpipe", "softpipe", "SwiftShader"})
    if (std::strstr(name, s)) return true;
  return false;
}

constexpr int kMouseFinger = 0;
// Reading pixels waits for the GPU: the edges are read every this many drawn frames (a few
// times a second while the picture changes) and once more as it comes to rest.
constexpr int kDrawnFramesPerEdgeRead = 20;
constexpr int kFingerBase = 100;  // touch-screen fingers get ids from here on, as in the window
}  // namespace

struct WebCanvasInput {
  static void touch(WebCanvas& c, Phase phase, int id, double cssX, double cssY) {
    hostEntry::touch(phase, id, float(cssX * c.pixelsPerCss_), float(cssY * c.pixelsPerCss_));
  }

  static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto& c = *static_cast<WebCanvas*>(user);
    c.input();
    Phase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART ? Phase::Began
                  : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? Phase::Moved
                  : type == EMSCRIPTEN_EVENT_TOUCHEND  ? Phase::Ended
                                                       : Phase::Cancelled;
    for (int i = 0; i < e->numTouches; ++i) {
      const EmscriptenTouchPoint& t = e->touches[i];
      // The list also holds fingers that did not change, and forwarding those would begin or end
      // their touches again whenever another finger does.
      if (!t.isChanged) continue;
      // Identifier 3 becomes finger 103, apart from the mouse's 0, and the remainder keeps large
      // identifiers small.
      touch(c, phase, kFingerBase + int(t.identifier % 1000), double(t.targetX), double(t.targetY));
    }
    return EM_TRUE;  // no scrolling, no zoom, no mouse events made up from the touch
  }

  static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    auto& c = *static_cast<WebCanvas*>(user);
    // Moves skip the button test, since mouseDown_ tells whether the press is held; other buttons
    // keep the browser's own behaviour.
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    const double x = double(e->targetX), y = double(e->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
      c.input();
      c.mouseDown_ = true;
      touch(c, Phase::Began, kMouseFinger, x, y);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
      if (!c.mouseDown_) return EM_FALSE;
      touch(c, Phase::Moved, kMouseFinger, x, y);
    } else if (c.mouseDown_) {  // up, or the pointer left the canvas while pressed
      // Ends the touch once: after the pointer has left the canvas pressed, the later button
      // release finds no press and is ignored.
      c.mouseDown_ = false;
      touch(c, Phase::Ended, kMouseFinger, x, y);
    }
    return EM_TRUE;
  }

  static EM_BOOL onKey(int, const EmscriptenKeyboardEvent* e, void* user) {
    auto& c = *static_cast<WebCanvas*>(user);
    c.input();
    if (std::strcmp(e->key, "Escape") != 0 && std::strcmp(e->key, "Backspace") != 0) return EM_FALSE;
    // Holding the key down goes back once, yet its repeats are still consumed.
    if (!e->repeat && c.cb_.onBackKey) c.cb_.onBackKey();
    return EM_TRUE;  // Backspace must not leave the page
  }

  static EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    auto& c = *static_cast<WebCanvas*>(user);
    if (c.cb_.onVisibility) c.cb_.onVisibility(e->hidden != 0);
    return EM_FALSE;
  }
};

WebCanvas::WebCanvas() = default;
WebCanvas::~WebCanvas() {
  // The current renderer must not point at frame_ once the members are destroyed, but one set by
  // others since is left alone. frame_ is declared after renderer_, which it was built on, so it
  // is destroyed first.
  if (frame_ && pw::Renderer::current() == frame_.get()) pw::Renderer::setCurrent(nullptr);
}

bool WebCanvas::open(const char* selector, int designW, int designH, Callbacks cb) {
  selector_ = selector;
  designW_ = designW;
  designH_ = designH;
  cb_ = std::move(cb);
  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.alpha = EM_FALSE;
  attrs.depth = EM_FALSE;
  attrs.stencil = EM_FALSE;
  attrs.antialias = EM_FALSE;
  // The canvas keeps its picture from frame to frame, so a frame redraws only what changed;
  // SwiftShader and llvmpipe spend less on the browser's copy of it than on copying a picture
  // kept offscreen or drawing the frame whole (web/tests/keep-bench.mjs).
  attrs.preserveDrawingBuffer = EM_TRUE;
  attrs.majorVersion = 1;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE ctx = emscripten_webgl_create_context(selector_, &attrs);
  if (ctx <= 0 || emscripten_webgl_make_context_current(ctx) != EMSCRIPTEN_RESULT_SUCCESS) {
    pw::logLine("Web", "this browser gives no WebGL context (error %d)", int(ctx));
    return false;
  }
  fit();
  renderer_ = std::make_unique<pw::GLRenderer>();
  renderer_->setFrameBuffer(0);
  // A software rasterizer waits for the drawing queued into a texture that is sampled: the
  // renderer copies render targets instead. The browser shows every frame, which waits for it.
  char name[256];
  unmaskedRenderer(name, sizeof name);
  const bool software = softwareRasterizer(name);
  renderer_->setSoftwareRasterizer(software, true);
  pw::logLine("Web", "drawn by %s%s", name[0] ? name : "an unnamed renderer",
              software ? " (software: render targets are drawn from copies)" : "");
  frame_ = std::make_unique<pw::KeptFrameRenderer>(*renderer_, pw::KeptFrameRenderer::ShowParts{},
                                                   pw::KeptFrameRenderer::Offscreen::InBuffer);
  pw::Renderer::setCurrent(frame_.get());

  emscripten_set_touchstart_callback(selector_, this, EM_TRUE, WebCanvasInput::onTouch);
  emscripten_set_touchmove_callback(selector_, this, EM_TRUE, WebCanvasInput::onTouch);
  emscripten_set_touchend_callback(selector_, this, EM_TRUE, WebCanvasInput::onTouch);
  emscripten_set_touchcancel_callback(selector_, this, EM_TRUE, WebCanvasInput::onTouch);
  emscripten_set_mousedown_callback(selector_, this, EM_TRUE, WebCanvasInput::onMouse);
  emscripten_set_mousemove_callback(selector_, this, EM_TRUE, WebCanvasInput::onMouse);
  emscripten_set_mouseup_callback(selector_, this, EM_TRUE, WebCanvasInput::onMouse);
  emscripten_set_mouseleave_callback(selector_, this, EM_TRUE, WebCanvasInput::onMouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, WebCanvasInput::onKey);
  emscripten_set_visibilitychange_callback(this, EM_TRUE, WebCanvasInput::onVisibility);
  return true;
}

void WebCanvas::input() {
  if (sawInput_) return;
  sawInput_ = true;
  if (cb_.onFirstInput) cb_.onFirstInput();
}

bool WebCanvas::fit() {
  const double winW = EM_ASM_DOUBLE({ return window.innerWidth; });
  const double winH = EM_ASM_DOUBLE({ return window.innerHeight; });
  const double ratio = emscripten_get_device_pixel_ratio();
  if (winW == lastWinW_ && winH == lastWinH_ && ratio == lastRatio_) return false;
  lastWinW_ = winW, lastWinH_ = winH, lastRatio_ = ratio;
  // The largest box of the design's aspect, as the window letterboxes; the page's background
  // shows around it.
  const int viewW = int(winW), viewH = int(winH);
  if (viewW < 1 || viewH < 1) return false;
  const pw::ViewportRect box =
      pw::fitViewport(pw::ViewFit::Letterbox, viewW, viewH, pw::Size(float(designW_), float(designH_)));
  const double cssW = box.w, cssH = box.h;
  left_ = box.x, top_ = (viewH - box.h) / 2;  // the box's y counts from the bottom; CSS from the top
  emscripten_set_element_css_size(selector_, cssW, cssH);
  EM_ASM({
    var c = document.querySelector(UTF8ToString($0));
    c.style.left = $1 + 'px';
    c.style.top = $2 + 'px';
  }, selector_, left_, top_);
  int w = int(std::lround(cssW * ratio)), h = int(std::lround(cssH * ratio));
  pixelsPerCss_ = double(w) / cssW;
  if (w == w_ && h == h_) return false;
  w_ = w, h_ = h;
  drawnSinceEdges_ = -1;
  emscripten_set_canvas_element_size(selector_, w_, h_);
  hostEntry::resize(w_, h_);
  return true;
}

void WebCanvas::nextFrame() {
  if (!drewLast_ && drawnSinceEdges_ > 0) {
    drawnSinceEdges_ = 0;
    handEdgesToPage(w_, h_);  // the canvas keeps the picture that stays
  }
  drewLast_ = false;
}

void WebCanvas::drawn() {
  // A frame that changed no pixel left the edges as they were.
  if (!frame_ || !frame_->lastFrameChanged()) return;
  drewLast_ = true;
  if (drawnSinceEdges_ >= 0 && ++drawnSinceEdges_ < kDrawnFramesPerEdgeRead) return;
  drawnSinceEdges_ = 0;
  handEdgesToPage(w_, h_);
}
