// Pull-out gestures of the zoomed toe: splinters (forks) and blue germs stretch as the finger
// pulls away from the grab point, come out past a distance, hang from the finger and, on
// release, are carried onto the dust plate and off the screen. All points are legLayer points.
#include <cmath>
#include <string>

#include "action/Action.h"
#include "app/GameState.h"
#include "app/Parking.h"
#include "audio/AudioEngine.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"
#include "treatment/TreatmentTables.h"
#include "treatment/TreatmentTools.h"

namespace {

// Distances are compared as whole units, as the gesture was tuned.
int truncatedDistance(pw::Vec2 a, pw::Vec2 b) { return int(std::hypot(double(a.x - b.x), double(a.y - b.y))); }

// One step of the stretch: below limit (times the average screen ratio) the skin and the fork get
// these vertical scale factors.
struct ForkBand {
  float limit, skin, fork;
};
// Limits must rise, since moved takes the first band that fits. With a ratio of 1, a pull of 25
// falls in the band with limit 30 and gives skin 1.0 and fork 1.2. A pull of 65 gives skin 1.35,
// which is already past the 1.3 at which the fork comes out.
constexpr ForkBand kForkBands[] = {
    {1, 0.7f, 1.05f},  {10, 0.8f, 1.1f},  {20, 0.9f, 1.15f},  {30, 1.0f, 1.2f},  {40, 1.1f, 1.25f},
    {50, 1.2f, 1.3f},  {60, 1.3f, 1.35f}, {70, 1.35f, 1.4f},  {80, 1.35f, 1.45f},
};

// Frames per blue germ: the first picture, then the second this many times; seconds per frame.
const int kBlueGermRepeats[3] = {5, 6, 4};
// Together with the repeats, the three loops last 6 x 0.3 = 1.8 s, 7 x 0.3 = 2.1 s and 5 x 0.2 =
// 1.0 s, so the germs don't move in step.
const float kBlueGermDelays[3] = {0.3f, 0.3f, 0.2f};

// Builds a node name for an array element: "forkSprites" and 2 give "forkSprites[2]".
std::string indexed(const char* member, int i) { return std::string(member) + "[" + std::to_string(i) + "]"; }

}  // namespace

// Skin and fork are anchored at the middle of their lower edge, so a larger vertical scale
// stretches them upward from a fixed foot. The skin's scales here, 0.8 and 0.6, are the ones ended
// goes back to when a fork is let go too early.
void ForkPullOut::build() {
  for (int i = 0; i < 3; ++i) {
    auto* skin = c.addSprite(c.leg().legLayer, "playarea_fork_skin.png", indexed("forkSkinSprites", i).c_str(), 3);
    skin->setScale(0.8f * avg(), 0.6f * avg());
    skin->setAnchorPoint({0.5f, 0});
    parkAway(skin);
    forkSkinSprites[i] = skin;
    auto* fork = c.addSprite(c.leg().legLayer, "playarea_fork.png", indexed("forkSprites", i).c_str(), 3);
    fork->setAnchorPoint({0.5f, 0});
    parkAway(fork);
    forkSprites[i] = fork;
  }
}

// forkState and forkGrabPoints count forks from 1 to 3, while the sprite arrays count from 0,
// hence the i - 1. A fork's state is 1 once grabbed, 2 when it is out and 3 when it has been sent
// to the plate.
void ForkPullOut::grab(pw::Vec2 legPoint) {
  for (int i = 1; i <= 3; ++i) {
    // A fork on its way to the plate is still in reach for a moment: it cannot be taken again.
    if (forkState[i] == 3) continue;
    // The first hit sets forkHeld, so a touch on overlapping boxes takes just one fork although
    // the loop runs on.
    if (forkHeld == 0 && forkSprites[i - 1]->boundingBox().containsPoint(legPoint)) {
      c.take(Tool::ForkHeld);
      forkGrabY = legPoint.y;
      forkState[i] = 1;
      forkHeld = 1;
      heldForkIndex = i;
      forkGrabPoints[i] = legPoint;
    }
  }
}

