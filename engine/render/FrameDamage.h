// The pixels that can differ between two frames, from what each frame asked the renderer to
// draw: the frame's own pass as a list of quads in order (render-target passes are not in it),
// and the textures whose pixels were drawn into in between. Two quads that draw the same
// picture the same way leave the same pixels; a quad that changed, came or went, or shows a
// texture drawn into since, damages its box in both frames. Outside the damage every pixel is
// made by the same quads in the same order, so a picture kept from the last frame is right
// there already.
#pragma once
#include <cstdint>
#include <vector>

#include "render/Renderer.h"

namespace pw {

class Texture;

struct FrameQuad {
  enum class Kind : uint8_t { Quad, ColorRect, Clear };
  Kind kind = Kind::Quad;
  uint8_t mask = 0xf;        // colour mask in effect (bit 0 red .. bit 3 alpha)
  BlendFunc blend;
  Texture* tex = nullptr;    // to draw with; compared through the fields below
  uint64_t texSerial = 0;    // 0: untextured
  unsigned texGL = 0;
  bool nearest = false;
  bool opaque = false;       // the texture's pixels are all opaque (follows from it: not compared)
  QuadVertex v[4] = {};      // Quad
  Rect rect;                 // ColorRect
  Color4F color;             // ColorRect, Clear (premultiplied)
  QuadBox box{};             // world box (Clear: the whole world)

  // Whether the two draw the same pixels, given the same texture contents.
  bool sameAs(const FrameQuad& o) const;
  // Could stand for each other in another frame (same kind, picture, blend and mask): a moved,
  // resized or recoloured quad, not one that came or went.
  bool sameSlotAs(const FrameQuad& o) const;
  // Whether drawing it replaces every pixel of r in a w x h frame of that world.
  bool hides(const struct PixelRect& r, Size world, int w, int h) const;
};

// Pixels x0 <= x < x1, y0 <= y < y1 of a frame, y up from the bottom row (as GL counts).
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x0 >= x1 || y0 >= y1; }
  bool operator==(const PixelRect&) const = default;
  void add(const PixelRect& o);
  bool intersects(const PixelRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// The pixels of a w x h frame showing world (0,0)-(world) that a quad's box can reach, with a
// pixel to spare for rounding; clipped to the frame.
PixelRect pixelsOf(const QuadBox& box, Size world, int w, int h);

// A few rectangles that hold every pixel added to them: overlapping or near ones become one,
// and past kMaxRects the two that waste the fewest pixels together are joined.
class DamageRects {
 public:
  static constexpr size_t kMaxRects = 12;
  static constexpr int kJoinSlack = 64 * 64;  // pixels a join may add for free (fewer passes)
  void add(const PixelRect& r);
  const std::vector<PixelRect>& rects() const { return rects_; }
  bool empty() const { return rects_.empty(); }
  long long area() const;

 private:
  std::vector<PixelRect> rects_;
};

// The damaged pixels of frame `now` over frame `before` (same size and world), where `written`
// lists the GL textures drawn into since `before` was drawn.
DamageRects frameDamage(const std::vector<FrameQuad>& before, const std::vector<FrameQuad>& now,
                        const std::vector<unsigned>& written, Size world, int w, int h);

}  // namespace pw
