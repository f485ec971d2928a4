// The syringe: the needle goes onto the pulsing spot of the toe, the syringe then stays and
// the plunger, pushed right and down, empties the barrel while the toe reddens.
#include <cstdint>
#include <initializer_list>

#include "action/Action.h"
#include "app/GameState.h"
#include "app/Parking.h"
#include "audio/AudioEngine.h"
#include "input/Touch.h"
#include "scene/Menu.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"
#include "treatment/TreatmentTables.h"
#include "treatment/TreatmentTools.h"


// Runs the injection as a chain of modes: Syringe while the needle is being moved, SyringePlaced
// once it is in the toe, PlungerHeld while the plunger is pushed, and SyringeDone at the end.
// moved picks moveNeedle or movePlunger by the mode in hand, and pickUp makes the step from placed
// to held. Three sprites form the syringe, and invisible contact is worked out with a tip, a spot
// and a target marker. Landing changes anchors and visibility, which bringOut and finished set
// back for the next use.
SyringeTool::SyringeTool(ToolContext& context)
    : TreatmentTool(context, Tool::Syringe) {}

void SyringeTool::build() {
  auto piece = [&](const char* file, const char* name) { return parkedTool(file, name, 10); };
  injectionPart1Sprite = piece("injection_part1.png", "injectionPart1Sprite");
  injectionPart2Sprite = piece("injection_part2.png", "injectionPart2Sprite");
  // The barrel waits at a place of its own at first; takeBack later parks it with the other
  // pieces.
  injectionPart2Sprite->park(kSyringeBarrelAway);
  injectionPart3Sprite = piece("injection_part3.png", "injectionPart3Sprite");
  injectionGrayHintSprite = piece("injection_gray_hint.png", "injectionGrayHintSprite");
  for (auto* s : {injectionPart1Sprite, injectionPart2Sprite, injectionPart3Sprite, injectionGrayHintSprite})
    s->setRotation(150);
  injectionSpotMarker = c.addMarker(&c.layer(), "injectionSpotMarker", 0.4f, 0);
  injectionSpotMarker->setVisible(true);
  injectionTipMarker = c.addMarker(&c.layer(), "injectionTipMarker", 0.1f, 5);
  injectionTargetMarker = c.addMarker(&c.layer(), "injectionTargetMarker", 1, 5);
}

void SyringeTool::takeBack() {
  for (pw::Node* n : std::initializer_list<pw::Node*>{injectionPart1Sprite, injectionPart2Sprite, injectionPart3Sprite,
                                                      injectionGrayHintSprite, injectionSpotMarker})
    n->park(kSyringeAway);
  injectionTipMarker->park(kSyringeTipAway);
}

// A plunger left where it was could still be pushed, the syringe gone, and finish its step.
void SyringeTool::putAway(bool) {
  takeBack();
  parkAway(injectionTargetMarker);
}

// moveNeedle puts the target marker on the plunger when the needle lands, and putAway parks it
// again, so the plunger can be taken only in between.
Tool SyringeTool::pickUp(pw::Vec2 touchPoint) const {
  return injectionTargetMarker->boundingBox().containsPoint(touchPoint) ? Tool::PlungerHeld : Tool::None;
}

void SyringeTool::bringOut(const treatment::ToePlaces* places) {
  const float a = avg();
  for (auto* s : {injectionPart1Sprite, injectionPart2Sprite, injectionPart3Sprite}) {
    s->runAction(wobble());
    // Landing moves the anchors of barrel and plunger. Centred anchors are needed for the
    // positions set below to fit together.
    s->setAnchorPoint({0.5f, 0.5f});
  }
  // ended fades these pieces out, so setting their positions alone would leave them unseen on the
  // next use.
  for (pw::Node* s : std::initializer_list<pw::Node*>{injectionPart1Sprite, injectionPart2Sprite, injectionPart3Sprite,
                                                      injectionGrayHintSprite, injectionSpotMarker})
    s->runAction(pw::FadeIn::create(0.01f));
  injectionGrayHintSprite->setVisible(true);
  injectionSpotMarker->setVisible(true);
  injectionPart1Sprite->setPosition(design(221, 227));
  injectionPart2Sprite->setPosition(design(221, 227));
  injectionPart3Sprite->setPosition(design(183, 291));
  injectionSpotMarker->setPosition(onToe(places, &treatment::ToePlaces::spotMarker));
  injectionGrayHintSprite->setPosition(onToe(places, &treatment::ToePlaces::grayHint));
  // Its pulse would pile up, one more per tap, if the old one kept running.
  injectionSpotMarker->stopActionByTag(kSpotPulseTag);
  auto* pulse = pw::RepeatForever::create(
      pw::Sequence::create({pw::ScaleTo::create(0.5f, 0.6f * a), pw::ScaleTo::create(0.5f, 0.4f * a)}));
  // The tag lets the next bringOut find and stop this pulse without touching the marker's other
  // actions.
  pulse->setTag(kSpotPulseTag);
  injectionSpotMarker->runAction(pulse);
}

