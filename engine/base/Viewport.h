// Where the design picture lands in a view of W x H pixels. Stretched, it fills the view, each
// axis on its own (a phone's surface); letterboxed, it keeps the design's aspect, centred, with
// bars left over on two sides (a desktop window or a browser canvas of any shape). Whole pixels,
// origin at the bottom-left, as a GL viewport takes them.
#pragma once
#include <algorithm>
#include <cmath>

#include "base/Geometry.h"

namespace pw {

enum class ViewFit { Stretch, Letterbox };

struct ViewportRect {
  int x = 0, y = 0, w = 0, h = 0;
  constexpr bool operator==(const ViewportRect&) const = default;
};

inline ViewportRect fitViewport(ViewFit fit, int viewW, int viewH, Size design) {
  if (fit == ViewFit::Stretch || viewW <= 0 || viewH <= 0 || design.width <= 0 || design.height <= 0)
    return {0, 0, viewW, viewH};
  float scale = std::min(float(viewW) / design.width, float(viewH) / design.height);
  int w = std::clamp(int(std::lround(design.width * scale)), 1, viewW);
  int h = std::clamp(int(std::lround(design.height * scale)), 1, viewH);
  return {(viewW - w) / 2, (viewH - h) / 2, w, h};
}

}  // namespace pw
