/*
 * Plays each step of the treatment as touches sent through the harness h, then checks the result
 * in the scene p and in state(). The start helper must run first, since it sets the p that the
 * others read. Washing, drying and zooming follow in that order, or skipToZoom replaces them,
 * before tools are taken from the kit. Most tool helpers select the tool, put the finger down on a
 * neutral point, move it near the target until the scene reports a change, lift, and let time
 * pass. A failed ASSERT leaves only the helper it stands in, so callers test HasFatalFailure
 * before going on.
 */
#include "gestures/TreatmentFixture.h"

#include <cmath>
#include <string>

#include "app/GameState.h"
#include "base/Random.h"
#include "scene/Director.h"
#include "scene/Menu.h"
#include "scene/Sprite.h"
#include "treatment/Playarea1.h"
#include "treatment/bandage_class.h"

// The toe must be 1 to 5, because the seed search has no other end. For toe 3 it looks for a seed
// whose first draw leaves remainder 2 when divided by 5.
void TreatmentFixture::start(int toe) {
  state().leg = 2;
  state().firstTreatment = 0;
  // The build's first draw picks the toe: find a seed that gives the one asked for.
  for (uint64_t seed = 1;; ++seed) {
    pw::seedAllRandom(seed);
    if (int(pw::gameRandom().next() % 5u) + 1 == toe) {
      // The test above used up the first draw, so the same seed is set again to let the scene draw
      // that number itself.
      pw::seedAllRandom(seed);
      break;
    }
  }
  // The gestures do not depend on the picture: draw frames small, as drawing costs most here.
  pw::Director::shared()->setViewSize(192, 256);
  show(Playarea1::scene(context()));
  p = screen<Playarea1>();
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(state().toe, toe);
  h.advance(1.6f);
}

pw::Vec2 TreatmentFixture::centre(const pw::Node* n) {
  pw::Rect b = n->worldBoundingBox();
  return {b.midX(), b.midY()};
}

pw::Vec2 TreatmentFixture::toLeg(pw::Vec2 world) const { return p->leg().legLayer->convertToNodeSpace(world); }
pw::Vec2 TreatmentFixture::fromLeg(pw::Vec2 leg) const { return p->leg().legLayer->convertToWorldSpace(leg); }

// Forks are numbered from 1 and germs from 0, so a forkLimit of 1 or a germLimit of 0 checks none,
// while 4 and 3 check them all. Forks in state 3 and germs in any state but 0 no longer block a
// point.
bool TreatmentFixture::busy(pw::Vec2 w, int forkLimit, int germLimit, bool plunger) const {
  if (w.x < 1 || w.y < 1 || w.x > 767 || w.y > 1023) return true;
  // Fork and germ boxes are given in leg layer space, so the window point is converted for them;
  // the shortcut items are compared in window space.
  pw::Vec2 leg = toLeg(w);
  for (int i = 1; i < forkLimit && i <= 3; ++i)
    if (p->tool<ForkPullOut>()->forkState[i] != 3 && p->tool<ForkPullOut>()->forkSprites[i - 1]->boundingBox().containsPoint(leg)) return true;
  for (int j = 0; j < germLimit && j < 3; ++j)
    if (p->tool<BlueGermPullOut>()->blueGermState[j] == 0 && p->tool<BlueGermPullOut>()->blueGermSprites[j]->boundingBox().containsPoint(leg)) return true;
  for (pw::Node* item : {static_cast<pw::Node*>(p->levelMenuShortcutItem()), static_cast<pw::Node*>(p->nextShortcutItem())})
    if (item->worldBoundingBox().containsPoint(w)) return true;
  return plunger && p->tool<SyringeTool>()->injectionTargetMarker->boundingBox().containsPoint(w);
}

// Tries the centres of a 21 by 21 grid of cells. Index 10 gives 10.5 / 21 = 0.5, so the exact
// middle of the box is among them and wins if ok accepts it. When no point passes, the failure is
// not fatal and (-1, -1) is returned.
pw::Vec2 TreatmentFixture::pointIn(const pw::Rect& box, const std::function<bool(pw::Vec2)>& ok) {
  pw::Vec2 best{-1, -1};
  float bestD = 1e9f;
  for (int i = 0; i <= 20; ++i)
    for (int j = 0; j <= 20; ++j) {
      pw::Vec2 w{box.minX() + box.size.width * (float(i) + 0.5f) / 21.f,
                 box.minY() + box.size.height * (float(j) + 0.5f) / 21.f};
      if (!ok(w)) continue;
      float d = std::hypot(w.x - box.midX(), w.y - box.midY());
      if (d < bestD) {
        bestD = d;
        best = w;
      }
    }
  EXPECT_GE(best.x, 0) << "no usable point in the box around " << box.midX() << "," << box.midY();
  return best;
}

