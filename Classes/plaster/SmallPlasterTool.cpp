/*
 * Carries the small plaster from the tray to the toe by moving the scene's step along: take sets
 * Plaster, a hit on the broken nail in moved sets PlasterDone, and park returns to Idle. Two
 * sprites share the work: the thumb follows the finger, and the plaster on the toe stays hidden
 * until the hit. The step lives in the scene behind s_, so each method checks it before acting.
 * build must run before the rest, since the sprites are null until then.
 */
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
  plasterOnToeSprite->setScale(s_.ratioX(), s_.ratioY());
  plasterOnToeSprite->setVisible(false);
  s_.legLayer()->addChild(plasterOnToeSprite, 100);

  plasterThumbSprite = pw::Sprite::create(std::string("Thumb_") + Playarea2::plasterPicture(t));
  plasterThumbSprite->setName("plasterThumbSprite");
  parkAway(plasterThumbSprite);
  plasterThumbSprite->setScale(s_.ratioX(), s_.ratioY());
  s_.legLayer()->addChild(plasterThumbSprite, 100);
}

void SmallPlasterTool::take() {
  setButtonPicture(s_.plasterButton(), "item_btn_blank.png");
  s_.setStep(PlasterStep::Plaster);
  pw::Vec2 home = Playarea2::thumbHome(s_.toe());
  // The thumb starts at the home place of the current toe, which is also where ended sends it
  // after a miss.
  plasterThumbSprite->setPosition(s_.design(home.x, home.y));
  // Picture, flip, visibility and cut-off go back to their starting values, so a new plaster takes
  // over nothing from an earlier one.
  plasterOnToeSprite->setTexture(s_.textures().addImage(Playarea2::plasterPicture(s_.toe())));
  plasterOnToeSprite->setFlipY(false);
  plasterOnToeSprite->setVisible(false);
  s_.view().plasterCutOff = 0;
  s_.startPickupTap();
}

bool SmallPlasterTool::moved(pw::Vec2 legPoint, const pw::Touch&) {
  if (s_.step() != PlasterStep::Plaster) return false;
  const int t = s_.toe();
  const float rx = s_.ratioX(), ry = s_.ratioY();
  s_.hideExitButtons();
  plasterThumbSprite->setPosition(legPoint);
  // Toes count from 1 and the sprite arrays from 0, so toe 3 uses index 2. Toe 0 stops at the
  // first test, before it could index -1.
  if (t && s_.brokenNailSprites()[t - 1]->boundingBox().intersectsRect(plasterThumbSprite->boundingBox())) {
    parkAway(s_.injurySprites()[t - 1]);
    s_.plasterButton()->setEnabled(false);
    s_.audio().playEffect("plaster_voice.mp3");
    s_.record(Step::Plaster);
    s_.cream().creamCottonSprite->setVisible(false);
    s_.cream().creamSprite->setVisible(false);
    plasterOnToeSprite->setVisible(true);
    setButtonPicture(s_.plasterButton(), "iteam_btn_12.png");
    s_.plasterButton()->runAction(pw::Sequence::create({
        pw::ScaleTo::create(0.1f, 1.1f * rx, 0.9f * ry),
        pw::ScaleTo::create(0.2f, 0.9f * rx, 1.1f * ry),
        pw::ScaleTo::create(0.1f, 1.1f * rx, 0.9f * ry),
        pw::ScaleTo::create(0.2f, 0.9f * rx, 1.1f * ry),
        pw::ScaleTo::create(0.1f, rx, ry),
    }));
    // From here the guard at the top turns later moves away, so the hit is handled once per
    // plaster. It also tells park that the work was done.
    s_.setStep(PlasterStep::PlasterDone);
    s_.closeStep();
  }
  return false;  // the view still hears the move
}

ToolRelease SmallPlasterTool::ended(const ToolLift& lift) {
  // Keeps the tool in two cases: the lift merely ends the tap that took it, or the plaster is
  // already on and moved has called closeStep.
  if (s_.step() != PlasterStep::Plaster || lift.pickupTap) return ToolRelease::keep();
  pw::Vec2 home = Playarea2::thumbHome(s_.toe());
  plasterThumbSprite->runAction(pw::MoveTo::create(0.3f, s_.design(home.x, home.y)));
  return ToolRelease::closeIn(0.2f);
}

void SmallPlasterTool::park() {
  const PlasterStep step = s_.step();
  if (step != PlasterStep::PlasterDone && step != PlasterStep::Plaster) return;
  plasterThumbSprite->park(kPlasterThumbAway);
  s_.plasterButton()->runAction(s_.trayWobble());
  setButtonPicture(s_.plasterButton(), "iteam_btn_12.png");
  // Stars and the record belong to a plaster that reached the nail; one dropped elsewhere just
  // goes back to the tray.
  if (step == PlasterStep::PlasterDone) {
    s_.celebrate();
    s_.record(Step::Plaster);
  }
  s_.setStep(PlasterStep::Idle);
}
