/*
 * Opens an SDL2 window with an OpenGL ES 2 context, makes a GLRenderer on it the current one, and
 * turns SDL events into touches, back keys and host callbacks. Input is not acted on here: touches
 * go to the director's queue, and so does the back key unless the host handles it. The main loop
 * calls waitEvents or pumpEvents between frames, where false means quit, and swap shows what was
 * drawn. The stored window size scales finger positions, so it follows each size change.
 */
#include "platform/SdlWindow.h"

#include <SDL2/SDL.h>

#include "base/Log.h"
#include "render/GLRenderer.h"
#include "render/Renderer.h"
#include "scene/Director.h"
#include "scene/FrameChanges.h"

namespace pw {
namespace {
using Phase = TouchDispatcher::Phase;
constexpr int kMouseFinger = 0;
constexpr int kPinchA = 1, kPinchB = 2;
constexpr float kPinchHalfGap = 40.f;  // view pixels each finger starts from the press point
// Kept apart from the mouse (0) and the simulated pinch (1 and 2), so a finger and the mouse can
// be down together as separate touches.
constexpr int kFingerBase = 100;       // touch-screen fingers get ids from here on

bool pinchModifier() { return (SDL_GetModState() & (KMOD_CTRL | KMOD_SHIFT | KMOD_ALT)) != 0; }
}  // namespace

SdlWindow::SdlWindow() = default;
SdlWindow::~SdlWindow() { close(); }

bool SdlWindow::open(const std::string& title, int width, int height) {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // one tap must not arrive twice
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    logLine("Window", "no display: %s", SDL_GetError());
    return false;
  }
  // SDL reads these attributes when the window and context are created, so they have to be set
  // first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_Window* win = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
  if (!win) {
    logLine("Window", "cannot open a window: %s", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  SDL_GLContext ctx = SDL_GL_CreateContext(win);
  if (!ctx) {
    logLine("Window", "cannot create an OpenGL ES 2 context: %s", SDL_GetError());
    SDL_DestroyWindow(win);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  SDL_GL_SetSwapInterval(1);
  window_ = win;
  context_ = ctx;
  SDL_GetWindowSize(win, &w_, &h_);
  // Needs the context that SDL_GL_CreateContext has just made current: the constructor compiles
  // shaders and creates buffers.
  renderer_ = std::make_unique<GLRenderer>();
  renderer_->setFrameBuffer(0);
  Renderer::setCurrent(renderer_.get());
  return true;
}

void SdlWindow::close() {
  // Makes a second call harmless, as when the destructor runs after an explicit close.
  if (!window_) return;
  if (Renderer::current() == renderer_.get()) Renderer::setCurrent(nullptr);
  // The renderer's destructor deletes GL objects, so it goes before the context they live in.
  renderer_.reset();
  SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
  window_ = context_ = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::queueTouch(int phase, int id, Vec2 viewPx) {
  Director::shared()->queueTouch(static_cast<Phase>(phase), id, viewPx);
}

bool SdlWindow::pumpEvents(const Callbacks& cb) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        // Events behind the quit stay in the queue unread.
        return false;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
          // Minimizing can bring both events, so onPause may run twice in a row; the same goes for
          // onResume.
          if (cb.onPause) cb.onPause();
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED) {
          if (cb.onResume) cb.onResume();
        }
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_RESTORED)
          FrameChanges::mark();  // the window shows nothing of ours until drawn again
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          w_ = e.window.data1;
          h_ = e.window.data2;
          Director::shared()->setViewSize(w_, h_);
          if (cb.onResize) cb.onResize(w_, h_);
        }
        break;
      case SDL_KEYDOWN:
        // Holding the key down counts as one press.
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE || e.key.keysym.sym == SDLK_AC_BACK) {
          if (cb.onBackKey) cb.onBackKey();
          else Director::shared()->queueBackKey();
        } else if (e.key.keysym.sym == SDLK_F12 && cb.onScreenshot) {
          cb.onScreenshot();
        }
        break;
      case SDL_MOUSEBUTTONDOWN: {
        if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
        Vec2 p(float(e.button.x), float(e.button.y));
        mouseDown_ = true;
        pressPoint_ = p;
        // Read only at the press: letting go of the modifier during the drag does not end the
        // pinch.
        pinching_ = pinchModifier();
        if (pinching_) {
          queueTouch(int(Phase::Began), kPinchA, p + Vec2(kPinchHalfGap, 0));
          queueTouch(int(Phase::Began), kPinchB, p - Vec2(kPinchHalfGap, 0));
        } else {
          queueTouch(int(Phase::Began), kMouseFinger, p);
        }
        break;
      }
      case SDL_MOUSEMOTION: {
        if (!mouseDown_ || e.motion.which == SDL_TOUCH_MOUSEID) break;
        Vec2 p(float(e.motion.x), float(e.motion.y));
        if (pinching_) {
          // Finger A follows the mouse, finger B mirrors it through the press point.
          Vec2 d = p - pressPoint_ + Vec2(kPinchHalfGap, 0);
          // With the press at x = 200 and the mouse now at 210, d.x is 50: the fingers sit at 250
          // and 150, and their gap has grown from 80 to 100.
          queueTouch(int(Phase::Moved), kPinchA, pressPoint_ + d);
          queueTouch(int(Phase::Moved), kPinchB, pressPoint_ - d);
        } else {
          queueTouch(int(Phase::Moved), kMouseFinger, p);
        }
        break;
      }
      case SDL_MOUSEBUTTONUP: {
        // A release without a press taken here is dropped, so no touch ends that never began.
        if (e.button.button != SDL_BUTTON_LEFT || !mouseDown_ || e.button.which == SDL_TOUCH_MOUSEID) break;
        Vec2 p(float(e.button.x), float(e.button.y));
        mouseDown_ = false;
        if (pinching_) {
          Vec2 d = p - pressPoint_ + Vec2(kPinchHalfGap, 0);
          queueTouch(int(Phase::Ended), kPinchA, pressPoint_ + d);
          queueTouch(int(Phase::Ended), kPinchB, pressPoint_ - d);
          pinching_ = false;
        } else {
          queueTouch(int(Phase::Ended), kMouseFinger, p);
        }
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Normalised 0..1 over the window.
        Vec2 p(e.tfinger.x * float(w_), e.tfinger.y * float(h_));
        // Finger 1234 becomes id 334, the same for its down, motion and up.
        int id = kFingerBase + int(e.tfinger.fingerId % 1000);
        Phase ph = e.type == SDL_FINGERDOWN ? Phase::Began : e.type == SDL_FINGERMOTION ? Phase::Moved : Phase::Ended;
        queueTouch(int(ph), id, p);
        break;
      }
      default:
        break;
    }
  }
  return true;
}

bool SdlWindow::waitEvents(const Callbacks& cb, double timeoutSeconds) {
  // Rounds down to whole milliseconds: 0.0167 s waits 16 ms. The remainder is under 1 ms, which
  // FramePacer already counts as due, so its loop does not spin.
  int ms = int(timeoutSeconds * 1000.0);
  // With a null event SDL leaves what arrived in the queue, for pumpEvents to handle.
  if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
  return pumpEvents(cb);
}

double SdlWindow::refreshRate() const {
  SDL_DisplayMode mode;
  // 0 stands for unknown, which FramePacer paces at its default rate.
  if (!window_ || SDL_GetWindowDisplayMode(static_cast<SDL_Window*>(window_), &mode) != 0) return 0;
  return mode.refresh_rate;
}

void SdlWindow::swap() {
  if (window_) SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

}  // namespace pw
