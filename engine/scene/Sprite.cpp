/*
 * Turns a pixel rect of a texture into one quad. The create functions and setTexture go through
 * initWithTexture, which swaps the retained texture, recentres the anchor and sizes the node to
 * the rect. On drawing, quadVertices derives texture coordinates from that rect and world
 * positions from the content size, and draw hands them to the renderer.
 */
#include "scene/Sprite.h"

#include "base/Log.h"
#include "render/Texture.h"
#include "render/TextureCache.h"

namespace pw {

Sprite* Sprite::create() {
  auto* s = new Sprite();
  s->initWithTexture(nullptr, Rect());
  return autoreleased(s);
}

Sprite* Sprite::create(const std::string& fileName) {
  Texture* tex = TextureCache::shared().addImage(fileName);
  return createWithTexture(tex);
}

Sprite* Sprite::createWithTexture(Texture* tex) {
  Rect r = tex ? Rect(0, 0, float(tex->width()), float(tex->height())) : Rect();
  return createWithTexture(tex, r);
}

Sprite* Sprite::createWithTexture(Texture* tex, const Rect& rect) {
  auto* s = new Sprite();
  s->initWithTexture(tex, rect);
  return autoreleased(s);
}

Sprite::~Sprite() {
  if (texture_) texture_->release();
}

bool Sprite::initWithTexture(Texture* tex, const Rect& rect) {
  anchor_ = {0.5f, 0.5f};
  // Retained before the old one is released, so passing the texture already held cannot free it in
  // between.
  if (tex) tex->retain();
  if (texture_) texture_->release();
  texture_ = tex;
  FrameChanges::mark();
  setTextureRect(rect);
  return true;
}

void Sprite::setTexture(Texture* tex) {
  if (tex == texture_) return;
  // A new picture (a frame of an animation, say) keeps where the sprite is pinned.
  Vec2 anchor = anchor_;
  initWithTexture(tex, tex ? Rect(0, 0, float(tex->width()), float(tex->height())) : Rect());
  anchor_ = anchor;
}

void Sprite::setTexture(const std::string& fileName) { setTexture(TextureCache::shared().addImage(fileName)); }

void Sprite::setTextureRect(const Rect& rect) {
  changeTo(rect_, rect);
  setContentSize(rect.size);
}

void Sprite::setNearestSampling(bool nearest) {
  if (texture_) texture_->setNearest(nearest);
  FrameChanges::mark();
}

void Sprite::quadVertices(const Affine& world, QuadVertex v[4]) const {
  float w = contentSize_.width, h = contentSize_.height;
  float tw = texture_ ? float(texture_->width()) : 1.f, th = texture_ ? float(texture_->height()) : 1.f;
  // Texture row 0 is the top of the picture; a render target's texture is stored bottom-up.
  float u0 = rect_.minX() / tw, u1 = rect_.maxX() / tw;
  float vTop = rect_.minY() / th, vBottom = rect_.maxY() / th;
  // Mirrors v for bottom-up storage: a rect covering the top quarter has v 0 to 0.25, which
  // becomes 1 to 0.75. This comes before the flips, which only swap the resulting ends.
  if (texture_ && texture_->flippedY()) { vTop = 1.f - vTop; vBottom = 1.f - vBottom; }
  if (flipX_) std::swap(u0, u1);
  if (flipY_) std::swap(vTop, vBottom);
  float a = opacity_ / 255.f;
  // Colours are premultiplied by opacity and rounded, matching the default blend function: 200 at
  // opacity 128 gives 100.
  uint8_t r = uint8_t(color_.r * a + 0.5f), g = uint8_t(color_.g * a + 0.5f), b = uint8_t(color_.b * a + 0.5f);
  const Vec2 corners[4] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
  const float us[4] = {u0, u1, u0, u1};
  // The first two corners are at y = 0, the lower edge as world y runs up, so they take vBottom.
  const float vs[4] = {vBottom, vBottom, vTop, vTop};
  for (int i = 0; i < 4; ++i) {
    Vec2 p = world.apply(corners[i]);
    v[i] = {p.x, p.y, us[i], vs[i], r, g, b, opacity_};
  }
}

void Sprite::draw(Renderer& r, const Affine& world) {
  if (!texture_ || opacity_ == 0 || contentSize_.width <= 0 || contentSize_.height <= 0) return;
  QuadVertex v[4];
  quadVertices(world, v);
  r.drawQuad(texture_, v, blend_);
}

}  // namespace pw