// State 1 stretches the held fork by the distance from its grab point, and state 2 puts it at the
// finger. legPoint must be in the same space as the points stored by grab.
bool ForkPullOut::moved(pw::Vec2 legPoint, const pw::Touch&) {
  const int k = heldForkIndex;
  if (k < 1 || k > 3) return false;
  if (!(legPoint.y > forkGrabY)) return false;  // only a pull upward from the grab stretches
  pw::Sprite* fork = forkSprites[k - 1];
  pw::Sprite* skin = forkSkinSprites[k - 1];
  const float avg = (c.ratioX() + c.ratioY()) * 0.5f;

  if (forkState[k] == 1 && forkHeld == 1) {
    const int d = truncatedDistance(forkGrabPoints[k], legPoint);
    for (const ForkBand& band : kForkBands) {
      if (!(d < band.limit * avg)) continue;
      skin->setScale(c.ratioX(), avg * band.skin);
      fork->setScale(c.ratioX(), avg * band.fork);
      break;
    }
    // Catches a fast pull that jumps over the bands: going from 20 straight to 95 matches no band,
    // and 1.31 is just enough to pass the 1.3 test below. Between 80 and 90 neither rule applies
    // and the last scales stay.
    if (d > 90 * avg) {
      skin->stopAllActions();
      skin->setScale(c.ratioX(), avg * 1.31f);
      fork->stopAllActions();
      fork->setScaleY(avg * 1.5f);
    }
    // The skin's scale, not the distance, decides that the fork is out, so both the bands and the
    // fast pull end here. Setting state 2 keeps the sounds and the shrinking from starting again
    // on later moves.
    if (double(skin->getScaleY()) > double(avg) * 1.3) {
      c.audio().playEffect("fork_remove.m4a");
      c.audio().playEffect("Thank_You.mp3");
      fork->stopAllActions();
      fork->runAction(pw::ScaleTo::create(1.0f, avg));
      skin->stopAllActions();
      skin->runAction(pw::ScaleTo::create(0.1f, c.ratioX(), 0));
      forkState[k] = 2;
    }
  }
  // A separate test rather than an else, so the fork jumps to the finger in the same move in which
  // it comes out.
  if (forkState[k] == 2) {
    skin->runAction(pw::ScaleTo::create(0.1f, c.ratioX(), 0));
    c.leg().legLayer->reorderChild(fork, 100);
    // While stretched, the fork stood on its lower edge; now it is held by its centre.
    fork->setAnchorPoint({0.5f, 0.5f});
    fork->setPosition(legPoint);
  }
  return false;
}

// heldForkIndex keeps its value after a release. A second call for the same fork does nothing,
// because state 1 also needs forkHeld to be 1 and state 3 matches neither branch.
ToolRelease ForkPullOut::ended(const ToolLift&) {
  c.take(Tool::None);
  const int k = heldForkIndex;
  if (k < 1 || k > 3) return ToolRelease::keep();
  const float avg = (c.ratioX() + c.ratioY()) * 0.5f;
  if (forkState[k] == 1 && forkHeld == 1) {  // let go before it came out
    pw::Sprite* skin = forkSkinSprites[k - 1];
    pw::Sprite* fork = forkSprites[k - 1];
    skin->stopAllActions();
    skin->runAction(pw::ScaleTo::create(0.2f, 0.8f * avg, 0.6f * avg));
    fork->stopAllActions();
    fork->runAction(pw::ScaleTo::create(0.2f, avg));
    c.leg().dustPlateSprite->runAction(pw::MoveTo::create(0.2f, {1300 * c.ratioX(), c.leg().dustPlateSprite->getPositionY()}));
    // Frees the hand for another grab. The fork's state stays 1, but with forkHeld at 0 moved no
    // longer stretches it.
    forkHeld = 0;
  }
  if (forkState[k] == 2) forkAnimation(k);
  return ToolRelease::keep();
}

