#include "window/SdlWindow.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11) && defined(PW_HAVE_X11)
#include <EGL/egl.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/Log.h"
#include "render/GLRenderer.h"
#include "render/KeptFrameRenderer.h"
#include "render/Renderer.h"
#include "scene/FrameChanges.h"

namespace pw {
namespace {
using Phase = TouchPhase;
constexpr int kMouseFinger = 0;
constexpr int kPinchA = 1, kPinchB = 2;
// Design units each finger starts from the press point: in view pixels, a small window would
// start them off the sticker under the press.
constexpr float kPinchHalfGap = 40.f;
constexpr int kFingerBase = 100;       // touch-screen fingers get ids from here on

bool pinchModifier() { return (SDL_GetModState() & (KMOD_CTRL | KMOD_SHIFT | KMOD_ALT)) != 0; }
Vec2 pinchHalfGapInView(const SdlWindow::Callbacks& cb) {
  if (!cb.designToView) return Vec2(kPinchHalfGap, 0);
  return Vec2(cb.designToView({kPinchHalfGap, 0}).x - cb.designToView({0, 0}).x, 0);
}

// The window systems to try, by name. Left to itself SDL falls back to its offscreen driver when
// the display cannot be reached, and the game would play on unseen.
std::vector<std::string> windowSystems() {
  if (const char* v = std::getenv("SDL_VIDEODRIVER"); v && *v) return {v};
#if defined(__EMSCRIPTEN__) || defined(__APPLE__) || defined(_WIN32)
  return {""};  // one window system there: SDL's first choice, checked below all the same
#else
  std::vector<std::string> names;
  if (const char* w = std::getenv("WAYLAND_DISPLAY"); w && *w) names.push_back("wayland");
  if (const char* x = std::getenv("DISPLAY"); x && *x) names.push_back("x11");
  return names;
#endif
}

std::string displayName() {
  std::string d;
  if (const char* x = std::getenv("DISPLAY"); x && *x) d += std::string("DISPLAY=") + x;
  if (const char* w = std::getenv("WAYLAND_DISPLAY"); w && *w) d += (d.empty() ? "" : ", ") + std::string("WAYLAND_DISPLAY=") + w;
  return d.empty() ? "neither DISPLAY nor WAYLAND_DISPLAY is set" : d;
}

void installXHandler();  // below, with the rest of the X error handling

constexpr int kVideoAttempts = 3;
constexpr Uint32 kVideoRetryMs = 300;

bool startVideo(std::string& error) {
  std::vector<std::string> names = windowSystems();
  error = "cannot open the display (" + displayName() + ")";
  if (names.empty()) return false;
  for (const std::string& name : names) {
    if (name == "offscreen" || name == "dummy") {
      error += ": SDL_VIDEODRIVER=" + name + " shows no window (--headless plays without one)";
      return false;
    }
    if (!name.empty()) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, name.c_str(), SDL_HINT_OVERRIDE);
    if (name == "x11") installXHandler();
    // A display server under load now and then turns one connection away: ask again, briefly.
    bool up = false;
    for (int attempt = 0; attempt < kVideoAttempts && !up; ++attempt) {
      if (attempt) SDL_Delay(kVideoRetryMs);
      up = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    }
    if (up) {
      std::string got = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
      if (got == name || (name.empty() && got != "offscreen" && got != "dummy" && !got.empty())) return true;
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      error += ": SDL started " + (got.empty() ? std::string("nothing") : got) + (name.empty() ? "" : " for " + name);
    } else {
      error += std::string(": ") + SDL_GetError();
    }
  }
  return false;
}

// Portrait, 3:4, as tall as the desktop allows with room for the title bar and panels.
void fitDesktop(int& w, int& h) {
  w = 768, h = 1024;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
    h = std::max(256, usable.h * 9 / 10);
    w = h * 3 / 4;
    if (w > usable.w) {
      w = std::max(192, usable.w * 9 / 10);
      h = w * 4 / 3;
    }
  }
}

