// The first view's tools: the shower washes the clay off the foot and leaves drops; the towel
// slides in once the clay is off and wipes them; all twenty wiped bring in the zoom button.
#include <cstdint>
#include <string>

#include "action/Action.h"
#include "app/Parking.h"
#include "base/Log.h"
#include "base/Random.h"
#include "scene/ParticleSystem.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"
#include "treatment/TreatmentTools.h"

namespace {

// The twenty water drops of the first view, design units.
const pw::Vec2 kDropPlaces[20] = {
    {96.607849f, 408.26004f},   {196.349518f, 420.996643f}, {295.226685f, 500.801575f}, {167, 575},
    {147.50528f, 313.381165f},  {261.295074f, 410.205139f}, {397.99408f, 515.909241f},  {249, 572},
    {299, 317},                 {256.216125f, 240.547073f}, {388.052338f, 331.31955f},  {517.835388f, 424.253265f},
    {634.650879f, 311.247772f}, {100, 244},                 {371.086548f, 190.622208f}, {512.864502f, 276.423798f},
    {626.654297f, 187.596451f}, {659, 265},                 {176, 218},                 {604, 293},
};

}  // namespace

// Sets the tools out so that the shower can be taken first: the towel waits at design x 1000 and
// the spray stays parked until moveShower puts it under the finger. The other methods use the
// sprites made here without a null check, so build has to run before them.
void Washing::build() {
  showerSprite = c.addSprite(&c.layer(), "view1_shower.png", "showerSprite", 10);
  showerSprite->setAnchorPoint({0.5f, 0.2f});
  showerSprite->setPosition(design(374, 1100));
  // The shower starts at 1100 and comes down 240 after 0.7 seconds, so it rests at 860 in design
  // units.
  showerSprite->runAction(pw::Sequence::create(
      {pw::DelayTime::create(0.7f), pw::EaseBounceOut::create(pw::MoveBy::create(0.5f, {0, -240 * c.ratioY()}))}));

  handPointerSprite = c.addSprite(&c.layer(), "playarea_hand.png", "handPointerSprite", 10);
  handPointerSprite->setPosition(design(606, 870));
  handPointerSprite->runAction(pw::RepeatForever::create(pw::Sequence::create(
      {pw::MoveTo::create(0.5f, design(620, 870)), pw::MoveTo::create(0.5f, design(606, 870))})));

  towelSprite = c.addSprite(&c.layer(), "view1_towel.png", "towelSprite", 10);
  towelSprite->setPosition(design(1000, 204));
  towelMarker = c.addMarker(&c.layer(), "towelMarker", 0.7f, 10);
  towelMarker->setPosition(design(1000, 204));

  showerParticle = pw::ParticleSystem::create("shower_view1_particle.plist");
  showerParticle->setName("showerParticle");
  showerParticle->setScale(c.ratioX(), c.ratioY());
  parkAway(showerParticle);
  c.layer().addChild(showerParticle, 10);
  buildDrops();
}

// Makes the drops unseen but already looping; moveShower makes them visible. Index i stands for
// the same drop in waterDropSprites and dropWiped.
void Washing::buildDrops() {
  for (int i = 0; i < 20; ++i) {
    auto* d = c.addSprite(&c.layer(), "view1_water_drop.png", ("waterDropSprites[" + std::to_string(i) + "]").c_str(), 0);
    d->setOpacity(255);
    d->setVisible(false);
    pw::Vec2 home = design(kDropPlaces[i].x, kDropPlaces[i].y);
    d->setPosition(home);
    // A remainder of 0 to 3 gives a fall of 8 to 11 seconds, so the drops get out of step with one
    // another.
    float fall = float(pw::gameRandom().next() % 4 + 8);
    // One round sinks 150 design units, shrinks to half, fades out, takes back size and place in
    // two near-instant steps, and fades in. With a fall of 8 seconds it lasts about 10. The reset
    // has to stay between the two fades, or the jump home would show.
    d->runAction(pw::RepeatForever::create(pw::Sequence::create({
        pw::MoveTo::create(fall, {home.x, home.y - 150 * c.ratioY()}),
        pw::ScaleTo::create(0.5f, 0.5f * avg()),
        pw::FadeOut::create(1),
        pw::ScaleTo::create(0.0001f, avg()),
        pw::MoveTo::create(0.0001f, home),
        pw::FadeIn::create(0.5f),
    })));
    waterDropSprites[i] = d;
  }
}

// The shower is tested first, so it wins where the two boxes overlap.
Tool Washing::pickUp(pw::Vec2 touchPoint) const {
  if (showerSprite->boundingBox().containsPoint(touchPoint)) return Tool::Shower;
  if (towelSprite->boundingBox().containsPoint(touchPoint)) return Tool::Towel;
  return Tool::None;
}

// Both arguments go unused, as the helpers read c.touchPoint(). Whatever is in hand other than the
// shower is handled as the towel.
bool Washing::moved(pw::Vec2, const pw::Touch&) {
  if (c.inHand() == Tool::Shower) moveShower();
  else moveTowel();
  return false;
}

