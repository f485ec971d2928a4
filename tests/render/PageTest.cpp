// Pictures sharing a page (an atlas): sprites of several pictures in one page draw in one draw
// call, their edges sample as their own textures' do (the border repeated round each keeps the
// neighbours out), and the cache plans pages for the small pictures asked ahead, counts a page
// once and lets it go with its last picture.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "base/Ref.h"
#include "headless/HeadlessGL.h"
#include "render/GLRenderer.h"
#include "render/RenderFixture.h"
#include "render/TextureCache.h"
#include "scene/Sprite.h"

using namespace pw;
using namespace pwtest;

namespace {

// w x h, every texel different; seed makes pictures differ from one another.
Image picture(int w, int h, int seed) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &img.pixels[(size_t(y) * w + x) * 4];
      p[0] = uint8_t(x * 13 + seed * 50), p[1] = uint8_t(y * 17 + seed * 30), p[2] = uint8_t((x ^ y) * 9 + seed);
      p[3] = uint8_t(150 + (x * 3 + y * 5 + seed) % 100);
    }
  return img;
}

Texture* textureOf(const Image& img) { return Texture::createWithRGBA(img.width, img.height, img.pixels.data()); }

class Pages : public testing::Test {
 protected:
  void TearDown() override {
    TextureCache::shared().setPages(TextureCache::Pages::Own);
    TextureCache::shared().removeAllTextures();
    AutoreleasePool::shared().drain();
  }
  // Sprites of the given textures in a row (each at scale, its bottom-left at a whole pixel)
  // drawn into a w x h frame: the picture, and the frame's draw calls and texture changes.
  struct Drawn {
    std::vector<uint8_t> pixels;
    unsigned calls = 0, changes = 0;
  };
  Drawn drawRow(const std::vector<Texture*>& textures, float scale, int w = 256, int h = 64) {
    RefPtr<Node> root = Node::create();
    float x = 2;
    for (Texture* t : textures) {
      Sprite* s = Sprite::createWithTexture(t);
      s->setAnchorPoint({0, 0});
      s->setPosition({x, 2});
      s->setScale(scale);
      root->addChild(s);
      x += float(t->width()) * scale + 2;
    }
    auto& gl = HeadlessGL::shared();
    GLRenderer& r = *gl.renderer();
    r.beginFrame(w, h, Size(float(w), float(h)));
    root->visit(r, Affine::identity());
    r.endFrame();
    Drawn d;
    d.calls = r.drawCallsThisFrame(), d.changes = r.textureChangesThisFrame();
    EXPECT_TRUE(gl.readPixels(d.pixels));
    return d;
  }
};

TEST_F(Pages, SpritesOfPicturesInOnePageDrawInOneCallAndTheSamePixels) {
  const int n = 4;
  RefPtr<Texture> page = Texture::createBlankGL(64, 64, false);
  std::vector<RefPtr<Texture>> own, paged;
  for (int i = 0; i < n; ++i) {
    const Image img = picture(14, 12, i);
    own.emplace_back(textureOf(img));
    paged.emplace_back(textureOf(img));
    paged.back()->placeInPage(page.get(), 1 + (i % 2) * 16, 1 + (i / 2) * 14);
  }
  // Twelve sprites, the pictures in turn: no two alike side by side.
  std::vector<Texture*> ownRow, pagedRow;
  for (int k = 0; k < 12; ++k) ownRow.push_back(own[size_t(k % n)].get()), pagedRow.push_back(paged[size_t(k % n)].get());
  const Drawn apart = drawRow(ownRow, 1), together = drawRow(pagedRow, 1);
  EXPECT_EQ(apart.calls, 12u);
  EXPECT_EQ(apart.changes, 12u);
  EXPECT_EQ(together.calls, 1u);
  EXPECT_EQ(together.changes, 1u);
  EXPECT_TRUE(together.pixels == apart.pixels) << "pictures drawn one to one from a page differ from their own";
}