#if defined(SDL_VIDEO_DRIVER_X11) && defined(PW_HAVE_X11)
// Another client may destroy our X window (`xdotool windowclose`, a killed window manager)
// where a window manager would only ask us to close it. The errors that follow on the gone
// window arrive at whatever call next reads the reply queue, as late as the GL driver's
// clean-up inside XCloseDisplay, and Xlib's default answer to any X error is to end the
// process. So our handler goes in before SDL opens the display: SDL keeps the handler it finds
// and puts it back before it closes the display, and every error of the run comes to us.
struct HeldError {
  Display* display;
  XErrorEvent error;
};
struct XWatch {
  Display* display = nullptr;
  unsigned long window = 0;  // 0 until SDL_CreateWindow returns
  bool opening = false;      // errors on a window not known yet wait for its id
  bool gone = false;
  int glxOpcode = -1, glxErrorBase = -1;  // the GLX extension's request and first error codes
  HeldError held[4];
  int heldCount = 0;
};
XWatch g_x;
constexpr int kGLXBadDrawable = 2;  // of the GLX extension's errors

bool followsFromGoneWindow(const XErrorEvent& e) {
  if (g_x.window && e.resourceid == g_x.window && (e.error_code == BadWindow || e.error_code == BadDrawable)) return true;
  // The GL driver swaps through GLX; ours is the only drawable it has.
  if (g_x.glxOpcode >= 0 && e.request_code == g_x.glxOpcode && e.error_code == g_x.glxErrorBase + kGLXBadDrawable)
    return true;
  // The graphics contexts the GL driver made on the window once it was gone were never made:
  // freeing them at its clean-up fails too.
  return g_x.gone && e.error_code == BadGC;
}

constexpr int kXErrorsReported = 10;  // one that repeats every frame must not flood the log

// One line, and the game plays on: an X error is no reason to lose a child's game.
void reportXError(Display* d, const XErrorEvent& e) {
  static int reported = 0;
  if (++reported > kXErrorsReported) return;
  char what[160] = "", request[160] = "", code[16];
  XGetErrorText(d, e.error_code, what, sizeof what);
  std::snprintf(code, sizeof code, "%d", e.request_code);
  XGetErrorDatabaseText(d, "XRequest", code, "", request, sizeof request);
  logLine("window", "X error %s on request %d.%d%s%s (resource 0x%lx); played on", what, e.request_code,
          e.minor_code, *request ? " " : "", request, e.resourceid);
  if (reported == kXErrorsReported) logLine("window", "later X errors are not logged");
}

int onXError(Display* d, XErrorEvent* e) {
  if (g_x.opening && !g_x.window && g_x.heldCount < int(std::size(g_x.held))) {
    g_x.held[g_x.heldCount++] = {d, *e};
    return 0;
  }
  if (followsFromGoneWindow(*e)) g_x.gone = true;
  else reportXError(d, *e);
  return 0;
}

void installXHandler() {
  static bool installed = false;  // the handler stays for the process: a later window reuses it
  if (!installed) XSetErrorHandler(onXError), installed = true;
}

void watchXWindow(SDL_Window* win) {
  g_x.opening = false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (win && SDL_GetWindowWMInfo(win, &info) && info.subsystem == SDL_SYSWM_X11) {
    g_x.display = info.info.x11.display;
    g_x.window = info.info.x11.window;
    int event = 0;
    if (!XQueryExtension(g_x.display, "GLX", &g_x.glxOpcode, &event, &g_x.glxErrorBase))
      g_x.glxOpcode = g_x.glxErrorBase = -1;
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);  // to see its DestroyNotify
  }
  for (int i = 0; i < g_x.heldCount; ++i) onXError(g_x.held[i].display, &g_x.held[i].error);
  g_x.heldCount = 0;
}
void openingXWindow() { g_x.opening = true, g_x.gone = false, g_x.window = 0, g_x.heldCount = 0; }
// SDL has closed the display: nothing more can arrive about that window.
void forgetXWindow() { g_x = XWatch(); }
bool xWindowGone() { return g_x.gone; }

