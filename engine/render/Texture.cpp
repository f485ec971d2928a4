#include "render/Texture.h"

#include <GLES2/gl2.h>

#include <utility>

#include "base/Log.h"
#include "render/Image.h"
#include "render/Renderer.h"

namespace pw {

Texture* Texture::createWithRGBA(int width, int height, const uint8_t* rgba, const std::string& key) {
  return createWithRGBA(width, height, std::vector<uint8_t>(rgba, rgba + size_t(width) * size_t(height) * 4), key);
}

Texture* Texture::createWithRGBA(int width, int height, std::vector<uint8_t>&& rgba, const std::string& key) {
  PW_ASSERT(rgba.size() == size_t(width) * size_t(height) * 4, "texture pixels do not match its size: " + key);
  auto* t = new Texture();
  t->width_ = width;
  t->height_ = height;
  t->key_ = key;
  t->pixels_ = std::move(rgba);
  premultiplyRGBA(t->pixels_.data(), size_t(width) * height);
  bool opaque = width > 0 && height > 0;
  for (size_t i = 3; opaque && i < t->pixels_.size(); i += 4) opaque = t->pixels_[i] == 255;
  t->opaque_ = opaque;
  return autoreleased(t);
}

Texture* Texture::createWithGL(unsigned glId, int width, int height, bool flippedY) {
  auto* t = new Texture();
  t->width_ = width;
  t->height_ = height;
  t->glId_ = glId;
  t->ownsGL_ = false;
  t->flippedY_ = flippedY;
  return autoreleased(t);
}

Texture* Texture::createBlankGL(int width, int height, bool flippedY) {
  auto* t = new Texture();
  t->width_ = width;
  t->height_ = height;
  t->blank_ = true;
  t->flippedY_ = flippedY;
  return autoreleased(t);
}

Texture::~Texture() {
  // Without a renderer the context is gone and so is the GL object.
  if (glId_ && ownsGL_ && Renderer::current()) {
    Renderer::current()->flush();  // batches kept by the renderer may still name it
    GLuint id = glId_;
    glDeleteTextures(1, &id);
  }
}

void Texture::setNearest(bool nearest) { nearest_ = nearest; }

unsigned Texture::glId() {
  bool fresh = false;
  if (glId_ == 0) {
    if (!ownsGL_) return 0;
    if (!blank_ && pixels_.empty() && (reloadPath_.empty() || !reloadPixels())) return 0;
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 blank_ ? nullptr : pixels_.data());
    // Non-power-of-two pictures need edge clamping and no mipmaps in ES 2.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glId_ = id;
    fresh = true;
    if (!keepPixels_) std::vector<uint8_t>().swap(pixels_);
  }
  if (fresh || nearest_ != nearestApplied_) {
    if (!fresh) glBindTexture(GL_TEXTURE_2D, glId_);
    GLint f = nearest_ ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    nearestApplied_ = nearest_;
  }
  return glId_;
}

void Texture::setKeepPixels(bool keep, const std::string& reloadPath) {
  keepPixels_ = keep;
  reloadPath_ = reloadPath;
}

bool Texture::reloadPixels() {
  Image img;
  std::string error;
  if (!Image::loadPNGFile(reloadPath_, img, error) || img.width != width_ || img.height != height_) {
    logLine("Texture", "cannot load picture %s again after the GL context was lost: %s", reloadPath_.c_str(),
            error.empty() ? "its size changed" : error.c_str());
    reloadPath_.clear();  // logged once; the picture stays undrawn
    return false;
  }
  pixels_ = std::move(img.pixels);
  premultiplyRGBA(pixels_.data(), size_t(width_) * height_);
  return true;
}

void Texture::releaseGL() {
  glId_ = 0;
  nearestApplied_ = false;
}

}  // namespace pw
