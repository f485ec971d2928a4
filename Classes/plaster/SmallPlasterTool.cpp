#include "plaster/SmallPlasterTool.h"

#include <string>

#include "action/Action.h"
#include "app/GameState.h"
#include "app/Parking.h"
#include "audio/AudioEngine.h"
#include "plaster/Playarea2.h"
#include "render/TextureCache.h"
#include "scene/Menu.h"
#include "scene/Sprite.h"

void SmallPlasterTool::build() {
  const int t = s_.toe();
  plasterOnToeSprite = pw::Sprite::create(Playarea2::plasterPicture(t));
  plasterOnToeSprite->setName("plasterOnToeSprite");
  pw::Vec2 place = Playarea2::plasterPlaceOnToe(t);
  plasterOnToeSprite->setPosition(s_.design(place.x, place.y));
  plasterOnToeSprite->setScale(s_.ratioX, s_.ratioY);
  plasterOnToeSprite->setVisible(false);
  s_.legLayer->addChild(plasterOnToeSprite, 100);

  plasterThumbSprite = pw::Sprite::create(std::string("Thumb_") + Playarea2::plasterPicture(t));
  plasterThumbSprite->setName("plasterThumbSprite");
  parkAway(plasterThumbSprite);
  plasterThumbSprite->setScale(s_.ratioX, s_.ratioY);
  s_.legLayer->addChild(plasterThumbSprite, 100);
}

void SmallPlasterTool::take() {
  setButtonPicture(s_.toolItem12, "item_btn_blank.png");
  s_.plasterStep = PlasterStep::Plaster;
  pw::Vec2 home = Playarea2::thumbHome(s_.toe());
  plasterThumbSprite->setPosition(s_.design(home.x, home.y));
  plasterOnToeSprite->setTexture(pw::TextureCache::shared().addImage(Playarea2::plasterPicture(s_.toe())));
  plasterOnToeSprite->setFlipY(false);
  plasterOnToeSprite->setVisible(false);
  s_.view.plasterCutOff = 0;
  s_.buttonTapEnding = 1;
}

bool SmallPlasterTool::moved(const pw::Touch&, pw::Vec2 legPoint) {
  if (s_.plasterStep != PlasterStep::Plaster) return false;
  const int t = s_.toe();
  const float rx = s_.ratioX, ry = s_.ratioY;
  s_.hideExitButtons();
  plasterThumbSprite->setPosition(legPoint);
  if (t && s_.brokenNailSprites[t - 1]->boundingBox().intersectsRect(plasterThumbSprite->boundingBox())) {
    parkAway(s_.injurySprites[t - 1]);
    s_.toolItem12->setEnabled(false);
    pw::AudioEngine::shared().playEffect("plaster_voice.mp3");
    stepFlag(Step::Plaster) = 1;
    s_.cream.creamCottonSprite->setVisible(false);
    s_.cream.creamSprite->setVisible(false);
    plasterOnToeSprite->setVisible(true);
    setButtonPicture(s_.toolItem12, "iteam_btn_12.png");
    s_.toolItem12->runAction(pw::Sequence::create({
        pw::ScaleTo::create(0.1f, 1.1f * rx, 0.9f * ry),
        pw::ScaleTo::create(0.2f, 0.9f * rx, 1.1f * ry),
        pw::ScaleTo::create(0.1f, 1.1f * rx, 0.9f * ry),
        pw::ScaleTo::create(0.2f, 0.9f * rx, 1.1f * ry),
        pw::ScaleTo::create(0.1f, rx, ry),
    }));
    s_.plasterStep = PlasterStep::PlasterDone;
    s_.hideObjectMethod();
  }
  return false;  // the view still hears the move
}

void SmallPlasterTool::ended(bool pickupTap) {
  if (s_.plasterStep != PlasterStep::Plaster || pickupTap) return;
  pw::Vec2 home = Playarea2::thumbHome(s_.toe());
  plasterThumbSprite->runAction(pw::MoveTo::create(0.3f, s_.design(home.x, home.y)));
  s_.scheduleHide(0.2f);
}

void SmallPlasterTool::park() {
  const PlasterStep step = s_.plasterStep;
  if (step != PlasterStep::PlasterDone && step != PlasterStep::Plaster) return;
  plasterThumbSprite->park(kPlasterThumbAway);
  s_.toolItem12->runAction(s_.trayWobble());
  setButtonPicture(s_.toolItem12, "iteam_btn_12.png");
  if (step == PlasterStep::PlasterDone) {
    s_.showParticaleMethod();
    stepFlag(Step::Plaster) = 1;
  }
  s_.plasterStep = PlasterStep::Idle;
}
