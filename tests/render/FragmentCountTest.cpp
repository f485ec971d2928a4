// The renderer's count of the fragments it shades: the pixels its quads cover after every cut,
// clipped to the target and the scissor, into the frame (and of those the blended ones) apart
// from render targets; and what the cuts buy in that count on frames the game draws.
#include <gtest/gtest.h>

#include "base/Ref.h"
#include "platform/HeadlessGL.h"
#include "render/GLRenderer.h"
#include "render/RenderFixture.h"
#include "scene/RenderTarget.h"
#include "scene/Sprite.h"

using namespace pw;
using namespace pwtest;

namespace {

GLRenderer::Fragments shadedBy(const std::function<void(GLRenderer&)>& draw) {
  GLRenderer& r = *HeadlessGL::shared().renderer();
  const GLRenderer::Fragments before = r.fragments();
  draw(r);
  const GLRenderer::Fragments& after = r.fragments();
  return {after.frame - before.frame, after.frameBlended - before.frameBlended, after.targets - before.targets};
}

void frameOf(GLRenderer& r, Node* root, int w, int h) {
  r.beginFrame(w, h, Size(float(w), float(h)));
  root->visit(r, Affine::identity());
  r.endFrame();
}

}  // namespace

TEST(FragmentCount, CountsCoveredPixelsClippedToTargetAndScissor) {
  RefPtr<Node> root = Node::create();
  Sprite* bg = Sprite::createWithTexture(solidTexture(100, 80, {10, 20, 30, 255}));
  bg->setPosition(50, 40);
  root->addChild(bg);
  Sprite* glass = Sprite::createWithTexture(solidTexture(40, 20, {0, 0, 128, 128}));
  glass->setPosition(100, 0);  // half of it off the frame each way: 20 x 10 shows
  root->addChild(glass);
  Sprite* turned = Sprite::createWithTexture(solidTexture(20, 20, {0, 100, 0, 255}));
  turned->setPosition(50, 40);
  turned->setRotation(45);  // an opaque diamond of 400 pixels
  root->addChild(turned);
  GLRenderer::Fragments f = shadedBy([&](GLRenderer& r) { frameOf(r, root.get(), 100, 80); });
  EXPECT_NEAR(f.frame, 8000 + 200 + 400, 1);
  EXPECT_NEAR(f.frameBlended, 200, 1);
  EXPECT_EQ(f.targets, 0);

  // Under a scissor only its box is shaded.
  f = shadedBy([&](GLRenderer& r) {
    r.beginFrame(100, 80, Size(100, 80));
    r.keepFramePicture();
    const int box[4] = {0, 0, 10, 10};
    r.scissor(box);
    root->visit(r, Affine::identity());
    r.endFrame();
    r.scissor(nullptr);
  });
  EXPECT_NEAR(f.frame, 100, 1);

  // Into a render target: counted apart from the frame.
  f = shadedBy([&](GLRenderer&) {
    RefPtr<RenderTarget> t = RenderTarget::create(50, 50);
    t->beginWithClear(0, 0, 0, 0);
    t->drawNode(bg);
    t->end();
  });
  EXPECT_EQ(f.frame, 0);
  EXPECT_NEAR(f.targets, 2500, 1);
}
