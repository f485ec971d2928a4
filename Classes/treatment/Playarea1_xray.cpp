// The x-ray view's picture: a copy of the scene in xrayRenderTarget with a hole, the brush's
// shape, through which the toe's x-ray beneath it shows.
#include "render/Renderer.h"
#include "scene/RenderTarget.h"
#include "scene/Sprite.h"
#include "treatment/Playarea1.h"

void Playarea1::clearTexture() {
  xrayRenderTarget->clear(0, 0, 0, 1);
  xrayRenderTarget->begin();
  xrayRenderTarget->drawNode(backgroundSprite);
  xrayRenderTarget->drawNode(legLayer);
  xrayRenderTarget->end();
}

void Playarea1::drawTexture() {
  pw::Renderer* r = pw::Renderer::current();
  if (!r) return;  // no GL: nothing is drawn anyway
  xrayRenderTarget->begin();
  r->setColorMask(false, false, false, true);
  xrayRenderTarget->drawNode(xrayBrushSprite);
  r->setColorMask(true, true, true, true);
  xrayRenderTarget->end();
}
