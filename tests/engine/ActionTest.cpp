// Actions at chosen times and exactly at their ends.
#include <gtest/gtest.h>

#include <cmath>

#include "action/Action.h"
#include "scene/Director.h"
#include "scene/Node.h"
#include "render/Texture.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"

using namespace pw;

namespace {
// Drives the real director with frames of chosen length and reads the node's properties between
// them. Setup resets the shared director and starts a scene holding one node; actions run on that
// node advance only when tick() is called, so results do not depend on the clock. Midway values
// are compared with a small tolerance, while most end values must be exact, since an action has to
// land on its target even when a frame overshoots it. Tests continue from the state their earlier
// steps left behind, so the order within a test matters.
class ActionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::shared()->reset();
    scene = Scene::create();
    node = Node::create();
    scene->addChild(node);
    Director::shared()->runWithScene(scene);
    // A frame of zero length lets the scene start without using up any of the time a test
    // measures.
    Director::shared()->mainLoop(0);
  }
  void TearDown() override { Director::shared()->reset(); }
  // Runs n separate frames of dt each, which is not the same as one long frame: actions see every
  // intermediate step.
  void tick(float dt, int n = 1) {
    for (int i = 0; i < n; ++i) Director::shared()->mainLoop(dt);
  }
  Scene* scene = nullptr;
  Node* node = nullptr;
};

struct EaseCase {
  const char* name;
  float (*curve)(float);
  float at, expect;
};
}  // namespace

TEST_F(ActionTest, IntervalActionsHitTheirValuesMidwayAndExactlyAtTheEnd) {
  node->setPosition(10, 20);
  node->runAction(MoveTo::create(1.0f, {110, 220}));
  // A quarter of the way from (10,20) to (110,220) is (35,70).
  tick(0.25f);
  EXPECT_NEAR(node->getPositionX(), 35, 1e-3);
  EXPECT_NEAR(node->getPositionY(), 70, 1e-3);
  tick(0.3f, 4);  // overshoots the end
  EXPECT_EQ(node->getPosition(), Vec2(110, 220));
  // A finished action must leave the node by itself.
  EXPECT_EQ(node->numberOfRunningActions(), 0u);

  // Relative to where the last move ended: (110,220) plus (-10,5) gives (100,225).
  node->runAction(MoveBy::create(0.5f, {-10, 5}));
  tick(0.1f, 6);
  EXPECT_EQ(node->getPosition(), Vec2(100, 225));

  node->setScale(2);
  node->runAction(ScaleTo::create(0.4f, 1.0f, 0.5f));
  // Halfway, x goes from 2 to 1 and stands at 1.5, y goes from 2 to 0.5 and stands at 1.25.
  tick(0.2f);
  EXPECT_NEAR(node->getScaleX(), 1.5f, 1e-5);
  EXPECT_NEAR(node->getScaleY(), 1.25f, 1e-5);
  tick(0.3f);
  EXPECT_EQ(node->getScaleX(), 1.0f);
  EXPECT_EQ(node->getScaleY(), 0.5f);

  // Multiplies each axis on its own: 1 becomes 3 and 0.5 becomes 1.5.
  node->runAction(ScaleBy::create(0.3f, 3.0f));
  tick(0.1f, 4);
  EXPECT_FLOAT_EQ(node->getScaleX(), 3.0f);
  EXPECT_FLOAT_EQ(node->getScaleY(), 1.5f);

  node->setRotation(350);
  node->runAction(RotateTo::create(1.0f, 10));  // short way: through 360
  tick(0.5f);
  EXPECT_NEAR(node->getRotation(), 360, 1e-3);
  tick(0.5f);
  // The turn runs through 360 to 370 but must finish on the angle asked for, 10.
  EXPECT_EQ(node->getRotation(), 10);

  // Starts from that 10, so the result is -35; relative turns are not wrapped into 0 to 360.
  node->runAction(RotateBy::create(0.2f, -45));
  tick(0.25f);
  EXPECT_EQ(node->getRotation(), -35);
}

TEST_F(ActionTest, FadesReadOrSetTheirStartAndEndOnTheExactValue) {
  node->setOpacity(100);
  node->runAction(FadeTo::create(1.0f, 200));
  tick(0.5f);
  EXPECT_EQ(node->getOpacity(), 150);
  tick(0.6f);
  EXPECT_EQ(node->getOpacity(), 200);

  // The node is at 200, yet the midpoint expected is about 128: FadeOut begins at full opacity,
  // not at the current one. Starting from 200 would give 100.
  node->runAction(FadeOut::create(0.2f));
  tick(0.1f);
  EXPECT_NEAR(node->getOpacity(), 128, 1);
  tick(0.2f);
  EXPECT_EQ(node->getOpacity(), 0);

  node->runAction(FadeIn::create(0.2f));
  tick(0.3f);
  EXPECT_EQ(node->getOpacity(), 255);
}

