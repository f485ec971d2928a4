// The browser's window driver: the page's canvas with a WebGL 1 context (OpenGL ES 2) and our
// renderer, fitted into the browser window at the design's aspect (letterboxed, never
// stretched) with as many pixels as the screen has, and the translation of the page's input
// into the director's touch queue: each finger a touch of its own, the mouse finger 0,
// Escape and Backspace the back key. Visibility goes to the callbacks; the picture's edge
// colours go to the page (Module.pebblewickHost.backdrop).
#pragma once
#include <functional>
#include <memory>

namespace pw {
class GLRenderer;
class KeptFrameRenderer;
}

class WebCanvas {
 public:
  struct Callbacks {
    std::function<void()> onBackKey;
    std::function<void(bool hidden)> onVisibility;
    std::function<void()> onFirstInput;  // a touch, click or key: the page may now play sound
  };

  WebCanvas();
  ~WebCanvas();
  // False, with one log line, when the page gives no WebGL context.
  bool open(const char* selector, int designW, int designH, Callbacks cb);
  // Follows resize, rotation and a changed pixel ratio; true when the drawing size changed.
  bool fit();
  // After a frame drawn into the canvas: now and then (and on the first after a change of size)
  // hands the page the colours along the picture's edges, for the bars beside it.
  void drawn();
  // Before each frame. Once the picture stands still after frames whose edges were not read,
  // reads them from the canvas: the bars end on the picture that stays.
  void nextFrame();
  int width() const { return w_; }
  int height() const { return h_; }
  double cssScale() const { return pixelsPerCss_; }
  double cssLeft() const { return left_; }
  double cssTop() const { return top_; }

 private:
  friend struct WebCanvasInput;
  void input();
  const char* selector_ = "#canvas";
  std::unique_ptr<pw::GLRenderer> renderer_;
  // In front of it: the canvas's buffer is preserved, so an unchanged frame is not drawn and a
  // changed one redraws only its damage there.
  std::unique_ptr<pw::KeptFrameRenderer> frame_;
  Callbacks cb_;
  int designW_ = 768, designH_ = 1024;
  int w_ = 0, h_ = 0;
  double pixelsPerCss_ = 1, left_ = 0, top_ = 0;
  double lastWinW_ = -1, lastWinH_ = -1, lastRatio_ = -1;
  bool mouseDown_ = false;
  bool sawInput_ = false;
  int drawnSinceEdges_ = -1;  // -1: the next drawn frame hands them over
  bool drewLast_ = false;
  float mouseX_ = 0, mouseY_ = 0;
};