TEST_F(Pages, EdgesSampledLinearlyReadTheirOwnBorderNotTheNeighbours) {
  // Sizes and scale of powers of two keep every coordinate exact both ways, so any difference
  // is what the texels read: without the repeated border, the edge pixels would blend in the
  // neighbours' texels where their own texture clamps.
  RefPtr<Texture> page = Texture::createBlankGL(64, 32, false);
  std::vector<RefPtr<Texture>> own, paged;
  for (int i = 0; i < 3; ++i) {
    const Image img = picture(16, 16, i * 3);
    own.emplace_back(textureOf(img));
    paged.emplace_back(textureOf(img));
    paged.back()->placeInPage(page.get(), 1 + i * 18, 1);
  }
  for (auto& t : paged) ASSERT_NE(t->glId(), 0u);  // all in the page before any is drawn
  const Drawn apart = drawRow({own[1].get(), own[0].get(), own[2].get()}, 2, 128, 64);
  const Drawn together = drawRow({paged[1].get(), paged[0].get(), paged[2].get()}, 2, 128, 64);
  EXPECT_EQ(together.calls, 1u);
  EXPECT_TRUE(together.pixels == apart.pixels) << "a picture's edge samples its neighbour in the page";
}

// The cache, sharing pages: the small pictures asked ahead share one, a big one and one only
// asked for when needed keep their own; the page counts once, stays while a picture in it is
// used, goes with the last, and after a lost context draws its pictures again from their files,
// those the cache has let go of too.
TEST_F(Pages, TheCachePlansPagesForSmallPicturesAskedAheadAndDropsThemWithTheirLast) {
  auto& cache = TextureCache::shared();
  cache.removeAllTextures();
  cache.setPages(TextureCache::Pages::Shared);
  const Image a = picture(20, 10, 1), b = picture(12, 18, 2), big = picture(TextureCache::kPagedSide + 1, 4, 3);
  for (auto [name, img] : {std::pair{"pa.png", &a}, {"pb.png", &b}, {"pbig.png", &big}, {"pasked.png", &a}}) {
    std::vector<uint8_t> png;
    img->encodePNG(png);
    writeFile(fixtureDir() + name, png);
  }
  cache.prefetch({"pa.png", "pb.png", "pbig.png"}, 1, {"pasked.png"});
  for (int i = 0; i < 4000 && cache.count() < 3; ++i) {
    cache.uploadPrefetched(1 << 20);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(cache.count(), 3u);
  RefPtr<Texture> pa = cache.addImage("pa.png"), pb = cache.addImage("pb.png");
  Texture* pbig = cache.addImage("pbig.png");
  Texture* asked = cache.addImage("pasked.png");
  ASSERT_NE(pa->page(), nullptr);
  EXPECT_EQ(pa->page(), pb->page());
  EXPECT_EQ(pbig->page(), nullptr);
  EXPECT_EQ(asked->page(), nullptr);
  EXPECT_EQ(cache.pageCount(), 1u);
  const Texture& page = *pa->page();
  EXPECT_GE(page.width() * page.height(), (20 + 2) * (10 + 2) + (12 + 2) * (18 + 2));
  EXPECT_LE(page.width() * page.height(), 2 * ((20 + 2) * (10 + 2) + (12 + 2) * (18 + 2))) << "a page sized to its pictures";
  EXPECT_EQ(cache.byteSize(), page.byteSize() + pbig->byteSize() + asked->byteSize());

  RefPtr<Texture> ownA = textureOf(a), ownB = textureOf(b);
  const Drawn expected = drawRow({ownA.get(), ownB.get(), ownA.get()}, 1);
  const Drawn drawn = drawRow({pa.get(), pb.get(), pa.get()}, 1);
  EXPECT_EQ(drawn.calls, 1u);
  EXPECT_TRUE(drawn.pixels == expected.pixels);
  EXPECT_TRUE(pa->pixels().empty()) << "up in the page: the CPU copy is gone";
  cache.releaseAllGL();  // the context was lost: the page is made again, its pictures read again
  EXPECT_TRUE(drawRow({pa.get(), pb.get(), pa.get()}, 1).pixels == expected.pixels);
  // A picture the cache let go of while shown (screens empty it before a capture) is read again
  // into the page made anew all the same.
  cache.removeTextureForKey("pb.png");
  cache.releaseAllGL();
  EXPECT_TRUE(drawRow({pa.get(), pb.get(), pa.get()}, 1).pixels == expected.pixels);

  pb = nullptr;
  AutoreleasePool::shared().drain();
  cache.removeUnusedPictures();
  EXPECT_EQ(cache.textureForKey("pb.png"), nullptr);
  EXPECT_EQ(cache.pageCount(), 1u) << "kept for the picture still shown";
  pa = nullptr;
  cache.removeUnusedPictures();
  EXPECT_EQ(cache.pageCount(), 0u);
  EXPECT_EQ(cache.byteSize(), 0u);
}

}  // namespace
