// Transforms and bounding boxes of anchored, scaled and rotated nodes.
#include <gtest/gtest.h>

#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/Node.h"

using namespace pw;

namespace {
// The node's own size is 100 by 50 in each case; rot is in degrees, clockwise.
struct BoxCase {
  const char* name;
  Vec2 pos, anchor;
  float sx, sy, rot;
  Rect expect;
};
}  // namespace

TEST(NodeGeometry, BoundingBoxFollowsAnchorScaleAndRotation) {
  // In the scaled case the size becomes 200 by 25 around (100, 100), so the corner is at 100 - 100
  // = 0 and 100 - 12.5 = 87.5. In the quarter turn the 100 wide side points down from y 100 to 0.
  // At 45 degrees both sides of the box are (100 + 50) * 0.7071 = 106.066, half of it on each side
  // of the origin.
  const BoxCase cases[] = {
      {"plain, anchor at origin", {10, 20}, {0, 0}, 1, 1, 0, {10, 20, 100, 50}},
      {"centred anchor", {100, 100}, {0.5f, 0.5f}, 1, 1, 0, {50, 75, 100, 50}},
      {"scaled about the anchor", {100, 100}, {0.5f, 0.5f}, 2, 0.5f, 0, {0, 87.5f, 200, 25}},
      {"negative scale flips", {100, 100}, {0, 0}, -1, 1, 0, {0, 100, 100, 50}},
      {"quarter turn clockwise", {100, 100}, {0, 0}, 1, 1, 90, {100, 0, 50, 100}},
      {"45 degrees, the box around the corners", {0, 0}, {0.5f, 0.5f}, 1, 1, 45,
       {-53.033f, -53.033f, 106.066f, 106.066f}},
  };
  for (const auto& c : cases) {
    RefPtr<Node> n(Node::create());
    n->setContentSize({100, 50});
    n->setPosition(c.pos);
    n->setAnchorPoint(c.anchor);
    n->setScale(c.sx, c.sy);
    n->setRotation(c.rot);
    Rect b = n->boundingBox();
    // The tolerance leaves room for the 45 degree figures, which are rounded to three decimals.
    EXPECT_NEAR(b.minX(), c.expect.minX(), 1e-2) << c.name;
    EXPECT_NEAR(b.minY(), c.expect.minY(), 1e-2) << c.name;
    EXPECT_NEAR(b.size.width, c.expect.size.width, 1e-2) << c.name;
    EXPECT_NEAR(b.size.height, c.expect.size.height, 1e-2) << c.name;
  }
}

TEST(NodeGeometry, WorldAndNodeSpaceRoundTripThroughParents) {
  RefPtr<Node> parent(Node::create());
  parent->setPosition(100, 0);
  parent->setScale(2);
  parent->setRotation(90);
  Node* child = Node::create();
  parent->addChild(child);
  child->setPosition(10, 0);
  Vec2 w = child->convertToWorldSpace({0, 0});
  EXPECT_NEAR(w.x, 100, 1e-4);  // (10, 0) turned clockwise is (0, -10), doubled
  EXPECT_NEAR(w.y, -20, 1e-4);
  Vec2 back = child->convertToNodeSpace(w);
  EXPECT_NEAR(back.x, 0, 1e-4);
  EXPECT_NEAR(back.y, 0, 1e-4);
}

TEST(NodeGeometry, ASceneSqueezedAboutItsBottomEdgeKeepsTheBottomFixed) {
  Director::shared()->reset();
  RefPtr<Scene> s(Scene::create());
  s->setAnchorPoint({0.5f, 0.0f});
  s->setScaleY(0.5f);
  Vec2 bottom = s->convertToWorldSpace({384, 0});
  Vec2 top = s->convertToWorldSpace({384, 1024});
  EXPECT_NEAR(bottom.y, 0, 1e-4);
  EXPECT_NEAR(top.y, 512, 1e-4);
  // With the anchor on the top edge a point goes to 1024 + 0.5 * (y - 1024), so y 1024 stays where
  // it is and the bottom edge moves instead.
  s->setAnchorPoint({0.5f, 1.0f});
  EXPECT_NEAR(s->convertToWorldSpace({384, 1024}).y, 1024, 1e-4);
}

TEST(NodeTree, EqualZKeepsTheOrderOfAddingAndReorderMovesToTheEnd) {
  RefPtr<Node> root(Node::create());
  Node* a = Node::create();
  Node* b = Node::create();
  Node* c = Node::create();
  a->setName("a");
  b->setName("b");
  c->setName("c");
  root->addChild(a, 1);
  root->addChild(b, 0);
  root->addChild(c, 1);
  // Adding leaves the sorting for later, and getChildren shows the order as stored, so a lookup
  // has to come before the indexed checks. The sort turns a(1), b(0), c(1) into b, a, c.
  EXPECT_EQ(root->findNodeByName("c"), c);  // sorts on the way
  EXPECT_EQ(root->getChildren()[0], b);
  EXPECT_EQ(root->getChildren()[1], a);
  EXPECT_EQ(root->getChildren()[2], c);
  // The z does not change, yet a counts as newly added among its equals and goes behind c. The
  // lookup of "x" finds nothing and is there for its sort.
  root->reorderChild(a, 1);
  root->findNodeByName("x");
  EXPECT_EQ(root->getChildren()[2], a);
}