// Sends a fork that is out to the plate and then takes both off. If toeRow gives no row, the
// movements are skipped, but the fork still counts as removed and the hand is freed.
void ForkPullOut::forkAnimation(int index) {
  if (index < 1 || index > 3) return;
  pw::Sprite* fork = forkSprites[index - 1];
  const float avg = (c.ratioX() + c.ratioY()) * 0.5f;
  c.leg().legLayer->reorderChild(fork, 50);
  forksRemoved += 1;
  c.leg().dustPlateSprite->stopAllActions();

  const int row = toeRow();
  if (row >= 0) {
    const treatment::Point a = treatment::kForkLanding[row], plate = treatment::kForkPlate[row];
    const float exitY = treatment::kForkExitY[row] * c.ratioY();
    // The exits start from where both are now, before the landing moves have run.
    const float plateX = c.leg().dustPlateSprite->getPositionX(), forkX = fork->getPositionX();
    fork->runAction(pw::MoveTo::create(1.0f, {a.x * c.ratioX(), a.y * c.ratioY()}));
    fork->runAction(pw::Sequence::create(
        {pw::RotateBy::create(0.2f, 60), pw::RotateBy::create(0.2f, 62), pw::RotateBy::create(0.2f, 120)}));
    // Move, turn and shrink run side by side. The turn adds up to 60 + 62 + 120 = 242 degrees in
    // 0.6 s; move and shrink take 1 s.
    fork->runAction(pw::ScaleTo::create(1.0f, avg * 0.5f));
    c.leg().dustPlateSprite->runAction(pw::MoveTo::create(0.1f, {plate.x * c.ratioX(), plate.y * c.ratioY()}));
    c.leg().dustPlateSprite->runAction(pw::Sequence::create(
        {pw::DelayTime::create(1.0f), pw::MoveTo::create(0.5f, {plateX + 1200 * c.ratioX(), exitY})}));
    // The 1 s delay lets the landing finish first. The target is 1200 design units to the right of
    // the fork's place at release: from x 400 with ratio 1 it goes to 1600.
    fork->runAction(pw::Sequence::create(
        {pw::DelayTime::create(1.0f), pw::MoveTo::create(0.2f, {forkX + 1200 * c.ratioX(), exitY})}));
  }
  forkState[index] = 3;
  forkHeld = 0;
  // Each fork is counted once, since state 3 bars it from being grabbed again, so this fires on
  // the third fork only.
  if (forksRemoved == 3) c.celebrate(0);
}

bool BlueGermPullOut::moved(pw::Vec2 legPoint, const pw::Touch&) {
  const int j = heldBlueGermIndex;
  if (j < 0 || j > 2 || blueGermHeld != 1 || blueGermState[j] != 1) return false;
  pw::Sprite* germ = blueGermSprites[j];
  const float avg = (c.ratioX() + c.ratioY()) * 0.5f;
  blueGermDragPoint = legPoint;

  // atan2 gives radians, and 57.29578 turns them into degrees. Rotation is 90 minus the angle, so
  // a finger straight above the germ (90 degrees) leaves it upright, and one straight to the right
  // (0 degrees) turns it by 90.
  pw::Vec2 toFinger = legPoint - germ->getPosition();
  float angle = std::atan2(toFinger.y, toFinger.x) * 57.29578f;
  angle = changingAngleAccordingToCoordinateSystem1(germ->getPosition(), legPoint, angle);
  germ->setRotation(90 - angle);

  const int d = truncatedDistance(blueGermGrabPoints[j], legPoint);
  // The first threshold above the distance sets the scale. With a ratio of 1 and a distance of 50,
  // thresholds 30 and 45 fail and 60 fits at step 2, which adds 4 / 40 = 0.1 to the base scale.
  // From 300 on no step fits and the last scale stays.
  for (int step = 0; step < 19; ++step) {  // thresholds 30, 45, ..., 300
    if (!(d < float(30 + 15 * step) * avg)) continue;
    const float v = float((2 + step) / 40.0);  // 0.05, 0.075, ... exactly, so 0.375 is not passed early
    germ->setScale(avg * blueGermBaseScale + avg * v);
    break;
  }
  // Step 13 adds exactly 0.375 and doesn't pass; step 14 adds 0.4 and does. With a ratio of 1 the
  // germ therefore comes out once a move lands in the step that begins at a distance of 225.
  if (germ->getScaleY() > avg * blueGermBaseScale + avg * 0.375f) {
    blueGermHeld = 2;
    blueGermState[j] = 2;
    germ->setAnchorPoint({0.5f, 1});
    germ->setPosition(legPoint);
    germ->stopAllActions();
    germ->runAction(pw::Sequence::create({
        pw::ScaleTo::create(0.2f, avg * blueGermBaseScale),
        pw::ScaleTo::create(0.2f, blueGermBaseScale + 0.1f * avg),
        pw::ScaleTo::create(0.2f, blueGermBaseScale - 0.1f * avg),
        pw::ScaleTo::create(0.1f, avg * blueGermBaseScale),
    }));
  }
  if (blueGermHeld == 2 && blueGermState[j] == 2) {
    germ->setAnchorPoint({0.5f, 1});
    germ->setPosition(legPoint);
  }
  return false;
}

