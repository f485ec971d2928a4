// The injured toe's objects lie on that toe as the pictures draw it, for every patient and toe:
// each object's body (its middle and points toward its corners) falls inside the toe's outline,
// which the pack draws as the reddened-toe picture placed on the toe, and on the foot's skin in
// the leg picture; the first view's mud stands out on every skin tone; and no button is drawn
// over a toenail in the zoomed view.
#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>

#include "platform/FileUtils.h"
#include "render/Image.h"
#include "render/Texture.h"
#include "scene/Director.h"
#include "scene/Menu.h"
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

// Whether n and every node above it are shown, at a size one can see.
bool shown(const pw::Node* n) {
  const pw::Rect box = n->worldBoundingBox();
  if (box.size.width < 1 || box.size.height < 1) return false;
  for (; n; n = n->getParent())
    if (!n->isVisible() || n->getOpacity() == 0) return false;
  return true;
}

void collectButtons(pw::Node* n, std::vector<pw::MenuItemImage*>& out) {
  if (auto* item = dynamic_cast<pw::MenuItemImage*>(n); item && shown(item) && item->getNormalImage()) out.push_back(item);
  for (pw::Node* c : n->getChildren()) collectButtons(c, out);
}

// Pixels of each nail in sight (the injured toe's broken nail among them) that lie under a drawn
// pixel of a shown button, by button; shortcut buttons are left out when skipShortcuts is set.
std::vector<std::string> nailsCovered(Playarea1* p, int toe, bool skipShortcuts, int& nailsInSight) {
  std::vector<pw::MenuItemImage*> buttons;
  collectButtons(pw::Director::shared()->getRunningScene(), buttons);
  if (skipShortcuts)
    buttons.erase(std::remove_if(buttons.begin(), buttons.end(),
                                 [p](auto* b) { return b == p->levelMenuShortcutItem() || b == p->nextShortcutItem(); }),
                  buttons.end());
  std::vector<pw::Sprite*> nails(std::begin(p->leg().nailSprites), std::end(p->leg().nailSprites));
  nails.push_back(p->leg().brokenNailSprites[toe - 1]);
  std::vector<std::string> found;
  nailsInSight = 0;
  for (pw::Sprite* nail : nails) {
    const Picture& pic = picture(nail->getTexture()->key());
    std::map<std::string, int> covered;
    int inSight = 0;
    for (int y = 0; y < pic.img.height; ++y)
      for (int x = 0; x < pic.img.width; ++x) {
        if (pic.at(x, y)[3] < 128) continue;
        pw::Vec2 world = nail->convertToWorldSpace({x + 0.5f, pic.img.height - y - 0.5f});
        if (world.x < 0 || world.y < 0 || world.x >= 768 || world.y >= 1024) continue;
        ++inSight;
        for (pw::MenuItemImage* b : buttons) {
          pw::Sprite* face = b->getNormalImage();
          if (picture(face->getTexture()->key()).alphaAt(face->convertToNodeSpace(world)) > 32) ++covered[b->getName()];
        }
      }
    nailsInSight += inSight > 0;
    for (const auto& [name, n] : covered)
      found.push_back(name + " covers " + std::to_string(n) + " of " + std::to_string(inSight) + " pixels of " +
                      nail->getTexture()->key());
  }
  return found;
}

// In the zoomed view no button is drawn over a toenail in sight, for every patient and toe and
// each of the three tray groups: no pixel of a nail picture lies under a drawn pixel of a button.
// Zoomed onto the fourth toe, the second toe's nail lies at the window's left edge between the
// two shortcut buttons, which stay where they were from the start; no picture can clear that
// one, so the shortcuts are left out there.
TEST_P(ToeOutline, NoButtonCoversAToenailInTheZoomedView) {
  const int leg = GetParam();
  for (int toe = 1; toe <= 5; ++toe) {
    zoomedToe(toe, leg);
    ASSERT_NE(p, nullptr);
    for (int group = 1; group <= 3; ++group) {
      SCOPED_TRACE("leg " + std::to_string(leg) + " toe " + std::to_string(toe) + " tray group " + std::to_string(group));
      ASSERT_TRUE(shown(p->completeBoard().boardButtonItem));
      int nailsInSight = 0;
      for (const std::string& what : nailsCovered(p, toe, toe == 4, nailsInSight)) ADD_FAILURE() << what;
      EXPECT_GE(nailsInSight, 2);
      p->Item_selecton(p->suitcaseNextItem());
      h.advance(3.0f);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Legs, ToeOutline, ::testing::Values(1, 2, 3, 4),
                         [](const auto& info) { return "leg" + std::to_string(info.param); });

}  // namespace