void Washing::moveShower() {
  // The swaying loop has to end before the hand is parked, since its next MoveTo would bring it
  // back.
  handPointerSprite->stopAllActions();
  parkAway(handPointerSprite);
  if (!(c.touchPoint().y > 689 * c.ratioY())) return;  // only from above the foot
  startLoopSound();
  for (pw::Sprite* drop : waterDropSprites) {
    drop->setVisible(true);
    // The cast wraps: a drop at 255 goes to 0, and later calls raise it one step at a time.
    drop->setOpacity(uint8_t(drop->getOpacity() + 1));
  }
  // With the clay gone this leaves early, so the shower stops following the finger. It also keeps
  // the subtraction below from turning 0 into 255, which would bring the clay back at full
  // strength.
  if (c.leg().legClaySprite->getOpacity() == 0) {
    for (pw::Sprite* drop : waterDropSprites) drop->setOpacity(255);
    return;
  }
  c.leg().legClaySprite->setOpacity(uint8_t(c.leg().legClaySprite->getOpacity() - 1));
  showerSprite->setPosition(c.touchPoint());
  showerParticle->setPosition(c.touchPoint().x + c.ratioX(), c.touchPoint().y - 95 * c.ratioY());
}

// The marker, not the towel picture, decides what is wiped, so it moves to the finger before the
// test.
void Washing::moveTowel() {
  towelSprite->setPosition(c.touchPoint());
  towelMarker->setPosition(c.touchPoint());
  c.startLoopSound("nepkin_move.mp3");
  for (int i = 0; i < 20; ++i) {
    pw::Sprite* drop = waterDropSprites[i];
    if (!towelMarker->boundingBox().intersectsRect(drop->boundingBox())) continue;
    dropWiped[i] = 1;
    // A loop still running would carry the parked drop back to its home.
    drop->stopAllActions();
    parkAway(drop);
  }
}

void Washing::zoomed() {
  for (pw::Sprite* d : waterDropSprites) d->setOpacity(0);
}

ToolRelease Washing::ended(const ToolLift&) {
  if (c.inHand() == Tool::Shower) releaseShower();
  else releaseTowel();
  return ToolRelease::keep();
}

void Washing::releaseShower() {
  const float rx = c.ratioX(), ry = c.ratioY();
  c.stopLoopSound();
  showerSprite->runAction(pw::MoveTo::create(0.5f, {374 * rx, 800 * ry}));
  parkAway(showerParticle);
  // While clay is left, the shower just goes back to design y 800 for another go.
  if (c.leg().legClaySprite->getOpacity() != 0) return;
  c.burstStars();
  for (pw::Sprite* drop : waterDropSprites) drop->setOpacity(255);
  showerSprite->runAction(pw::MoveTo::create(0.5f, {374 * rx, 2000 * ry}));
  // The towel slides in once: later releases of the shower must not push it on out of the
  // window to the left, where nothing could bring it back.
  if (towelSprite->numberOfRunningActions() == 0 && towelSprite->getPositionX() >= c.winSize().width) {
    // From design x 1000 the towel ends at 600, where pickUp can find it.
    towelSprite->runAction(pw::Sequence::create(
        {pw::DelayTime::create(0.5f), pw::EaseBounceOut::create(pw::MoveTo::create(
                                          1.0f, {towelSprite->getPositionX() - 400 * rx, towelSprite->getPositionY()}))}));
  }
}

// Adds the drops wiped in this stroke to a total kept across strokes. Clearing a flag keeps the
// next release from counting that drop again: 12 wiped in one stroke and 8 in the next give 12,
// then 20, and the zoom button comes in.
void Washing::releaseTowel() {
  const float rx = c.ratioX(), ry = c.ratioY();
  parkAway(towelMarker);
  c.stopLoopSound();
  for (int i = 0; i < 20; ++i) {
    if (dropWiped[i] != 1) continue;
    dropWiped[i] = 0;
    var_drop_counter += 1;
  }
  pw::logLine("Playarea1", "var_drop_counter %d", var_drop_counter);
  if (var_drop_counter < 20) return;
  // The hand is emptied here because ended returns keep in either case.
  c.take(Tool::None);
  var_drop_counter = 0;
  c.burstStars();
  towelSprite->runAction(pw::MoveTo::create(0.01f, {2000 * rx, towelSprite->getPositionY()}));
  c.leg().zoomViewButtonSprite->setPosition(627 * rx, 97 * ry);
  // Four squashes swap wide and high over 0.6 seconds, then 0.1 more settles the button at the
  // even scale avg.
  c.leg().zoomViewButtonSprite->runAction(pw::Sequence::create({
      pw::ScaleTo::create(0.1f, rx * 1.1f, ry * 0.9f),
      pw::ScaleTo::create(0.2f, rx * 0.9f, ry * 1.1f),
      pw::ScaleTo::create(0.1f, rx * 1.1f, ry * 0.9f),
      pw::ScaleTo::create(0.2f, rx * 0.9f, ry * 1.1f),
      pw::ScaleTo::create(0.1f, avg()),
  }));
}

std::unique_ptr<TreatmentTool> makeWashing(ToolContext& c) { return std::make_unique<Washing>(c); }
