// Painting on the drawing screen: pencils, the eraser, the multicolour pencil, brushes, stroke
// stamping into the canvas, and the wipe.
#include <GLES2/gl2.h>

#include <cstdio>

#include "action/Action.h"
#include "app/Parking.h"
#include "audio/AudioEngine.h"
#include "design/Design.h"
#include "design/DesignColors.h"
#include "render/TextureCache.h"
#include "scene/Menu.h"
#include "scene/RenderTarget.h"
#include "scene/Sprite.h"

namespace {
constexpr int kHopTag = 77;  // the hop of a picked pencil
}  // namespace

void Design::Paint1_Menu_Touch(pw::Ref* sender) {
  context().audio.playEffect(kButtonSound);
  int k = static_cast<pw::Node*>(sender)->getTag() - 2000;
  if (k < 1 || k > designcolors::kPencilCount) return;

  for (pw::MenuItem* pencil : {pencilColorItems[k - 1], pencilItems[k - 1]}) {
    // A second pick during a hop would start from mid-air and leave the pencil raised.
    pencil->stopActionByTag(kHopTag);
    pencil->setPositionY(0);  // the row's line
    pw::Action* hop = pw::Sequence::create({pw::JumpBy::create(0.15f, {0, 25 * ratioY}, 15 * ratioY, 1),
                                            pw::JumpBy::create(0, {0, -25 * ratioY}, 0, 1)});
    hop->setTag(kHopTag);
    pencil->runAction(hop);
  }
  isMulticolor = k == designcolors::kMulticolor ? 1 : 0;
  if (k > designcolors::kMulticolor) pencilColor = designcolors::pencilColor(k);
  brushSprite->setColor(pencilColor);
  if (k == designcolors::kEraser) brushSprite->setBlendFunc({GL_ZERO, GL_ONE_MINUS_SRC_ALPHA});
  else brushSprite->setBlendFunc({GL_ONE, GL_ONE_MINUS_SRC_ALPHA});
}

void Design::Brush_Menu_Touch(pw::Ref* sender) {
  context().audio.playEffect(kButtonSound);
  int n = static_cast<pw::Node*>(sender)->getTag() - 1000;
  if (n < 1 || n > 12) return;
  char name[32];
  std::snprintf(name, sizeof name, "Main_Brush_%d.png", n);
  brushSprite->setTexture(context().textures.addImage(name));
}

void Design::Change_Color_Scheduler() {
  designcolors::rainbowStep(rainbowColor, rainbowPhase);
  brushSprite->setColor(rainbowColor);
}

void Design::stampAt(pw::Vec2 p) {
  canvasRenderTarget->begin();
  brushSprite->setPosition(p);
  canvasRenderTarget->drawNode(brushSprite);
  canvasRenderTarget->end();
}

void Design::paintStroke(pw::Vec2 cur, pw::Vec2 prev) {
  canvasRenderTarget->begin();
  float d = cur.distance(prev);
  if (d <= 0) {
    brushSprite->setPosition(cur);
    canvasRenderTarget->drawNode(brushSprite);
    if (isMulticolor == 1) Change_Color_Scheduler();
  } else {
    // One unit apart, from the previous point to the current one.
    for (int i = int(d); i >= 0; --i) {
      brushSprite->setPosition(cur + (prev - cur) * (float(i) / d));
      canvasRenderTarget->drawNode(brushSprite);
      if (isMulticolor == 1) Change_Color_Scheduler();
    }
  }
  canvasRenderTarget->end();
}

void Design::wipe() {
  canvasRenderTarget->clear(0, 0, 0, 0);
  for (int i = 0; i < stickerCount; ++i) {
    if (pw::Sprite* s = sticker(i)) {
      s->stopAllActions();  // a glide still running would bring it back
      parkAway(s);
    }
  }
}
