// Stickers: the pick and glide, one-finger drags, two-finger resizing, the wipe, and two
// fingers landing together.
#include <cmath>

#include "app/GameState.h"
#include "app/HostEntry.h"
#include "design/DesignFixture.h"
#include "render/Texture.h"
#include "scene/Director.h"
#include "scene/Sprite.h"

namespace {

// Plays the drawing screen through simulated touches and checks which sticker a finger takes, how
// it moves and scales, and when a touch paints on the canvas instead. The tests call open() first;
// pickSticker then leaves a sticker at (370, 450), and the h calls drive touches and frames. Tags
// count up from 999999 in the order of picking, and getDraggedStickerTag() is 0 while no sticker
// is held. StickerPinch adds a two-finger grab whose moves are queued so that both reach the
// screen in one frame.
TEST_F(DesignTest, NewStickerStartsAtTheLiftPointAndGlidesIntoPlace) {
  open();
  h.tap(category(104));
  // The tap lands (4, 12) off the point stickerItem gives, so stripLift has to hold the finger's
  // place: the item's own point would fail the x and y checks below.
  pw::Vec2 lift = stickerItem(3) + pw::Vec2{4, 12};
  h.tap(lift);
  ASSERT_EQ(design()->getStickerCount(), 1);
  pw::Sprite* s = design()->sticker(0);
  EXPECT_EQ(s->getTag(), 999999);
  EXPECT_EQ(s->getTexture()->key(), "Category2_Clip_Art_3.png");
  EXPECT_FLOAT_EQ(state().stripLift.x, lift.x);
  EXPECT_FLOAT_EQ(state().stripLift.y, lift.y);
  EXPECT_LT(s->getPosition().distance(lift), 15.f) << "one frame of the glide at most";
  h.advance(0.2f);
  // Part way through, the sticker is more than 50 units from both ends, which rules out a jump;
  // 0.3 seconds later it stands exactly at its goal.
  EXPECT_GT(s->getPosition().distance(lift), 50.f);
  EXPECT_GT(s->getPosition().distance({370, 450}), 50.f);
  h.advance(0.3f);
  EXPECT_EQ(s->getPosition(), pw::Vec2(370, 450));
  EXPECT_EQ(s->getParent(), design());
  const auto& kids = design()->getChildren();  // sorted by z, then by order of adding
  ASSERT_GE(kids.size(), 2u);
  EXPECT_EQ(kids[kids.size() - 2], s) << "drawn above the canvas and the panels, below the home picture";
  EXPECT_EQ(s->getZOrder(), 0);
  EXPECT_TRUE(missingAssets().empty());
}

TEST_F(DesignTest, DragStopsAboveTheLineAndTheStickerFacesTheWay) {
  open();
  pw::Sprite* s = pickSticker(1, 2);
  h.down({370, 450});
  EXPECT_EQ(design()->getDraggedStickerTag(), 999999);
  EXPECT_EQ(canvasAt(370, 450).a, 0) << "a grabbed sticker is not painted on";
  h.move({380, 450});
  EXPECT_EQ(s->getPosition(), pw::Vec2(380, 450));
  EXPECT_TRUE(s->isFlipX());
  // The finger goes down in steps of 10, so the sticker follows as far as 320 and the step to 310
  // already leaves it behind. The only move to the left is the first one, from x 380 to 370, and
  // it has to clear the flip.
  for (float y = 440; y >= 200; y -= 10) h.move({370, y});
  EXPECT_EQ(s->getPosition(), pw::Vec2(370, 320)) << "last place above y 310";
  EXPECT_FALSE(s->isFlipX());
  h.up({370, 200});
  EXPECT_EQ(design()->getDraggedStickerTag(), 0);
  // The finger passed here after the sticker had stopped at 320, and still it painted nothing.
  EXPECT_EQ(canvasAt(370, 300).a, 0);
}

TEST_F(DesignTest, LastPlacedStickerUnderTheFingerIsGrabbed) {
  open();
  pickSticker(1, 1);
  pickSticker(2, 1);
  // Both stickers have come to rest at (370, 450), so the touch lies on both; the second one
  // picked has the tag 999999 + 1.
  h.down({370, 450});
  EXPECT_EQ(design()->getDraggedStickerTag(), 1000000);
  h.up({370, 450});
}

// A touch the system takes (a swipe from the screen's edge) lets go of the sticker as a lift does.
TEST_F(DesignTest, ACancelledTouchLetsGoOfTheSticker) {
  open();
  pw::Sprite* s = pickSticker(1, 2);
  h.down({370, 450});
  ASSERT_EQ(design()->getDraggedStickerTag(), 999999);
  h.cancel({380, 450});
  EXPECT_EQ(design()->getDraggedStickerTag(), 0);
  h.down({200, 600});
  h.move({210, 600});
  h.up({210, 600});
  EXPECT_EQ(s->getPosition(), pw::Vec2(370, 450)) << "the next touch moved the sticker let go";
}

TEST_F(DesignTest, TwoFingersLandingTogetherPaintNoStamp) {
  open();
  // Both landings wait in the queue for the one frame run below, so the screen meets them
  // together.
  queue(kBegan, 0, {200, 600});
  queue(kBegan, 1, {400, 600});
  h.frames(1);
  EXPECT_EQ(design()->getTouchMode(), 2);
  EXPECT_EQ(canvasAt(200, 600).a, 0);
  EXPECT_EQ(canvasAt(400, 600).a, 0);
  queue(kEnded, 0, {200, 600});
  queue(kEnded, 1, {400, 600});
  h.frames(1);
  EXPECT_EQ(design()->getTouchMode(), 1);
  // Fingers landing in different frames each start a stroke.
  h.down({200, 700}, 0);
  h.down({400, 700}, 1);
  EXPECT_EQ(canvasAt(200, 700).a, 255);
  EXPECT_EQ(canvasAt(400, 700).a, 255);
}

class StickerPinch : public DesignTest {
 protected:
  // Both fingers on the sticker at (370, 450), then moves of both in one frame each.
  void grab(pw::Vec2 a, pw::Vec2 b) {
    // Tests call grab before they use s. The ASSERT_EQ below ends only grab itself, so a test
    // whose grab failed still runs on.
    s = pickSticker(1, 3);
    h.down(a, 0);
    h.down(b, 1);
    ASSERT_EQ(design()->getDraggedStickerTag(), 999999);
  }
  void moveBoth(pw::Vec2 a, pw::Vec2 b) {
    queue(kMoved, 0, a);
    queue(kMoved, 1, b);
    h.frames(1);
  }
  pw::Sprite* s = nullptr;
};

TEST_F(StickerPinch, ResizeStopsAt3xAnd1x) {
  open();
  grab({360, 450}, {380, 450});
  struct Step { float half; float scale; };  // fingers at 370 -+ half
  // Each scale follows from the finger distance of the step before, not from the start. From 20 to
  // 40 apart gives 2; 90 apart would give 4.5 and is held at 3; closing from 90 to 60 then gives 3
  // * 60 / 90 = 2, where measuring from the start would give 3.
  for (Step st : {Step{20, 2.f}, Step{30, 3.f}, Step{45, 3.f}, Step{30, 2.f}, Step{20, 4.f / 3.f},
                  Step{10, 1.f}, Step{5, 1.f}}) {
    SCOPED_TRACE(st.half);
    moveBoth({370 - st.half, 450}, {370 + st.half, 450});
    EXPECT_NEAR(s->getScale(), st.scale, 1e-4f);
    EXPECT_NEAR(s->getPositionX(), 370, 1e-3f);
    EXPECT_EQ(design()->getTouchMode(), 2);
  }
  EXPECT_EQ(canvasAt(370, 450).a, 0);
}

// A sticker and its strip item show 100 units wide, and the largest the pinch makes it still
// has a pixel of its picture for every unit it covers: it is not blurred.
TEST_F(StickerPinch, AtItsLargestTheStickerHasAPixelForEveryUnit) {
  open();
  h.tap(category(103));
  EXPECT_FLOAT_EQ(node("stickerItems1[2]")->worldBoundingBox().size.width, 100);
  grab({360, 450}, {380, 450});
  EXPECT_FLOAT_EQ(s->worldBoundingBox().size.width, 100);
  // The fingers go from 20 to 100 apart, five times as far, so the limit of 3 applies and the 100
  // units become 300.
  moveBoth({320, 450}, {420, 450});
  ASSERT_NEAR(s->getScale(), 3.f, 1e-4f);
  const float shown = s->worldBoundingBox().size.width;
  EXPECT_NEAR(shown, 300, 1e-3f);
  EXPECT_GE(float(s->getTexture()->width()), shown) << "its picture is stretched";
  EXPECT_GE(float(s->getTexture()->height()), s->worldBoundingBox().size.height);
}

TEST_F(StickerPinch, SpreadKeepsTheStickerUnderBothFingers) {
  open();
  grab({340, 450}, {400, 450});
  // The distance doubles from 60 to 120. The still finger was 30 left of the centre at 370 and is
  // 60 left of it at twice the size, so the centre moves to 400.
  moveBoth({340, 450}, {460, 450});  // one finger still, the other spreads
  EXPECT_NEAR(s->getScale(), 2.f, 1e-4f);
  EXPECT_NEAR(s->getPositionX(), 400.f, 1e-3f) << "the still finger stays on the same point of the sticker";
  EXPECT_NEAR(s->getPositionY(), 450.f, 1e-3f);
}

TEST_F(StickerPinch, LiftingOneFingerLetsGoAndTheOtherPaints) {
  open();
  grab({360, 450}, {380, 450});
  moveBoth({350, 450}, {390, 450});
  queue(kEnded, 1, {390, 450});
  h.frames(1);
  EXPECT_EQ(design()->getDraggedStickerTag(), 0);
  pw::Vec2 before = s->getPosition();
  // Finger 0 has been down since it took the sticker, yet its next move has to be a stroke and not
  // a drag.
  h.move({300, 600}, 0);
  EXPECT_EQ(s->getPosition(), before);
  EXPECT_EQ(canvasAt(300, 600).a, 255);
  h.up({300, 600}, 0);
}

TEST_F(DesignTest, WipedStickersAreOutOfViewAndNewOnesCountOn) {
  open();
  pw::Sprite* a = pickSticker(1, 1);
  pw::Sprite* b = pickSticker(2, 2);
  h.tap(category(103));
  h.tap(stickerItem(4));  // wiped while still gliding
  pw::Sprite* c = design()->sticker(2);
  h.advance(0.1f);
  h.tap(category(105));
  // A glide takes at most half a second, so one that outlived the wipe would have brought the
  // third sticker back into view by now.
  h.advance(0.6f);
  for (pw::Sprite* s : {a, b, c}) {
    EXPECT_FALSE(s->boundingBox().intersectsRect({0, 0, 768, 1024})) << s->getName();
  }
  h.down({370, 450});
  EXPECT_EQ(design()->getDraggedStickerTag(), 0);
  h.up({370, 450});
  EXPECT_EQ(canvasAt(370, 450).a, 255) << "the touch painted instead";

  pw::Sprite* d = pickSticker(2, 5);
  // Three stickers were picked before the wipe, and they still count: the fourth gets 1000002.
  EXPECT_EQ(d->getTag(), 999999 + 3);
  EXPECT_EQ(d->getPosition(), pw::Vec2(370, 450));
  h.down({370, 450});
  EXPECT_EQ(design()->getDraggedStickerTag(), 999999 + 3);
  h.up({370, 450});
  saveScreen("after-wipe");
}

// A host's finger that slides to infinity: the sticker stays where a finger can take it again.
TEST_F(DesignTest, ADragToInfinityFromTheHostLeavesTheStickerWhereAFingerGrabsItAgain) {
  open();
  pw::Sprite* s = pickSticker(1, 2);
  auto hostTouch = [](hostEntry::Touch phase, float x, float y) {
    hostEntry::touch(phase, 0, x, y);
    hostEntry::frame(1.0f / 60.0f);
  };
  // The host gives touches in view units, so the sticker's design position is converted first.
  pw::Vec2 at = pw::Director::shared()->designToView({370, 450});
  hostTouch(hostEntry::Touch::Began, at.x, at.y);
  ASSERT_EQ(design()->getDraggedStickerTag(), 999999);
  // Each move pairs one unusable coordinate with a good one, and the lift has two. None may shift
  // the sticker, but the lift still has to release it.
  hostTouch(hostEntry::Touch::Moved, INFINITY, at.y);
  hostTouch(hostEntry::Touch::Moved, at.x, NAN);
  hostTouch(hostEntry::Touch::Ended, INFINITY, INFINITY);
  EXPECT_EQ(s->getPosition(), pw::Vec2(370, 450));
  EXPECT_EQ(design()->getDraggedStickerTag(), 0) << "the lift let go of it";
  h.down({370, 450});
  EXPECT_EQ(design()->getDraggedStickerTag(), 999999);
  h.move({300, 500});
  h.up({300, 500});
  EXPECT_EQ(s->getPosition(), pw::Vec2(300, 500));
}

}  // namespace