pw::Vec2 TreatmentFixture::neutralPoint() { return clearPointIn(pw::Rect(560, 900, 120, 80)); }

// Even steps land half a unit to the left and odd ones half a unit to the right, so successive
// moves within one call differ by one unit.
void TreatmentFixture::rubAt(pw::Vec2 pt, int n) {
  for (int i = 0; i < n; ++i) h.move(pt + pw::Vec2{(i & 1) ? 0.5f : -0.5f, 0});
}

void TreatmentFixture::tapItem(const char* name) { h.tap(centre(node(name))); }

void TreatmentFixture::takeTool(const char* itemName, int mode) {
  tapItem(itemName);
  ASSERT_EQ(int(p->selectedTool()), mode) << itemName;
  h.advance(0.6f);  // the tool's wobble
}

void TreatmentFixture::nextGroup() {
  tapItem("kitButtonItem");
  h.advance(3.2f);
}

// The finger runs from x 374 to 413 and jumps back to 374 every 40 moves. The final wait matters
// to dry, which grabs the towel where it has come to rest.
void TreatmentFixture::wash() {
  h.down(centre(p->tool<Washing>()->showerSprite));
  ASSERT_EQ(int(p->selectedTool()), 1);
  for (int i = 0; i < 256; ++i) h.move({374.f + float(i % 40), 850});
  EXPECT_EQ(p->leg().legClaySprite->getOpacity(), 0);
  h.up({374, 850});
  h.advance(1.7f);  // the towel slides in
}

void TreatmentFixture::dry() {
  h.down(centre(p->tool<Washing>()->towelSprite));
  ASSERT_EQ(int(p->selectedTool()), 2);
  for (pw::Sprite* drop : p->tool<Washing>()->waterDropSprites) h.move(centre(drop));
  h.up(centre(p->tool<Washing>()->towelSprite));
  EXPECT_EQ(int(p->selectedTool()), 0);
  h.advance(0.8f);  // the zoom button's wobble
}

void TreatmentFixture::zoom() {
  h.tap(centre(p->leg().zoomViewButtonSprite));
  h.advance(3.5f);  // bounce, zoom, and the first group out
  ASSERT_EQ(p->zoomViewActive(), 1);
}

// Calls the scene directly instead of tapping the zoom button, so it needs neither wash nor dry
// before it.
void TreatmentFixture::skipToZoom() {
  p->gotoZoomViewMethod();
  h.advance(3.5f);
}

// The selected tool goes from 3 to 100 while the finger is still down. That is the state
// pushPlunger starts from.
void TreatmentFixture::placeSyringe() {
  takeTool("toolItem1", 3);
  pw::Vec2 tip = centre(p->tool<SyringeTool>()->injectionSpotMarker) + pw::Vec2{-50, 90};  // the needle sits there
  h.down(neutralPoint());
  h.move(tip);
  h.move(tip + pw::Vec2{0.5f, 0});
  ASSERT_EQ(int(p->selectedTool()), 100);
  h.up(tip);
}

void TreatmentFixture::pushPlunger() {
  // The plunger check is turned off here because the marker itself is the target; forks, germs and
  // shortcuts are still avoided.
  h.down(pointIn(p->tool<SyringeTool>()->injectionTargetMarker->worldBoundingBox(), [this](pw::Vec2 w) { return !busy(w, 4, 3, false); }));
  ASSERT_EQ(int(p->selectedTool()), 101);
  // Each move aims at the plunger's current centre plus a growing offset to the lower right, (5,
  // -5) at k = 10, so the finger keeps leading the sprite as it moves. The loop ends once the mode
  // leaves 101.
  for (int k = 1; k < 60 && int(p->selectedTool()) == 101; ++k)
    h.move(centre(p->tool<SyringeTool>()->injectionPart3Sprite) + pw::Vec2{0.5f * float(k), -0.5f * float(k)});
  ASSERT_EQ(int(p->selectedTool()), 102);
  h.up(centre(p->tool<SyringeTool>()->injectionPart3Sprite));
  h.advance(0.7f);
  EXPECT_EQ(state().done[Step::Injection], 1);
}

