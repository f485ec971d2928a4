// Pull-out gestures of the zoomed toe: splinters (forks) and blue germs stretch as the finger
// pulls away from the grab point, come out past a distance, hang from the finger and, on
// release, are carried onto the dust plate and off the screen. All points are legLayer points.
#include <cmath>

#include "action/Action.h"
#include "app/GameGlobals.h"
#include "audio/AudioEngine.h"
#include "scene/Sprite.h"
#include "treatment/Playarea1.h"
#include "treatment/TreatmentTables.h"

namespace {

// Distances are compared as whole units, as the gesture was tuned.
int truncatedDistance(pw::Vec2 a, pw::Vec2 b) { return int(std::hypot(double(a.x - b.x), double(a.y - b.y))); }

struct ForkBand {
  float limit, skin, fork;
};
// Limits rise, so the first one above the distance wins; each number is multiplied by avg when
// used. With avg 1, a pull of 25 skips 1, 10 and 20 and stops at 30, giving skin 1.0 and fork 1.2.
// From 80 on no band matches and the scales stay as they are.
constexpr ForkBand kForkBands[] = {
    {1, 0.7f, 1.05f},  {10, 0.8f, 1.1f},  {20, 0.9f, 1.15f},  {30, 1.0f, 1.2f},  {40, 1.1f, 1.25f},
    {50, 1.2f, 1.3f},  {60, 1.3f, 1.35f}, {70, 1.35f, 1.4f},  {80, 1.35f, 1.45f},
};

}  // namespace

// Turns the -180 to 180 range of atan2 into 0 to 360: 90 stays 90, while -90 becomes 270.
float Playarea1::changingAngleAccordingToCoordinateSystem1(pw::Vec2 from, pw::Vec2 to, float angle) {
  if (angle >= 0 && angle <= 180) return angle;
  if (angle >= -180 && angle < 0) return angle + 360;
  return angle;
}

void Playarea1::forkTouchMoved(pw::Vec2 legPoint) {
  // The index counts from 1, so it addresses forkState and forkGrabPoints directly but the two
  // sprite arrays with k - 1.
  const int k = heldForkIndex;
  if (k < 1 || k > 3) return;
  if (!(legPoint.y > forkGrabY)) return;  // only a pull upward from the grab stretches
  pw::Sprite* fork = forkSprites[k - 1];
  pw::Sprite* skin = forkSkinSprites[k - 1];
  const float avg = (ratioX + ratioY) * 0.5f;

  if (forkState[k] == 1 && forkHeld == 1) {
    const int d = truncatedDistance(forkGrabPoints[k], legPoint);
    for (const ForkBand& band : kForkBands) {
      if (!(d < band.limit * avg)) continue;
      skin->setScale(ratioX, avg * band.skin);
      fork->setScale(ratioX, avg * band.fork);
      break;
    }
    // A fast finger can pass every band in a single move. Setting the skin to 1.31 here puts it
    // just over the 1.3 tested next, so such a jump still pulls the splinter out.
    if (d > 90 * avg) {
      skin->stopAllActions();
      skin->setScale(ratioX, avg * 1.31f);
      fork->stopAllActions();
      fork->setScaleY(avg * 1.5f);
    }
    // The skin's stretch decides, not the distance. With avg 1, a distance of 59 sets 1.3f, which
    // as a double is slightly below 1.3, so the splinter holds; at 60 the next band sets 1.35 and
    // it comes out.
    if (double(skin->getScaleY()) > double(avg) * 1.3) {
      pw::AudioEngine::shared().playEffect("fork_remove.m4a");
      pw::AudioEngine::shared().playEffect("Thank_You.mp3");
      fork->stopAllActions();
      fork->runAction(pw::ScaleTo::create(1.0f, avg));
      skin->stopAllActions();
      skin->runAction(pw::ScaleTo::create(0.1f, ratioX, 0));
      // State 2 is picked up by the block below within the same call, so the splinter jumps to the
      // finger on the very move that frees it.
      forkState[k] = 2;
    }
  }
  if (forkState[k] == 2) {
    skin->runAction(pw::ScaleTo::create(0.1f, ratioX, 0));
    // Lifted to 100 while it is carried; forkAnimation lowers it to 50 on release.
    legLayer->reorderChild(fork, 100);
    fork->setAnchorPoint({0.5f, 0.5f});
    fork->setPosition(legPoint);
  }
}

