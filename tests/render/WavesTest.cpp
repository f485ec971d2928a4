// The waves effect sways the node's picture; the action puts it on and takes it off the node.
#include <gtest/gtest.h>

#include "base/Ref.h"
#include "render/RenderFixture.h"
#include "render/Renderer.h"
#include "scene/Sprite.h"
#include "scene/Waves.h"

using namespace pw;
using namespace pwtest;

namespace {

class WavesEffect : public testing::Test {
 protected:
  void TearDown() override { AutoreleasePool::shared().drain(); }
};

TEST_F(WavesEffect, VerticalWavesShiftAStripeSidewaysByTheSine) {
  RefPtr<Node> root = Node::create();
  Sprite* stripe = Sprite::createWithTexture(solidTexture(20, 128, {255, 255, 255, 255}));
  stripe->setAnchorPoint({0, 0});
  stripe->setPosition(40, 0);
  root->addChild(stripe);
  RefPtr<WavesGrid> grid = WavesGrid::create(Size(16, 16), 1, 10, false, true);
  grid->setActive(true);
  stripe->setGrid(grid.get());
  RefPtr<RenderTarget> t = RenderTarget::create(128, 128);
  auto draw = [&](float progress) {
    grid->setProgress(progress);
    t->beginWithClear(0, 0, 0, 0);
    t->drawNode(root.get());
    t->end();
    return t->newImage();
  };
  // A quarter through: near y = 0 everything sits ~10 units to the right.
  Image q = draw(0.25f);
  EXPECT_EQ(at(q, 45, 4).a, 0);
  EXPECT_GT(at(q, 52, 4).a, 200);
  EXPECT_GT(at(q, 67, 4).a, 200);
  // At the start the shift is sin(y / 100) x 10: nothing at the bottom, ~8 units at the top.
  Image s = draw(0);
  EXPECT_GT(at(s, 41, 1).a, 200);
  EXPECT_EQ(at(s, 61, 1).a, 0);
  EXPECT_EQ(at(s, 44, 124).a, 0);
  EXPECT_GT(at(s, 66, 124).a, 200);
  // Off: the plain stripe.
  grid->setActive(false);
  Image off = draw(0.25f);
  EXPECT_GT(at(off, 41, 4).a, 200);
  EXPECT_EQ(at(off, 61, 4).a, 0);
}

TEST_F(WavesEffect, ActionSetsTheGridRepeatsForeverAndTakesItOffWhenStopped) {
  RefPtr<Node> n = Node::create();
  Waves* w = Waves::create(2, Size(10, 8), 2, 5, true, false);
  RefPtr<RepeatForever> rep = RepeatForever::create(w);
  rep->startWithTarget(n.get());
  ASSERT_EQ(n->getGrid(), w->grid());
  EXPECT_TRUE(w->grid()->active());
  rep->step(0.f);
  rep->step(3.f);  // past one cycle: running again, half way through
  EXPECT_EQ(n->getGrid(), w->grid());
  EXPECT_TRUE(w->grid()->active());
  EXPECT_NEAR(w->getElapsed(), 1.f, 1e-4);
  rep->stop();
  EXPECT_EQ(n->getGrid(), nullptr);
}

// The offscreen picture is kept between frames: it must follow every change of what the node
// draws, including a render target's new content behind an unchanged sprite.
TEST_F(WavesEffect, KeptPictureFollowsMovesOpacityAndRenderTargetContent) {
  RefPtr<Node> root = Node::create();
  Sprite* stripe = Sprite::createWithTexture(solidTexture(20, 128, {255, 255, 255, 255}));
  stripe->setAnchorPoint({0, 0});
  stripe->setPosition(40, 0);
  root->addChild(stripe);
  RefPtr<WavesGrid> grid = WavesGrid::create(Size(16, 16), 1, 10, false, true);
  grid->setActive(true);
  grid->setProgress(0.25f);
  stripe->setGrid(grid.get());
  RefPtr<RenderTarget> t = RenderTarget::create(128, 128);
  auto draw = [&] {
    t->beginWithClear(0, 0, 0, 0);
    t->drawNode(root.get());
    t->end();
    return t->newImage();
  };
  Image first = draw();
  EXPECT_GT(at(first, 52, 4).a, 200);
  Image again = draw();  // nothing changed: the kept picture, the same pixels
  EXPECT_EQ(again.pixels, first.pixels);
  stripe->setPosition(70, 0);
  Image moved = draw();
  EXPECT_EQ(at(moved, 52, 4).a, 0);
  EXPECT_GT(at(moved, 82, 4).a, 200);
  stripe->setOpacity(128);
  Image faded = draw();
  EXPECT_NEAR(at(faded, 82, 4).a, 128, 2);
  // Gone from sight: no offscreen pass and no cell is drawn, nor a picture kept for it; the
  // node comes back looking as it did.
  stripe->setOpacity(0);
  Renderer& r = *Renderer::current();
  const unsigned callsBefore = r.drawCallsThisFrame();
  Image gone = draw();
  EXPECT_EQ(r.drawCallsThisFrame(), callsBefore);
  EXPECT_EQ(gone.pixels, std::vector<uint8_t>(gone.pixels.size(), 0));
  stripe->setOpacity(128);
  EXPECT_EQ(draw().pixels, faded.pixels);

  // A render target's picture under the effect: its content changes, the sprite does not.
  RefPtr<RenderTarget> canvas = RenderTarget::create(32, 32);
  canvas->clear(1, 0, 0, 1);
  Sprite* shown = Sprite::createWithTexture(canvas->getTexture());
  shown->setAnchorPoint({0, 0});
  shown->setPosition(10, 60);
  RefPtr<Node> holder = Node::create();
  holder->addChild(shown);
  stripe->setGrid(nullptr);
  holder->setGrid(grid.get());
  root->addChild(holder.get());
  Image red = draw();
  canvas->clear(0, 0, 1, 1);
  Image blue = draw();
  EXPECT_GT(at(red, 25, 75).r, 200);
  EXPECT_GT(at(blue, 25, 75).b, 200);
  EXPECT_EQ(at(blue, 25, 75).r, 0);
}

}  // namespace