// Asks the server whether the window is still there; an error on it marks it gone.
bool xWindowStillThere() {
  if (!g_x.display || !g_x.window || g_x.gone) return !g_x.gone;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(g_x.display, g_x.window, &attributes)) g_x.gone = true;
  return !g_x.gone;
}

// SDL makes the GL context from the window's attributes without checking that it could read
// them: on a window another client has just destroyed it reads stack garbage and can crash.
// And showing a window, it waits for the map's notice, which a window destroyed before its map
// never gets. So the window is made hidden, and from the check that it is still there until it
// is mapped the server is held: no other client's request runs in between. The map is not
// waited for (SDL hears of it among the events); a window manager redirects it and acts once
// the server is let go.
class XServerHold {
 public:
  XServerHold() : display_(g_x.display) {
    if (!display_) return;
    XGrabServer(display_);
    XSync(display_, False);
  }
  ~XServerHold() {
    if (!display_) return;
    XUngrabServer(display_);
    XFlush(display_);
  }
  XServerHold(const XServerHold&) = delete;
  XServerHold& operator=(const XServerHold&) = delete;

 private:
  Display* display_;
};

// Under the hold. Mapped at once means no window manager took the request: focus it, as SDL
// does there, or keys would go wherever the pointer is.
bool mapXWindow() {
  if (!g_x.display || !g_x.window) return false;
  XMapRaised(g_x.display, g_x.window);
  XWindowAttributes attributes;
  if (XGetWindowAttributes(g_x.display, g_x.window, &attributes) && attributes.map_state == IsViewable)
    XSetInputFocus(g_x.display, g_x.window, RevertToNone, CurrentTime);
  return true;
}
bool xWindows() { return true; }

// Without a frame to draw, a window at rest makes no request that could fail: its
// DestroyNotify says it is gone.
void noteXEvent(const SDL_SysWMmsg* msg) {
  if (!msg || msg->subsystem != SDL_SYSWM_X11) return;
  const XEvent& e = msg->msg.x11.event;
  if (e.type == DestroyNotify && g_x.window && e.xdestroywindow.window == g_x.window) g_x.gone = true;
}

// Where the context is GLX with GLX_MESA_copy_sub_buffer, parts of the back buffer can be shown
// without a swap, so the buffer keeps its picture and a frame redraws and shows only what changed.
KeptFrameRenderer::ShowParts glxShowParts(SDL_Window* win) {
  // SDL may have made an EGL context on X11: then GLX names lead to no function.
  if (eglGetCurrentContext() != EGL_NO_CONTEXT) return {};
  using CurrentFn = void* (*)();
  using DrawableFn = unsigned long (*)();
  using ExtensionsFn = const char* (*)(void*, int);
  using CopyFn = void (*)(void*, unsigned long, int, int, int, int);
  auto context = reinterpret_cast<CurrentFn>(SDL_GL_GetProcAddress("glXGetCurrentContext"));
  auto display = reinterpret_cast<CurrentFn>(SDL_GL_GetProcAddress("glXGetCurrentDisplay"));
  auto drawable = reinterpret_cast<DrawableFn>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
  auto extensions = reinterpret_cast<ExtensionsFn>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
  auto copy = reinterpret_cast<CopyFn>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
  if (!context || !display || !drawable || !extensions || !copy || !context()) return {};
  void* dpy = display();
  const char* ext = dpy ? extensions(dpy, DefaultScreen(static_cast<Display*>(dpy))) : nullptr;
  if (!ext || !std::strstr(ext, "GLX_MESA_copy_sub_buffer")) return {};
  unsigned long d = drawable();
  return [win, dpy, d, copy](const PixelRect* part) {
    if (xWindowGone()) return;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(win, &w, &h);
    if (part) copy(dpy, d, part->x0, part->y0, part->x1 - part->x0, part->y1 - part->y0);
    else copy(dpy, d, 0, 0, w, h);
  };
}
#else
void installXHandler() {}
void openingXWindow() {}
void watchXWindow(SDL_Window*) {}
void forgetXWindow() {}
bool xWindowGone() { return false; }
bool xWindowStillThere() { return true; }
struct XServerHold {
  XServerHold() {}
};
bool mapXWindow() { return false; }
bool xWindows() { return false; }
void noteXEvent(const SDL_SysWMmsg*) {}
KeptFrameRenderer::ShowParts glxShowParts(SDL_Window*) { return {}; }
#endif
}  // namespace

