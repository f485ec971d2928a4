// The injured toe's objects lie on that toe as the pictures draw it, for every patient and toe:
// each object's body (its middle and points toward its corners) falls inside the toe's outline,
// which the pack draws as the reddened-toe picture placed on the toe, and on the foot's skin in
// the leg picture; and the first view's mud stands out on every skin tone.
#include <cmath>
#include <map>
#include <sstream>
#include <string>

#include "platform/FileUtils.h"
#include "render/Image.h"
#include "render/Texture.h"
#include "scene/Sprite.h"
#include "treatment/TreatmentTest.h"

namespace {

struct Picture {
  pw::Image img;
  // Alpha at a point of the sprite's content space (y up); 0 outside.
  int alphaAt(pw::Vec2 c) const {
    int x = int(std::floor(c.x)), y = img.height - 1 - int(std::floor(c.y));
    if (x < 0 || y < 0 || x >= img.width || y >= img.height) return 0;
    return img.pixels[(size_t(y) * size_t(img.width) + size_t(x)) * 4 + 3];
  }
  const uint8_t* at(int x, int y) const { return &img.pixels[(size_t(y) * size_t(img.width) + size_t(x)) * 4]; }
};

const Picture& picture(const std::string& name) {
  static std::map<std::string, Picture> cache;
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  Picture& p = cache[name];
  std::string error;
  std::string path = pw::FileUtils::shared().fullPathFor(name);
  EXPECT_TRUE(pw::Image::loadPNGFile(path, p.img, error)) << name << ": " << error;
  return p;
}

class ToeOutline : public TreatmentTest, public ::testing::WithParamInterface<int> {};

TEST_P(ToeOutline, EveryInjuryObjectLiesOnItsToeInTheZoomedView) {
  const int leg = GetParam();
  for (int toe = 1; toe <= 5; ++toe) {
    SCOPED_TRACE("leg " + std::to_string(leg) + " toe " + std::to_string(toe));
    showToe(toe, leg);
    ASSERT_NE(p, nullptr);
    h.advance(1.0f);
    p->gotoZoomViewMethod();
    h.advance(2.0f);
    const int i = toe - 1;
    pw::Sprite* outline = p->leg().redFingerSprites[i];
    const Picture& toeShape = picture(outline->getTexture()->key());
    const Picture& legPic = picture(p->leg().legSprite->getTexture()->key());

    std::map<std::string, pw::Sprite*> objects = {
        {"injury", p->leg().injurySprites[i]}, {"pus", p->leg().pusSprites[i]}, {"swelling", p->leg().swellingSprites[i]}};
    for (int k = 0; k < 4; ++k) objects["germ " + std::to_string(k)] = p->leg().germSprites[k];
    for (int k = 0; k < 3; ++k) {
      objects["splinter " + std::to_string(k)] = p->tool<ForkPullOut>()->forkSprites[k];
      objects["blue germ " + std::to_string(k)] = p->tool<BlueGermPullOut>()->blueGermSprites[k];
    }
    for (const auto& [what, s] : objects) {
      const pw::Size size = s->getContentSize();
      std::ostringstream off;
      for (float fx : {0.5f, 0.2f, 0.8f})
        for (float fy : {0.5f, 0.2f, 0.8f}) {
          if ((fx == 0.5f) != (fy == 0.5f)) continue;  // the middle and four points toward the corners
          pw::Vec2 world = s->convertToWorldSpace({size.width * fx, size.height * fy});
          bool onToe = toeShape.alphaAt(outline->convertToNodeSpace(world)) > 128;
          bool onSkin = legPic.alphaAt(p->leg().legSprite->convertToNodeSpace(world)) > 250;
          if (!onToe || !onSkin) {
            pw::Vec2 leg = p->leg().legLayer->convertToNodeSpace(world);
            off << " (" << int(leg.x) << "," << int(leg.y) << (onToe ? "" : " off the toe") << (onSkin ? "" : " off the skin")
                << ")";
          }
        }
      EXPECT_TRUE(off.str().empty()) << what << " at leg-layer" << off.str();
    }
  }
}

// The mud of the first view over each patient's skin: its colour, as it shows over the skin,
// differs from the skin by a clear step in brightness or colour.
TEST_P(ToeOutline, TheMudStandsOutOnTheSkin) {
  const int leg = GetParam();
  const Picture& legPic = picture("leg_" + std::to_string(leg) + ".png");
  const Picture& clay = picture("view1_leg_clay.png");
  // The game puts the leg picture at (379, 410) and the mud at (385, 361) of the leg layer.
  const int dx = 385 - 379 + (legPic.img.width - clay.img.width) / 2;
  const int dy = -(361 - 410) + (legPic.img.height - clay.img.height) / 2;
  double sum = 0;
  int n = 0;
  for (int y = 0; y < clay.img.height; y += 2)
    for (int x = 0; x < clay.img.width; x += 2) {
      int lx = x + dx, ly = y + dy;
      if (lx < 0 || ly < 0 || lx >= legPic.img.width || ly >= legPic.img.height) continue;
      const uint8_t* m = clay.at(x, y);
      const uint8_t* s = legPic.at(lx, ly);
      if (m[3] < 128 || s[3] < 250) continue;
      double a = m[3] / 255.0, d = 0;
      for (int c = 0; c < 3; ++c) {
        double shown = m[c] * a + s[c] * (1 - a);
        d += (shown - s[c]) * (shown - s[c]);
      }
      sum += std::sqrt(d);
      ++n;
    }
  ASSERT_GT(n, 1000) << "mud on the foot";
  EXPECT_GT(sum / n, 60.0) << "mean colour step between mud and skin";
}

// Dirt on a toe never spills onto the wall beside it, and the first view's mud reaches the tip of
// the tallest toe rather than stopping at its picture's edge.
TEST_P(ToeOutline, DirtStaysOnItsToeAndTheMudCoversTheWholeFoot) {
  const int leg = GetParam();
  for (int toe = 1; toe <= 5; ++toe) {
    SCOPED_TRACE("toe " + std::to_string(toe));
    showToe(toe, leg);
    ASSERT_NE(p, nullptr);
    const int i = toe - 1;
    pw::Sprite* dust = p->leg().dustSprites[i];
    pw::Sprite* outline = p->leg().redFingerSprites[i];
    const Picture& dirt = picture(dust->getTexture()->key());
    const Picture& toeShape = picture(outline->getTexture()->key());
    int shown = 0, off = 0;
    for (int y = 0; y < dirt.img.height; y += 2)
      for (int x = 0; x < dirt.img.width; x += 2) {
        if (dirt.at(x, y)[3] < 64) continue;
        ++shown;
        pw::Vec2 world = dust->convertToWorldSpace({x + 0.5f, dirt.img.height - y - 0.5f});
        if (toeShape.alphaAt(outline->convertToNodeSpace(world)) == 0) ++off;
      }
    EXPECT_GT(shown, 50);
    EXPECT_EQ(off, 0) << "dirt pixels beside the toe";
  }
  const Picture& legPic = picture("leg_" + std::to_string(leg) + ".png");
  const Picture& clay = picture("view1_leg_clay.png");
  // Rows of the leg picture (top down) that the mud picture spans, as the game places both.
  const int top = (410 - 361) + (legPic.img.height - clay.img.height) / 2;
  int firstSkinRow = legPic.img.height;
  for (int y = 0; y < legPic.img.height && firstSkinRow == legPic.img.height; ++y)
    for (int x = 0; x < legPic.img.width; ++x)
      if (legPic.at(x, y)[3] > 128) {
        firstSkinRow = y;
        break;
      }
  EXPECT_LE(top, firstSkinRow) << "the mud picture starts below the top of the foot";
}

INSTANTIATE_TEST_SUITE_P(Legs, ToeOutline, ::testing::Values(1, 2, 3, 4),
                         [](const auto& info) { return "leg" + std::to_string(info.param); });

}  // namespace
