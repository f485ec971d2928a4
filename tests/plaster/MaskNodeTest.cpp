// The mask node by pixel readback: holes where the mask is opaque, nothing elsewhere.
#include <GLES2/gl2.h>

#include "plaster/MaskNode.h"
#include "render/Renderer.h"
#include "render/Texture.h"
#include "scene/Layer.h"
#include "scene/RenderTarget.h"
#include "scene/Sprite.h"
#include "support/GameTest.h"

namespace {

struct Px {
  int r, g, b, a;
  bool operator==(const Px&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Px& p) {
  return os << "(" << p.r << "," << p.g << "," << p.b << "," << p.a << ")";
}

class MaskNodeTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    if (!glAvailable()) GTEST_SKIP() << "no GL";
  }
  // A solid square sprite of side px at window point p.
  static pw::Sprite* square(int side, Px c, pw::Vec2 p) {
    std::vector<uint8_t> px(size_t(side) * side * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
      px[i] = uint8_t(c.r); px[i + 1] = uint8_t(c.g); px[i + 2] = uint8_t(c.b); px[i + 3] = uint8_t(c.a);
    }
    auto* s = pw::Sprite::createWithTexture(pw::Texture::createWithRGBA(side, side, px.data()));
    s->setPosition(p);
    return s;
  }
  // Premultiplied pixel of the node's target at window point (x, y), as GL holds it.
  static Px at(MaskNode* m, int x, int y) {
    uint8_t p[4] = {};
    m->getMasked()->begin();
    pw::Renderer::current()->readPixels(x, y, 1, 1, p);
    m->getMasked()->end();
    return {p[0], p[1], p[2], p[3]};
  }
  static constexpr Px kRed{255, 0, 0, 255};
  static constexpr Px kWhite{255, 255, 255, 255};
  static constexpr Px kNone{0, 0, 0, 0};
  static constexpr pw::Size kWindow{768, 1024};  // the headless window's
  // Under the mask only alpha is written: the colour stays, the pixel is see-through.
  static bool hole(Px p) { return p.a == 0; }
};

TEST_F(MaskNodeTest, BuildsAWindowSizedTargetAsItsOnlyChildAndSetsTheCuttingBlend) {
  pw::Sprite* object = square(100, kRed, {200, 200});
  pw::Sprite* mask = square(40, kWhite, {200, 200});
  unsigned objectRefs = object->refCount(), maskRefs = mask->refCount();
  MaskNode* m = MaskNode::createMaskForObject(object, mask, kWindow);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(object->refCount(), objectRefs + 1);
  EXPECT_EQ(mask->refCount(), maskRefs + 1);
  EXPECT_EQ(mask->getBlendFunc(), (pw::BlendFunc{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA}));
  ASSERT_EQ(m->getChildrenCount(), 1u);
  pw::RenderTarget* t = m->getMasked();
  EXPECT_EQ(m->getChildren()[0], t);
  EXPECT_EQ(t->pixelWidth(), 768);
  EXPECT_EQ(t->pixelHeight(), 1024);
  EXPECT_EQ(t->getPosition(), pw::Vec2(384, 512));
  EXPECT_EQ(t->getSprite()->getBlendFunc(), (pw::BlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}));
  EXPECT_EQ(object->getParent(), nullptr);  // not adopted
  EXPECT_EQ(mask->getParent(), nullptr);
}

TEST_F(MaskNodeTest, HolesFollowTheMaskAndNothingElseChanges) {
  // Object 100 px square around (200, 200); mask 40 px around (200, 200) and one far outside.
  pw::Sprite* object = square(100, kRed, {200, 200});
  pw::Sprite* mask = square(40, kWhite, {200, 200});
  MaskNode* m = MaskNode::createMaskForObject(object, mask, kWindow);
  m->mask();
  EXPECT_TRUE(hole(at(m, 200, 200))) << "under the mask";
  EXPECT_EQ(at(m, 240, 200), kRed) << "object outside the mask";
  EXPECT_EQ(at(m, 400, 400), kNone) << "neither";

  // An opaque mask covering the whole object leaves nothing at all.
  pw::Sprite* big = square(300, kWhite, {200, 200});
  m->setMask(big);
  m->mask();
  for (auto [x, y] : {std::pair{151, 151}, {200, 200}, {248, 248}}) EXPECT_TRUE(hole(at(m, x, y)));

  // A mask outside the object changes none of the object's pixels.
  m->setMask(square(40, kWhite, {600, 800}));
  m->mask();
  for (auto [x, y] : {std::pair{151, 151}, {200, 200}, {248, 248}}) EXPECT_EQ(at(m, x, y), kRed);
}

TEST_F(MaskNodeTest, ObjectAndMaskAreDrawnInWindowPointsWhateverTheirParents) {
  auto parent = pw::RefPtr<pw::Node>(pw::Node::create());
  parent->setPosition(300, 300);
  parent->setScale(2);
  pw::Sprite* object = square(100, kRed, {200, 200});
  parent->addChild(object);
  MaskNode* m = MaskNode::createMaskForObject(object, square(20, kWhite, {200, 200}), kWindow);
  m->mask();
  EXPECT_TRUE(hole(at(m, 200, 200)));
  EXPECT_EQ(at(m, 230, 230), kRed);
  EXPECT_EQ(at(m, 700, 700), kNone);  // where the parent would have put it
}

