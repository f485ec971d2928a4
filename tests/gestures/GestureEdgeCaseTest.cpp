// Edge cases of the treatment gestures, each from the state where it matters.
#include <cmath>
#include <functional>
#include <string>

#include "app/GameState.h"
#include "gestures/TreatmentFixture.h"
#include "render/Texture.h"
#include "scene/Menu.h"
#include "scene/ParticleSystem.h"
#include "scene/Sprite.h"
#include "treatment/Playarea1.h"
#include "treatment/bandage_class.h"

namespace {

// Each test brings one tool to the step just before or at a limit and checks both sides of it. The
// numbers are exact step sizes, distances and mode values, so a changed constant in a tool shows
// up here as a failed count or position.
class GestureEdges : public TreatmentFixture {
 protected:
  // Adds one for each "play" entry in the sound log, leaving out other operations such as
  // "stopAll". The log runs from the start of the test, so callers take the count before a gesture
  // and compare it afterwards.
  int effectsPlayed() const {
    int n = 0;
    for (auto& e : sounds) n += e.op == "play";
    return n;
  }
};

TEST_F(GestureEdges, ShowerBelowTheHeightLimitDoesNothing) {
  start(1);
  pw::Vec2 shower = p->tool<Washing>()->showerSprite->getPosition();
  int before = effectsPlayed();
  h.down(centre(p->tool<Washing>()->showerSprite));
  ASSERT_EQ(int(p->selectedTool()), 1);
  // y stays at 689 while x shifts by one each time, so it is the height alone that keeps the
  // shower, the clay, the drops and the sound unchanged.
  for (int i = 0; i < 20; ++i) h.move({300.f + float(i), 689});  // at the limit is not above it
  EXPECT_EQ(p->tool<Washing>()->showerSprite->getPosition(), shower);
  EXPECT_EQ(p->leg().legClaySprite->getOpacity(), 255);
  EXPECT_EQ(effectsPlayed(), before);
  for (pw::Sprite* drop : p->tool<Washing>()->waterDropSprites) EXPECT_FALSE(drop->isVisible());
  h.up({300, 689});
}

TEST_F(GestureEdges, ShowerLiftedEarlyResumesAndTheTowelSlidesInOnce) {
  start(1);
  h.down(centre(p->tool<Washing>()->showerSprite));
  // Each move above the limit takes one unit off the clay's opacity: 100 moves bring 255 down to
  // 155.
  for (int i = 0; i < 100; ++i) h.move({374.f + float(i % 20), 850});
  h.up({374, 850});
  EXPECT_EQ(p->leg().legClaySprite->getOpacity(), 155);
  // Longer than the 1.7 seconds in which the towel arrives after a finished wash, so a towel sent
  // off by this early lift would already have left x = 1000.
  h.advance(2);
  EXPECT_FLOAT_EQ(p->tool<Washing>()->towelSprite->getPositionX(), 1000);  // still waiting outside
  EXPECT_EQ(int(p->selectedTool()), 1);
  // The shower waits at (374, 800) and the next drag carries on from 155.
  h.down(centre(p->tool<Washing>()->showerSprite));
  // The clay has 155 units left, so this goes one move past what is needed and the opacity must
  // still read 0 afterwards.
  for (int i = 0; i < 156; ++i) h.move({374.f + float(i % 20), 850});
  h.up({374, 850});
  EXPECT_EQ(p->leg().legClaySprite->getOpacity(), 0);
  h.advance(1.7f);
  EXPECT_FLOAT_EQ(p->tool<Washing>()->towelSprite->getPositionX(), 600);
  // More lifts in the shower's mode celebrate again but leave the towel where it is.
  for (int i = 0; i < 3; ++i) {
    h.tap({600, 700});
    h.advance(1.7f);
  }
  // The towel lying ready does not change the mode. It is still the shower's 1 until the towel
  // itself is taken, which gives mode 2.
  EXPECT_EQ(int(p->selectedTool()), 1);
  EXPECT_FLOAT_EQ(p->tool<Washing>()->towelSprite->getPositionX(), 600);
}

// The total is carried from one drag to the next: 12 drops from the first and the 8 others from
// the second make 20. Reaching the full number resets the counter to 0, empties the hand and
// brings the zoom button in from x = 1000 to 627.
TEST_F(GestureEdges, TowelCountsEachWipedDropOnceOnRelease) {
  start(1);
  wash();
  h.down(centre(p->tool<Washing>()->towelSprite));
  for (int i = 0; i < 12; ++i) h.move(centre(p->tool<Washing>()->waterDropSprites[i]));
  h.up(centre(p->tool<Washing>()->waterDropSprites[11]));
  EXPECT_EQ(p->tool<Washing>()->var_drop_counter, 12);
  EXPECT_EQ(int(p->selectedTool()), 2);
  EXPECT_FLOAT_EQ(p->leg().zoomViewButtonSprite->getPositionX(), 1000);
  h.down(centre(p->tool<Washing>()->towelSprite));
  // Goes over all 20 drops again. If the 12 already wiped were still in place they would be
  // counted a second time.
  for (int i = 0; i < 20; ++i) h.move(centre(p->tool<Washing>()->waterDropSprites[i]));  // wiped ones lie far away
  h.up(centre(p->tool<Washing>()->towelSprite));
  EXPECT_EQ(p->tool<Washing>()->var_drop_counter, 0);
  EXPECT_EQ(int(p->selectedTool()), 0);
  EXPECT_FLOAT_EQ(p->leg().zoomViewButtonSprite->getPositionX(), 627);
}

TEST_F(GestureEdges, BeforeTheZoomOnlyTheFirstViewAnswers) {
  start(2);
  pw::Vec2 fork = centre(p->tool<ForkPullOut>()->forkSprites[0]);
  // Sets the mode directly, without a tray, which puts the x-ray in hand while the view is not
  // zoomed yet. Both taps below land on things that belong to the zoomed view, and neither may
  // change any state.
  p->putInHand(Tool::Xray);
  h.tap(fork);
  h.tap(centre(p->tool<XrayTool>()->xrayBrushSprite));
  EXPECT_EQ(int(p->selectedTool()), 1300);
  // Fork states count from 1 while the sprites count from 0, so forkSprites[0] goes with
  // forkState[1]. The held index follows the states. Blue germs use 0 for the first in their
  // sprites, states and held index alike.
  EXPECT_EQ(p->tool<ForkPullOut>()->forkState[1], 0);
  EXPECT_EQ(p->tool<ForkPullOut>()->forkHeld, 0);
}

TEST_F(GestureEdges, ZoomButtonTappedTwiceZoomsOnce) {
  start(1);
  p->leg().zoomViewButtonSprite->setPosition(627, 97);  // where drying leaves it
  // Taken before the zoom, because the layer moves by a fixed (300, 100) from where it stands. A
  // second zoom would add the same again and end at +600, +200.
  const pw::Vec2 leg = p->leg().legLayer->getPosition();
  h.tap({627, 97});
  EXPECT_EQ(int(p->selectedTool()), 0);
  h.advance(0.2f);
  h.tap({627, 97});  // mid-bounce
  h.advance(2.5f);
  EXPECT_EQ(p->zoomViewActive(), 1);
  EXPECT_FLOAT_EQ(p->leg().legLayer->getScaleX(), 1.3f);
  EXPECT_FLOAT_EQ(p->leg().legLayer->getPositionX(), leg.x + 300);
  EXPECT_FLOAT_EQ(p->leg().legLayer->getPositionY(), leg.y + 100);
  // Used tools and buttons are put far outside the window, so a position beyond 10000 means gone.
  // The tests below read a tool's return to the tray the same way.
  EXPECT_GT(p->leg().zoomViewButtonSprite->getPositionX(), 10000);
}

TEST_F(GestureEdges, SyringeLetGoBeforeItsSpotGoesBackUnrecorded) {
  start(3);
  skipToZoom();
  takeTool("toolItem1", 3);
  // Far enough from the marked spot that the syringe does not settle there and enter its placed
  // state.
  pw::Vec2 far = centre(p->tool<SyringeTool>()->injectionSpotMarker) + pw::Vec2{150, -200};
  h.down(neutralPoint());
  rubAt(far, 3);
  h.up(far);
  // Lifting starts the way back but does not empty the hand at once: the mode is still 3 here and
  // 0 after the wait. The tray button must then be enabled with its own picture again, or the
  // child could not take the syringe a second time.
  EXPECT_EQ(int(p->selectedTool()), 3);
  h.advance(0.6f);
  EXPECT_EQ(int(p->selectedTool()), 0);
  EXPECT_EQ(state().done[Step::Injection], 0);
  EXPECT_EQ(p->tool<SyringeTool>()->injectionPart1Sprite->getOpacity(), 0);
  EXPECT_TRUE(p->toolItem(1)->isEnabled());
  EXPECT_EQ(p->toolItem(1)->getNormalImage()->getTexture()->key(), "iteam_btn_1.png");
}

TEST_F(GestureEdges, PlungerOnlyPushesRightAndDown) {
  start(1);
  skipToZoom();
  placeSyringe();
  // The placed syringe is taken up by a touch inside its target marker, at a point that busy()
  // does not rule out. That gives mode 101, in which moves over the plunger push it.
  h.down(pointIn(p->tool<SyringeTool>()->injectionTargetMarker->worldBoundingBox(), [this](pw::Vec2 w) { return !busy(w, 4, 3, false); }));
  ASSERT_EQ(int(p->selectedTool()), 101);
  pw::Sprite* red = p->leg().redFingerSprites[0];
  pw::Vec2 c = centre(p->tool<SyringeTool>()->injectionPart3Sprite);
  h.move(c);  // onto the plunger (this move may push once already)
  // Read after the move onto the plunger, since that move may have pushed already. Every
  // comparison below is against this state.
  const pw::Vec2 part3 = p->tool<SyringeTool>()->injectionPart3Sprite->getPosition();
  const float barrel = p->tool<SyringeTool>()->injectionPart2Sprite->getScaleY();
  struct Step {
    const char* what;
    pw::Vec2 delta;
  };
  int lastRed = red->getOpacity();
  // Each step lacks one half of the condition: {-3, -3} goes down but not right, {3, 3} right but
  // not down, and the last two have no change in one axis. What counts is the change since the
  // previous move. Measured from the first point, the fourth step ends at (3, -3), right and down,
  // and still must not push.
  for (Step s : {Step{"left", {-3, -3}}, Step{"up", {3, 3}}, Step{"sideways", {3, 0}}, Step{"straight down", {0, -3}}}) {
    c = c + s.delta;
    h.move(c);
    EXPECT_EQ(p->tool<SyringeTool>()->injectionPart3Sprite->getPosition(), part3) << s.what;
    EXPECT_FLOAT_EQ(p->tool<SyringeTool>()->injectionPart2Sprite->getScaleY(), barrel) << s.what;
    EXPECT_GT(int(red->getOpacity()), lastRed) << "the toe reddens anyway, " << s.what;
    lastRed = red->getOpacity();
  }
  // One unit right and one down is enough. The push has a fixed size whatever the finger's
  // distance: the plunger goes 2.7 right and 5 down, and the barrel shortens by 0.06.
  h.move(c + pw::Vec2{1, -1});
  EXPECT_FLOAT_EQ(p->tool<SyringeTool>()->injectionPart3Sprite->getPositionY(), part3.y - 5);
  EXPECT_FLOAT_EQ(p->tool<SyringeTool>()->injectionPart3Sprite->getPositionX(), part3.x + 2.7f);
  EXPECT_FLOAT_EQ(p->tool<SyringeTool>()->injectionPart2Sprite->getScaleY(), barrel - 0.06f);
  EXPECT_EQ(int(p->selectedTool()), 101);
  h.up(c);
  EXPECT_EQ(int(p->selectedTool()), 101);  // the placed syringe stays for the next push
}

TEST_F(GestureEdges, WaterSprayLetGoAt252IsNotDone) {
  start(4);
  skipToZoom();
  takeTool("toolItem2", 4);
  // The finger is held 250 left of and 150 below the wet picture's centre, because the spray takes
  // effect away from the point where it is held.
  pw::Vec2 at = centre(p->leg().waterAfterSpraySprite) - pw::Vec2{250, 150};
  h.down(neutralPoint());
  rubAt(at, 50);  // from 2 in steps of 5
  // 2 + 50 * 5 = 252, one step short of full. The step is recorded at 255, so this lift must count
  // as unfinished.
  ASSERT_EQ(p->leg().waterAfterSpraySprite->getOpacity(), 252);
  h.up(at);
  h.advance(0.3f);
  EXPECT_EQ(state().done[Step::Spray], 0);
  EXPECT_EQ(int(p->selectedTool()), 0);
  EXPECT_GT(p->tool<WaterSprayTool>()->waterSpraySprite->getPositionX(), 10000);  // back in the tray
  takeTool("toolItem2", 4);
  h.down(neutralPoint());
  rubAt(at, 2);
  // The wetness survives the trip to the tray: from 252 the next step of 5 would give 257 and ends
  // at the full 255. That also hides the dust of toe 4, at index 3.
  EXPECT_EQ(p->leg().waterAfterSpraySprite->getOpacity(), 255);
  EXPECT_FALSE(p->leg().dustSprites[3]->isVisible());
  h.up(at);
  h.advance(0.3f);
  EXPECT_EQ(state().done[Step::Spray], 1);
}

// Snapping and pinching use different rules: the remover settles on one germ, the later of the
// two, but the tap that closes it takes each germ its marker overlaps.
TEST_F(GestureEdges, GermRemoverOverTwoGermsSnapsToTheLaterAndPinchesBoth) {
  start(1);
  skipToZoom();
  takeTool("toolItem4", 6);
  pw::Vec2 mid = (centre(p->leg().germBlastSprites[0]) + centre(p->leg().germBlastSprites[1])) * 0.5f;
  h.down(neutralPoint());
  h.move(mid - pw::Vec2{60, 45});
  // These two checks guard the test's own premise. If the pictures or the offset changed and the
  // marker met one germ alone, the counts below would prove nothing.
  ASSERT_TRUE(p->tool<GermRemoverTool>()->germRemoverMarker->boundingBox().intersectsRect(p->leg().germBlastSprites[0]->boundingBox()));
  ASSERT_TRUE(p->tool<GermRemoverTool>()->germRemoverMarker->boundingBox().intersectsRect(p->leg().germBlastSprites[1]->boundingBox()));
  EXPECT_EQ(int(p->selectedTool()), 600);
  EXPECT_EQ(p->tool<GermRemoverTool>()->germRemoverSprite->getPosition(), (pw::Vec2{303, 573}));  // germ 1's place
  h.up(mid);
  EXPECT_EQ(int(p->selectedTool()), 600);  // resting on the germ
  h.tap(neutralPoint());
  EXPECT_EQ(p->tool<GermRemoverTool>()->germsKilled, 2);
  EXPECT_FALSE(p->leg().germSprites[0]->isVisible());
  EXPECT_FALSE(p->leg().germSprites[1]->isVisible());
  // Back on the same spot before the bursts are over: they do not count again.
  h.advance(0.2f);
  // The remover is brought back 0.2 seconds after the pinch, to the very place where it snapped
  // before. Staying in mode 6 shows that germs already pinched no longer attract it.
  takeTool("toolItem4", 6);
  h.down(neutralPoint());
  h.move(mid - pw::Vec2{60, 45});
  EXPECT_EQ(int(p->selectedTool()), 6);
  h.up(mid);
  EXPECT_EQ(p->tool<GermRemoverTool>()->germsKilled, 2);
}

TEST_F(GestureEdges, APinchTapBesideEveryGermDoesNothing) {
  start(2);
  skipToZoom();
  takeTool("toolItem4", 6);
  h.down(neutralPoint());
  h.move(centre(p->leg().germBlastSprites[2]) - pw::Vec2{60, 45});
  h.up(neutralPoint());
  ASSERT_EQ(int(p->selectedTool()), 600);
  p->tool<GermRemoverTool>()->germRemoverMarker->setPosition(700, 700);  // as if the tip had been knocked off the germ
  // Counted after the snap, so sounds made on the way to the germ do not hide one made by the
  // empty pinch.
  int before = effectsPlayed();
  h.tap(neutralPoint());
  EXPECT_EQ(int(p->selectedTool()), 600);
  EXPECT_EQ(p->tool<GermRemoverTool>()->germsKilled, 0);
  EXPECT_EQ(effectsPlayed(), before);
}

TEST_F(GestureEdges, CottonAfterTheCleanedPictureOnlyFadesTheBlood) {
  start(5);
  skipToZoom();
  nextGroup();
  takeTool("toolItem6", 8);
  pw::Sprite* injury = p->leg().injurySprites[4];
  h.down(neutralPoint());
  rubAt(centre(injury), 31);
  // Each rub takes 5 off: 255 - 31 * 5 = 100. The picture is still the uncleaned one at exactly
  // 100, and the next rub, which would go below it, swaps in the cleaned picture.
  EXPECT_EQ(injury->getOpacity(), 100);
  rubAt(centre(injury), 1);
  // 254 rather than 255 tells a cleaned injury from an untouched one. Further rubs have to leave
  // it at that value, as the check after the blood is rubbed confirms.
  EXPECT_EQ(injury->getOpacity(), 254);
  EXPECT_EQ(injury->getTexture()->key(), "injury_5_1.png");
  EXPECT_EQ(p->tool<CottonTool>()->cottonColorSprite->getOpacity(), 255);
  pw::Sprite* blood = p->leg().bloodSprites[0];
  int bloodBefore = blood->getOpacity();
  // Four rubs of 5 take 20 off the blood. Cleaning the injury is therefore half of the step, and a
  // lift now records nothing.
  for (int i = 0; i < 4; ++i) rubAt(centre(blood), 1);
  EXPECT_EQ(injury->getOpacity(), 254);
  EXPECT_EQ(int(blood->getOpacity()), bloodBefore - 20);
  h.up(centre(blood));
  h.advance(0.3f);
  EXPECT_EQ(state().done[Step::Cotton], 0);  // the blood is not gone yet
}

TEST_F(GestureEdges, ForkDraggedDownOrSidewaysBelowTheGrabDoesNotStretch) {
  start(3);
  skipToZoom();
  pw::Sprite* fork = p->tool<ForkPullOut>()->forkSprites[0];
  pw::Sprite* skin = p->tool<ForkPullOut>()->forkSkinSprites[0];
  // The touch arrives in window coordinates but the fork's box is in those of the leg layer, so
  // each candidate is converted before it is tested against the box.
  pw::Vec2 at = pointIn(fork->worldBoundingBox(), [&](pw::Vec2 w) {
    return fork->boundingBox().containsPoint(toLeg(w)) && !busy(w, 1, 3);
  });
  // Read before the touch, so the comparisons also cover the grab itself: taking hold must not
  // stretch anything.
  const float forkY = fork->getScaleY(), skinY = skin->getScaleY();
  h.down(at);
  ASSERT_EQ(int(p->selectedTool()), 14);
  // The offsets are from the grab point and do not add up. Each has no upward part, so neither
  // distance nor direction sideways may stretch the fork.
  for (pw::Vec2 d : {pw::Vec2{0, -40}, pw::Vec2{0, -150}, pw::Vec2{120, 0}, pw::Vec2{-120, -1}}) {
    h.move(at + d);
    EXPECT_FLOAT_EQ(fork->getScaleY(), forkY);
    EXPECT_FLOAT_EQ(skin->getScaleY(), skinY);
    EXPECT_EQ(p->tool<ForkPullOut>()->forkState[1], 1);
  }
  h.up(at + pw::Vec2{0, -150});
  EXPECT_EQ(p->tool<ForkPullOut>()->forkHeld, 0);
  EXPECT_EQ(p->tool<ForkPullOut>()->forkState[1], 1);  // can be taken again
  h.advance(0.3f);
  h.down(at);
  EXPECT_EQ(p->tool<ForkPullOut>()->forkHeld, 1);
  // Straight past 90 units in one event pulls it out too.
  h.move(fromLeg(toLeg(at) + pw::Vec2{0, 95}));
  // The states run 1 for grabbed, 2 for pulled out but still under the finger, and 3 once it is
  // let go. Distances are in leg units: at the zoom's scale of 1.3, 95 units are 123.5 on screen.
  EXPECT_EQ(p->tool<ForkPullOut>()->forkState[1], 2);
  h.up(fromLeg(toLeg(at) + pw::Vec2{0, 95}));
  EXPECT_EQ(p->tool<ForkPullOut>()->forkState[1], 3);
  // On its way to the plate it is still under the finger for a moment: it stays removed.
  h.frames(3);
  h.tap(centre(fork));
  EXPECT_EQ(p->tool<ForkPullOut>()->forkState[1], 3);
  h.advance(2);
  // The second tap must not bring the fork back to state 1, or its release would count the same
  // fork twice.
  EXPECT_EQ(p->tool<ForkPullOut>()->forksRemoved, 1);
}

TEST_F(GestureEdges, ForkBandsUpTo60StretchWithoutPullingOut) {
  start(1);
  skipToZoom();
  pw::Sprite* fork = p->tool<ForkPullOut>()->forkSprites[1];
  pw::Sprite* skin = p->tool<ForkPullOut>()->forkSkinSprites[1];
  pw::Vec2 at = pointIn(fork->worldBoundingBox(), [&](pw::Vec2 w) {
    return fork->boundingBox().containsPoint(toLeg(w)) && !busy(w, 2, 3);
  });
  h.down(at);
  ASSERT_EQ(p->tool<ForkPullOut>()->heldForkIndex, 2);
  struct Band {
    float d, skin, fork;
  };
  // One distance inside each band, with the scale that skin and fork take there. The sprites
  // stretch by different amounts, and the state stays 1 up to 59 units.
  for (Band b : {Band{5, 0.8f, 1.1f}, Band{35, 1.1f, 1.25f}, Band{59, 1.3f, 1.35f}}) {
    h.move(fromLeg(toLeg(at) + pw::Vec2{0, b.d}));
    EXPECT_FLOAT_EQ(skin->getScaleY(), b.skin) << b.d;
    EXPECT_FLOAT_EQ(fork->getScaleY(), b.fork) << b.d;
    EXPECT_EQ(p->tool<ForkPullOut>()->forkState[2], 1) << b.d;
  }
  // Half a unit past 60 pulls the fork out. Both sounds are checked before the finger lifts, so
  // they belong to the pull and not to the release.
  h.move(fromLeg(toLeg(at) + pw::Vec2{0, 60.5f}));
  EXPECT_EQ(p->tool<ForkPullOut>()->forkState[2], 2);
  EXPECT_TRUE(played("fork_remove.m4a"));
  EXPECT_TRUE(played("Thank_You.mp3"));
  h.up(fromLeg(toLeg(at) + pw::Vec2{0, 60.5f}));
}

TEST_F(GestureEdges, BlueGermLetGoEarlyRestsAndCanBeGrabbedAgain) {
  start(4);
  skipToZoom();
  pw::Sprite* germ = p->tool<BlueGermPullOut>()->blueGermSprites[1];
  // The germ's own scale, which the stretch is added to and which it must return to after an early
  // release.
  const float rest = germ->getScaleX();
  pw::Vec2 at = pointIn(germ->worldBoundingBox(), [&](pw::Vec2 w) {
    return germ->boundingBox().containsPoint(toLeg(w)) && !busy(w, 4, 1);
  });
  h.down(at);
  ASSERT_EQ(int(p->selectedTool()), 15);
  ASSERT_EQ(p->tool<BlueGermPullOut>()->heldBlueGermIndex, 1);
  EXPECT_TRUE(played("germ.mp3"));
  pw::Vec2 leg = toLeg(at);
  h.advance(0.35f);                           // its grab swell is over
  h.move(fromLeg(leg + pw::Vec2{0, -100}));  // below 105: v 0.175
  EXPECT_FLOAT_EQ(germ->getScaleY(), rest + 0.175f);
  // Turned toward the finger below it: about -90 from atan2, folded to about 270.
  pw::Vec2 to = leg + pw::Vec2{0, -100} - germ->getPosition();
  float folded = std::atan2(to.y, to.x) * 57.29578f + 360;
  // The sprite's rotation is 90 minus the folded angle. With the finger straight below, that is 90
  // - 270 = -180. Without the fold it would be 90 + 90 = 180, which the next check tells apart by
  // its sign.
  EXPECT_NEAR(germ->getRotation(), 90 - folded, 0.01);
  EXPECT_LT(germ->getRotation(), -150);
  EXPECT_EQ(p->tool<BlueGermPullOut>()->blueGermState[1], 1);
  h.move(fromLeg(leg + pw::Vec2{0, -224}));  // still below 225: not out
  EXPECT_EQ(p->tool<BlueGermPullOut>()->blueGermState[1], 1);
  h.up(fromLeg(leg + pw::Vec2{0, -224}));
  // An early release puts the germ back to state 0, unlike a fork, which keeps 1 when let go and
  // can still be taken again.
  EXPECT_EQ(p->tool<BlueGermPullOut>()->blueGermState[1], 0);
  EXPECT_EQ(p->tool<BlueGermPullOut>()->blueGermHeld, 0);
  EXPECT_EQ(int(p->selectedTool()), 0);
  h.advance(0.4f);
  EXPECT_FLOAT_EQ(germ->getScaleX(), rest);
  EXPECT_GT(germ->numberOfRunningActions(), 0u);  // its idle frames again

  // It rests turned on its foot toward where the finger was: grab it where it now lies.
  at = pointIn(germ->worldBoundingBox(), [&](pw::Vec2 w) {
    return germ->boundingBox().containsPoint(toLeg(w)) && !busy(w, 4, 1);
  });
  leg = toLeg(at);
  h.down(at);
  EXPECT_EQ(p->tool<BlueGermPullOut>()->blueGermState[1], 1);
  // 225 itself is enough to pull the germ out, where 224 was not. As with the forks, state 2
  // becomes 3 on release, and the later tap must not count it again.
  h.move(fromLeg(leg + pw::Vec2{0, -225}));
  EXPECT_EQ(p->tool<BlueGermPullOut>()->blueGermState[1], 2);
  h.up(fromLeg(leg + pw::Vec2{0, -225}));
  EXPECT_EQ(p->tool<BlueGermPullOut>()->blueGermState[1], 3);
  h.advance(0.2f);
  h.tap(centre(germ));
  EXPECT_EQ(p->tool<BlueGermPullOut>()->blueGermState[1], 3);
  EXPECT_EQ(p->tool<BlueGermPullOut>()->blueGermsRemoved, 1);
}

TEST_F(GestureEdges, OnlyOneBlueGermAtATimeAndTheLowestForkFirst) {
  start(2);
  skipToZoom();
  // Forks 2 and 3 of toe 2 cross: a touch on both takes fork 2.
  pw::Sprite* f2 = p->tool<ForkPullOut>()->forkSprites[1];
  pw::Sprite* f3 = p->tool<ForkPullOut>()->forkSprites[2];
  // Looks for a point inside both boxes, which is what makes the order of the search matter: the
  // lower number wins and the other fork stays at 0.
  pw::Vec2 crossing = pointIn(f2->worldBoundingBox(), [&](pw::Vec2 w) {
    pw::Vec2 l = toLeg(w);
    return f2->boundingBox().containsPoint(l) && f3->boundingBox().containsPoint(l) && !busy(w, 2, 3);
  });
  h.down(crossing);
  EXPECT_EQ(p->tool<ForkPullOut>()->heldForkIndex, 2);
  EXPECT_EQ(p->tool<ForkPullOut>()->forkState[3], 0);
  h.up(crossing);
  EXPECT_EQ(p->tool<ForkPullOut>()->forkHeld, 0);

  // Its blue germs overlap too: a touch on two of them takes the first only.
  pw::Sprite* g0 = p->tool<BlueGermPullOut>()->blueGermSprites[0];
  pw::Sprite* g1 = p->tool<BlueGermPullOut>()->blueGermSprites[1];
  pw::Vec2 both = pointIn(g0->worldBoundingBox(), [&](pw::Vec2 w) {
    pw::Vec2 l = toLeg(w);
    return g0->boundingBox().containsPoint(l) && g1->boundingBox().containsPoint(l) && !busy(w, 4, 0);
  });
  h.down(both);
  EXPECT_EQ(p->tool<BlueGermPullOut>()->heldBlueGermIndex, 0);
  EXPECT_EQ(p->tool<BlueGermPullOut>()->blueGermState[1], 0);
  // A second finger on the other germ while one is held takes nothing.
  h.down(centre(g1), 1);
  EXPECT_EQ(p->tool<BlueGermPullOut>()->blueGermState[1], 0);
  EXPECT_EQ(p->tool<BlueGermPullOut>()->heldBlueGermIndex, 0);
  h.up(centre(g1), 1);
}

TEST_F(GestureEdges, TrayTapAloneLeavesTheToolOut) {
  start(2);
  skipToZoom();
  // Each tool is called out without the one before it being used, so every tap has to replace the
  // tool in hand. The syringe comes last because the check after the loop expects it inside the
  // 768 wide window.
  for (auto [item, mode] : {std::pair{"toolItem2", 4}, std::pair{"toolItem3", 5}, std::pair{"toolItem1", 3}}) {
    tapItem(item);
    h.advance(0.5f);
    EXPECT_EQ(int(p->selectedTool()), mode) << item;
    EXPECT_EQ(static_cast<pw::MenuItemImage*>(node(item))->getNormalImage()->getTexture()->key(), "item_btn_blank.png");
  }
  EXPECT_LT(p->tool<SyringeTool>()->injectionPart1Sprite->getPositionX(), 768);
}

TEST_F(GestureEdges, PickerClosedWithoutChoiceKeepsDesignOneAndStillWiggles) {
  start(2);
  skipToZoom();
  nextGroup();
  nextGroup();
  // Called with 0 the picker is closed with no design chosen. The stored design, still 1, is what
  // the toe then shows, and the band-aid is put on as if it had been picked.
  putBandage(0);
  EXPECT_EQ(state().bandaidColour, 1);
  EXPECT_EQ(p->tool<BandageTool>()->bandageOnLegSprite->getTexture()->key(), "bandage_on_leg_1.png");
  EXPECT_TRUE(played("bandaid add.mp3"));
  EXPECT_FALSE(state().bandaidChosen);  // consumed by the poll
}

TEST_F(GestureEdges, AThumbnailCaughtWhileClosingWinsOnTheToe) {
  start(3);
  skipToZoom();
  nextGroup();
  nextGroup();
  takeTool("toolItem10", 12);
  h.down(neutralPoint());
  rubAt(centre(p->tool<FingerSprayTool>()->sprayMarker), 1);
  h.up(centre(p->tool<FingerSprayTool>()->sprayMarker));
  h.advance(0.3f);
  // While the picker is up the scene's own buttons and gestures do not answer.
  tapItem("boardButtonItem");
  tapItem("levelMenuShortcutItem");
  h.tap(centre(p->tool<BlueGermPullOut>()->blueGermSprites[0]));
  EXPECT_EQ(p->isBoardOpen(), 0);
  EXPECT_EQ(screen<Playarea1>(), p);
  EXPECT_EQ(p->tool<BlueGermPullOut>()->blueGermState[0], 0);
  // The index is one less than the design: item 3 stores design 4, and item 8 then overwrites it
  // with 9 before the first closing is over.
  tapItem("bandaidThumbItems[3]");
  h.frames(3);
  tapItem("bandaidThumbItems[8]");  // still shrinking: caught
  EXPECT_EQ(state().bandaidColour, 9);
  h.advance(0.8f);
  EXPECT_EQ(p->tool<BandageTool>()->bandageOnLegSprite->getTexture()->key(), "bandage_on_leg_9.png");
  int adds = 0;
  for (auto& e : sounds) adds += e.op == "play" && e.file == "bandaid add.mp3";
  // Both taps started a closing of their own, a few frames apart. Each raises the chosen flag and
  // the scene answers each one, hence two sounds for one band-aid.
  EXPECT_EQ(adds, 2);  // the band-aid wiggled twice
  // While the picker was up nothing reached the scene: the next tool still works.
  EXPECT_EQ(int(p->selectedTool()), 0);
}

TEST_F(GestureEdges, DoneValuesZeroAndXrayIgnoreMoves) {
  start(1);
  skipToZoom();
  const pw::Vec2 menu = p->levelMenuShortcutMenu()->getPosition();
  pw::Sprite* tools[] = {p->tool<WaterSprayTool>()->waterSpraySprite, p->tool<DryerTool>()->dryerSprite, p->tool<GermRemoverTool>()->germRemoverSprite, p->tool<PusRemoverTool>()->pusRemoverSprite,
                         p->tool<CottonTool>()->cottonSprite, p->tool<IceTool>()->iceSprite, p->tool<FingerSprayTool>()->sprayBottleSprite, p->tool<BandageTool>()->bandageOnLegSprite};
  pw::Vec2 before[8];
  for (int i = 0; i < 8; ++i) before[i] = tools[i]->getPosition();
  h.down(neutralPoint());
  // The modes are set by hand while the finger is already down, so what is tested is the move
  // alone. In none of them may a move shift a tool, the shortcut menu or the mode itself.
  for (int mode : {0, 100, 102, 200, 300, 600, 700, 800, 900, 1200, 1300}) {
    p->putInHand(Tool(mode));
    h.move({300, 400});
    EXPECT_EQ(p->levelMenuShortcutMenu()->getPosition(), menu) << mode;
    EXPECT_EQ(int(p->selectedTool()), mode);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(tools[i]->getPosition(), before[i]) << mode;
  }
  // Emptied before the lift, so the release is handled with nothing in hand instead of in mode
  // 1300, the last one tried.
  p->putInHand(Tool::None);
  h.up({300, 400});
}

TEST_F(GestureEdges, FingerSprayAboveItsReachFollowsSilently) {
  start(1);
  skipToZoom();
  nextGroup();
  nextGroup();
  takeTool("toolItem9", 11);
  h.down(neutralPoint());
  h.move({200, 300});
  EXPECT_TRUE(p->tool<FingerSprayTool>()->sprayNozzleSprite->isVisible());
  EXPECT_TRUE(played("spray.mp3"));
  // 0 while the spray's sound is running, so further moves do not start it again. Passing the
  // height limit stops the sound and sets it back to 1, ready for the next start.
  EXPECT_EQ(p->loopSoundReady(), 0);
  h.move({200, 431});
  EXPECT_FALSE(p->tool<FingerSprayTool>()->sprayNozzleSprite->isVisible());
  EXPECT_FALSE(p->tool<FingerSprayTool>()->sprayParticle->isVisible());
  EXPECT_EQ(p->loopSoundReady(), 1);
  // The bottle goes on following the finger above the limit. Nozzle, particles and sound are what
  // stop.
  EXPECT_EQ(p->tool<FingerSprayTool>()->sprayBottleSprite->getPosition(), (pw::Vec2{200, 431}));
  EXPECT_EQ(sounds.back().op, "stopAll");
  h.up({200, 431});
  // Lifted without spraying the toe: back to the tray, nothing recorded.
  h.advance(0.3f);
  EXPECT_EQ(state().done[Step::FingerSpray], 0);
  EXPECT_EQ(int(p->selectedTool()), 0);
}

TEST_F(GestureEdges, EachRubTakesItsNumberOfSteps) {
  start(1);
  skipToZoom();
  auto rubUntil = [&](pw::Vec2 at, const std::function<bool()>& done) {
    int n = 0;
    // The condition is tested before each rub, so the result is the exact number needed, or 0 if
    // it already holds. The cap of 400 turns a rub that has no effect into a wrong count instead
    // of an endless loop.
    while (!done() && n < 400) {
      rubAt(at, 1);
      ++n;
    }
    return n;
  };
  takeTool("toolItem2", 4);
  h.down(neutralPoint());
  pw::Vec2 wet = centre(p->leg().waterAfterSpraySprite);
  // From 2 to 255 are 253 units: 50 steps of 5 reach 252 and the 51st fills the rest. Drying
  // starts at the full 255 and takes 255 / 5 = 51 as well.
  EXPECT_EQ(rubUntil(wet - pw::Vec2{250, 150}, [&] { return p->leg().waterAfterSpraySprite->getOpacity() == 255; }), 51);
  EXPECT_EQ(p->leg().dustSprites[0]->getOpacity(), 5);  // 250 taken in steps of 5, then hidden
  h.up(wet);
  h.advance(0.3f);
  takeTool("toolItem3", 5);
  h.down(neutralPoint());
  EXPECT_EQ(rubUntil(wet - pw::Vec2{180, 200}, [&] { return p->leg().waterAfterSpraySprite->getOpacity() == 0; }), 51);
  h.up(wet);
  h.advance(0.3f);
  nextGroup();
  takeTool("toolItem5", 7);
  h.down(neutralPoint());
  pw::Vec2 pus = centre(p->tool<PusRemoverTool>()->pusRemoverMarkerA) - pw::Vec2{80, 30};
  rubAt(pus, 1);  // brings marker B onto the pus
  // The rub before this one is not counted in the 69, as it does no more than bring the marker
  // into place.
  EXPECT_EQ(rubUntil(pus, [&] { return int(p->selectedTool()) == 700; }), 69);
  h.up(pus);
  h.advance(0.3f);
  takeTool("toolItem6", 8);
  h.down(neutralPoint());
  pw::Sprite* injury = p->leg().injurySprites[0];
  // 31 rubs bring the injury to 100 and the 32nd swaps the picture and sets 254.
  EXPECT_EQ(rubUntil(centre(injury), [&] { return injury->getOpacity() == 254; }), 32);
  EXPECT_EQ(p->tool<CottonTool>()->cottonColorSprite->getOpacity(), 255);
  h.up(centre(injury));
}

TEST_F(GestureEdges, AnglesFoldIntoZeroTo360) {
  start(1);
  struct Case {
    float in, out;
  };
  // Angles from -180 up to, but not including, 0 gain 360: -90 becomes 270 and -180 becomes 180.
  // That covers the negative half of what atan2 gives. Values outside its range, such as 200 and
  // -200, come back unchanged.
  for (Case c : {Case{0, 0}, Case{90, 90}, Case{180, 180}, Case{-90, 270}, Case{-180, 180}, Case{-0.5f, 359.5f},
                 Case{200, 200}, Case{-200, -200}})
    EXPECT_FLOAT_EQ(p->tool<BlueGermPullOut>()->changingAngleAccordingToCoordinateSystem1({}, {}, c.in), c.out) << c.in;
}

}  // namespace
