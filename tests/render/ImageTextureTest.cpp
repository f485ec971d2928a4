// PNG round trips, corrupt and oversized pictures, the placeholder, the texture cache's
// ownership rules, saving targets and screenshots.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <thread>

#include "base/Ref.h"
#include "platform/FileUtils.h"
#include "headless/HeadlessGL.h"
#include "render/PngFastDecode.h"
#include "render/RenderFixture.h"
#include "render/Renderer.h"
#include "render/TextureCache.h"
#include "scene/Sprite.h"

using namespace pw;
using namespace pwtest;

namespace {

Image gradient(int w, int h) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &img.pixels[(size_t(y) * w + x) * 4];
      p[0] = uint8_t(x * 7); p[1] = uint8_t(y * 13); p[2] = uint8_t(x ^ y); p[3] = uint8_t(x * 5 + y);
    }
  return img;
}

Texture* gradientTexture() {
  Image img = gradient(64, 64);
  return Texture::createWithRGBA(64, 64, img.pixels.data());
}

class ImageTexture : public testing::Test {
 protected:
  void TearDown() override {
    TextureCache::shared().removeAllTextures();
    AutoreleasePool::shared().drain();
  }
};

TEST_F(ImageTexture, BothEncodersRoundTripExactly) {
  Image src = gradient(37, 23);
  std::vector<uint8_t> fast, baseline;
  ASSERT_TRUE(src.encodePNG(fast));
  ASSERT_TRUE(src.encodePNGWithLibpng(baseline));
  for (auto* bytes : {&fast, &baseline}) {
    Image back;
    std::string err;
    ASSERT_TRUE(Image::decodePNG(bytes->data(), bytes->size(), back, err)) << err;
    EXPECT_EQ(back.width, 37);
    EXPECT_EQ(back.height, 23);
    EXPECT_EQ(back.pixels, src.pixels);
  }
}

TEST_F(ImageTexture, BadDataFailsWithAReason) {
  Image src = gradient(16, 16);
  std::vector<uint8_t> png;
  ASSERT_TRUE(src.encodePNG(png));
  std::vector<uint8_t> truncated(png.begin(), png.begin() + long(png.size() / 2));
  std::vector<uint8_t> flipped = png;
  for (size_t i = 40; i < flipped.size() - 12; i += 3) flipped[i] ^= 0x5A;  // corrupt the pixel data
  std::vector<uint8_t> huge = png;  // IHDR claims 5000 x 5000 (CRC patched, so the size check speaks)
  huge[16] = 0; huge[17] = 0; huge[18] = 0x13; huge[19] = 0x88;
  huge[20] = 0; huge[21] = 0; huge[22] = 0x13; huge[23] = 0x88;
  uLong crc = crc32(0, &huge[12], 17);
  for (int i = 0; i < 4; ++i) huge[29 + i] = uint8_t(crc >> (24 - 8 * i));
  struct Case { const char* name; std::vector<uint8_t> bytes; } cases[] = {
      {"empty", {}}, {"text", {'h', 'e', 'l', 'l', 'o'}}, {"truncated", truncated}, {"corrupt", flipped}, {"huge", huge}};
  for (auto& c : cases) {
    Image out;
    std::string err;
    EXPECT_FALSE(Image::decodePNG(c.bytes.data(), c.bytes.size(), out, err)) << c.name;
    EXPECT_FALSE(err.empty()) << c.name;
    EXPECT_TRUE(out.empty()) << c.name;
    if (std::string(c.name) == "huge") { EXPECT_NE(err.find("too large"), std::string::npos) << err; }
  }
}