// In SyringePlaced neither branch applies, so dragging on after the landing doesn't pull the
// syringe out of the toe.
bool SyringeTool::moved(pw::Vec2, const pw::Touch& touch) {
  if (c.inHand() == Tool::Syringe) moveNeedle();
  else if (c.inHand() == Tool::PlungerHeld) movePlunger(touch.getLocation(), touch.getPreviousLocation());
  return false;
}

void SyringeTool::moveNeedle() {
  const float rx = c.ratioX(), ry = c.ratioY();
  const pw::Vec2 at = c.touchPoint();
  // Tested before the pieces move, against the tip's place from the previous move. On contact the
  // syringe snaps to the toe's fixed place instead of following the finger.
  if (injectionTipMarker->boundingBox().intersectsRect(injectionSpotMarker->boundingBox())) {
    c.take(Tool::SyringePlaced);
    // The button stays off while the syringe is in the toe; park turns it on again.
    button()->setEnabled(false);
    c.audio().playEffect("ouch_sound.mp3");
    injectionSpotMarker->setVisible(false);
    injectionGrayHintSprite->setVisible(false);
    injectionPart2Sprite->setPosition(at);
    // The anchor is the point that stays fixed when movePlunger shortens the barrel.
    injectionPart2Sprite->setAnchorPoint({0.5f, 0.78f});
    injectionPart3Sprite->setAnchorPoint({0.5f, 0});
    int row = toeRow();
    if (row < 0) return;
    const treatment::SyringePlace& s = treatment::kSyringePlaces[row];
    injectionPart1Sprite->setPosition(s.part1.x, s.part1.y);
    injectionPart2Sprite->setPosition(s.part2.x * rx, s.part2.y * ry);
    injectionPart3Sprite->setPosition(s.part3.x * rx, s.part3.y * ry);
    injectionTargetMarker->setPosition(s.target.x * rx, s.target.y * ry);
    return;
  }
  injectionSpotMarker->setVisible(true);
  injectionPart1Sprite->setPosition(at);
  injectionPart2Sprite->setPosition(at);
  pw::Vec2 part2 = injectionPart2Sprite->getPosition();
  // Plunger and tip keep fixed offsets from the barrel. With ratios of 1 and the finger at (300,
  // 400), the plunger goes to (267, 460) and the tip to (350, 310).
  injectionPart3Sprite->setPosition(at.x - 33 * rx, part2.y + 60 * ry);
  injectionTipMarker->setPosition(part2.x + 50 * rx, part2.y - 90 * ry);
}

void SyringeTool::movePlunger(pw::Vec2 now, pw::Vec2 before) {
  if (!injectionPart3Sprite->boundingBox().containsPoint(c.touchPoint())) return;
  int row = toeRow();
  if (row < 0) return;
  pw::Sprite* red = c.leg().redFingerSprites[row];
  // Comes before the direction test, so any move on the plunger reddens the toe, even one that
  // doesn't push. Steps of 10 up to 210 and then a jump to 255 keep the value within a byte.
  red->setOpacity(red->getOpacity() > 200 ? 255 : uint8_t(red->getOpacity() + 10));
  if (!(now.x > before.x && now.y < before.y)) return;  // pushed only right and down
  // Checked before the plunger's next step. With a limit of 200 and the plunger at 212, three
  // pushes bring it to 207, 202 and 197, and the fourth finds it below the limit and finishes.
  if (injectionPart3Sprite->getPositionY() <= treatment::kPlungerDoneY[row] * c.ratioY())
    c.take(Tool::SyringeDone);
  injectionPart3Sprite->setPosition(injectionPart3Sprite->getPosition() + pw::Vec2{2.7f, -5});
  // The barrel gets shorter with each push, in step with the plunger.
  injectionPart2Sprite->setScaleY(injectionPart2Sprite->getScaleY() - 0.06f);
}

ToolRelease SyringeTool::ended(const ToolLift&) {
  // In SyringePlaced and PlungerHeld the syringe stays in the toe after a release, so the plunger
  // can be taken again. Only a needle that missed or a finished injection goes on to the fade.
  if (c.inHand() != Tool::Syringe && c.inHand() != Tool::SyringeDone) return ToolRelease::keep();
  c.setLoopSoundReady();
  parkAway(injectionTipMarker);
  for (pw::Sprite* s : {injectionPart1Sprite, injectionPart2Sprite, injectionPart3Sprite, injectionGrayHintSprite,
                        injectionSpotMarker})
    s->runAction(pw::FadeOut::create(0.5f));
  // As long as the fade, so the step closes when the pieces are gone.
  return ToolRelease::closeIn(0.5f);
}

// The pieces have faded out: only the button comes back.
void SyringeTool::park() { button()->setEnabled(true); }

// Modes other than SyringeDone are left alone. For that one, the anchors moved at the landing go
// back to the centre.
bool SyringeTool::finished(Tool mode) {
  if (mode != Tool::SyringeDone) return false;
  for (pw::Sprite* s : {injectionPart1Sprite, injectionPart2Sprite, injectionPart3Sprite})
    s->setAnchorPoint({0.5f, 0.5f});
  return true;
}

std::unique_ptr<TreatmentTool> makeSyringe(ToolContext& c) { return std::make_unique<SyringeTool>(c); }
