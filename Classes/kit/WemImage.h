// Two small sprite helpers of the kit: add a positioned sprite to a node, scale it uniformly.
// No state of its own.
#pragma once
#include <string>

namespace pw {
class Node;
class Sprite;
}

class WemImage {
 public:
  // A sprite of the picture at (x, y) in the parent's space (window units), default z.
  static pw::Sprite* imageAdd(pw::Node* parent, const std::string& fileName, float x, float y);
  static void applyScale(pw::Sprite* sprite, float factor);
};