void TreatmentFixture::spray() {
  takeTool("toolItem2", 4);
  pw::Vec2 at = centre(p->leg().waterAfterSpraySprite) - pw::Vec2{250, 150};
  h.down(neutralPoint());
  for (int i = 0; i < 80 && p->leg().waterAfterSpraySprite->getOpacity() != 255; ++i) rubAt(at, 1);
  h.up(at);
  h.advance(0.3f);
  EXPECT_EQ(state().done[Step::Spray], 1);
}

// Works on the same water picture as spray, in the other direction: spray ends at opacity 255,
// this at 0. If the picture were already at 0, the loop would make no move.
void TreatmentFixture::dryToe() {
  takeTool("toolItem3", 5);
  pw::Vec2 at = centre(p->leg().waterAfterSpraySprite) - pw::Vec2{180, 200};
  h.down(neutralPoint());
  for (int i = 0; i < 80 && p->leg().waterAfterSpraySprite->getOpacity() != 0; ++i) rubAt(at, 1);
  h.up(at);
  h.advance(0.3f);
  EXPECT_EQ(state().done[Step::Dryer], 1);
}

void TreatmentFixture::pinchGerms() {
  for (int round = 0; round < 8 && state().done[Step::GermsPinch] == 0; ++round) {
    int target = -1;
    // Counting down leaves the lowest visible index in target: with germs 1 and 3 showing, it ends
    // at 1. None visible leaves -1, which the assertion stops before it is used as an index.
    for (int i = 3; i >= 0; --i)
      if (p->leg().germSprites[i]->isVisible()) target = i;
    ASSERT_GE(target, 0);
    takeTool("toolItem4", 6);
    pw::Vec2 at = centre(p->leg().germBlastSprites[target]) - pw::Vec2{60, 45};
    h.down(neutralPoint());
    h.move(at);
    ASSERT_EQ(int(p->selectedTool()), 600);
    h.up(at);
    h.tap(neutralPoint());  // the pinch
    h.advance(0.7f);
  }
  EXPECT_EQ(state().done[Step::GermsPinch], 1);
}

void TreatmentFixture::removePus() {
  takeTool("toolItem5", 7);
  pw::Vec2 at = centre(p->tool<PusRemoverTool>()->pusRemoverMarkerA) - pw::Vec2{80, 30};
  h.down(neutralPoint());
  for (int i = 0; i < 100 && int(p->selectedTool()) == 7; ++i) rubAt(at, 1);
  ASSERT_EQ(int(p->selectedTool()), 700);
  h.up(at);
  h.advance(0.4f);
  EXPECT_EQ(state().done[Step::PusRemover], 1);
}

// The injury is rubbed first, until its opacity is exactly 254, then each blood sprite until it is
// gone. Blood already at opacity 0 gets no move.
void TreatmentFixture::cleanWithCotton() {
  takeTool("toolItem6", 8);
  int row = state().toe - 1;
  pw::Sprite* injury = p->leg().injurySprites[row];
  h.down(neutralPoint());
  for (int i = 0; i < 60 && injury->getOpacity() != 254; ++i) rubAt(centre(injury), 1);
  EXPECT_EQ(injury->getOpacity(), 254);
  for (pw::Sprite* blood : p->leg().bloodSprites)
    for (int i = 0; i < 80 && blood->getOpacity() != 0; ++i) rubAt(centre(blood), 1);
  h.up(centre(injury));
  h.advance(0.3f);
  EXPECT_EQ(state().done[Step::Cotton], 1);
}

void TreatmentFixture::coolWithIce() {
  takeTool("toolItem7", 9);
  int row = state().toe - 1;
  pw::Vec2 at = centre(p->leg().swellingOverlaySprites[row]);
  h.down(neutralPoint());
  for (int i = 0; i < 150 && p->leg().swellingSprites[row]->getScaleY() > 0.15f; ++i) rubAt(at, 1);
  // The loop stops as soon as the scale is 0.15 or less, so this gives the scene one more move
  // with the swelling already that small.
  rubAt(at, 1);
  h.up(at);
  h.advance(0.3f);
  EXPECT_EQ(state().done[Step::Ice], 1);
}

void TreatmentFixture::takeXray() {
  takeTool("toolItem11", 1300);
  h.tap(clearPointIn(p->tool<XrayTool>()->xrayBrushSprite->worldBoundingBox()));
  h.advance(1.5f);
  EXPECT_EQ(state().done[Step::Xray], 1);
  EXPECT_EQ(int(p->selectedTool()), 0);
}

