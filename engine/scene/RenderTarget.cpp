#include "scene/RenderTarget.h"

#include <GLES2/gl2.h>

#include <memory>

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "platform/FileWrites.h"
#include "render/Renderer.h"
#include "render/Texture.h"
#include "scene/Director.h"
#include "scene/FrameChanges.h"
#include "scene/Sprite.h"

namespace pw {

namespace {
// The target's display sprite. Until something is drawn into the target it is clear: drawing
// it would change no pixel, yet would make its storage (and its copy) on GL for nothing.
class TargetSprite : public Sprite {
 public:
  explicit TargetSprite(RenderTarget* owner) : owner_(owner) {}
  void draw(Renderer& r, const Affine& world) override {
    if (!owner_->holdsPicture()) return;
    owner_->sampledTexture();  // may set this sprite's texture
    Sprite::draw(r, world);
  }

 private:
  RenderTarget* owner_;
};
}  // namespace

RenderTarget* RenderTarget::create(int w, int h) {
  PW_ASSERT(w > 0 && h > 0 && w <= Image::kMaxSide && h <= Image::kMaxSide, "render target size out of range");
  auto* t = new RenderTarget();
  t->w_ = w;
  t->h_ = h;
  t->setContentSize(Size(float(w), float(h)));
  t->makeTextures();
  auto* s = new TargetSprite(t);
  s->initWithTexture(t->getTexture(), Rect(0, 0, float(w), float(h)));
  t->sprite_ = autoreleased(s);
  t->addChild(t->sprite_);
  return autoreleased(t);
}

void RenderTarget::makeTextures() {
  texture_ = Texture::createBlankGL(w_, h_, true);
  texture_->retain();
}

void RenderTarget::freeGL() {
  if (fbo_ && Renderer::current()) {
    Renderer::current()->flush();  // a pending batch may still draw into it
    GLuint f = fbo_;
    glDeleteFramebuffers(1, &f);
  }
  fbo_ = 0;
  texture_->release();
  if (shown_) shown_->release();
  texture_ = shown_ = nullptr;
}

RenderTarget::~RenderTarget() { freeGL(); }

void RenderTarget::releasePicture() {
  PW_ASSERT(!open_, "a render target's picture released between begin and end");
  if (!fbo_) return;
  freeGL();
  makeTextures();
  sprite_->setTexture(getTexture());
  FrameChanges::mark();
}

bool RenderTarget::ensureGL(Color4F first) {
  Renderer* r = Renderer::current();
  if (!r) return false;
  if (fbo_) return true;
  r->flush();  // the pending batch belongs to the frame-buffer bound now
  unsigned tex = texture_->glId();
  if (!tex) return false;
  GLuint f = 0;
  glGenFramebuffers(1, &f);
  glBindFramebuffer(GL_FRAMEBUFFER, f);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
  GLenum st = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  fbo_ = f;
  // Fresh storage is undefined in ES 2: start transparent, or in the colour of a first clear.
  r->pushTarget(fbo_, w_, h_);
  r->clearTarget(first);
  r->popTarget();
  if (st != GL_FRAMEBUFFER_COMPLETE) {
    logLine("RenderTarget", "frame buffer of %d x %d incomplete (0x%x)", w_, h_, st);
    glDeleteFramebuffers(1, &f);
    fbo_ = 0;
    return false;
  }
  publish();
  return true;
}

void RenderTarget::publish() {
  drawnIn_ = Director::shared()->drawnFrameCount();
  if (shown_) copyToShown();
}

void RenderTarget::copyToShown() {
  if (Renderer* r = Renderer::current(); r && fbo_)
    if (unsigned id = shown_->glId()) r->copyTarget(fbo_, id, w_, h_);
}

Texture* RenderTarget::sampledTexture() {
  Renderer* r = Renderer::current();
  if (!r || !r->copiesTargets() || !fbo_) return getTexture();
  if (drawnIn_ == Director::shared()->drawnFrameCount()) {
    // Drawn into in this frame: sampling it would wait for the frame, a copy does not. Made
    // here, at the first draw that samples it, so a picture only read back (a capture) has none.
    if (!shown_) {
      shown_ = Texture::createBlankGL(w_, h_, true);
      shown_->retain();
      sprite_->setTexture(shown_);
      // All of it: the renderer's copies bring over only what changed since its last copy,
      // which went into the copy given back.
      if (unsigned id = shown_->glId()) {
        r->pushTarget(fbo_, w_, h_);
        glBindTexture(GL_TEXTURE_2D, id);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, w_, h_);
        r->popTarget();
        r->copiedWhole(fbo_, id);
      }
    }
    return shown_;
  }
  // Once made, the copy stays: a software rasterizer waits for everything queued whenever a
  // texture that is drawn into is sampled, even frames after its last drawing.
  return getTexture();
}

void RenderTarget::begin() {
  if (open_) return;
  if (!ensureGL()) return;
  Renderer::current()->pushTarget(fbo_, w_, h_);
  open_ = true;
}

void RenderTarget::beginWithClear(float r, float g, float b, float a) {
  begin();
  clear(r, g, b, a);
}