TEST_F(ActionTest, JumpsArcAndLand) {
  node->setPosition(0, 0);
  // Two jumps share the second, so each lasts 0.5 and peaks at its middle, 0.25, with the full
  // height of 50.
  node->runAction(JumpBy::create(1.0f, {100, 0}, 50, 2));
  tick(0.25f);  // the top of the first of two jumps
  EXPECT_NEAR(node->getPositionX(), 25, 1e-3);
  EXPECT_NEAR(node->getPositionY(), 50, 1e-3);
  tick(0.8f);
  EXPECT_EQ(node->getPosition(), Vec2(100, 0));
  node->runAction(JumpTo::create(0.5f, {0, 10}, 20, 1));
  tick(0.6f);
  EXPECT_EQ(node->getPosition(), Vec2(0, 10));
}

TEST(EaseCurve, EachEasingHasItsShapeAndEndsAtOne) {
  const EaseCase cases[] = {
      {"backIn dips below 0 early", &EaseAction::backIn, 0.2f, -0.0465f},
      {"backIn end", &EaseAction::backIn, 1.0f, 1.0f},
      {"backOut overshoots", &EaseAction::backOut, 0.6f, 1.0994f},
      {"backOut end", &EaseAction::backOut, 1.0f, 1.0f},
      {"bounceOut first arc", &EaseAction::bounceOut, 0.2f, 0.3025f},
      {"bounceOut last bounce", &EaseAction::bounceOut, 0.95f, 0.9845f},
      {"bounceOut end", &EaseAction::bounceOut, 1.0f, 1.0f},
  };
  // The tolerance allows for the expected values being rounded to four digits.
  for (const auto& c : cases) EXPECT_NEAR(c.curve(c.at), c.expect, 1e-3) << c.name;
  // The exact check matters beyond the tolerance above, because eased actions multiply this value
  // into their final position.
  EXPECT_EQ(EaseAction::backIn(1.0f), 1.0f);
  EXPECT_EQ(EaseAction::bounceOut(1.0f), 1.0f);
}

TEST_F(ActionTest, EasedActionsEndExactlyOnTheirTarget) {
  node->setPosition(0, 0);
  node->runAction(EaseBackOut::create(MoveTo::create(0.5f, {100, 0})));
  // 0.3 of 0.5 seconds is 0.6 of the way, where the curve gives about 1.0994, so x is near 109.9.
  tick(0.3f);
  EXPECT_GT(node->getPositionX(), 100);  // overshoot
  tick(0.3f);
  EXPECT_EQ(node->getPositionX(), 100);
  node->runAction(EaseBounceOut::create(ScaleTo::create(0.5f, 2.0f)));
  // Runs side by side with the scaling, as the two change different properties.
  node->runAction(EaseBackIn::create(RotateBy::create(0.5f, 90)));
  tick(1.0f / 60, 40);
  EXPECT_EQ(node->getScaleX(), 2.0f);
  EXPECT_EQ(node->getRotation(), 90);
}

TEST_F(ActionTest, SequencesAndSpawnsEndExactlyAndRunCallbacksInOrder) {
  std::vector<std::string> calls;
  node->setPosition(0, 0);
  // A spawn lasts as long as its longest member, so the timed steps take 0.3 + 0.2 + 0.4 = 0.9
  // seconds. The first callback must already see the move finished at 30, even when a single frame
  // crosses the boundary between them.
  node->runAction(Sequence::create({
      MoveTo::create(0.3f, {30, 0}),
      CallFunc::create([&] { calls.push_back("a:" + std::to_string(int(node->getPositionX()))); }),
      DelayTime::create(0.2f),
      Spawn::create({MoveBy::create(0.2f, {0, 10}), ScaleTo::create(0.4f, 3.0f)}),
      CallFunc::create([&] { calls.push_back("b"); }),
      Place::create({7, 7}),
      Hide::create(),
  }));
  // Odd steps that never land on a boundary.
  for (int i = 0; i < 20; ++i) tick(0.07f);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:30", "b"}));
  // Place comes last and overrides the (30,10) left by the moves.
  EXPECT_EQ(node->getPosition(), Vec2(7, 7));
  EXPECT_EQ(node->getScaleX(), 3.0f);
  EXPECT_FALSE(node->isVisible());
}