ToolRelease BlueGermPullOut::ended(const ToolLift&) {
  c.take(Tool::None);
  c.freeForkHand();  // a blue germ let go frees the fork hand too
  const int j = heldBlueGermIndex;
  if (j < 0 || j > 2) return ToolRelease::keep();
  pw::Sprite* germ = blueGermSprites[j];
  const float avg = (c.ratioX() + c.ratioY()) * 0.5f;

  if (blueGermHeld == 1 && blueGermState[j] == 1) {  // let go too early: back to rest
    c.leg().legLayer->reorderChild(germ, 0);
    // Must precede the shrink and the new frame loop, or it would stop them as well.
    germ->stopAllActions();
    germ->runAction(pw::ScaleTo::create(0.3f, avg * blueGermBaseScale));
    blueGermHeld = 0;
    // Limits BlueGemsAnimation to this germ. grab stopped its frame loop, while the other germs
    // still run theirs and would get a second one.
    blueGermToAnimate = j;
    BlueGemsAnimation();
    // grab accepts a germ only in state 0, so this is what lets the child try again.
    blueGermState[j] = 0;
  }
  if (blueGermHeld == 2 && blueGermState[j] == 2) {
    const int row = toeRow();
    c.leg().dustPlateSprite->stopAllActions();
    if (row >= 0) {
      const treatment::Point plate = treatment::kBlueGermPlate[row];
      c.leg().dustPlateSprite->runAction(pw::MoveTo::create(0.1f, {plate.x * c.ratioX(), plate.y * c.ratioY()}));
    }
    blueGermsRemoved += 1;
    c.leg().legLayer->reorderChild(germ, 50);
    if (row >= 0) {
      const treatment::BlueGermExit& e = treatment::kBlueGermExits[row];
      // Both positions are read before the moves started here have run, so the exits are measured
      // from where plate and germ are at release.
      const float plateX = c.leg().dustPlateSprite->getPositionX(), germX = germ->getPositionX();
      germ->runAction(pw::MoveTo::create(1.0f, {e.landing.x * c.ratioX(), e.landing.y * c.ratioY()}));
      germ->runAction(pw::Sequence::create(
          {pw::RotateBy::create(0.4f, 60), pw::RotateBy::create(0.4f, 60), pw::RotateBy::create(0.4f, 60)}));
      germ->runAction(pw::ScaleTo::create(0.8f, avg * 0.3f));
      c.leg().dustPlateSprite->runAction(pw::Sequence::create(
          {pw::DelayTime::create(1.0f), pw::MoveTo::create(0.5f, {plateX + e.offset * c.ratioX(), e.plateY * c.ratioY()})}));
      // Waits for the 1 s landing to finish. The germ and the plate travel the same offset, but
      // each has its own height, and the germ its own duration from the table.
      germ->runAction(pw::Sequence::create(
          {pw::DelayTime::create(1.0f), pw::MoveTo::create(e.seconds, {germX + e.offset * c.ratioX(), e.germY * c.ratioY()})}));
    }
    blueGermHeld = 0;
    // State 3 is final: grab needs 0, so a removed germ is neither taken nor counted twice.
    blueGermState[j] = 3;
    if (blueGermsRemoved == 3) c.celebrate(0);
  }
  return ToolRelease::keep();
}

