// Treatment gestures, finger down: what the finger picks up (shower, towel, the placed
// syringe's plunger, a splinter, a blue germ), the zoom button, and the two tap actions of the
// zoomed toe (pinching a germ, switching the x-ray picture).
#include <string>

#include "action/Action.h"
#include "app/Parking.h"
#include "audio/AudioEngine.h"
#include "render/TextureCache.h"
#include "scene/Sprite.h"
#include "treatment/Playarea1.h"

void Playarea1::convertTouch(const pw::TouchSet& touches, pw::Vec2& legPoint) {
  // One finger is enough: the first of the set is the one used.
  pw::Vec2 gl = touches[0]->getLocation();
  legPoint = legLayer ? legLayer->convertToNodeSpace(gl) : gl;
  touchPoint = convertToNodeSpace(gl);
}

namespace {

constexpr int kZoomBounceTag = 5401;

void pinchGerms(Playarea1& p) {
  for (int i = 0; i < 4; ++i) {
    pw::Sprite* blast = p.germBlastSprites[i];
    // A germ already pinched is still bursting under the tip for half a second; it counts once.
    if (!p.germSprites[i]->isVisible()) continue;
    if (!p.germRemoverMarker->boundingBox().intersectsRect(blast->boundingBox())) continue;
    pw::AudioEngine::shared().playEffect("small_girms_kill.m4a");
    p.germsKilled += 1;
    p.germSprites[i]->setVisible(false);
    blast->setVisible(true);
    auto* frames = pw::Animation::create(0.1f);
    for (int f = 1; f <= 5; ++f) frames->addFrameWithFile("germs_blast_" + std::to_string(f) + ".png");
    blast->runAction(pw::Sequence::create({pw::Animate::create(frames), pw::MoveTo::create(0.0001f, kFarAway)}));
    p.selectedTool = Tool::GermRemover;
  }
}

void tapXray(Playarea1& p) {
  if (!p.xrayBrushSprite->boundingBox().containsPoint(p.touchPoint)) return;
  p.fingerXraySprite->setTexture(pw::TextureCache::shared().addImage("common_xray.png"));
  pw::AudioEngine::shared().playEffect("button_pressed.mp3");
  p.runAction(pw::Sequence::create({pw::DelayTime::create(1.0f), pw::CallFunc::create([&p] { p.Change_Xray_Image(); })}));
}

void grabForkOrBlueGerm(Playarea1& p, pw::Vec2 legPoint) {
  for (int i = 1; i <= 3; ++i) {
    // A fork on its way to the plate is still in reach for a moment: it cannot be taken again.
    if (p.forkState[i] == 3) continue;
    if (p.forkHeld == 0 && p.forkSprites[i - 1]->boundingBox().containsPoint(legPoint)) {
      p.selectedTool = Tool::ForkHeld;
      p.forkGrabY = legPoint.y;
      p.forkState[i] = 1;
      p.forkHeld = 1;
      p.heldForkIndex = i;
      p.forkGrabPoints[i] = legPoint;
    }
  }
  for (int j = 0; j < 3; ++j) {
    pw::Sprite* germ = p.blueGermSprites[j];
    if (p.blueGermHeld != 0 || p.blueGermState[j] != 0 || !germ->boundingBox().containsPoint(legPoint)) continue;
    p.selectedTool = Tool::BlueGermHeld;
    p.blueGermHeld = 1;
    p.blueGermState[j] = 1;
    p.heldBlueGermIndex = j;
    p.blueGermGrabPoints[j] = legPoint;
    germ->stopAllActions();
    germ->setTexture("new_blue_germ_2.png");
    germ->runAction(pw::ScaleTo::create(0.3f, germ->getScale() + 0.05f * (p.ratioX + p.ratioY)));
    pw::AudioEngine::shared().playEffect("germ.mp3");
    return;  // one blue germ per touch
  }
}

}  // namespace

void Playarea1::onTouchesBegan(const pw::TouchSet& touches) {
  if (touches.empty()) return;
  pw::Vec2 legPoint;
  convertTouch(touches, legPoint);
  trayFiredThisTouch = false;

  if (showerSprite->boundingBox().containsPoint(touchPoint)) {
    selectedTool = Tool::Shower;
  } else if (towelSprite->boundingBox().containsPoint(touchPoint)) {
    selectedTool = Tool::Towel;
  } else if (zoomViewButtonSprite->boundingBox().containsPoint(touchPoint)) {
    // The button leaves only when its bounce ends: a second tap meanwhile must not zoom twice.
    if (!zoomViewButtonSprite->getActionByTag(kZoomBounceTag)) {
      pw::AudioEngine::shared().playEffect("button_pressed.mp3");
      pw::Action* bounce = pw::Sequence::create({
          pw::ScaleTo::create(0.1f, ratioX * 1.1f, ratioY * 0.9f),
          pw::ScaleTo::create(0.1f, ratioX * 0.9f, ratioY * 1.1f),
          pw::ScaleTo::create(0.1f, ratioX * 1.1f, ratioY * 0.9f),
          pw::ScaleTo::create(0.1f, ratioX * 0.9f, ratioY * 1.1f),
          pw::ScaleTo::create(0.1f, (ratioX + ratioY) * 0.5f),
          pw::CallFunc::create([this] { gotoZoomViewMethod(); }),
      });
      bounce->setTag(kZoomBounceTag);
      zoomViewButtonSprite->runAction(bounce);
    }
  } else if (injectionTargetMarker->boundingBox().containsPoint(touchPoint)) {
    selectedTool = Tool::PlungerHeld;
  }

  if (zoomViewActive == 1) {
    if (selectedTool == Tool::GermRemoverOnGerm) pinchGerms(*this);
    else if (selectedTool == Tool::Xray) tapXray(*this);
    else grabForkOrBlueGerm(*this, legPoint);
  }
}