// The quick decoder takes the pack's pictures and gives libpng's pixels exactly; what it
// refuses (damaged or unusual files) libpng decodes or rejects as before.
TEST_F(ImageTexture, QuickDecoderMatchesLibpngOnThePackAndLeavesDamageToIt) {
  const char* assets = std::getenv("PW_ASSETS");
  ASSERT_TRUE(assets);
  int taken = 0, total = 0;
  for (const auto& entry : std::filesystem::directory_iterator(assets)) {
    if (entry.path().extension() != ".png") continue;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(FileUtils::shared().readFile(entry.path().string(), bytes));
    Image quick, lib;
    std::string err;
    bool quickOk = decodePlainPNG(bytes.data(), bytes.size(), Image::kMaxSide, Image::kMaxDecodedBytes, quick.width,
                                  quick.height, quick.pixels);
    ASSERT_TRUE(Image::decodePNGWithLibpng(bytes.data(), bytes.size(), lib, err)) << entry.path() << err;
    ++total;
    if (!quickOk) continue;
    ++taken;
    EXPECT_EQ(quick.width, lib.width) << entry.path();
    EXPECT_EQ(quick.height, lib.height) << entry.path();
    EXPECT_TRUE(quick.pixels == lib.pixels) << entry.path();
  }
  EXPECT_GT(total, 50);
  EXPECT_GT(taken, total * 9 / 10);
  Image src = gradient(16, 16);
  std::vector<uint8_t> png;
  ASSERT_TRUE(src.encodePNG(png));
  std::vector<uint8_t> truncated(png.begin(), png.begin() + long(png.size() - 5)), badCrc = png;
  badCrc[png.size() / 2] ^= 1;
  for (auto* bytes : {&truncated, &badCrc}) {
    Image out;
    EXPECT_FALSE(decodePlainPNG(bytes->data(), bytes->size(), Image::kMaxSide, Image::kMaxDecodedBytes, out.width,
                                out.height, out.pixels));
    EXPECT_TRUE(out.pixels.empty());
  }
}

TEST_F(ImageTexture, MissingOrCorruptPictureGivesPlaceholderAndOneLogLine) {
  writeFile(fixtureDir() + "broken.png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H'});
  std::vector<std::pair<std::string, bool>> seen;
  static std::vector<std::pair<std::string, bool>>* sink;
  sink = &seen;
  TextureCache::shared().setLoadObserver([](const std::string& n, bool found) { sink->push_back({n, found}); });
  // The same whether the pictures were decoded ahead on a worker or at first use.
  for (bool ahead : {false, true}) {
    SCOPED_TRACE(ahead ? "prefetched" : "loaded at first use");
    seen.clear();
    TextureCache::shared().removeAllTextures();
    if (ahead) TextureCache::shared().prefetch({"broken.png", "nowhere.png", "unused.png"});
    LogCatcher log;
    for (const char* name : {"broken.png", "nowhere.png"}) {
      Texture* t = TextureCache::shared().addImage(name);
      ASSERT_NE(t, nullptr);
      EXPECT_TRUE(t->isPlaceholder());
      EXPECT_EQ(t->width(), TextureCache::kPlaceholderSize);
      EXPECT_EQ(TextureCache::shared().addImage(name), t);  // cached: asked twice, logged once
      EXPECT_EQ(log.count(std::string("cannot load picture ") + name), 1);
      // It draws as a magenta square.
      Sprite* s = Sprite::createWithTexture(t);
      s->setPosition(32, 32);
      RefPtr<RenderTarget> rt = RenderTarget::create(64, 64);
      rt->beginWithClear(0, 0, 0, 0);
      rt->drawNode(s);
      rt->end();
      EXPECT_EQ(at(rt->newImage(), 5, 60), (RGBA{255, 0, 255, 255}));
    }
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], std::make_pair(std::string("broken.png"), false));
    TextureCache::shared().removeUnusedPictures();  // an unused prefetch goes with the scene change
    EXPECT_EQ(log.count("unused.png"), 0);
  }
  TextureCache::shared().setLoadObserver(nullptr);
}

TEST_F(ImageTexture, CacheKeepsTexturesInUseAlive) {
  std::vector<uint8_t> png;
  gradient(4, 4).encodePNG(png);
  writeFile(fixtureDir() + "a.png", png);
  writeFile(fixtureDir() + "b.png", png);
  auto& cache = TextureCache::shared();
  RefPtr<Texture> held = cache.addImage("a.png");
  cache.addImage("b.png");
  EXPECT_FALSE(held->isPlaceholder());
  EXPECT_EQ(cache.addImage("a.png"), held.get());
  AutoreleasePool::shared().drain();
  cache.removeUnusedTextures();
  EXPECT_EQ(cache.textureForKey("a.png"), held.get());
  EXPECT_EQ(cache.textureForKey("b.png"), nullptr);
  cache.removeAllTextures();
  EXPECT_EQ(cache.count(), 0u);
  EXPECT_EQ(held->refCount(), 1u);  // ours alone, still whole
  EXPECT_EQ(held->width(), 4);
}