void TreatmentFixture::sprayFinger() {
  takeTool("toolItem9", 11);
  pw::Vec2 at = centre(p->tool<FingerSprayTool>()->sprayMarker) - pw::Vec2{85, 110};
  h.down(neutralPoint());
  rubAt(at, 2);
  ASSERT_EQ(int(p->selectedTool()), 1100);
  h.up(at);
  h.advance(0.4f);
  EXPECT_EQ(state().done[Step::FingerSpray], 1);
}

// The band-aid is placed and the step counted as done before any design is picked. The picker must
// end up hidden whether a design is chosen or it is closed.
void TreatmentFixture::putBandage(int design) {
  takeTool("toolItem10", 12);
  h.down(neutralPoint());
  rubAt(centre(p->tool<FingerSprayTool>()->sprayMarker), 1);
  ASSERT_EQ(int(p->selectedTool()), 0);
  EXPECT_EQ(state().done[Step::Bandage], 1);
  h.up(centre(p->tool<FingerSprayTool>()->sprayMarker));
  ASSERT_NE(p->bandageOverlay(), nullptr);
  h.advance(0.3f);  // the thumbnails pop in
  // Designs count from 1 and thumbnails from 0, so design 3 taps bandaidThumbItems[2].
  if (design > 0) tapItem(("bandaidThumbItems[" + std::to_string(design - 1) + "]").c_str());
  else tapItem("bandaidCloseItem");
  h.advance(0.8f);
  EXPECT_FALSE(p->bandageOverlay()->isVisible());
}

void TreatmentFixture::pullForks() {
  for (int i = 1; i <= 3; ++i) {
    pw::Sprite* fork = p->tool<ForkPullOut>()->forkSprites[i - 1];
    // On this fork, not on an earlier one (it would be taken first) nor on a blue germ.
    pw::Vec2 at = pointIn(fork->worldBoundingBox(), [&](pw::Vec2 w) {
      // The search box is in window space, so a point in it is checked again against the fork's
      // own box in leg space. Passing i as the limit rejects only lower-numbered forks: for fork
      // 2, just fork 1.
      return fork->boundingBox().containsPoint(toLeg(w)) && !busy(w, i, 3);
    });
    h.down(at);
    ASSERT_EQ(int(p->selectedTool()), 14) << "fork " << i;
    ASSERT_EQ(p->tool<ForkPullOut>()->heldForkIndex, i);
    pw::Vec2 out = fromLeg(toLeg(at) + pw::Vec2{0, 65});  // 60..70 pulls it out at once
    h.move(out);
    ASSERT_EQ(p->tool<ForkPullOut>()->forkState[i], 2);
    h.up(out);
    EXPECT_EQ(p->tool<ForkPullOut>()->forkState[i], 3);
    h.advance(1.6f);
  }
  EXPECT_EQ(p->tool<ForkPullOut>()->forksRemoved, 3);
}

void TreatmentFixture::pullBlueGerms() {
  for (int j = 0; j < 3; ++j) {
    pw::Sprite* germ = p->tool<BlueGermPullOut>()->blueGermSprites[j];
    pw::Vec2 at = pointIn(germ->worldBoundingBox(), [&](pw::Vec2 w) {
      // All forks still on the foot are avoided, but only germs with a lower index than this one.
      return germ->boundingBox().containsPoint(toLeg(w)) && !busy(w, 4, j);
    });
    h.down(at);
    ASSERT_EQ(int(p->selectedTool()), 15) << "blue germ " << j;
    ASSERT_EQ(p->tool<BlueGermPullOut>()->heldBlueGermIndex, j);
    // 235 units of legLayer away, toward the window's middle so the finger stays on it.
    pw::Vec2 leg = toLeg(at), mid = toLeg({384, 512});
    pw::Vec2 dir = mid - leg;
    float len = std::hypot(dir.x, dir.y);
    // Scales the direction to a length of 235: (300, 400) has length 500 and becomes (141, 188).
    pw::Vec2 out = fromLeg(leg + dir * (235.f / len));
    h.move(out);
    ASSERT_EQ(p->tool<BlueGermPullOut>()->blueGermState[j], 2);
    h.up(out);
    EXPECT_EQ(p->tool<BlueGermPullOut>()->blueGermState[j], 3);
    h.advance(1.6f);
  }
  EXPECT_EQ(p->tool<BlueGermPullOut>()->blueGermsRemoved, 3);
}