void Playarea1::forkTouchEnded() {
  selectedTool = Tool::None;
  const int k = heldForkIndex;
  if (k < 1 || k > 3) return;
  const float avg = (ratioX + ratioY) * 0.5f;
  if (forkState[k] == 1 && forkHeld == 1) {  // let go before it came out
    pw::Sprite* skin = forkSkinSprites[k - 1];
    pw::Sprite* fork = forkSprites[k - 1];
    skin->stopAllActions();
    skin->runAction(pw::ScaleTo::create(0.2f, 0.8f * avg, 0.6f * avg));
    fork->stopAllActions();
    fork->runAction(pw::ScaleTo::create(0.2f, avg));
    dustPlateSprite->runAction(pw::MoveTo::create(0.2f, {1300 * ratioX, dustPlateSprite->getPositionY()}));
    // Clearing forkHeld is enough to allow another grab. forkState stays 1, which
    // grabForkOrBlueGerm accepts, since it refuses just state 3.
    forkHeld = 0;
  }
  if (forkState[k] == 2) forkAnimation(k);
}

// Starts all landing and exit moves at once and lets DelayTime order them: the plate arrives after
// 0.1 s, the splinter lands within 1 s, then both leave. A toe without a table row skips the
// moves, but the splinter still counts as removed.
void Playarea1::forkAnimation(int index) {
  if (index < 1 || index > 3) return;
  pw::Sprite* fork = forkSprites[index - 1];
  const float avg = (ratioX + ratioY) * 0.5f;
  legLayer->reorderChild(fork, 50);
  forksRemoved += 1;
  dustPlateSprite->stopAllActions();

  const int row = treatment::toeRow(var_which_finger_select);
  if (row >= 0) {
    const treatment::Point a = treatment::kForkLanding[row], plate = treatment::kForkPlate[row];
    const float exitY = treatment::kForkExitY[row] * ratioY;
    // The exits start from where both are now, before the landing moves have run.
    const float plateX = dustPlateSprite->getPositionX(), forkX = fork->getPositionX();
    fork->runAction(pw::MoveTo::create(1.0f, {a.x * ratioX, a.y * ratioY}));
    fork->runAction(pw::Sequence::create(
        {pw::RotateBy::create(0.2f, 60), pw::RotateBy::create(0.2f, 62), pw::RotateBy::create(0.2f, 120)}));
    fork->runAction(pw::ScaleTo::create(1.0f, avg * 0.5f));
    dustPlateSprite->runAction(pw::MoveTo::create(0.1f, {plate.x * ratioX, plate.y * ratioY}));
    // The exit target is absolute and built from the x read above: with ratioX 1 and the plate at
    // 500, it leaves for 1700.
    dustPlateSprite->runAction(pw::Sequence::create(
        {pw::DelayTime::create(1.0f), pw::MoveTo::create(0.5f, {plateX + 1200 * ratioX, exitY})}));
    fork->runAction(pw::Sequence::create(
        {pw::DelayTime::create(1.0f), pw::MoveTo::create(0.2f, {forkX + 1200 * ratioX, exitY})}));
  }
  // State 3 keeps grabForkOrBlueGerm from taking this splinter again, so forksRemoved counts it
  // once and reaches 3 with the last one.
  forkState[index] = 3;
  forkHeld = 0;
  if (forksRemoved == 3) showParticaleMethod();
}

