// Playarea2: touches, the cream and plaster steps, the tool buttons, painting and rewards.
#include <cmath>
#include <cstdio>

#include "action/Action.h"
#include "app/GameGlobals.h"
#include "app/Parking.h"
#include "audio/AudioEngine.h"
#include "kit/MenuPanel.h"
#include "plaster/Playarea2.h"
#include "render/Renderer.h"
#include "render/TextureCache.h"
#include "scene/Menu.h"
#include "scene/ParticleSystem.h"
#include "scene/RenderTarget.h"
#include "scene/Sprite.h"

namespace {

struct ToePlaces {
  pw::Vec2 tubeRest, squeeze, cottonRest;  // design units, scene layer
};
const ToePlaces kPlaces[5] = {
    {{260, 576}, {319, 412}, {404, 602}}, {{204, 473}, {254, 394}, {362, 531}}, {{260, 566}, {400, 400}, {428, 618}},
    {{302, 547}, {354, 394}, {454, 577}}, {{185, 332}, {249, 240}, {329, 371}},
};

const pw::Vec2 kTubeHome{134, 153};            // design units
const pw::Vec2 kOutOfSight{100000000, 100000000};  // absolute

void setImage(pw::MenuItemImage* item, const char* file) {
  item->setNormalImage(pw::Sprite::create(file));
  item->setSelectedImage(pw::Sprite::create(file));
}

}  // namespace

void Playarea2::hideExitButtons() {
  goPaintSprite->setPosition(kOutOfSight);
  levelMenuShortcutMenu->setPosition(kOutOfSight);
}

void Playarea2::showExitButtons() {
  goPaintSprite->setPosition(design(220, 870));
  levelMenuShortcutMenu->setPosition(design(70, 870));
}

void Playarea2::onTouchesBegan(const pw::TouchSet& touches) {
  if (touches.empty()) return;
  const pw::Vec2 world = touches[0]->getLocation();
  const pw::Vec2 legPoint = legLayer->convertToNodeSpace(world);
  touchPoint = convertToNodeSpace(world);
  buttonTapEnding = 0;

  if (goPaintSprite->isVisible() && goPaintSprite->boundingBox().containsPoint(touchPoint)) capturePaintAndLeave();

  if (creamTubeSprite->boundingBox().containsPoint(touchPoint)) {
    if (plasterStep == PlasterStep::TubeOnToe && toe()) {
      const ToePlaces& P = kPlaces[toe() - 1];
      pw::Vec2 slideIn = creamCottonSprite->getPosition() - pw::Vec2(500 * ratioX, 0);
      creamCottonSprite->runAction(pw::Sequence::create(
          {pw::DelayTime::create(0.8f), pw::EaseBounceOut::create(pw::MoveTo::create(1.0f, slideIn))}));
      creamTubeSprite->runAction(pw::Sequence::create({pw::MoveTo::create(0.5f, design(P.squeeze.x, P.squeeze.y)),
                                                       pw::MoveTo::create(0.3f, design(kTubeHome.x, kTubeHome.y)),
                                                       pw::RotateTo::create(0.2f, 0)}));
      plasterStep = PlasterStep::Squeezing;
      scheduleOnce([this](float) { hideObjectMethod(); }, 0.8f, "hideObjectMethod");
    }
  } else if (creamCottonSprite->boundingBox().containsPoint(touchPoint)) {
    plasterStep = PlasterStep::Cotton;
  }

  if (var_CB_plaster == 1) {
    brushDotSprite->setPosition(touchPoint);
    if (viewMayOpen(legPoint)) {
      pw::AudioEngine::shared().playEffect("button_pressed.mp3");
      Create_Plaster_Veiw();
      Show_Menu();
      plasterViewOpen = 1;
    }
  }
}