TEST_F(MaskNodeTest, ReDrawMaskCutsASecondHoleAndKeepsTheFirst) {
  pw::Sprite* object = square(200, kRed, {300, 300});
  pw::Sprite* mask = square(40, kWhite, {250, 300});
  MaskNode* m = MaskNode::createMaskForObject(object, mask, kWindow);
  m->mask();
  mask->setPosition(350, 300);
  m->reDrawMask();
  EXPECT_TRUE(hole(at(m, 250, 300))) << "first hole kept";
  EXPECT_TRUE(hole(at(m, 350, 300))) << "second hole";
  EXPECT_EQ(at(m, 300, 300), kRed) << "between them";

  // The object is not redrawn: moving it changes nothing until the next mask().
  object->setPosition(600, 600);
  m->reDrawMask();
  EXPECT_EQ(at(m, 300, 300), kRed);
  EXPECT_EQ(at(m, 600, 600), kNone);

  // maskWithoutClear draws the object anew over what is there, then cuts.
  m->maskWithoutClear();
  EXPECT_EQ(at(m, 600, 600), kRed);
  EXPECT_EQ(at(m, 300, 300), kRed) << "old picture not cleared";
  EXPECT_TRUE(hole(at(m, 350, 300)));
}

TEST_F(MaskNodeTest, ClearColourStaysWhereNothingDrewAndLosesItsAlphaUnderTheMask) {
  pw::Sprite* object = square(100, kRed, {200, 200});
  pw::Sprite* mask = square(40, kWhite, {500, 500});  // off the object
  MaskNode* m = MaskNode::createMaskForObject(object, mask, kWindow);
  m->maskWithClear(0, 0, 1, 1);
  EXPECT_EQ(at(m, 700, 100), (Px{0, 0, 255, 255})) << "neither drew";
  EXPECT_EQ(at(m, 200, 200), kRed) << "object over the clear colour";
  Px under = at(m, 500, 500);
  EXPECT_EQ(under.a, 0) << "mask removes the clear colour's alpha";
  EXPECT_EQ(under.b, 255) << "colour channels stay as they were";
}

TEST_F(MaskNodeTest, SettersRetainTheNewAndReleaseTheOld) {
  pw::RefPtr<pw::Sprite> objA = square(10, kRed, {0, 0}), objB = square(10, kRed, {0, 0});
  pw::RefPtr<pw::Sprite> maskA = square(10, kWhite, {0, 0}), maskB = square(10, kWhite, {0, 0});
  pw::AutoreleasePool::shared().drain();  // only the handles hold them now
  pw::RefPtr<MaskNode> m = MaskNode::createMaskForObject(objA.get(), maskA.get(), kWindow);
  EXPECT_EQ(objA->refCount(), 2u);
  m->setObject(objB.get());
  EXPECT_EQ(objA->refCount(), 1u);
  EXPECT_EQ(objB->refCount(), 2u);
  EXPECT_EQ(m->objectNodeForMask(), objB.get());
  m->setMask(maskB.get());
  EXPECT_EQ(maskA->refCount(), 1u);
  EXPECT_EQ(maskB->refCount(), 2u);
  EXPECT_EQ(m->maskSprite(), maskB.get());
  EXPECT_EQ(maskB->getBlendFunc(), (pw::BlendFunc{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA}));

  pw::RenderTarget* held = m->getMasked();
  unsigned heldRefs = held->refCount();
  m->setMasked(held);  // the same value: no release
  EXPECT_EQ(held->refCount(), heldRefs);
  pw::RefPtr<pw::RenderTarget> other = pw::RenderTarget::create(8, 8);
  m->setMasked(other.get());
  EXPECT_EQ(held->refCount(), heldRefs - 1);
  EXPECT_EQ(m->getMasked(), other.get());
  m->setMasked(nullptr);
  EXPECT_EQ(m->getMasked(), nullptr);
  m->mask();  // without a target it draws nothing and does not crash
  m.reset();
  pw::AutoreleasePool::shared().drain();
  EXPECT_EQ(objB->refCount(), 1u);
  EXPECT_EQ(maskB->refCount(), 1u);
}

TEST_F(MaskNodeTest, OnScreenTheHoleShowsWhatLiesBelow) {
  // Green backdrop, then the masked red square: red around, green through the hole.
  pw::Scene* scene = pw::Scene::create();
  scene->addChild(square(300, {0, 255, 0, 255}, {200, 200}));
  pw::Sprite* object = square(100, kRed, {200, 200});
  pw::Sprite* mask = square(40, kWhite, {200, 200});
  MaskNode* m = MaskNode::createMaskForObject(object, mask, kWindow);
  scene->addChild(m);
  show(scene);
  m->mask();
  h.frames(1);
  std::vector<uint8_t> frame(768 * 1024 * 4);
  ASSERT_TRUE(pw::Renderer::current()->readPixels(0, 0, 768, 1024, frame.data()));
  auto screenAt = [&](int x, int y) {
    const uint8_t* p = &frame[(size_t(y) * 768 + x) * 4];
    return Px{p[0], p[1], p[2], p[3]};
  };
  EXPECT_EQ(screenAt(200, 200), (Px{0, 255, 0, 255})) << "through the hole";
  EXPECT_EQ(screenAt(240, 200), kRed);
  EXPECT_EQ(screenAt(320, 200), (Px{0, 255, 0, 255})) << "outside the object";
}

using MaskNodeDeathTest = MaskNodeTest;

TEST_F(MaskNodeDeathTest, NullObjectOrMaskIsAProgrammersMistake) {
  pw::Sprite* s = square(10, kRed, {0, 0});
  EXPECT_DEATH(MaskNode::createMaskForObject(nullptr, s, kWindow), "Invalid sprite for object");
  EXPECT_DEATH(MaskNode::createMaskForObject(s, nullptr, kWindow), "Invalid sprite for mask");
}

}  // namespace
