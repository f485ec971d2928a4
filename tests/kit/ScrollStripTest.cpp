// The scrolling strip in the headless harness: taps against drags, snap-back, fling, the band,
// hiding. A strip of 24 items 56 px wide, 10 px apart, at y 190: its menu rests at x 792 and
// item i is centred at window x 33 + 66 i while the row is at rest.
#include <vector>

#include "kit/WemScroll.h"
#include "kit/WemScrollingMenu.h"
#include "scene/Layer.h"
#include "scene/Menu.h"
#include "support/GameTest.h"

namespace {

struct Activation {
  int tag;
  float x, y;  // the lift point the strip handed over last, as the call-back saw it
};

class ScrollStripTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    std::vector<pw::MenuItem*> items;
    for (int i = 0; i < 24; ++i) {
      auto* item = pw::MenuItemImage::create("pencil-icon02.png", "pencil-icon02.png", [this](pw::Ref* s) {
        hits.push_back({static_cast<pw::Node*>(s)->getTag(), lift.x, lift.y});
      });
      item->setTag(2001 + i);
      items.push_back(item);
    }
    strip = WemScroll::create(items, 10, {100, 190}, kSlideHorizontal, {768, 1024});
    strip->menu()->setLiftListener([this](pw::Vec2 p) { lift = p; });
    auto* scene = pw::Scene::create();
    auto* layer = pw::Layer::create();
    layer->addChild(strip);
    scene->addChild(layer);
    show(scene);
  }

  float rowX() const { return strip->menu()->getPositionX(); }
  // Down and moves in even steps, one frame each; the lift is left to the test (the frame of
  // the lift already runs 1/60 s of any snap or fling it starts).
  void press(pw::Vec2 from, pw::Vec2 to, int steps) {
    h.down(from);
    for (int i = 1; i <= steps; ++i) h.move(from + (to - from) * (float(i) / float(steps)));
  }
  static float itemX(int i) { return 33.f + 66.f * float(i); }

  WemScroll* strip = nullptr;
  std::vector<Activation> hits;
  pw::Vec2 lift;  // handed over by the strip before it activates a tapped item
};

TEST_F(ScrollStripTest, RowStartsAtTheLeftEdge) {
  EXPECT_FLOAT_EQ(strip->getHalfLength(), 792.f);
  EXPECT_FLOAT_EQ(rowX(), 792.f);
  EXPECT_FLOAT_EQ(strip->menu()->getPositionY(), 190.f);
  auto* first = strip->menu()->getChildByTag(2001);
  EXPECT_FLOAT_EQ(first->getPositionX() + rowX(), 33.f);
  EXPECT_TRUE(missingAssets().empty());
}

TEST_F(ScrollStripTest, TapActivatesOnceWithTheLiftPointAlreadyStored) {
  h.tap({itemX(2), 200});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].tag, 2003);
  EXPECT_FLOAT_EQ(hits[0].x, itemX(2));
  EXPECT_FLOAT_EQ(hits[0].y, 200.f);
  EXPECT_FLOAT_EQ(rowX(), 792.f);
}

// One gesture on item 5 (x 363): the x of each move, then the lift x. Every gesture stays in
// the band, so the row follows the finger and the same item stays under it.
struct Gesture {
  const char* name;
  std::vector<float> moves;
  float liftX;
  bool activates;
};

TEST_F(ScrollStripTest, TapOrDragTable) {
  const float x0 = itemX(5);
  const std::vector<Gesture> table = {
      {"right 20", {x0 + 10, x0 + 20}, x0 + 20, false},
      {"right 15", {x0 + 8, x0 + 15}, x0 + 15, false},
      {"right 14", {x0 + 7, x0 + 14}, x0 + 14, true},
      {"right 12 and back to 5", {x0 + 6, x0 + 12, x0 + 5}, x0 + 5, true},
      {"left 20", {x0 - 10, x0 - 20}, x0 - 20, false},
      {"left 15", {x0 - 8, x0 - 15}, x0 - 15, false},
      {"left 14", {x0 - 7, x0 - 14}, x0 - 14, true},
      {"left 10 and lift there", {x0 - 10}, x0 - 10, true},
  };
  for (const Gesture& g : table) {
    SCOPED_TRACE(g.name);
    strip->resetPosition();
    h.frames(1);
    hits.clear();
    h.down({x0, 190});
    for (float x : g.moves) h.move({x, 190});
    h.up({g.liftX, 190});
    if (g.activates) {
      ASSERT_EQ(hits.size(), 1u);
      EXPECT_EQ(hits[0].tag, 2006);
      EXPECT_FLOAT_EQ(hits[0].x, g.liftX);
      EXPECT_FLOAT_EQ(hits[0].y, 190.f);
    } else {
      EXPECT_TRUE(hits.empty());
    }
    h.advance(0.3f);  // any snap-back is over
  }
}

TEST_F(ScrollStripTest, PlainTapComparesWithTheMoveOfAnEarlierTouch) {
  // A drag leaves movedX behind; a later tap exactly there activates without storing its point.
  h.down({itemX(5), 190});
  h.move({itemX(5) - 20, 190});
  h.up({itemX(5) - 20, 190});
  ASSERT_TRUE(hits.empty());
  lift.x = lift.y = -1;
  h.tap({itemX(5) - 20, 190});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_FLOAT_EQ(hits[0].x, -1.f);
  h.tap({itemX(3) - 20, 190});  // elsewhere: stored as usual
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_FLOAT_EQ(hits[1].x, itemX(3) - 20);
}

