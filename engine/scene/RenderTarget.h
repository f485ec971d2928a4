// A node holding an offscreen RGBA picture of W x H pixels that other nodes are drawn into (a
// frame-buffer object, pushed on the renderer's target stack).
// Between begin() and end() everything drawn lands in it, world (0,0)-(W,H) on its pixels 1:1,
// so a W x H target of a full scene visit is a screen capture. begin/end flush and restore the
// frame's target, so this works in the middle of a frame. The target shows itself through its
// display sprite (a child, upright, with its own blend function). Where the renderer asks for it
// (a software rasterizer), what is shown and sampled in a frame that drew into it is a copy
// (made at its first sampling in a frame that drew into the target, kept up at each end()), so
// drawing that picture never waits for the frame; a target never shown that way (a capture only
// read back) has none. GL objects are made at first use (a begin or a clear;
// until then the target is clear and shows nothing); releasePicture() gives them back when a
// screen is done with the picture. Without a GL context (pure logic runs) drawing does nothing
// and saving fails.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "render/Image.h"
#include "scene/Node.h"

namespace pw {

class Sprite;
class Texture;

class RenderTarget : public Node {
 public:
  static RenderTarget* create(int w, int h);
  ~RenderTarget() override;

  void begin();
  void beginWithClear(float r, float g, float b, float a);  // straight colour, 0..1
  void clear(float r, float g, float b, float a);           // inside or outside begin/end
  void end();
  // Frees the picture's storage (and its copy): the target is then clear, as a new one is, and
  // takes memory again only at its next begin or clear. Not between begin and end.
  void releasePicture();
  bool holdsPicture() const { return fbo_ != 0; }  // its storage is made (drawn or cleared)
  // Draws node (its full visit, at its place in the world) into the target; needs begin().
  void drawNode(Node* node);

  Sprite* getSprite() const { return sprite_; }
  Texture* getTexture() const { return shown_ ? shown_ : texture_; }  // the picture to sample
  // The picture a draw samples now: its copy where there is one, made now if the target was
  // drawn into in this frame and has none yet; else the target's own texture.
  Texture* sampledTexture();
  int pixelWidth() const { return w_; }
  int pixelHeight() const { return h_; }

  // Straight-alpha RGBA, row 0 = top; empty without GL.
  Image newImage();
  // PNG with alpha into the writable directory (atomically). False and a log line on failure.
  // With saved, a success also hands over the picture the file holds, so whoever shows it next
  // need not read and decode the file again.
  bool saveToFile(const std::string& fileName, Image* saved = nullptr);
  // The same save with only the read-back in this frame: the encoding and the write run on a
  // worker (FileWrites), and done is told on the frame's thread whether the file was written,
  // with the picture it holds when it was. False and a log line, and done never called, when
  // there is nothing to save.
  using SaveDone = std::function<void(bool ok, Image picture)>;
  bool saveToFileLater(const std::string& fileName, SaveDone done);

 private:
  bool ensureGL(Color4F first = {0, 0, 0, 0});  // storage, cleared to first when made
  void makeTextures();  // blank, made on GL at first use
  void freeGL();
  bool readBack(std::unique_ptr<uint8_t[]>& raw);  // premultiplied, rows bottom-up
  bool readForSaving(const std::string& fileName, std::unique_ptr<uint8_t[]>& raw);  // logs why not
  void publish();      // after drawing: the copy, if there is one, follows
  void copyToShown();
  int w_ = 0, h_ = 0;
  unsigned fbo_ = 0;
  Texture* texture_ = nullptr;  // retained; drawn into
  Texture* shown_ = nullptr;    // retained; its copy, when the renderer asks for copies
  unsigned drawnIn_ = ~0u;      // the director's drawn-frame count when last drawn into
  Sprite* sprite_ = nullptr;    // child
  bool open_ = false;           // between begin and end
};

// Saves the frame being drawn (the headless frame or the window's back buffer) as PNG at a
// full path. False and a log line when there is no frame or the write fails.
bool saveScreenshot(const std::string& fullPath);

}  // namespace pw
