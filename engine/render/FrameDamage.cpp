/*
 * Compares two ordered lists of quads and gathers the pixels that may differ into a few rectangles
 * that never overlap. frameDamage pairs the quads by sameSlotAs, tests each pair with sameAs, and
 * sends the boxes of changed ones through pixelsOf to DamageRects::add, which merges them. hides
 * answers a separate question, whether one quad alone decides every pixel of a rectangle.
 */
#include "render/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace pw {

bool FrameQuad::sameSlotAs(const FrameQuad& o) const {
  return kind == o.kind && mask == o.mask && blend == o.blend && texSerial == o.texSerial && texGL == o.texGL &&
         nearest == o.nearest;
}

bool FrameQuad::sameAs(const FrameQuad& o) const {
  if (!sameSlotAs(o)) return false;
  switch (kind) {
    case Kind::Quad:
      // Compares bytes, so 0 and -0 count as different; that costs extra damage, never a missed
      // change.
      return std::memcmp(v, o.v, sizeof v) == 0;
    case Kind::ColorRect:
      return rect.origin.x == o.rect.origin.x && rect.origin.y == o.rect.origin.y &&
             rect.size.width == o.rect.size.width && rect.size.height == o.rect.size.height &&
             std::memcmp(&color, &o.color, sizeof color) == 0;
    case Kind::Clear:
      return std::memcmp(&color, &o.color, sizeof color) == 0;
  }
  return false;
}

// False means only that covering is not proven: colour rects and turned quads get it too. With a
// world 100 wide on 200 pixels, a box from 10 to 50 covers pixels 20 to 100.
bool FrameQuad::hides(const PixelRect& r, Size world, int w, int h) const {
  if (kind != Kind::Quad || !opaque || mask != 0xf || world.width <= 0 || world.height <= 0) return false;
  if (!(blend == BlendFunc::premultiplied() || blend == BlendFunc::straight() || blend == BlendFunc::disabled()))
    return false;
  for (const QuadVertex& c : v)
    if (c.a != 255) return false;
  const float sx = float(w) / world.width, sy = float(h) / world.height;
  return quadUpright(v) && box.x0 * sx <= float(r.x0) && box.y0 * sy <= float(r.y0) && box.x1 * sx >= float(r.x1) &&
         box.y1 * sy >= float(r.y1);
}

void PixelRect::add(const PixelRect& o) {
  if (o.empty()) return;
  if (empty()) {
    *this = o;
    return;
  }
  x0 = std::min(x0, o.x0), y0 = std::min(y0, o.y0), x1 = std::max(x1, o.x1), y1 = std::max(y1, o.y1);
}

namespace {
long long areaOf(const PixelRect& r) { return r.empty() ? 0 : (long long)(r.x1 - r.x0) * (r.y1 - r.y0); }
PixelRect joined(PixelRect a, const PixelRect& b) {
  a.add(b);
  return a;
}
}  // namespace

// The rectangles do not overlap, so no pixel is counted twice.
long long DamageRects::area() const {
  long long a = 0;
  for (const PixelRect& r : rects_) a += areaOf(r);
  return a;
}

void DamageRects::add(const PixelRect& in) {
  if (in.empty()) return;
  PixelRect r = in;
  // Whatever the new one meets (or nearly) joins it, and the joined one may meet others.
  for (bool again = true; again;) {
    again = false;
    for (size_t i = 0; i < rects_.size(); ++i) {
      PixelRect u = joined(rects_[i], r);
      // Two 100 x 100 squares 10 pixels apart join, as the union wastes 1000 pixels; 50 apart they
      // waste 5000, over the slack of 4096, and stay separate. Overlapping ones join whatever the
      // waste, which keeps the list disjoint.
      if (r.intersects(rects_[i]) || areaOf(u) - areaOf(r) - areaOf(rects_[i]) <= kJoinSlack) {
        r = u;
        rects_.erase(rects_.begin() + long(i));
        again = true;
        break;
      }
    }
  }
  rects_.push_back(r);
  while (rects_.size() > kMaxRects) {
    size_t bi = 0, bj = 1;
    long long best = -1;
    for (size_t i = 0; i < rects_.size(); ++i)
      for (size_t j = i + 1; j < rects_.size(); ++j) {
        long long waste = areaOf(joined(rects_[i], rects_[j])) - areaOf(rects_[i]) - areaOf(rects_[j]);
        if (best < 0 || waste < best) best = waste, bi = i, bj = j;
      }
    PixelRect u = joined(rects_[bi], rects_[bj]);
    // bj is the larger index, so it goes first; erasing bi first would shift it.
    rects_.erase(rects_.begin() + long(bj));
    rects_.erase(rects_.begin() + long(bi));
    add(u);  // it may meet others now
  }
}

// At two pixels per world unit, a box from 10.2 to 20.3 spans 20.4 to 40.6 and gives 19 to 42. A
// box well off the frame clamps to an empty rectangle, which DamageRects::add ignores.
PixelRect pixelsOf(const QuadBox& box, Size world, int w, int h) {
  if (world.width <= 0 || world.height <= 0) return {};
  const float sx = float(w) / world.width, sy = float(h) / world.height;
  auto clampTo = [](float v, int hi) { return v <= 0 ? 0 : v >= float(hi) ? hi : int(v); };
  return {clampTo(std::floor(box.x0 * sx) - 1, w), clampTo(std::floor(box.y0 * sy) - 1, h),
          clampTo(std::ceil(box.x1 * sx) + 1, w), clampTo(std::ceil(box.y1 * sy) + 1, h)};
}

DamageRects frameDamage(const std::vector<FrameQuad>& before, const std::vector<FrameQuad>& now,
                        const std::vector<unsigned>& written, Size world, int w, int h) {
  std::vector<unsigned> drawnInto(written);
  std::sort(drawnInto.begin(), drawnInto.end());
  auto redrawn = [&](const FrameQuad& q) {
    return q.texGL != 0 && std::binary_search(drawnInto.begin(), drawnInto.end(), q.texGL);
  };
  DamageRects damage;
  auto both = [&](const FrameQuad& a, const FrameQuad& b) {
    // A changed pair damages the old box, where what lay beneath must show again, as well as the
    // new one.
    if (a.sameAs(b) && !redrawn(b)) return;
    damage.add(pixelsOf(a.box, world, w, h));
    damage.add(pixelsOf(b.box, world, w, h));
  };
  // Quads that keep their place in the order pair up from either end; whatever is left in the
  // middle pairs up too when as many are left on each side, else it all came or went.
  size_t nb = before.size(), nn = now.size(), head = 0, tail = 0;
  while (head < nb && head < nn && before[head].sameSlotAs(now[head])) ++head;
  while (tail < nb - head && tail < nn - head && before[nb - 1 - tail].sameSlotAs(now[nn - 1 - tail])) ++tail;
  for (size_t i = 0; i < head; ++i) both(before[i], now[i]);
  for (size_t i = 0; i < tail; ++i) both(before[nb - 1 - i], now[nn - 1 - i]);
  // From A B C D E to A X C Y E, one quad pairs at each end and three are left on both sides, so C
  // meets C and adds nothing. From A B C to A X B C the middle holds X alone, and only its box is
  // damaged.
  if (nb - head - tail == nn - head - tail) {
    for (size_t i = head; i < nb - tail; ++i) both(before[i], now[i]);
  } else {
    for (size_t i = head; i < nb - tail; ++i) damage.add(pixelsOf(before[i].box, world, w, h));
    for (size_t i = head; i < nn - tail; ++i) damage.add(pixelsOf(now[i].box, world, w, h));
  }
  return damage;
}

}  // namespace pw
