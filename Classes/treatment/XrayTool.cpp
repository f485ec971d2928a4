// The x-ray: a copy of the scene in xrayRenderTarget with a hole, the brush's shape, through
// which the toe's x-ray beneath it shows; a tap on the lens swaps in the common picture and,
// a second later, ends the step.
#include <GLES2/gl2.h>

#include <cstdio>

#include "action/Action.h"
#include "app/GameState.h"
#include "app/Parking.h"
#include "audio/AudioEngine.h"
#include "scene/RenderTarget.h"
#include "render/Renderer.h"
#include "render/TextureCache.h"
#include "scene/Layer.h"
#include "scene/Menu.h"
#include "scene/Sprite.h"
#include "treatment/TreatmentTools.h"

namespace {

// Where the toe's x-ray picture lies, per toe.
struct XrayPlace {
  pw::Vec2 at, anchor;
  float scale;  // times avg
};
const XrayPlace kXrayPlaces[5] = {
    {{751, 755}, {0.67f, 0.65f}, 1.3f}, {{445, 739}, {0.6f, 0.6f}, 1.5f}, {{420, 1100}, {0.7f, 0.7f}, 1.6f},
    {{558, 916}, {0.9f, 0.5f}, 1.9f},   {{318, 868}, {0.9f, 0.5f}, 1.7f},
};
}  // namespace

XrayTool::XrayTool(ToolContext& context) : TreatmentTool(context, Tool::Xray) {}

void XrayTool::build() {
  xrayFrameSprite = c.addSprite(&c.layer(), "xray_v2_copy.png", "xrayFrameSprite", 50);
  xrayFrameSprite->park(kXrayFrameAway);
  xrayBrushSprite = c.addSprite(&c.layer(), "xray_v2.png", "xrayBrushSprite", 0);
  xrayBrushSprite->setBlendFunc({GL_ZERO, GL_ONE_MINUS_SRC_ALPHA});
  xrayBrushSprite->park(kXrayBrushAway);

  int toe = c.toe();
  char file[32];
  std::snprintf(file, sizeof file, "finger%d_xray.png", toe);
  fingerXraySprite = c.addSprite(&c.layer(), file, "fingerXraySprite", 0);
  fingerXraySprite->setVisible(false);
  if (toe >= 1 && toe <= 5) {
    const XrayPlace& at = kXrayPlaces[toe - 1];
    fingerXraySprite->setPosition(design(at.at.x, at.at.y));
    fingerXraySprite->setAnchorPoint(at.anchor);
    fingerXraySprite->setScale(at.scale * avg());
  }

  xrayRenderTarget = pw::RenderTarget::create(int(c.winSize().width), int(c.winSize().height));
  xrayRenderTarget->setName("xrayRenderTarget");
  xrayRenderTarget->setPosition(c.winSize().width / 2, c.winSize().height / 2);
  xrayRenderTarget->getSprite()->setBlendFunc({GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA});
  c.layer().addChild(xrayRenderTarget, 1);
}

void XrayTool::bringOut(const treatment::ToePlaces* places) {
  const float rx = c.ratioX(), ry = c.ratioY();
  button()->runAction(wobble());
  c.leg().waterAfterSpraySprite->setOpacity(0);
  startLoopSound();
  fingerXraySprite->setVisible(true);
  // The picture a tap on the lens swaps in goes up while the child looks.
  c.textures().prefetch({"common_xray.png"});
  xrayRenderTarget->setPosition(c.winSize().width / 2, c.winSize().height / 2);
  xrayBrushSprite->setPosition(onToe(places, &treatment::ToePlaces::xray));
  xrayFrameSprite->setPosition(onToe(places, &treatment::ToePlaces::xray));
  c.take(Tool::Xray);
  for (auto* s : {xrayBrushSprite, xrayFrameSprite}) {
    s->runAction(pw::RepeatForever::create(pw::Sequence::create({
        pw::ScaleTo::create(0.1f, 1.1f * rx, 0.9f * ry),
        pw::ScaleTo::create(0.2f, 0.9f * rx, 1.1f * ry),
        pw::ScaleTo::create(0.1f, 1.1f * rx, 0.9f * ry),
        pw::ScaleTo::create(0.2f, 0.9f * rx, 1.1f * ry),
        pw::ScaleTo::create(0.1f, rx, ry),
    })));
  }
  clearTexture();
  drawTexture();
}

bool XrayTool::began(pw::Vec2) {
  if (!xrayBrushSprite->boundingBox().containsPoint(c.touchPoint())) return true;
  // A second tap before the end would end the step twice, the second time closing whatever tool
  // was taken meanwhile.
  if (c.layer().getActionByTag(kEndTag)) return true;
  const std::string toeXray = fingerXraySprite->getTexture() ? fingerXraySprite->getTexture()->key() : "";
  fingerXraySprite->setTexture(c.textures().addImage("common_xray.png"));
  c.textures().removeUnusedPicture(toeXray);  // the toe's own is not shown again
  c.audio().playEffect("button_pressed.mp3");
  pw::Action* end = pw::Sequence::create({pw::DelayTime::create(1.0f), pw::CallFunc::create([this] { Change_Xray_Image(); })});
  end->setTag(kEndTag);
  c.layer().runAction(end);
  return true;
}

void XrayTool::park() { c.stopLoopSound(); }

void XrayTool::putAway(bool) {
  const bool tapped = c.layer().getActionByTag(kEndTag) != nullptr;
  c.layer().stopActionByTag(kEndTag);
  if (!fingerXraySprite->isVisible()) return;  // the view is gone already: the step ended
  takeViewAway();
  if (tapped) {  // the child saw the bones: the step is done
    c.record(Step::Xray);
    c.celebrate(0.3f);
  }
}

void XrayTool::Change_Xray_Image() {
  takeViewAway();
  c.closeStepAfter(0.0001f);
  c.celebrate(0.3f);
  c.record(Step::Xray);
}

void XrayTool::takeViewAway() {
  fingerXraySprite->setVisible(false);
  parkAway(xrayBrushSprite);
  parkAway(xrayFrameSprite);
  xrayRenderTarget->park(kXrayTargetAway);
  // Out of sight from now on: its two frame-sized pictures go back until the x-ray comes out
  // again, which draws them afresh (drawing them now would clear and copy a screen for nothing).
  xrayRenderTarget->releasePicture();
  for (auto* s : {xrayBrushSprite, xrayFrameSprite}) {
    s->stopAllActions();
    s->setScale(c.ratioX(), c.ratioY());
  }
}

void XrayTool::clearTexture() {
  xrayRenderTarget->clear(0, 0, 0, 1);
  xrayRenderTarget->begin();
  xrayRenderTarget->drawNode(c.leg().backgroundSprite);
  xrayRenderTarget->drawNode(c.leg().legLayer);
  xrayRenderTarget->end();
}

void XrayTool::drawTexture() {
  pw::Renderer* r = pw::Renderer::current();
  if (!r) return;  // no GL: nothing is drawn anyway
  xrayRenderTarget->begin();
  // Only alpha is written, so the copy keeps its colours under the hole; the mask must be opened
  // again afterwards or later drawing would lose its colour.
  r->setColorMask(false, false, false, true);
  xrayRenderTarget->drawNode(xrayBrushSprite);
  r->setColorMask(true, true, true, true);
  xrayRenderTarget->end();
}

std::unique_ptr<TreatmentTool> makeXray(ToolContext& c) { return std::make_unique<XrayTool>(c); }