// Turns the -180 to 180 range of atan2 into 0 to 360: -90 becomes 270, while 45 stays 45.
float BlueGermPullOut::changingAngleAccordingToCoordinateSystem1(pw::Vec2 from, pw::Vec2 to, float angle) {
  if (angle >= 0 && angle <= 180) return angle;
  if (angle >= -180 && angle < 0) return angle + 360;
  return angle;
}


BlueGermPullOut::~BlueGermPullOut() {
  using treatment::keep;
  // The loops go by reference so that the members themselves are set to null, through the same
  // keep that stored the objects in BlueGemsAnimation.
  for (auto*& a : blueGermAnimations) keep(a, static_cast<pw::Animation*>(nullptr));
  for (auto*& a : blueGermAnimateActions) keep(a, static_cast<pw::Animate*>(nullptr));
  for (auto*& a : blueGermRepeatActions) keep(a, static_cast<pw::RepeatForever*>(nullptr));
}

// 100 stands for all three germs. The sprites have to exist before BlueGemsAnimation, which runs
// an action on each.
void BlueGermPullOut::build() {
  blueGermToAnimate = 100;
  BlueGemsCreate();
  BlueGemsAnimation();
}

void BlueGermPullOut::BlueGemsCreate() {
  for (int j = 0; j < 3; ++j) {
    auto* g = pw::Sprite::create("new_blue_germ_1.png");
    g->setScale(c.ratioX(), c.ratioY());
    parkAway(g);
    g->setAnchorPoint({0.55f, 0});
    g->setName(indexed("blueGermSprites", j));
    c.leg().legLayer->addChild(g, 0);
    blueGermSprites[j] = g;
  }
}

void BlueGermPullOut::BlueGemsAnimation() {
  // This start range is empty, so a blueGermToAnimate other than 100 or 0 to 2 animates nothing.
  int first = 0, last = -1;
  if (blueGermToAnimate == 100) {
    last = 2;
  } else if (blueGermToAnimate >= 0 && blueGermToAnimate <= 2) {
    first = last = blueGermToAnimate;
  }
  for (int j = first; j <= last; ++j) {
    auto* anim = pw::Animation::create(kBlueGermDelays[j]);
    anim->addFrameWithFile("new_blue_germ_1.png");
    for (int k = 0; k < kBlueGermRepeats[j]; ++k) anim->addFrameWithFile("new_blue_germ_2.png");
    auto* animate = pw::Animate::create(anim);
    auto* forever = pw::RepeatForever::create(animate);
    treatment::keep(blueGermAnimations[j], anim);
    treatment::keep(blueGermAnimateActions[j], animate);
    treatment::keep(blueGermRepeatActions[j], forever);
    blueGermSprites[j]->runAction(forever);
  }
}

// One blue germ per touch.
void BlueGermPullOut::grab(pw::Vec2 legPoint) {
  for (int j = 0; j < 3; ++j) {
    pw::Sprite* germ = blueGermSprites[j];
    // Needs a free hand and a germ at rest; germs being pulled or already removed are passed over.
    if (blueGermHeld != 0 || blueGermState[j] != 0 || !germ->boundingBox().containsPoint(legPoint)) continue;
    c.take(Tool::BlueGermHeld);
    blueGermHeld = 1;
    blueGermState[j] = 1;
    heldBlueGermIndex = j;
    blueGermGrabPoints[j] = legPoint;
    // The frame loop has to stop before the texture is set, or its next frame would replace the
    // picture.
    germ->stopAllActions();
    germ->setTexture("new_blue_germ_2.png");
    // 0.05 times the sum of both ratios is 0.1 times their average, a small swell that shows the
    // germ is held.
    germ->runAction(pw::ScaleTo::create(0.3f, germ->getScale() + 0.05f * (c.ratioX() + c.ratioY())));
    c.audio().playEffect("germ.mp3");
    return;
  }
}

std::unique_ptr<TreatmentTool> makeForks(ToolContext& c) { return std::make_unique<ForkPullOut>(c); }
std::unique_ptr<TreatmentTool> makeBlueGerms(ToolContext& c) { return std::make_unique<BlueGermPullOut>(c); }
