// The desktop window driver: an SDL2 window with an OpenGL ES 2 context and our renderer, and
// the translation of SDL input into touches, handed to the caller with the back key, the
// window's size and its focus (the caller hands them on to the game). The mouse is finger 0; real
// touch-screen fingers are touches of their own; a mouse drag with Ctrl, Shift or Alt held is
// a two-finger pinch around the press point. The picture keeps its aspect in a window of any
// shape (letterbox). The frame's picture is kept offscreen and only its changed part redrawn
// (KeptFrameRenderer); a frame that changed nothing is not swapped. It does not run the frame
// loop or read a clock.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "base/Geometry.h"
#include "input/TouchPhase.h"

struct SDL_Window;

namespace pw {

class GLRenderer;
class KeptFrameRenderer;

class SdlWindow {
 public:
  struct Callbacks {
    std::function<void()> onBackKey;    // Escape, Backspace, AC Back
    std::function<void()> onPause;      // focus lost or minimised
    std::function<void()> onResume;     // focus regained or restored
    std::function<void()> onScreenshot; // F12, after the next frame is drawn
    std::function<void(int w, int h)> onResize;
    // Every touch phase in view pixels.
    std::function<void(TouchPhase, int id, Vec2 viewPx)> onTouch;
    // Where a design point lies in the window, for the pinch's fingers (a fixed distance in the
    // picture); without it the pinch's fingers start a fixed distance in window pixels.
    std::function<Vec2(Vec2 design)> designToView;
  };

  SdlWindow();  // out of line: the renderer's type stays private to the driver
  ~SdlWindow();
  // Opens on the window system named by SDL_VIDEODRIVER, else Wayland or X11 as the
  // environment names them; never on SDL's offscreen or dummy drivers. A size of 0 fits a
  // 3:4 window to the desktop. False, with the reason in error(), when no window can be opened,
  // or when another client destroyed the window before it was ready (closedWhileOpening()).
  bool open(const std::string& title, int width, int height);
  const std::string& error() const { return error_; }
  bool closedWhileOpening() const { return closedWhileOpening_; }
  void close();
  bool isOpen() const { return window_ != nullptr; }

  // Hands every pending SDL event to the callbacks; false once the user closed the window (or
  // another client destroyed it).
  bool pumpEvents(const Callbacks& cb);
  // Sleeps for the timeout (the next frame is not due before), then pumps; false once closed.
  bool waitEvents(const Callbacks& cb, double timeoutSeconds);
  // Swaps when the last frame showed anything new (always, when frames are drawn whole).
  void swap();
  // Off: every frame is drawn whole straight into the window and swapped (the old way, to
  // measure against). On by default.
  void setKeepFrame(bool on);
  // The next frame is shown whole, and drawn whole where its picture is not kept: a read of
  // the back buffer after it finds the whole picture.
  void showWholeNextFrame();
  double refreshRate() const;  // of the window's display, Hz; 0 when unknown
  // For tests: runs inside open() as soon as the window exists, before its GL context is made.
  std::function<void(SDL_Window*)> onWindowMade;
  int width() const { return w_; }
  int height() const { return h_; }

 private:
  static void queueTouch(const Callbacks& cb, TouchPhase phase, int id, Vec2 viewPx);
  void* window_ = nullptr;
  void* context_ = nullptr;
  std::unique_ptr<GLRenderer> renderer_;
  std::unique_ptr<KeptFrameRenderer> kept_;
  int w_ = 0, h_ = 0;
  std::string error_;
  bool closedWhileOpening_ = false;
  bool mouseDown_ = false;
  bool pinching_ = false;
  Vec2 pressPoint_, pinchGap_;  // pinchGap_: view pixels, from the press to finger A
};

}  // namespace pw
