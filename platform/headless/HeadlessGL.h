// An OpenGL ES 2 context with no display and no GPU (Mesa's surfaceless EGL platform), for the
// tests and the script runner. The frame draws into a frame-buffer object of the asked size,
// so screenshots read it like a window's back buffer. It also makes the renderer for the
// context and sets it current. One per process: a context costs ~90 ms and ~85 MiB.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace pw {

class GLRenderer;
class Renderer;

class HeadlessGL {
 public:
  static HeadlessGL& shared();

  // Makes the context current with a w x h frame; false (and a log line) when EGL refuses.
  // A second call with a context alive only resizes the frame.
  bool create(int w, int h);
  void destroy();  // releases GL objects of the texture cache, the renderer, the context
  bool alive() const { return context_ != nullptr; }
  int width() const { return w_; }
  int height() const { return h_; }
  unsigned frameBuffer() const { return fbo_; }  // the frame's FBO, bound by beginFrame
  GLRenderer* renderer() const { return renderer_.get(); }
  // A renderer drawing through this context's own (a kept frame in front of it, as a window
  // has): the game still draws on this context, so that one counts as the context's own too.
  // Its owner destroys it before the context.
  void setFrontRenderer(Renderer* front) { front_ = front; }
  bool owns(const Renderer* r) const;

  // Straight-alpha RGBA8 of the frame, row 0 = top.
  bool readPixels(std::vector<uint8_t>& rgba);

 private:
  bool makeFrame(int w, int h);
  void* display_ = nullptr;
  void* context_ = nullptr;
  unsigned fbo_ = 0, colorTex_ = 0;
  int w_ = 0, h_ = 0;
  std::unique_ptr<GLRenderer> renderer_;
  Renderer* front_ = nullptr;
};

// The surface maker of a host that gives the game no context (the Java test host, the tests, a
// script): the context made the first time, its frame resized after. True when the current
// context is this one and lived on; false when another's is current (the host made it) or none
// could be made (one log line: the game runs without drawing).
bool headlessSurface(int w, int h);

}  // namespace pw