void Playarea1::blueGermTouchMoved(pw::Vec2 legPoint) {
  const int j = heldBlueGermIndex;
  if (j < 0 || j > 2 || blueGermHeld != 1 || blueGermState[j] != 1) return;
  pw::Sprite* germ = blueGermSprites[j];
  const float avg = (ratioX + ratioY) * 0.5f;
  blueGermDragPoint = legPoint;

  pw::Vec2 toFinger = legPoint - germ->getPosition();
  float angle = std::atan2(toFinger.y, toFinger.x) * 57.29578f;
  angle = changingAngleAccordingToCoordinateSystem1(germ->getPosition(), legPoint, angle);
  // A finger straight above the germ gives angle 90 and rotation 0; one to its right gives 0 and
  // 90.
  germ->setRotation(90 - angle);

  const int d = truncatedDistance(blueGermGrabPoints[j], legPoint);
  for (int step = 0; step < 19; ++step) {  // thresholds 30, 45, ..., 300
    if (!(d < float(30 + 15 * step) * avg)) continue;
    const float v = float((2 + step) / 40.0);  // 0.05, 0.075, ... exactly, so 0.375 is not passed early
    // With avg 1, a pull of 100 first falls below the threshold 105 at step 5, so v is 7 / 40 =
    // 0.175 on top of the base scale.
    germ->setScale(avg * blueGermBaseScale + avg * v);
    break;
  }
  // Step 13 yields exactly 0.375 and does not pass; step 14 yields 0.4. With avg 1 the germ
  // therefore comes out from a distance of 225.
  if (germ->getScaleY() > avg * blueGermBaseScale + avg * 0.375f) {
    blueGermHeld = 2;
    blueGermState[j] = 2;
    // With the anchor at the top centre, the germ hangs below the point where the finger is.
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
}

void Playarea1::blueGermTouchEnded() {
  selectedTool = Tool::None;
  // One touch can pick up a splinter and then a blue germ, which leaves the mode at BlueGermHeld,
  // so forkTouchEnded does not run. Without this reset forkHeld would stay 1 and block further
  // splinter grabs.
  forkHeld = 0;
  const int j = heldBlueGermIndex;
  if (j < 0 || j > 2) return;
  pw::Sprite* germ = blueGermSprites[j];
  const float avg = (ratioX + ratioY) * 0.5f;

  if (blueGermHeld == 1 && blueGermState[j] == 1) {  // let go too early: back to rest
    legLayer->reorderChild(germ, 0);
    germ->stopAllActions();
    germ->runAction(pw::ScaleTo::create(0.3f, avg * blueGermBaseScale));
    blueGermHeld = 0;
    // The index is stored before the call, so it is in place when BlueGemsAnimation runs.
    blueGermToAnimate = j;
    BlueGemsAnimation();
    // Unlike a splinter, a blue germ must be back at state 0 before grabForkOrBlueGerm takes it
    // again.
    blueGermState[j] = 0;
  }
  if (blueGermHeld == 2 && blueGermState[j] == 2) {
    const int row = treatment::toeRow(var_which_finger_select);
    dustPlateSprite->stopAllActions();
    if (row >= 0) {
      const treatment::Point plate = treatment::kBlueGermPlate[row];
      dustPlateSprite->runAction(pw::MoveTo::create(0.1f, {plate.x * ratioX, plate.y * ratioY}));
    }
    blueGermsRemoved += 1;
    legLayer->reorderChild(germ, 50);
    if (row >= 0) {
      const treatment::BlueGermExit& e = treatment::kBlueGermExits[row];
      const float plateX = dustPlateSprite->getPositionX(), germX = germ->getPositionX();
      germ->runAction(pw::MoveTo::create(1.0f, {e.landing.x * ratioX, e.landing.y * ratioY}));
      // Half a turn over 1.2 s, so the germ is still turning when its exit begins at 1 s.
      germ->runAction(pw::Sequence::create(
          {pw::RotateBy::create(0.4f, 60), pw::RotateBy::create(0.4f, 60), pw::RotateBy::create(0.4f, 60)}));
      germ->runAction(pw::ScaleTo::create(0.8f, avg * 0.3f));
      dustPlateSprite->runAction(pw::Sequence::create(
          {pw::DelayTime::create(1.0f), pw::MoveTo::create(0.5f, {plateX + e.offset * ratioX, e.plateY * ratioY})}));
      germ->runAction(pw::Sequence::create(
          {pw::DelayTime::create(1.0f), pw::MoveTo::create(e.seconds, {germX + e.offset * ratioX, e.germY * ratioY})}));
    }
    blueGermHeld = 0;
    blueGermState[j] = 3;
    if (blueGermsRemoved == 3) showParticaleMethod();
  }
}
