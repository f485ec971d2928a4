/*
 * Places or scales a sprite, asserting first that the node handed in is not null.
 */
#include "kit/WemImage.h"

#include "base/Log.h"
#include "scene/Sprite.h"

pw::Sprite* WemImage::imageAdd(pw::Node* parent, const std::string& fileName, float x, float y) {
  PW_ASSERT(parent != nullptr, "WemImage::imageAdd needs a parent for " + fileName);
  pw::Sprite* s = pw::Sprite::create(fileName);
  s->setPosition(x, y);
  parent->addChild(s);
  return s;
}

void WemImage::applyScale(pw::Sprite* sprite, float factor) {
  PW_ASSERT(sprite != nullptr, "WemImage::applyScale of a null sprite");
  // One factor for both axes, replacing the scale set before.
  sprite->setScale(factor);
}
