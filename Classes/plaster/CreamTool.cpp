/*
 * Runs the cream treatment as a chain of steps that touches push forward. take() puts the tube in
 * hand, dragging it to the injury rests it on the toe, and a tap there starts the squeeze and
 * sends for the cotton. park() then turns the squeeze into visible cream, and rubbing the cotton
 * over that cream finishes the job on the next lift. The current step lives in the context, so
 * each handler checks it before acting. The scene-layer sprites are tested against the scene touch
 * point, while the nozzle marker lives in the leg layer and follows the leg point.
 */
#include "plaster/CreamTool.h"

#include "action/Action.h"
#include "app/GameState.h"
#include "app/Parking.h"
#include "content/ToolCatalogue.h"
#include "plaster/Playarea2.h"
#include "scene/Menu.h"
#include "scene/Sprite.h"

namespace {

// One row per toe. Rows are read as kPlaces[toe - 1], so a toe of 0 must be ruled out before
// indexing.
struct ToePlaces {
  pw::Vec2 tubeRest, squeeze, cottonRest;  // design units, scene layer
};
const ToePlaces kPlaces[5] = {
    {{260, 576}, {319, 412}, {404, 602}}, {{204, 473}, {254, 394}, {362, 531}}, {{260, 566}, {400, 400}, {428, 618}},
    {{302, 547}, {354, 394}, {454, 577}}, {{185, 332}, {249, 240}, {329, 371}},
};

const pw::Vec2 kTubeHome{134, 153};  // design units

}  // namespace

void CreamTool::build() {
  const float mean = s_.meanRatio();
  creamTubeSprite = pw::Sprite::create("cream_pest.png");
  creamTubeSprite->setName("creamTubeSprite");
  creamTubeSprite->setPosition(kFarAway);
  creamTubeSprite->setScale(s_.ratioX(), s_.ratioY());
  s_.layer().addChild(creamTubeSprite, 18);

  creamSprite = pw::Sprite::create("cream.png");
  creamSprite->setName("creamSprite");
  creamSprite->setPosition(kFarAway);
  creamSprite->setScale(s_.ratioX(), s_.ratioY());
  creamSprite->setVisible(false);
  s_.layer().addChild(creamSprite, 15);

  creamMarker = pw::Sprite::create("playarea_indicate.png");
  creamMarker->setName("creamMarker");
  creamMarker->setPosition(kFarAway);
  creamMarker->setVisible(false);
  creamMarker->setScale(mean * 0.5f);
  // Placed in the leg layer because its box is compared with the injury's; both boxes must be in
  // the same space.
  s_.legLayer()->addChild(creamMarker, 25);

  creamCottonSprite = pw::Sprite::create("cream_cutton.png");
  creamCottonSprite->setName("creamCottonSprite");
  // Waits at design x 1000. The slide in began() takes 500 off, which brings it to rest at x 500.
  creamCottonSprite->setPosition(s_.design(1000, 510));
  creamCottonSprite->setScale(s_.ratioX(), s_.ratioY());
  s_.layer().addChild(creamCottonSprite, 17);
}

void CreamTool::take() {
  const float rx = s_.ratioX(), ry = s_.ratioY();
  s_.showHint(tools::kPlasterTray[0].hint);
  s_.setStep(PlasterStep::Tube);
  setButtonPicture(s_.creamButton(), "item_btn_blank.png");
  // Ends a glide home that ended() may still be running, which would otherwise pull against the
  // new position.
  creamTubeSprite->stopAllActions();
  creamTubeSprite->runAction(pw::Sequence::create({
      pw::ScaleTo::create(0.1f, 1.15f * rx, 0.9f * ry),
      pw::ScaleTo::create(0.1f, 0.9f * rx, 1.15f * ry),
      pw::ScaleTo::create(0.1f, 1.15f * rx, 0.9f * ry),
      pw::ScaleTo::create(0.1f, 0.9f * rx, 1.15f * ry),
      pw::ScaleTo::create(0.1f, s_.meanRatio()),
  }));
  creamTubeSprite->setPosition(s_.design(kTubeHome.x, kTubeHome.y));
  // Marks the coming lift as the end of the button tap; without it ended() would send the tube
  // straight back to the tray.
  s_.startPickupTap();
}