TEST_F(ScrollStripTest, PulledPastTheStartSnapsBackIn0_1s) {
  press({300, 190}, {350, 190}, 50);
  EXPECT_FLOAT_EQ(rowX(), 842.f);
  h.up({350, 190});
  h.advance(0.04f);
  EXPECT_GT(rowX(), 792.f);
  EXPECT_LT(rowX(), 842.f);
  h.advance(0.05f);
  EXPECT_FLOAT_EQ(rowX(), 792.f);
  EXPECT_TRUE(hits.empty());
}

TEST_F(ScrollStripTest, PulledPastTheEndBringsTheEndToTheRightEdge) {
  h.drag({740, 190}, {40, 190}, 140, 1.0f);  // 5 px steps: no fling
  EXPECT_FLOAT_EQ(rowX(), 92.f);
  press({740, 190}, {540, 190}, 40);
  EXPECT_FLOAT_EQ(rowX(), -108.f);
  h.up({540, 190});
  h.advance(0.09f);
  EXPECT_FLOAT_EQ(rowX(), 768.f - 792.f);
  auto* last = strip->menu()->getChildByTag(2024);
  EXPECT_NEAR(rowX() + last->getPositionX() + 28, 768.f - 5, 0.01f) << "last item ends near the right edge";
}

TEST_F(ScrollStripTest, FlingOnlyAfterALastStepOfMoreThan10) {
  struct Case { const char* name; int steps; float after; };
  // From x 400 to 300: 100 px in steps of 20, 10 and 5.
  for (Case c : {Case{"step 20", 5, 692.f - 60.f}, Case{"step 10", 10, 692.f}, Case{"step 5", 20, 692.f}}) {
    SCOPED_TRACE(c.name);
    strip->resetPosition();
    h.frames(1);
    press({400, 190}, {300, 190}, c.steps);
    EXPECT_FLOAT_EQ(rowX(), 692.f);
    h.up({300, 190});
    h.advance(0.08f);
    if (c.after != 692.f) {
      EXPECT_LT(rowX(), 692.f);
    }
    h.advance(0.11f);
    EXPECT_NEAR(rowX(), c.after, 0.01f);
    h.advance(0.2f);
    EXPECT_NEAR(rowX(), c.after, 0.01f);
  }
  EXPECT_TRUE(hits.empty());
}

TEST_F(ScrollStripTest, FingerLeavingTheBandStopsTheRow) {
  h.down({400, 190});
  h.move({390, 190});
  EXPECT_FLOAT_EQ(rowX(), 782.f);
  h.move({380, 241});  // above the band (190 +- 50)
  h.move({300, 241});
  EXPECT_FLOAT_EQ(rowX(), 782.f);
  h.move({290, 239});  // back inside: follows again from where it was left
  EXPECT_FLOAT_EQ(rowX(), 782.f + (290.f - 390.f));
  h.up({290, 300});  // lifted outside the release band (190 +- 100): no fling
  h.advance(0.3f);
  EXPECT_FLOAT_EQ(rowX(), 682.f);
}

TEST_F(ScrollStripTest, TouchThatBeganOutsideTheBandNeverDrags) {
  h.drag({400, 260}, {300, 190}, 10, 0.2f);
  h.advance(0.3f);
  EXPECT_FLOAT_EQ(rowX(), 792.f);
}

TEST_F(ScrollStripTest, HiddenStripWithTouchOffNeitherScrollsNorActivates) {
  h.drag({400, 190}, {380, 190}, 20, 0.3f);
  ASSERT_FLOAT_EQ(rowX(), 772.f);
  strip->applyHidden(true);
  strip->touchOff(true);
  strip->resetPosition();
  h.frames(1);
  EXPECT_FLOAT_EQ(rowX(), 792.f) << "reset is a jump";
  EXPECT_FALSE(strip->menu()->isVisible());
  h.drag({400, 190}, {300, 190}, 20, 0.3f);
  h.tap({itemX(1), 190});
  h.advance(0.3f);
  EXPECT_FLOAT_EQ(rowX(), 792.f);
  EXPECT_TRUE(hits.empty());

  strip->applyHidden(false);
  strip->touchOff(false);
  h.tap({itemX(1), 190});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].tag, 2002);
}

TEST_F(ScrollStripTest, ResetStopsAFlingStillRunning) {
  h.drag({400, 190}, {300, 190}, 5, 0.3f);
  h.frames(2);
  strip->resetPosition();
  h.advance(0.3f);
  EXPECT_FLOAT_EQ(rowX(), 792.f);
}

TEST_F(ScrollStripTest, StripWatchesWithoutClaimingTouches) {
  // A layer taking all touches still sees a touch that began on the strip but not on an item,
  // and the menu, not the strip, keeps touches that began on items to itself.
  struct Watcher : pw::Layer {
    int began = 0;
    void onTouchesBegan(const pw::TouchSet&) override { ++began; }
  };
  auto* w = new Watcher();
  w->init();
  w->setTouchEnabled(true);
  w->autorelease();
  running()->addChild(w);
  h.frames(1);
  h.tap({itemX(1), 190});
  EXPECT_EQ(w->began, 0);
  h.tap({itemX(1) + 30, 190});  // in the gap between items 1 and 2
  EXPECT_EQ(w->began, 1);
  EXPECT_EQ(hits.size(), 1u);
}

TEST_F(ScrollStripTest, MoveWithoutTrackingLogsAnInvalidState) {
  auto* menu = strip->menu();
  pw::Touch t;
  t.set(7, {10, 10}, true);
  menu->onTouchMoved(&t);
  EXPECT_TRUE(logged("invalid state in onTouchMoved"));
  EXPECT_FLOAT_EQ(menu->movedXValue(), 10.f);
}

}  // namespace