SdlWindow::SdlWindow() = default;
SdlWindow::~SdlWindow() { close(); }

bool SdlWindow::open(const std::string& title, int width, int height) {
  closedWhileOpening_ = false;
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // one tap must not arrive twice
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (!startVideo(error_)) return false;
  if (width <= 0 || height <= 0) fitDesktop(width, height);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  openingXWindow();
  const bool onX = xWindows() && std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0;
  SDL_Window* win = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | (onX ? SDL_WINDOW_HIDDEN : 0));
  watchXWindow(win);  // before the GL context: the window may already be gone while it is made
  if (!win) {
    error_ = std::string("cannot open a window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    forgetXWindow();
    return false;
  }
  if (onWindowMade) onWindowMade(win);
  SDL_GLContext ctx = nullptr;
  {
    XServerHold hold;
    closedWhileOpening_ = !xWindowStillThere();
    if (!closedWhileOpening_) ctx = SDL_GL_CreateContext(win);
    // SDL takes the errors of a context made on a window already gone as its own failure.
    if (!ctx && !closedWhileOpening_) closedWhileOpening_ = !xWindowStillThere();
    if (ctx && onX && !mapXWindow()) SDL_ShowWindow(win);
  }
  if (!ctx) {
    error_ = closedWhileOpening_ ? std::string("the window was closed while it opened")
                                 : std::string("cannot create an OpenGL ES 2 context: ") + SDL_GetError();
    SDL_DestroyWindow(win);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    forgetXWindow();
    return false;
  }
  SDL_GL_SetSwapInterval(1);
  window_ = win;
  context_ = ctx;
  SDL_GetWindowSize(win, &w_, &h_);
  renderer_ = std::make_unique<GLRenderer>();
  renderer_->setFrameBuffer(0);
  kept_ = std::make_unique<KeptFrameRenderer>(*renderer_, glxShowParts(win));
  Renderer::setCurrent(kept_.get());
  return true;
}

void SdlWindow::close() {
  if (!window_) return;
  if (Renderer::current() == renderer_.get() || Renderer::current() == kept_.get()) Renderer::setCurrent(nullptr);
  kept_.reset();
  renderer_.reset();
  SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
  window_ = context_ = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);  // the last errors on a gone window arrive in here
  forgetXWindow();
}

void SdlWindow::queueTouch(const Callbacks& cb, TouchPhase phase, int id, Vec2 viewPx) {
  if (cb.onTouch) cb.onTouch(phase, id, viewPx);
}