// A scene change drops only what can come back: unused pictures from files. Kept: those in use,
// keyed textures the game made (no file to load them from) and placeholders (logged once).
// Pictures from files hold no pixels once on GL and read their file again after a context loss.
TEST_F(ImageTexture, UnusedPicturesGoAndFilePixelsLiveOnGLOnly) {
  std::vector<uint8_t> png;
  Image src = gradient(8, 8);
  src.encodePNG(png);
  writeFile(fixtureDir() + "used.png", png);
  writeFile(fixtureDir() + "unused.png", png);
  auto& cache = TextureCache::shared();
  RefPtr<Texture> used = cache.addImage("used.png");
  cache.addImage("unused.png");
  cache.addImage("nowhere.png");  // placeholder
  cache.addTexture(solidTexture(2, 2, {1, 2, 3, 255}), "Made_Key");
  AutoreleasePool::shared().drain();
  cache.removeUnusedPictures();
  EXPECT_EQ(cache.textureForKey("used.png"), used.get());
  EXPECT_EQ(cache.textureForKey("unused.png"), nullptr);
  EXPECT_NE(cache.textureForKey("nowhere.png"), nullptr);
  EXPECT_NE(cache.textureForKey("Made_Key"), nullptr);

  auto draw = [&] {
    RefPtr<RenderTarget> t = RenderTarget::create(8, 8);
    Sprite* s = Sprite::createWithTexture(used.get());
    s->setAnchorPoint({0, 0});
    t->beginWithClear(0, 0, 0, 0);
    t->drawNode(s);
    t->end();
    return t->newImage();
  };
  Image before = draw();
  EXPECT_TRUE(used->pixels().empty()) << "uploaded: the CPU copy is gone";
  EXPECT_FALSE(cache.textureForKey("Made_Key")->pixels().empty()) << "a made texture keeps its pixels";
  cache.releaseAllGL();
  EXPECT_FALSE(used->uploaded());
  Image after = draw();
  EXPECT_EQ(after.pixels, before.pixels);
  EXPECT_TRUE(near(at(after, 5, 2), at(before, 5, 2), 0));
  EXPECT_GT(at(after, 7, 7).a, 0);
}

TEST_F(ImageTexture, SavedTargetReloadsToTheSamePixels) {
  Image g = gradient(24, 24);
  for (size_t i = 3; i < g.pixels.size(); i += 4) g.pixels[i] = uint8_t(i % 3 ? 255 : 128);
  Sprite* s = Sprite::createWithTexture(Texture::createWithRGBA(24, 24, g.pixels.data()));
  s->setAnchorPoint({0, 0});
  s->setNearestSampling(true);
  RefPtr<RenderTarget> t = RenderTarget::create(24, 24);
  t->beginWithClear(0, 0, 0, 0);
  t->drawNode(s);
  t->end();
  ASSERT_TRUE(t->saveToFile("Image_Save1.png"));
  Image back;
  std::string err;
  ASSERT_TRUE(Image::loadPNGFile(FileUtils::shared().writablePath() + "Image_Save1.png", back, err)) << err;
  Image direct = t->newImage();
  EXPECT_EQ(back.pixels, direct.pixels);
  EXPECT_EQ(at(back, 3, 20), at(direct, 3, 20));
  EXPECT_EQ(at(back, 0, 23).r, 0);  // top-left pixel of the picture: x = 0, so red 0
  EXPECT_PRED3(near, at(back, 5, 23), (RGBA{35, 0, 5, 255}), 2);

  LogCatcher log;
  EXPECT_FALSE(t->saveToFile("../escape.png"));
  EXPECT_EQ(log.count("cannot save picture ../escape.png"), 1);
}

TEST_F(ImageTexture, ScreenshotHoldsTheFrame) {
  Renderer& r = *Renderer::current();
  Sprite* s = Sprite::createWithTexture(solidTexture(16, 16, {0, 200, 100, 255}));
  s->setPosition(8, 8);
  r.beginFrame(256, 256, Size(256, 256));
  s->visit(r, Affine::identity());
  r.endFrame();
  std::string path = fixtureDir() + "shot.png";
  ASSERT_TRUE(saveScreenshot(path));
  Image shot;
  std::string err;
  ASSERT_TRUE(Image::loadPNGFile(path, shot, err)) << err;
  ASSERT_EQ(shot.width, 256);
  EXPECT_EQ(at(shot, 4, 4), (RGBA{0, 200, 100, 255}));
  EXPECT_EQ(at(shot, 100, 100), (RGBA{0, 0, 0, 255}));
  std::vector<uint8_t> frame;
  HeadlessGL::shared().readPixels(frame);
  EXPECT_EQ(shot.pixels, frame);
}

