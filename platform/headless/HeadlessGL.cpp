#include "headless/HeadlessGL.h"

#include "base/Log.h"
#include "render/Renderer.h"

bool pw::headlessSurface(int w, int h) {
  HeadlessGL& headless = HeadlessGL::shared();
  if (headless.owns(Renderer::current())) {
    headless.create(w, h);  // the same context: only the frame follows the size
    return true;
  }
  if (Renderer::current()) return false;
  if (!headless.create(w, h)) logLine("Pebblewick", "no GL context; the game runs without drawing");
  return false;
}

#if defined(__EMSCRIPTEN__)
// The browser has no surfaceless EGL: the page's WebGL context is the only one.
#include "base/Log.h"
#include "render/GLRenderer.h"

namespace pw {
HeadlessGL& HeadlessGL::shared() {
  static HeadlessGL g;
  return g;
}
bool HeadlessGL::create(int, int) {
  logLine("HeadlessGL", "no offscreen context in the browser");
  return false;
}
void HeadlessGL::destroy() {}
bool HeadlessGL::owns(const Renderer*) const { return false; }
bool HeadlessGL::readPixels(std::vector<uint8_t>&) { return false; }
bool HeadlessGL::makeFrame(int, int) { return false; }
}  // namespace pw
#else
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include "base/Log.h"
#include "render/GLRenderer.h"
#include "render/Image.h"
#include "render/TextureCache.h"

namespace pw {

HeadlessGL& HeadlessGL::shared() {
  static HeadlessGL g;
  return g;
}

bool HeadlessGL::create(int w, int h) {
  // A live context keeps its renderer and its textures; a new size replaces the frame alone.
  if (context_) return makeFrame(w, h);
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) {
    logLine("HeadlessGL", "eglGetPlatformDisplayEXT is missing");
    return false;
  }
  EGLDisplay dpy = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (dpy == EGL_NO_DISPLAY || !eglInitialize(dpy, nullptr, nullptr)) {
    logLine("HeadlessGL", "no surfaceless EGL display (error 0x%x)", eglGetError());
    return false;
  }
  const EGLint cfgAttrs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                             EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8, EGL_NONE};
  EGLConfig cfg = nullptr;
  EGLint n = 0;
  // eglChooseConfig can succeed with zero matches, so the count is checked as well.
  if (!eglChooseConfig(dpy, cfgAttrs, &cfg, 1, &n) || n < 1) {
    logLine("HeadlessGL", "no ES2 config (error 0x%x)", eglGetError());
    eglTerminate(dpy);
    return false;
  }
  // The bound API decides which kind of context eglCreateContext makes, so this has to come first.
  eglBindAPI(EGL_OPENGL_ES_API);
  const EGLint ctxAttrs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
  EGLContext ctx = eglCreateContext(dpy, cfg, EGL_NO_CONTEXT, ctxAttrs);
  if (ctx == EGL_NO_CONTEXT || !eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx)) {
    logLine("HeadlessGL", "cannot make an ES2 context current (error 0x%x)", eglGetError());
    if (ctx != EGL_NO_CONTEXT) eglDestroyContext(dpy, ctx);
    eglTerminate(dpy);
    return false;
  }
  // Stored before makeFrame because destroy returns at once while context_ is null, and a failed
  // frame would then leak the context.
  display_ = dpy;
  context_ = ctx;
  if (!makeFrame(w, h)) {
    destroy();
    return false;
  }
  renderer_ = std::make_unique<GLRenderer>();
  // makeFrame ran before the renderer existed and could not hand it the frame buffer, so that
  // happens here.
  renderer_->setFrameBuffer(fbo_);
  Renderer::setCurrent(renderer_.get());
  return true;
}

bool HeadlessGL::makeFrame(int w, int h) {
  // An unchanged size returns before the clear, so the picture already drawn stays.
  if (w == w_ && h == h_ && fbo_) return true;
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (colorTex_) glDeleteTextures(1, &colorTex_);
  glGenTextures(1, &colorTex_);
  glBindTexture(GL_TEXTURE_2D, colorTex_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTex_, 0);
  GLenum st = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (st != GL_FRAMEBUFFER_COMPLETE) {
    logLine("HeadlessGL", "frame buffer %d x %d incomplete (0x%x)", w, h, st);
    return false;
  }
  glViewport(0, 0, w, h);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  w_ = w;
  h_ = h;
  // A resize makes a new frame buffer object, and the renderer must stop drawing into the deleted
  // one.
  if (renderer_) renderer_->setFrameBuffer(fbo_);
  return true;
}

bool HeadlessGL::owns(const Renderer* r) const {
  // The test of r matters: front_ is usually null, and a null r would otherwise match it.
  return context_ && r && (r == renderer_.get() || r == front_);
}

void HeadlessGL::destroy() {
  if (!context_) return;
  // Deleting GL objects needs the context current, so textures, renderer and frame all go before
  // EGL is unbound below.
  TextureCache::shared().releaseAllGL();
  if (Renderer::current() == renderer_.get() || (front_ && Renderer::current() == front_)) Renderer::setCurrent(nullptr);
  front_ = nullptr;
  renderer_.reset();
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (colorTex_) glDeleteTextures(1, &colorTex_);
  fbo_ = colorTex_ = 0;
  w_ = h_ = 0;
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(display_, context_);
  eglTerminate(display_);
  context_ = display_ = nullptr;
}

bool HeadlessGL::readPixels(std::vector<uint8_t>& rgba) {
  if (!context_) return false;
  // Drawing the renderer still holds back must reach the frame before it is read.
  if (renderer_) renderer_->flush();
  GLint prev = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prev);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  // Four bytes a pixel: a 100 x 50 frame takes 20000. Casting first makes the whole product
  // size_t, beyond int's range.
  std::vector<uint8_t> raw(size_t(w_) * h_ * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w_, h_, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  // The caller's frame buffer binding is put back, so a read in mid-frame does not redirect later
  // drawing.
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(prev));
  rgba = Image::fromGLPremultiplied(w_, h_, raw.data()).pixels;
  return true;
}

}  // namespace pw
#endif