bool SdlWindow::pumpEvents(const Callbacks& cb) {
  if (xWindowGone()) return false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        return false;
      case SDL_SYSWMEVENT:
        noteXEvent(e.syswm.msg);
        if (xWindowGone()) return false;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
          if (cb.onPause) cb.onPause();
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED) {
          if (cb.onResume) cb.onResume();
        }
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_RESTORED) {
          FrameChanges::mark();  // the window shows nothing of ours until drawn again
          if (kept_) kept_->showAgain();
        }
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          w_ = e.window.data1;
          h_ = e.window.data2;
          if (kept_) kept_->resized();
          if (cb.onResize) cb.onResize(w_, h_);
        }
        break;
      case SDL_KEYDOWN:
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE || e.key.keysym.sym == SDLK_AC_BACK) {
          if (cb.onBackKey) cb.onBackKey();
        } else if (e.key.keysym.sym == SDLK_F12 && cb.onScreenshot) {
          cb.onScreenshot();
        }
        break;
      case SDL_MOUSEBUTTONDOWN: {
        if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
        Vec2 p(float(e.button.x), float(e.button.y));
        mouseDown_ = true;
        pressPoint_ = p;
        pinching_ = pinchModifier();
        if (pinching_) {
          pinchGap_ = pinchHalfGapInView(cb);
          queueTouch(cb, Phase::Began, kPinchA, p + pinchGap_);
          queueTouch(cb, Phase::Began, kPinchB, p - pinchGap_);
        } else {
          queueTouch(cb, Phase::Began, kMouseFinger, p);
        }
        break;
      }
      case SDL_MOUSEMOTION: {
        if (!mouseDown_ || e.motion.which == SDL_TOUCH_MOUSEID) break;
        Vec2 p(float(e.motion.x), float(e.motion.y));
        if (pinching_) {
          // Finger A follows the mouse, finger B mirrors it through the press point.
          Vec2 d = p - pressPoint_ + pinchGap_;
          queueTouch(cb, Phase::Moved, kPinchA, pressPoint_ + d);
          queueTouch(cb, Phase::Moved, kPinchB, pressPoint_ - d);
        } else {
          queueTouch(cb, Phase::Moved, kMouseFinger, p);
        }
        break;
      }
      case SDL_MOUSEBUTTONUP: {
        if (e.button.button != SDL_BUTTON_LEFT || !mouseDown_ || e.button.which == SDL_TOUCH_MOUSEID) break;
        Vec2 p(float(e.button.x), float(e.button.y));
        mouseDown_ = false;
        if (pinching_) {
          Vec2 d = p - pressPoint_ + pinchGap_;
          queueTouch(cb, Phase::Ended, kPinchA, pressPoint_ + d);
          queueTouch(cb, Phase::Ended, kPinchB, pressPoint_ - d);
          pinching_ = false;
        } else {
          queueTouch(cb, Phase::Ended, kMouseFinger, p);
        }
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Normalised 0..1 over the window.
        Vec2 p(e.tfinger.x * float(w_), e.tfinger.y * float(h_));
        int id = kFingerBase + int(e.tfinger.fingerId % 1000);
        Phase ph = e.type == SDL_FINGERDOWN ? Phase::Began : e.type == SDL_FINGERMOTION ? Phase::Moved : Phase::Ended;
        queueTouch(cb, ph, id, p);
        break;
      }
      default:
        break;
    }
  }
  return true;
}

bool SdlWindow::waitEvents(const Callbacks& cb, double timeoutSeconds) {
  // A plain sleep: input is only handled at the next frame anyway, and SDL's event wait wakes
  // itself through a message to our X window, which fails once another client destroyed it.
  int ms = int(timeoutSeconds * 1000.0);
  if (ms > 0) SDL_Delay(Uint32(ms));
  return pumpEvents(cb);
}

double SdlWindow::refreshRate() const {
  SDL_DisplayMode mode;
  if (!window_ || SDL_GetWindowDisplayMode(static_cast<SDL_Window*>(window_), &mode) != 0) return 0;
  return mode.refresh_rate;
}

void SdlWindow::swap() {
  if (!window_ || xWindowGone()) return;
  if (Renderer::current() == kept_.get() && !kept_->takePresented()) return;  // it shows that picture still
  SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
  // Showing parts, a swap follows a resize. The driver may size its buffer only at that swap,
  // so the frame just shown can be the old buffer's: the next one, drawn whole into the new
  // buffer, comes at once rather than at the screen's next change.
  if (Renderer::current() == kept_.get() && kept_->showsParts()) FrameChanges::mark();
}

void SdlWindow::showWholeNextFrame() {
  if (kept_) kept_->showAgain();
}

void SdlWindow::setKeepFrame(bool on) {
  if (!window_) return;
  renderer_->setFrameBuffer(0);
  if (on) kept_->showAgain();
  Renderer::setCurrent(on ? static_cast<Renderer*>(kept_.get()) : renderer_.get());
}

}  // namespace pw