void RenderTarget::clear(float r, float g, float b, float a) {
  const Color4F colour{r * a, g * a, b * a, a};  // kept premultiplied, like everything drawn
  if (!open_ && !fbo_) {  // fresh storage takes the colour as its first clear: one pass, not two
    if (ensureGL(colour)) FrameChanges::mark();
    return;
  }
  bool wasOpen = open_;
  if (!wasOpen) begin();
  if (!open_) return;
  Renderer::current()->clearTarget(colour);
  FrameChanges::mark();
  if (!wasOpen) end();
}

void RenderTarget::end() {
  if (!open_) return;
  open_ = false;
  FrameChanges::mark();  // its picture shows through its sprite
  Renderer::current()->popTarget();
  publish();
}

void RenderTarget::drawNode(Node* node) {
  Renderer* r = Renderer::current();
  if (!r || !open_ || !node) return;
  Affine parent = node->getParent() ? node->getParent()->nodeToWorldTransform() : Affine::identity();
  node->visit(*r, parent);
}

bool RenderTarget::readBack(std::unique_ptr<uint8_t[]>& raw) {
  Renderer* r = Renderer::current();
  if (!ensureGL()) return false;
  raw.reset(new uint8_t[size_t(w_) * h_ * 4]);  // no zero fill: every byte is read back
  bool wasOpen = open_;
  if (!wasOpen) r->pushTarget(fbo_, w_, h_);
  else r->flush();
  bool ok = r->readPixels(0, 0, w_, h_, raw.get());
  if (!wasOpen) r->popTarget();
  return ok;
}

Image RenderTarget::newImage() {
  std::unique_ptr<uint8_t[]> raw;
  if (!readBack(raw)) return {};
  return Image::fromGLPremultiplied(w_, h_, raw.get());
}

bool RenderTarget::readForSaving(const std::string& fileName, std::unique_ptr<uint8_t[]>& raw) {
  if (fileName.empty() || fileName.find('/') != std::string::npos || fileName.find("..") != std::string::npos) {
    logLine("RenderTarget", "cannot save picture %s: not a plain file name", fileName.c_str());
    return false;
  }
  if (!readBack(raw)) {
    logLine("RenderTarget", "cannot save picture %s: no GL context", fileName.c_str());
    return false;
  }
  return true;
}

bool RenderTarget::saveToFile(const std::string& fileName, Image* saved) {
  std::unique_ptr<uint8_t[]> raw;
  if (!readForSaving(fileName, raw)) return false;
  std::vector<uint8_t> png;
  Image img;
  if (saved) img = Image::fromGLPremultiplied(w_, h_, raw.get()), raw.reset();
  if (!(saved ? img.encodePNG(png) : Image::encodePNGFromGL(w_, h_, raw.get(), png))) {
    logLine("RenderTarget", "cannot save picture %s: PNG encoding failed", fileName.c_str());
    return false;
  }
  std::string path = FileUtils::shared().writablePath() + fileName;
  if (!FileUtils::shared().writeFileAtomic(path, png.data(), png.size())) return false;
  if (saved) *saved = std::move(img);
  return true;
}

bool RenderTarget::saveToFileLater(const std::string& fileName, SaveDone done) {
  std::unique_ptr<uint8_t[]> read;
  if (!readForSaving(fileName, read)) return false;
  // Made straight on the worker as well; it comes back to done with the result.
  auto picture = std::make_shared<Image>();
  auto make = [w = w_, h = h_, raw = std::shared_ptr<uint8_t[]>(std::move(read)), picture](std::vector<uint8_t>& png) mutable {
    *picture = Image::fromGLPremultiplied(w, h, raw.get());
    raw.reset();
    return picture->encodePNG(png) ? std::string() : std::string("PNG encoding failed");
  };
  FileWrites::shared().write(FileUtils::shared().writablePath() + fileName, std::move(make),
                             [picture, done = std::move(done)](bool ok) {
                               Image img = std::move(*picture);
                               if (done) done(ok, ok ? std::move(img) : Image());
                             });
  return true;
}

bool saveScreenshot(const std::string& fullPath) {
  Renderer* r = Renderer::current();
  int w = r ? r->targetWidth() : 0, h = r ? r->targetHeight() : 0;
  if (w <= 0 || h <= 0) {
    logLine("Screenshot", "cannot save screenshot %s: no frame", fullPath.c_str());
    return false;
  }
  std::unique_ptr<uint8_t[]> raw(new uint8_t[size_t(w) * h * 4]);
  if (!r->readPixels(0, 0, w, h, raw.get())) {
    logLine("Screenshot", "cannot save screenshot %s: pixels cannot be read", fullPath.c_str());
    return false;
  }
  std::vector<uint8_t> png;
  if (!Image::encodePNGFromGL(w, h, raw.get(), png)) {
    logLine("Screenshot", "cannot save screenshot %s: PNG encoding failed", fullPath.c_str());
    return false;
  }
  return FileUtils::shared().writeFileAtomic(fullPath, png.data(), png.size());
}

}  // namespace pw
