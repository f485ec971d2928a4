// Erasing, alpha-only drawing and masking into render targets, as the painting screens do.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include "base/Ref.h"
#include "render/RenderFixture.h"
#include "render/Renderer.h"
#include "scene/Sprite.h"

using namespace pw;
using namespace pwtest;

namespace {

class BlendMask : public testing::Test {
 protected:
  void TearDown() override { AutoreleasePool::shared().drain(); }
  // Raw premultiplied pixel of the target, as GL holds it.
  RGBA raw(RenderTarget* t, int x, int y) {
    uint8_t p[4];
    t->begin();
    Renderer::current()->readPixels(x, y, 1, 1, p);
    t->end();
    return {p[0], p[1], p[2], p[3]};
  }
  Sprite* brush(int size, BlendFunc b, Vec2 at) {
    Sprite* s = Sprite::createWithTexture(solidTexture(size, size, {255, 255, 255, 255}));
    s->setBlendFunc(b);
    s->setPosition(at);
    return s;
  }
};

TEST_F(BlendMask, EraseBrushClearsWhereOpaqueAndAlphaMaskTouchesOnlyAlpha) {
  RefPtr<RenderTarget> t = RenderTarget::create(32, 32);
  t->beginWithClear(1, 0, 0, 1);
  t->drawNode(brush(8, {GL_ZERO, GL_ONE_MINUS_SRC_ALPHA}, {8, 8}));
  t->end();
  EXPECT_EQ(raw(t.get(), 8, 8), (RGBA{0, 0, 0, 0}));
  EXPECT_EQ(raw(t.get(), 20, 20), (RGBA{255, 0, 0, 255}));

  // Alpha-only: the same erase leaves the colour channels as they were.
  t->beginWithClear(1, 0, 0, 1);
  Renderer::current()->setColorMask(false, false, false, true);
  t->drawNode(brush(8, {GL_ZERO, GL_ONE_MINUS_SRC_ALPHA}, {8, 8}));
  Renderer::current()->setColorMask(true, true, true, true);
  t->end();
  EXPECT_EQ(raw(t.get(), 8, 8), (RGBA{255, 0, 0, 0}));
  EXPECT_EQ(raw(t.get(), 20, 20), (RGBA{255, 0, 0, 255}));

  // Painting alpha into a transparent target with the mask on adds no colour.
  t->beginWithClear(0, 0, 0, 0);
  Renderer::current()->setColorMask(false, false, false, true);
  t->drawNode(brush(8, BlendFunc::premultiplied(), {8, 8}));
  t->end();  // the mask does not outlive the target
  EXPECT_EQ(raw(t.get(), 8, 8), (RGBA{0, 0, 0, 255}));
  t->beginWithClear(0, 0, 0, 0);
  t->drawNode(brush(8, BlendFunc::premultiplied(), {8, 8}));
  t->end();
  EXPECT_EQ(raw(t.get(), 8, 8), (RGBA{255, 255, 255, 255}));
}

TEST_F(BlendMask, MaskedPictureIsTransparentOutsideAndKeepsItsColoursInside) {
  // Mask: an opaque disc of radius 10 in a 32 x 32 transparent square.
  std::vector<uint8_t> m(32 * 32 * 4, 0);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      if ((x - 15.5f) * (x - 15.5f) + (y - 15.5f) * (y - 15.5f) <= 100) {
        uint8_t* p = &m[(y * 32 + x) * 4];
        p[0] = p[1] = p[2] = p[3] = 255;
      }
  // Picture: left half orange, right half blue, opaque.
  std::vector<uint8_t> pic(32 * 32 * 4);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      uint8_t* p = &pic[(y * 32 + x) * 4];
      p[0] = x < 16 ? 255 : 0; p[1] = x < 16 ? 128 : 0; p[2] = x < 16 ? 0 : 255; p[3] = 255;
    }
  Sprite* mask = Sprite::createWithTexture(Texture::createWithRGBA(32, 32, m.data()));
  mask->setBlendFunc({GL_ONE, GL_ZERO});
  mask->setAnchorPoint({0, 0});
  Sprite* picture = Sprite::createWithTexture(Texture::createWithRGBA(32, 32, pic.data()));
  picture->setBlendFunc({GL_DST_ALPHA, GL_ZERO});
  picture->setAnchorPoint({0, 0});

  RefPtr<RenderTarget> t = RenderTarget::create(32, 32);
  t->beginWithClear(0, 0, 0, 0);
  t->drawNode(mask);
  t->drawNode(picture);
  t->end();
  Image img = t->newImage();
  EXPECT_EQ(at(img, 0, 0), (RGBA{0, 0, 0, 0}));
  EXPECT_EQ(at(img, 31, 31), (RGBA{0, 0, 0, 0}));
  EXPECT_EQ(at(img, 16, 28), (RGBA{0, 0, 0, 0}));  // just outside the disc's top
  EXPECT_EQ(at(img, 10, 16), (RGBA{255, 128, 0, 255}));
  EXPECT_EQ(at(img, 22, 16), (RGBA{0, 0, 255, 255}));
  EXPECT_EQ(at(img, 16, 24), (RGBA{0, 0, 255, 255}));
}

}  // namespace