// A single-colour picture (the board's dim is one) keeps one texel on the GPU and none on the
// CPU, and draws exactly as a picture that keeps all its texels: here one too small to be made
// solid, scaled up to the same quad, turned, at an offset and an opacity that blend.
TEST_F(ImageTexture, ASingleColourPictureKeepsOneTexelAndDrawsAsTheWholePicture) {
  const RGBA dim{20, 30, 60, 150};
  const int side = Texture::kSolidSide - 1;
  Texture* whole = solidTexture(side, side, dim);
  Texture* solid = solidTexture(96, 96, dim);
  EXPECT_FALSE(whole->solid());
  ASSERT_TRUE(solid->solid());
  EXPECT_EQ(solid->byteSize(), 4u);
  EXPECT_TRUE(solid->pixels().empty());
  EXPECT_TRUE(solidTexture(96, 64, {255, 255, 255, 255})->opaque());
  Image odd = gradient(96, 64);
  EXPECT_FALSE(Texture::createWithRGBA(96, 64, odd.pixels.data())->solid());

  auto frameOf = [](Texture* t, float scale) {
    Renderer& r = *Renderer::current();
    Sprite* back = Sprite::createWithTexture(gradientTexture());
    back->setScale(4);
    back->setPosition(128, 128);
    Sprite* s = Sprite::createWithTexture(t);
    s->setScale(scale);
    s->setRotation(17);
    s->setOpacity(200);
    s->setPosition(101.3f, 97.6f);
    r.beginFrame(256, 256, Size(256, 256));
    back->visit(r, Affine::identity());
    s->visit(r, Affine::identity());
    r.endFrame();
    std::vector<uint8_t> frame;
    HeadlessGL::shared().readPixels(frame);
    return frame;
  };
  const std::vector<uint8_t> want = frameOf(whole, 1.37f * 96 / side), got = frameOf(solid, 1.37f);
  EXPECT_TRUE(got == want) << "the single-colour picture draws otherwise than the whole one";
  EXPECT_FALSE(got == frameOf(solid, 1.0f)) << "the frame shows the picture";
}

}  // namespace

