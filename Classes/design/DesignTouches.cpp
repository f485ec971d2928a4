// Stickers and the touch handlers of the drawing screen: a touch either paints or grabs the
// last placed sticker under it; one finger drags the sticker, two resize it.
#include <algorithm>
#include <cstdio>
#include <string>

#include "action/Action.h"
#include "app/GameState.h"
#include "app/ScreenFlow.h"
#include "audio/AudioEngine.h"
#include "design/Design.h"
#include "scene/Director.h"
#include "scene/Sprite.h"

namespace {
std::string clipArt(int category, int n) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "Category%d_Clip_Art_%d.png", category, n);
  return buf;
}
}  // namespace

pw::Sprite* Design::sticker(int i) const {
  if (i < 0 || i >= stickerCount) return nullptr;
  return static_cast<pw::Sprite*>(getChildByTag(kFirstStickerTag + i));
}

void Design::Buttons_Menu_Touch(pw::Ref* sender) {
  context().audio.playEffect(kButtonSound);
  int n = static_cast<pw::Node*>(sender)->getTag() - 3000;
  if (n >= 1 && n <= 10) placeSticker(clipArt(1, n));
}

void Design::Stickers_Menu_Touch(pw::Ref* sender) {
  context().audio.playEffect(kButtonSound);
  int n = static_cast<pw::Node*>(sender)->getTag() - 4000;
  if (n >= 1 && n <= 10) placeSticker(clipArt(2, n));
}

pw::Sprite* Design::stickerPicture(const std::string& picture) {
  pw::Sprite* s = pw::Sprite::create(picture);
  pw::Size px = s->getContentSize();
  s->setContentSize({px.width / kStickerDetail, px.height / kStickerDetail});
  return s;
}

void Design::placeSticker(const std::string& picture) {
  // Starts where the strip item was let go, then glides to its place.
  pw::Sprite* s = stickerPicture(picture);
  s->setPosition(state().stripLift);
  s->setScale(ratioX, ratioY);
  s->setTag(kFirstStickerTag + stickerCount);
  s->setName("sticker[" + std::to_string(stickerCount) + "]");
  addChild(s, 0);
  s->runAction(pw::MoveTo::create(0.5f, {370 * ratioX, 450 * ratioY}));
  ++stickerCount;
}

void Design::onTouchesBegan(const pw::TouchSet& touches) {
  touchPoint = convertToNodeSpace(touches[0]->getLocation());
  if (homeImage->boundingBox().containsPoint(touchPoint)) {
    context().audio.playEffect(kButtonSound);
    goToScreen(context(), ScreenId::Title);
  }
  for (int i = 0; i < stickerCount; ++i)
    if (sticker(i)->boundingBox().containsPoint(touchPoint)) draggedStickerTag = kFirstStickerTag + i;

  unsigned frame = context().director.frameCount();
  if (frame != beganFrame) begunThisFrame = 0;
  beganFrame = frame;
  begunThisFrame += int(touches.size());
  if (begunThisFrame == 2) {
    touchMode = 2;
    unschedule("startStamp");
  } else if (draggedStickerTag == 0) {
    // Stamped once this frame's input is over, unless a second finger lands with this one.
    pendingStampPoint = touchPoint;
    scheduleOnce([this](float) { stampAt(pendingStampPoint); }, 0, "startStamp");
  }
}

void Design::onTouchesMoved(const pw::TouchSet& touches) {
  const pw::Touch* t = touches[0];
  touchPoint = t->getLocation();
  if (draggedStickerTag == 0) {
    paintStroke(t->getLocation(), t->getPreviousLocation());
    return;
  }
  auto* s = static_cast<pw::Sprite*>(getChildByTag(draggedStickerTag));
  if (!s) return;
  if (touches.size() == 2 && s->boundingBox().containsPoint(touchPoint)) {
    touchMode = 2;
    resizeSticker(s, touches[0], touches[1]);
  }
  if (touchMode == 1) dragSticker(s, t);
}

void Design::dragSticker(pw::Sprite* s, const pw::Touch* t) {
  // Not down into the panels; it faces the way the finger goes.
  if (touchPoint.y > kStickerFloorY * ratioY) s->setPosition(touchPoint);
  s->setFlipX(t->getLocation().x > t->getPreviousLocation().x);
}

void Design::resizeSticker(pw::Sprite* s, const pw::Touch* a, const pw::Touch* b) {
  float now = a->getLocation().distance(b->getLocation());
  float before = a->getPreviousLocation().distance(b->getPreviousLocation());
  float ratio = now > 0 && before > 0 ? now / before : 1;
  float s0 = s->getScale();
  float scale = std::clamp(s0 * ratio, meanRatio(), 3 * meanRatio());
  s->setScale(scale);
  // Keeps the sticker under both fingers while they spread or pinch.
  float f = scale / s0;
  pw::Vec2 p = s->getPosition();
  pw::Vec2 pa = a->getLocation() + (p - a->getPreviousLocation()) * f;
  pw::Vec2 pb = b->getLocation() + (p - b->getPreviousLocation()) * f;
  s->setPosition((pa + pb) * 0.5f);
}

void Design::onTouchesEnded(const pw::TouchSet& touches) {
  touchPoint = touches[0]->getLocation();
  draggedStickerTag = 0;
  touchMode = 1;
}
