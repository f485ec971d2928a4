/*
 * Feeds the bytes of each quad it keeps into a running hash, in the order drawn, and widens a box
 * around the corners. drawColorRect builds four vertices and passes them to drawQuad, so both
 * share one path. Nothing resets the state, so each picture to compare needs an object of its own.
 */
#include "render/DrawSignature.h"

#include <algorithm>

#include "render/Texture.h"

namespace pw {

DrawSignature::DrawSignature(const Renderer& like)
    : w_(like.targetWidth()), h_(like.targetHeight()), world_(like.worldSize()) {}

void DrawSignature::mix(const void* p, size_t n) {
  auto* b = static_cast<const uint8_t*>(p);
  for (size_t i = 0; i < n; ++i) hash_ = (hash_ ^ b[i]) * 1099511628211ull;
}

void DrawSignature::drawQuad(Texture* tex, const QuadVertex v[4], BlendFunc blend) {
  // What the renderer would drop leaves the pixels as they are: no part of the signature.
  if (quadChangesNothing(quadBox(v), blend, world_)) return;
  if (tex && tex->flippedY()) stable_ = false;
  // Identity plus size: a freed texture's address reused by another picture still differs in id.
  const void* t = tex;
  unsigned id = tex && tex->uploaded() ? tex->glId() : 0;
  int size[2] = {tex ? tex->width() : 0, tex ? tex->height() : 0};
  mix(&t, sizeof t);
  mix(&id, sizeof id);
  mix(size, sizeof size);
  mix(&blend.src, sizeof blend.src);
  mix(&blend.dst, sizeof blend.dst);
  for (int i = 0; i < 4; ++i) {
    mix(&v[i], sizeof v[i]);
    // The first corner seeds the box; growing it from the initial zeros would stretch a quad at x
    // 100 to 200 into 0 to 200.
    if (empty_) x0_ = x1_ = v[i].x, y0_ = y1_ = v[i].y, empty_ = false;
    x0_ = std::min(x0_, v[i].x), x1_ = std::max(x1_, v[i].x);
    y0_ = std::min(y0_, v[i].y), y1_ = std::max(y1_, v[i].y);
  }
}

void DrawSignature::drawColorRect(const Rect& r, Color4F c, BlendFunc blend) {
  // Clamps before the cast, which is undefined for values out of range; 0.5 gives 128.
  auto u8 = [](float f) { return uint8_t(f <= 0 ? 0 : f >= 1 ? 255 : f * 255.f + 0.5f); };
  uint8_t cr = u8(c.r), cg = u8(c.g), cb = u8(c.b), ca = u8(c.a);
  QuadVertex q[4] = {{r.minX(), r.minY(), 0, 0, cr, cg, cb, ca}, {r.maxX(), r.minY(), 0, 0, cr, cg, cb, ca},
                     {r.minX(), r.maxY(), 0, 0, cr, cg, cb, ca}, {r.maxX(), r.maxY(), 0, 0, cr, cg, cb, ca}};
  // Colours that round to the same bytes, such as 0.5 and 0.501, still hash apart.
  mix(&c, sizeof c);
  drawQuad(nullptr, q, blend);
}

void DrawSignature::setColorMask(bool r, bool g, bool b, bool a) {
  // Red, green and blue without alpha give 7, mixed in as 0x17.
  uint8_t m = uint8_t(r | g << 1 | b << 2 | a << 3) | 0x10;
  mix(&m, 1);
}

Rect DrawSignature::bounds() const { return Rect(x0_, y0_, x1_ - x0_, y1_ - y0_); }

}  // namespace pw