// Pictures decoded ahead go on GL before they are asked for, within the bytes allowed a call;
// they outlive a switch that makes the next scene, and go at the scene change after it if no
// scene took them. A damaged one waits for addImage, which logs it.
TEST_F(ImageTexture, PicturesDecodedAheadGoOnGLAheadAndLastUntilTheSceneChange) {
  std::vector<uint8_t> png;
  gradient(16, 16).encodePNG(png);  // 1 KiB of pixels
  for (const char* n : {"a.png", "b.png", "taken.png"}) writeFile(fixtureDir() + n, png);
  writeFile(fixtureDir() + "broken.png", {0x89, 'P', 'N', 'G'});
  auto& cache = TextureCache::shared();
  cache.removeAllTextures();
  cache.prefetch({"a.png", "b.png", "taken.png", "broken.png"});
  cache.uploadPrefetched(1);  // may find the worker not done yet: then nothing goes up
  EXPECT_LE(cache.count(), 1u);
  for (int i = 0; i < 2000 && cache.count() < 3; ++i) {
    cache.uploadPrefetched(1 << 20);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(cache.count(), 3u);  // the broken one is not among them
  Texture* a = cache.textureForKey("a.png");
  ASSERT_NE(a, nullptr);
  EXPECT_FALSE(a->isPlaceholder());
  LogCatcher log;
  EXPECT_EQ(cache.addImage("a.png"), a);
  EXPECT_TRUE(cache.addImage("broken.png")->isPlaceholder());
  EXPECT_EQ(log.count("cannot load picture broken.png"), 1);

  RefPtr<Texture> taken = cache.addImage("taken.png");
  AutoreleasePool::shared().drain();
  cache.removeUnusedPictures(TextureCache::Prefetches::Keep);
  EXPECT_NE(cache.textureForKey("b.png"), nullptr);
  cache.removeUnusedPictures();
  EXPECT_EQ(cache.textureForKey("b.png"), nullptr);
  EXPECT_EQ(cache.textureForKey("a.png"), nullptr);
  EXPECT_EQ(cache.textureForKey("taken.png"), taken.get());
}

// A picture bigger than a frame's share goes up over several frames, none sending more than
// its share, and draws exactly as one sent whole; one drawn before it is all up is completed
// by the draw. Those decoded only for when they are asked for never go up ahead.
TEST_F(ImageTexture, BigPicturesGoUpInPartsAheadAndDrawTheSame) {
  Image g = gradient(64, 48);
  std::vector<uint8_t> png;
  g.encodePNG(png);  // 12 KiB of pixels
  for (const char* n : {"big.png", "drawnEarly.png", "onlyIfAsked.png"}) writeFile(fixtureDir() + n, png);
  auto& cache = TextureCache::shared();
  cache.removeAllTextures();
  cache.prefetch({"big.png", "drawnEarly.png"}, 1, {"onlyIfAsked.png"});
  const size_t share = 2048;  // 8 rows
  int calls = 0;
  for (; calls < 4000; ++calls) {
    const uint64_t before = Texture::bytesUploaded();
    cache.uploadPrefetched(share);
    EXPECT_LE(Texture::bytesUploaded() - before, share);
    Texture* big = cache.textureForKey("big.png");
    if (big && big->allUploaded()) break;
    if (Texture::bytesUploaded() == before) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  Texture* big = cache.textureForKey("big.png");
  ASSERT_TRUE(big && big->allUploaded());
  EXPECT_TRUE(big->pixels().empty()) << "all up: the CPU copy is gone";
  EXPECT_EQ(cache.textureForKey("onlyIfAsked.png"), nullptr);
  Texture* early = cache.textureForKey("drawnEarly.png");
  ASSERT_NE(early, nullptr);
  EXPECT_FALSE(early->allUploaded()) << "the big one went first";

  RefPtr<Texture> whole = Texture::createWithRGBA(64, 48, g.pixels.data());
  auto draw = [&](Texture* tex) {
    RefPtr<RenderTarget> t = RenderTarget::create(64, 48);
    Sprite* s = Sprite::createWithTexture(tex);
    s->setAnchorPoint({0, 0});
    s->setNearestSampling(true);
    t->beginWithClear(0, 0, 0, 0);
    t->drawNode(s);
    t->end();
    return t->newImage();
  };
  const Image expected = draw(whole.get());
  EXPECT_EQ(draw(big).pixels, expected.pixels);
  early->uploadPart(share);
  EXPECT_FALSE(early->allUploaded());
  EXPECT_EQ(draw(early).pixels, expected.pixels);
  EXPECT_TRUE(early->allUploaded());
  Texture* asked = cache.addImage("onlyIfAsked.png");
  EXPECT_FALSE(asked->isPlaceholder());
  EXPECT_EQ(draw(asked).pixels, expected.pixels);
  cache.removeAllTextures();
}

// With several workers, a picture asked for before any worker came to it is decoded by the
// asker and the others keep going: each name still gets its own picture, the missing one its
// placeholder and one log line.
TEST_F(ImageTexture, PicturesSharedBySeveralWorkersEachComeToTheirOwnName) {
  std::vector<std::string> names;
  for (int i = 0; i < 12; ++i) {
    std::vector<uint8_t> png;
    gradient(40 + i, 10).encodePNG(png);
    names.push_back("ahead" + std::to_string(i) + ".png");
    writeFile(fixtureDir() + names.back(), png);
  }
  names.push_back("nowhere.png");
  auto& cache = TextureCache::shared();
  cache.removeAllTextures();
  cache.prefetch(names, 3);
  LogCatcher log;
  for (int i = int(names.size()) - 1; i >= 0; --i) {  // the last ones first: no worker has them yet
    Texture* t = cache.addImage(names[size_t(i)]);
    if (names[size_t(i)] == "nowhere.png") {
      EXPECT_TRUE(t->isPlaceholder());
      continue;
    }
    EXPECT_FALSE(t->isPlaceholder()) << names[size_t(i)];
    EXPECT_EQ(t->width(), 40 + i) << names[size_t(i)];
  }
  EXPECT_EQ(log.count("cannot load picture nowhere.png"), 1);
  cache.removeAllTextures();
}
