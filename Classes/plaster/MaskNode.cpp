/*
 * Draws the object into a render target and then lowers the target's alpha wherever the mask is
 * opaque. The public mask operations all go through drawInto and differ in whether the target is
 * cleared first and whether the object is drawn again. Object, mask and target are reference
 * counted here, and the setters keep those counts balanced.
 */
#include "plaster/MaskNode.h"

#include <GLES2/gl2.h>

#include "base/Log.h"
#include "render/Renderer.h"
#include "scene/RenderTarget.h"
#include "scene/Sprite.h"

namespace {
// Keeps the destination's colour and scales its alpha by (1 - mask alpha).
constexpr pw::BlendFunc kCutBlend{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA};
}  // namespace

MaskNode* MaskNode::createMaskForObject(pw::Node* object, pw::Sprite* mask, pw::Size window) {
  // Checked before allocating, so a failed call makes no node.
  PW_ASSERT(object, "Invalid sprite for object");
  PW_ASSERT(mask, "Invalid sprite for mask");
  auto* node = new MaskNode();
  node->initWithObject(object, mask, window);
  return pw::autoreleased(node);
}

bool MaskNode::initWithObject(pw::Node* object, pw::Sprite* mask, pw::Size win) {
  PW_ASSERT(object, "Invalid sprite for object");
  PW_ASSERT(mask, "Invalid sprite for mask");
  // Neither object nor mask becomes a child, so these retains are what keep them alive for later
  // redraws.
  object->retain();
  objectNode = object;
  mask->retain();
  maskSource = mask;
  maskSource->setBlendFunc(kCutBlend);

  auto* target = pw::RenderTarget::create(int(win.width), int(win.height));
  // Held apart from the child list's own hold, so setMasked can release this reference while the
  // child stays on screen.
  target->retain();
  maskedTarget = target;
  target->getSprite()->setBlendFunc({GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA});
  target->setName("maskedTarget");
  target->setPosition(win.width / 2, win.height / 2);
  addChild(target);
  return true;
}

MaskNode::~MaskNode() {
  if (maskSource) maskSource->release();
  if (objectNode) objectNode->release();
  if (maskedTarget) maskedTarget->release();
}

void MaskNode::mask() { maskWithClear(0, 0, 0, 0); }

void MaskNode::maskWithClear(float r, float g, float b, float a) { drawInto(true, r, g, b, a, true); }

void MaskNode::maskWithoutClear() { drawInto(false, 0, 0, 0, 0, true); }

void MaskNode::reDrawMask() { drawInto(false, 0, 0, 0, 0, false); }

void MaskNode::drawInto(bool clear, float r, float g, float b, float a, bool withObject) {
  if (!maskedTarget) return;
  if (clear) maskedTarget->beginWithClear(r, g, b, a);
  else maskedTarget->begin();
  pw::Renderer* renderer = pw::Renderer::current();
  if (!renderer) {  // no GL: nothing to draw into
    // Closes the begin above even when nothing is drawn; each path past that point must end the
    // target.
    maskedTarget->end();
    return;
  }
  const pw::Affine windowRoot = pw::Affine::identity();
  if (withObject && objectNode) objectNode->visit(*renderer, windowRoot);
  if (maskSource) {
    // The blend factor would scale colour as well as alpha, so colour writes are switched off
    // while the mask draws. A mask alpha of 0.25 over a target alpha of 0.8 leaves 0.8 * 0.75 =
    // 0.6.
    renderer->setColorMask(false, false, false, true);
    maskSource->visit(*renderer, windowRoot);
    // Restored because the renderer goes on to draw other things, which need their colour.
    renderer->setColorMask(true, true, true, true);
  }
  maskedTarget->end();
}

void MaskNode::setObject(pw::Node* object) {
  // Retained before the old one is released, so passing the node already held cannot destroy it.
  if (object) object->retain();
  if (objectNode) objectNode->release();
  objectNode = object;
}

void MaskNode::setMask(pw::Sprite* mask) {
  if (mask) {
    mask->retain();
    mask->setBlendFunc(kCutBlend);
  }
  if (maskSource) maskSource->release();
  maskSource = mask;
}

void MaskNode::setMasked(pw::RenderTarget* target) {
  if (target == maskedTarget) return;
  if (target) target->retain();
  if (maskedTarget) maskedTarget->release();
  maskedTarget = target;
}