void Playarea2::onTouchesMoved(const pw::TouchSet& touches) {
  if (touches.empty()) return;
  const pw::Touch* touch = touches[0];
  touchPoint = touch->getLocation();
  const pw::Vec2 legPoint = legLayer->convertToNodeSpace(touchPoint);
  const int t = toe();

  if (plasterStep == PlasterStep::Tube) {
    hideExitButtons();
    // Both may be parked (the cream done, the injury gone): parked things never meet.
    if (t && !isParked(creamMarker) && creamMarker->boundingBox().intersectsRect(injurySprites[t - 1]->boundingBox())) {
      parkAway(creamMarker);
      creamTubeSprite->setPosition(touchPoint);
      creamTubeSprite->setRotation(20);
      toolItem12->setEnabled(false);
      creamTubeSprite->setPosition(design(kPlaces[t - 1].tubeRest.x, kPlaces[t - 1].tubeRest.y));
      plasterStep = PlasterStep::TubeOnToe;
      return;
    }
    creamMarker->setPosition(legPoint + pw::Vec2(70 * ratioX, 130 * ratioY));
    creamTubeSprite->setPosition(touchPoint);
  } else if (plasterStep == PlasterStep::Cotton) {
    hideExitButtons();
    if (t && creamCottonSprite->boundingBox().intersectsRect(creamSprite->boundingBox())) {
      creamCottonSprite->setPosition(design(kPlaces[t - 1].cottonRest.x, kPlaces[t - 1].cottonRest.y));
      parkAway(injurySprites[t - 1]);
      plasterStep = PlasterStep::CottonDone;
      return;
    }
    creamCottonSprite->setPosition(touchPoint);
  } else if (plasterStep == PlasterStep::Plaster) {
    hideExitButtons();
    plasterThumbSprite->setPosition(legPoint);
    if (t && brokenNailSprites[t - 1]->boundingBox().intersectsRect(plasterThumbSprite->boundingBox())) {
      parkAway(injurySprites[t - 1]);
      toolItem12->setEnabled(false);
      pw::AudioEngine::shared().playEffect("plaster_voice.mp3");
      var_CB_plaster = 1;
      creamCottonSprite->setVisible(false);
      creamSprite->setVisible(false);
      plasterOnToeSprite->setVisible(true);
      setImage(toolItem12, "iteam_btn_12.png");
      toolItem12->runAction(pw::Sequence::create({
          pw::ScaleTo::create(0.1f, 1.1f * ratioX, 0.9f * ratioY),
          pw::ScaleTo::create(0.2f, 0.9f * ratioX, 1.1f * ratioY),
          pw::ScaleTo::create(0.1f, 1.1f * ratioX, 0.9f * ratioY),
          pw::ScaleTo::create(0.2f, 0.9f * ratioX, 1.1f * ratioY),
          pw::ScaleTo::create(0.1f, ratioX, ratioY),
      }));
      plasterStep = PlasterStep::PlasterDone;
      hideObjectMethod();
    }
  }

  if (isPainting) {
    hideExitButtons();
    brushDotSprite->setPosition(touchPoint);
    starTrailParticle->setPosition(touchPoint);
    if (plasterEditSprite && brushDotSprite->boundingBox().intersectsRect(plasterEditSprite->boundingBox())) {
      plasterReset = 0;
      stampStroke(touch);
    }
  } else if (isCutting) {
    knifeMoved();
  }
  if (isCutting) {
    hideExitButtons();
    knifeSprite->setPosition(touchPoint);
  }
}

void Playarea2::stampStroke(const pw::Touch* touch) {
  if (!paintRenderTarget) return;  // cut off: nothing left to paint on
  pw::Renderer* r = pw::Renderer::current();
  const pw::Vec2 cur = touch->getLocation(), prev = touch->getPreviousLocation();
  paintRenderTarget->begin();
  const float d = std::hypot(prev.x - cur.x, prev.y - cur.y);
  // Stamps one point apart from the previous location to the current one; a move of no
  // length stamps once (the step would divide by zero).
  for (int i = int(d); i >= 0; --i) {
    const float f = d > 0 ? float(i) / d : 0.f;
    brushDotSprite->setPosition(cur + (prev - cur) * f);
    if (r) brushDotSprite->visit(*r, pw::Affine::identity());
  }
  paintRenderTarget->end();
}

void Playarea2::onTouchesEnded(const pw::TouchSet& touches) {
  if (!touches.empty()) touchPoint = touches[0]->getLocation();
  showExitButtons();
  const bool pickupTap = buttonTapEnding;
  buttonTapEnding = 0;
  if (!pickupTap) isCutting = 0;
  if (plasterStep == PlasterStep::Tube && !pickupTap) {
    creamTubeSprite->runAction(pw::Sequence::create(
        {pw::MoveTo::create(0.3f, design(kTubeHome.x, kTubeHome.y)), pw::RotateTo::create(0.2f, 0)}));
    scheduleOnce([this](float) { hideObjectMethod(); }, 0.3f, "hideObjectMethod");
  } else if (plasterStep == PlasterStep::CottonDone) {
    toolItem12->setEnabled(true);
    plasterStep = PlasterStep::Idle;
    var_CB_cream = 1;
    showParticaleMethod();
  }
  if (plasterStep == PlasterStep::Plaster && !pickupTap) {
    pw::Vec2 home = thumbHome(toe());
    plasterThumbSprite->runAction(pw::MoveTo::create(0.3f, design(home.x, home.y)));
    scheduleOnce([this](float) { hideObjectMethod(); }, 0.2f, "hideObjectMethod");
  }
  parkAway(starTrailParticle);
  parkAway(knifeSprite);
}

