/*
 * Puts the drawing screen on show for a test, sends it touches and reads back the resulting
 * pixels. SetUp() skips the test when there is no GL to draw with. open() has to come before the
 * canvas and sticker helpers, which go through design(). The screen helpers run one frame first,
 * so that they see the latest state.
 */
#include "design/DesignFixture.h"

#include <cstdlib>
#include <ostream>

#include "headless/HeadlessGL.h"
#include "render/Image.h"
#include "scene/Director.h"
#include "scene/RenderTarget.h"
#include "scene/Sprite.h"

void DesignTest::SetUp() {
  GameTest::SetUp();
  if (!glAvailable()) GTEST_SKIP() << "no headless GL";
}

void DesignTest::open() {
  show(Design::scene(context()));
  ASSERT_NE(design(), nullptr);
}

// Design y counts upwards while the image rows run from the top, so y = 0 of a 1024-high canvas is
// row 1023. The -1 channels of a failed read match no real colour.
Pixel DesignTest::canvasAt(int x, int y) const {
  pw::Image img = design()->canvas()->newImage();
  if (img.empty()) return {-1, -1, -1, -1};
  const uint8_t* p = &img.pixels[(size_t(img.height - 1 - y) * img.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

Pixel DesignTest::screenAt(int x, int y) {
  h.frames(1);
  std::vector<uint8_t> rgba;
  if (!pw::HeadlessGL::shared().readPixels(rgba)) return {-1, -1, -1, -1};
  int w = pw::HeadlessGL::shared().width(), hh = pw::HeadlessGL::shared().height();
  const uint8_t* p = &rgba[(size_t(hh - 1 - y) * w + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void DesignTest::saveScreen(const std::string& name) {
  h.frames(1);
  std::vector<uint8_t> rgba;
  if (!pw::HeadlessGL::shared().readPixels(rgba)) return;
  pw::Image img;
  img.width = pw::HeadlessGL::shared().width();
  img.height = pw::HeadlessGL::shared().height();
  img.pixels = std::move(rgba);
  std::vector<uint8_t> png;
  if (!img.encodePNG(png)) return;
  if (FILE* f = std::fopen(("/tmp/design-" + name + ".png").c_str(), "wb")) {
    std::fwrite(png.data(), 1, png.size(), f);
    std::fclose(f);
  }
}

void DesignTest::queue(int phase, int id, pw::Vec2 p) {
  pw::Director* d = pw::Director::shared();
  // The director is given view coordinates, so the design point is converted first.
  d->queueTouch(static_cast<pw::TouchDispatcher::Phase>(phase), id, d->designToView(p));
}

pw::Sprite* DesignTest::pickSticker(int cat, int n) {
  int before = design()->getStickerCount();
  h.tap(category(cat == 1 ? 103 : 104));
  h.tap(stickerItem(n));
  h.advance(0.5f);
  EXPECT_EQ(design()->getStickerCount(), before + 1);
  // A new sticker goes last, so the old count is its index: with two present, it is number 2.
  return design()->sticker(before);
}

bool near(Pixel a, Pixel b, int tol) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol &&
         std::abs(a.a - b.a) <= tol;
}

std::ostream& operator<<(std::ostream& os, const Pixel& p) {
  return os << "(" << p.r << "," << p.g << "," << p.b << "," << p.a << ")";
}
