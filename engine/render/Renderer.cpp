/*
 * Holds the current renderer pointer and the tests that tell whether drawing a quad would matter:
 * quadBox sums up the corners, and quadChangesNothing judges that box against the world and the
 * blend.
 */
#include "render/Renderer.h"

#include <algorithm>

namespace pw {

Renderer* Renderer::current_ = nullptr;
Renderer* Renderer::current() { return current_; }
void Renderer::setCurrent(Renderer* r) { current_ = r; }

bool quadUpright(const QuadVertex v[4]) {
  return (v[0].x == v[2].x && v[1].x == v[3].x && v[0].y == v[1].y && v[2].y == v[3].y) ||
         (v[0].x == v[1].x && v[2].x == v[3].x && v[0].y == v[2].y && v[1].y == v[3].y);
}

QuadBox quadBox(const QuadVertex v[4]) {
  QuadBox b{v[0].x, v[0].y, v[0].x, v[0].y, true};
  for (int i = 0; i < 4; ++i) {
    b.x0 = std::min(b.x0, v[i].x), b.x1 = std::max(b.x1, v[i].x);
    b.y0 = std::min(b.y0, v[i].y), b.y1 = std::max(b.y1, v[i].y);
    b.clear = b.clear && (v[i].r | v[i].g | v[i].b | v[i].a) == 0;
  }
  return b;
}

bool quadChangesNothing(const QuadBox& b, BlendFunc blend, Size world) {
  // A box that merely touches a border covers no pixel: with world width 100, x0 = 100 is outside.
  if (b.x1 <= 0 || b.y1 <= 0 || b.x0 >= world.width || b.y0 >= world.height) return true;
  // GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE_MINUS_SRC_COLOR: a zero source adds nothing.
  return b.clear && (blend.dst == 1 || blend.dst == 0x0303 || blend.dst == 0x0301);
}

}  // namespace pw