void Playarea2::Item_selecton(pw::Ref* sender) {
  if (var_CB_plaster == 1) {  // both tools retire once the plaster is on
    toolItem12->setEnabled(false);
    toolItem8->setEnabled(false);
    return;
  }
  pw::AudioEngine::shared().playEffect("button_pressed.mp3");
  const int tag = static_cast<pw::Node*>(sender)->getTag();
  if (tag == 5008) {
    hintNumber = 8;
    display_hint();
    plasterStep = PlasterStep::Tube;
    setImage(toolItem8, "item_btn_blank.png");
    creamTubeSprite->stopAllActions();
    creamTubeSprite->runAction(pw::Sequence::create({
        pw::ScaleTo::create(0.1f, 1.15f * ratioX, 0.9f * ratioY),
        pw::ScaleTo::create(0.1f, 0.9f * ratioX, 1.15f * ratioY),
        pw::ScaleTo::create(0.1f, 1.15f * ratioX, 0.9f * ratioY),
        pw::ScaleTo::create(0.1f, 0.9f * ratioX, 1.15f * ratioY),
        pw::ScaleTo::create(0.1f, meanRatio()),
    }));
    creamTubeSprite->setPosition(design(kTubeHome.x, kTubeHome.y));
    buttonTapEnding = 1;
  } else if (tag == 5012) {
    setImage(toolItem12, "item_btn_blank.png");
    plasterStep = PlasterStep::Plaster;
    pw::Vec2 home = thumbHome(toe());
    plasterThumbSprite->setPosition(design(home.x, home.y));
    plasterOnToeSprite->setTexture(pw::TextureCache::shared().addImage(plasterPicture(toe())));
    plasterOnToeSprite->setFlipY(false);
    plasterOnToeSprite->setVisible(false);
    plasterCutOff = 0;
    buttonTapEnding = 1;
  }
}

void Playarea2::hideObjectMethod() {
  const float mean = meanRatio();
  hintSprite->stopAllActions();
  hintSprite->runAction(pw::MoveTo::create(0.5f, {868 * ratioX, hintSprite->getPositionY()}));
  auto wobble = [mean] {
    return pw::Sequence::create({pw::ScaleTo::create(0.1f, mean * 1.1f, mean), pw::ScaleTo::create(0.1f, mean, mean * 1.1f),
                                 pw::ScaleTo::create(0.1f, mean * 1.1f, mean), pw::ScaleTo::create(0.1f, mean, mean * 1.1f),
                                 pw::ScaleTo::create(0.2f, mean)});
  };
  if (plasterStep == PlasterStep::Tube || plasterStep == PlasterStep::Squeezing) {
    if (plasterStep == PlasterStep::Squeezing) {
      creamSprite->setVisible(true);
      toolItem8->setEnabled(false);
    }
    creamTubeSprite->park(kCreamTubeAway);
    toolItem8->runAction(wobble());
    setImage(toolItem8, "iteam_btn_8.png");
    plasterStep = PlasterStep::Idle;
  } else if (plasterStep == PlasterStep::PlasterDone || plasterStep == PlasterStep::Plaster) {
    plasterThumbSprite->park(kPlasterThumbAway);
    toolItem12->runAction(wobble());
    setImage(toolItem12, "iteam_btn_12.png");
    if (plasterStep == PlasterStep::PlasterDone) {
      showParticaleMethod();
      var_CB_plaster = 1;
    }
    plasterStep = PlasterStep::Idle;
  }
}

void Playarea2::showParticaleMethod() {
  starsParticle = pw::ParticleSystem::create("starsExplosion.plist");
  starsParticle->setPosition(winSize.width / 2, winSize.height / 2);
  starsParticle->setScale(ratioX, ratioY);
  addChild(starsParticle, 10);
  boardParticle = pw::ParticleSystem::create("cmplete_bord_particle.plist");
  boardParticle->setPosition(design(700, 436));
  boardParticle->setScale(ratioX, ratioY);
  addChild(boardParticle, 100);
}

void Playarea2::display_hint() {
  const float mean = meanRatio();
  char file[32];
  std::snprintf(file, sizeof file, "hint_%d.png", hintNumber);
  hintSprite->stopAllActions();
  hintSprite->setTexture(file);
  hintSprite->runAction(pw::RepeatForever::create(
      pw::Sequence::create({pw::ScaleTo::create(0.5f, mean * 1.1f), pw::ScaleTo::create(0.5f, mean)})));
  hintSprite->runAction(pw::EaseBounceOut::create(
      pw::MoveTo::create(1.0f, {hintSprite->getPositionX() - 200 * ratioX, hintSprite->getPositionY()})));
}

void Playarea2::PencilThumbAction(pw::Ref* sender) {
  isCutting = 0;
  pw::AudioEngine::shared().playEffect("button_pressed.mp3");
  const int tag = static_cast<pw::Node*>(sender)->getTag();
  if (tag >= 1000 && tag < 1000 + kBottles) {
    pulse(colorBottleItems[tag - 1000]);
    brushDotSprite->setColor(bottleColour(tag));
  }
  isPainting = 1;
  brushDotSprite->setBlendFunc(pw::BlendFunc::premultiplied());
  brushDotSprite->setOpacity(255);
}