TEST_F(ActionTest, RepeatRunsItsCountAndRepeatForeverKeepsGoing) {
  int n = 0;
  node->runAction(Repeat::create(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++n; })}), 3));
  // A full second passes though three rounds need only 0.3, so a fourth round would be noticed.
  tick(0.05f, 20);
  EXPECT_EQ(n, 3);
  node->setPosition(0, 0);
  auto* forever = RepeatForever::create(Sequence::create({MoveBy::create(0.5f, {10, 0}), MoveBy::create(0.5f, {-10, 0})}));
  node->runAction(forever);
  tick(0.1f, 25);  // two and a half turns
  // Each turn takes one second and returns to 0; after 2.5 seconds the node is at the far end, 10.
  EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
  EXPECT_EQ(node->numberOfRunningActions(), 1u);
  node->stopAllActions();
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ToActionsReadTheirStartWhenTheyStartNotWhenMade) {
  node->setPosition(0, 0);
  auto* move = MoveTo::create(1.0f, {100, 0});
  // The move starts at 0.5 seconds with the node at 50, so half its duration later it is at 75. A
  // start read when the action was made would give 50.
  node->runAction(Sequence::create({DelayTime::create(0.5f), move}));
  tick(0.25f);
  node->setPosition(50, 0);  // moved by someone else before the move starts
  tick(0.25f);
  tick(0.5f);
  EXPECT_NEAR(node->getPositionX(), 75, 1e-3);
}

TEST_F(ActionTest, ActionsOfANodeNotYetRunningWaitForItToEnter) {
  RefPtr<Node> loose(Node::create());  // kept across the frame's pool drain
  loose->runAction(MoveTo::create(0.1f, {5, 5}));
  tick(0.2f);
  // Time passes for the scene but not for this action, which must wait with its full duration
  // left.
  EXPECT_EQ(loose->getPosition(), Vec2(0, 0));
  scene->addChild(loose.get());
  tick(0.2f);
  EXPECT_EQ(loose->getPosition(), Vec2(5, 5));
}

TEST_F(ActionTest, RemovingTheNodeFromItsOwnCallbackIsSafe) {
  Node* child = Node::create();
  scene->addChild(child);
  // The steps after RemoveSelf must not run on the removed node, and the frame in progress must
  // survive its removal.
  child->runAction(Sequence::create({DelayTime::create(0.1f), RemoveSelf::create(), MoveTo::create(1, {9, 9})}));
  tick(0.2f, 3);
  EXPECT_EQ(scene->getChildrenCount(), 1u);  // only `node`
}

TEST_F(ActionTest, ParkingStopsWhatMovesTheNodeAndLeavesTheRest) {
  node->setScale(1);
  node->runAction(MoveTo::create(0.3f, {100, 100}));
  // At parking time this move is only about to begin and sits inside an easing inside a sequence,
  // so parking has to find nested and future moves, not just the plain one above.
  node->runAction(Sequence::create({DelayTime::create(0.1f), EaseBounceOut::create(MoveTo::create(0.5f, {50, 50}))}));
  node->runAction(ScaleTo::create(0.4f, 2));
  tick(0.1f);
  node->park({20000, 200000});
  // Another 0.6 seconds is enough for both moves to have finished had they still been alive.
  tick(0.1f, 6);
  EXPECT_EQ(node->getPosition(), Vec2(20000, 200000));
  EXPECT_FLOAT_EQ(node->getScaleX(), 2) << "the wobble of the parked node runs on";
  // A move started after parking brings it back as usual.
  node->runAction(MoveTo::create(0.1f, {5, 5}));
  tick(0.1f, 2);
  EXPECT_EQ(node->getPosition(), Vec2(5, 5));
}

TEST_F(ActionTest, AFrameAnimationKeepsTheSpritesAnchor) {
  // Sized for the larger texture, 8 by 16 with four bytes a pixel; the smaller one reads just the
  // beginning.
  uint8_t px[4 * 8 * 16] = {};
  Texture* small = Texture::createWithRGBA(4, 8, px, "frame-a");
  Texture* tall = Texture::createWithRGBA(8, 16, px, "frame-b");
  Sprite* s = Sprite::createWithTexture(small);
  // With an anchor height of 0 the bottom edge lies at the sprite's own y, so a frame of another
  // height may grow only upward.
  s->setAnchorPoint({0.55f, 0});
  s->setPosition(40, 40);
  scene->addChild(s);
  Animation* frames = Animation::create(0.1f);
  frames->addFrame(small);
  frames->addFrame(tall);
  s->runAction(RepeatForever::create(Animate::create(frames)));
  bool sawTall = false;
  // 0.48 seconds covers the 0.2 second cycle more than twice, so both frames are shown and the
  // animation wraps round.
  for (int i = 0; i < 8; ++i) {
    tick(0.06f);
    sawTall |= s->getTexture() == tall;
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.55f, 0));
    EXPECT_FLOAT_EQ(s->boundingBox().minY(), 40) << "its foot stays on its place";
  }
  // Guards against an animation that never changes the picture, which would pass the checks in the
  // loop.
  EXPECT_TRUE(sawTall);
}