bool CreamTool::began(pw::Vec2) {
  const pw::Vec2 at = s_.touchPoint();
  if (creamTubeSprite->boundingBox().containsPoint(at)) {
    if (s_.step() == PlasterStep::TubeOnToe && s_.toe()) {
      const ToePlaces& P = kPlaces[s_.toe() - 1];
      // Worked out from where the cotton is now, so the shift is relative: 500 design units to the
      // left.
      pw::Vec2 slideIn = creamCottonSprite->getPosition() - pw::Vec2(500 * s_.ratioX(), 0);
      creamCottonSprite->runAction(pw::Sequence::create(
          {pw::DelayTime::create(0.8f), pw::EaseBounceOut::create(pw::MoveTo::create(1.0f, slideIn))}));
      // The two moves take 0.5 + 0.3 = 0.8 seconds. The cotton's delay and the step's close use
      // the same 0.8, so change them together.
      creamTubeSprite->runAction(pw::Sequence::create({pw::MoveTo::create(0.5f, s_.design(P.squeeze.x, P.squeeze.y)),
                                                       pw::MoveTo::create(0.3f, s_.design(kTubeHome.x, kTubeHome.y)),
                                                       pw::RotateTo::create(0.2f, 0)}));
      s_.setStep(PlasterStep::Squeezing);
      s_.closeStepAfter(0.8f);
    }
  } else if (creamCottonSprite->boundingBox().containsPoint(at)) {
    s_.setStep(PlasterStep::Cotton);
  }
  return false;  // the view still hears the touch
}

bool CreamTool::moved(pw::Vec2 legPoint, const pw::Touch&) {
  const int t = s_.toe();
  const pw::Vec2 at = s_.touchPoint();
  if (s_.step() == PlasterStep::Tube) {
    // A toe of 0 skips the contact test below, so the tube just follows the finger.
    s_.hideExitButtons();
    // Both may be parked (the cream done, the injury gone): parked things never meet.
    if (t && !isParked(creamMarker) &&
        creamMarker->boundingBox().intersectsRect(s_.injurySprites()[t - 1]->boundingBox())) {
      parkAway(creamMarker);
      creamTubeSprite->setPosition(at);
      creamTubeSprite->setRotation(20);
      // The plaster stays locked until ended() sees the cotton finished.
      s_.plasterButton()->setEnabled(false);
      creamTubeSprite->setPosition(s_.design(kPlaces[t - 1].tubeRest.x, kPlaces[t - 1].tubeRest.y));
      s_.setStep(PlasterStep::TubeOnToe);
      return true;
    }
    // The nozzle sits up and to the right of the finger: at ratios of 1, a leg point of (300, 400)
    // puts the marker at (370, 530).
    creamMarker->setPosition(legPoint + pw::Vec2(70 * s_.ratioX(), 130 * s_.ratioY()));
    creamTubeSprite->setPosition(at);
  } else if (s_.step() == PlasterStep::Cotton) {
    s_.hideExitButtons();
    if (t && creamCottonSprite->boundingBox().intersectsRect(creamSprite->boundingBox())) {
      creamCottonSprite->setPosition(s_.design(kPlaces[t - 1].cottonRest.x, kPlaces[t - 1].cottonRest.y));
      // The injury goes once the cream is rubbed in, and the lift that follows records the step.
      parkAway(s_.injurySprites()[t - 1]);
      s_.setStep(PlasterStep::CottonDone);
      return true;
    }
    creamCottonSprite->setPosition(at);
  }
  return false;
}

ToolRelease CreamTool::ended(const ToolLift& lift) {
  if (s_.step() == PlasterStep::Tube && !lift.pickupTap) {
    creamTubeSprite->runAction(pw::Sequence::create(
        {pw::MoveTo::create(0.3f, s_.design(kTubeHome.x, kTubeHome.y)), pw::RotateTo::create(0.2f, 0)}));
    // Closes after the same 0.3 seconds that the tube's move home takes.
    return ToolRelease::closeIn(0.3f);
  }
  // Reached when the lift comes after the cotton met the cream; letting go of the cotton earlier
  // leaves the step at Cotton, so the drag can go on.
  if (s_.step() == PlasterStep::CottonDone) {
    s_.plasterButton()->setEnabled(true);
    s_.setStep(PlasterStep::Idle);
    s_.record(Step::Cream);
    s_.celebrate();
  }
  return ToolRelease::keep();
}

void CreamTool::park() {
  const PlasterStep step = s_.step();
  // Other steps are left alone, so parking does not lose a tube resting on the toe or a cotton in
  // use.
  if (step != PlasterStep::Tube && step != PlasterStep::Squeezing) return;
  // A squeezed tube leaves cream and its button is disabled; one brought back unused leaves the
  // button as it was, so it can be taken again.
  if (step == PlasterStep::Squeezing) {
    creamSprite->setVisible(true);
    s_.creamButton()->setEnabled(false);
  }
  creamTubeSprite->park(kCreamTubeAway);
  s_.creamButton()->runAction(s_.trayWobble());
  setButtonPicture(s_.creamButton(), "iteam_btn_8.png");
  s_.setStep(PlasterStep::Idle);
}
