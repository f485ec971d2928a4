// The plaster view: painting through the stencil, the tick, the eraser, the knife, reopening.
#include <GLES2/gl2.h>

#include <algorithm>

#include "kit/MenuPanel.h"
#include "plaster/MaskNode.h"
#include "plaster/PlasterFixture.h"
#include "render/Texture.h"
#include "render/TextureCache.h"
#include "scene/Menu.h"
#include "scene/RenderTarget.h"
#include "scene/Sprite.h"

namespace {

// The view's large plaster of toe 1 (180 x 200) lies around (384, 350).
const pw::Vec2 kPlasterCentre{384, 350};
const pw::Vec2 kInside{340, 350};      // within the outline
const pw::Vec2 kOnStroke{330, 294};    // within the outline, on the stroke below
const pw::Vec2 kCornerOfBox{300, 262};  // inside the picture's box, outside its outline
const pw::Vec2 kOffPlaster{262, 222};   // outside the box, on the stroke
constexpr Px kRed{228, 32, 87, 255};    // the first bottle

class PlasterView : public PlasterTest {
 protected:
  void SetUp() override {
    PlasterTest::SetUp();
    if (!glAvailable()) GTEST_SKIP() << "no GL";
    p = enter(1);
    ASSERT_NO_FATAL_FAILURE(creamByTouches());
    ASSERT_NO_FATAL_FAILURE(plasterByTouches());
    ASSERT_NO_FATAL_FAILURE(openView());
  }
  // A diagonal stroke from outside the plaster's box across its corner to its middle.
  void paintAcrossTheCorner() {
    tapNode(p->view().colorBottleItems[0]);
    ASSERT_EQ(p->view().isPainting, 1);
    h.down({255, 215});
    h.frames(1);
    h.move({300, 262});  // one long move: stamps the whole segment once the dot meets the box
    h.frames(1);
    h.move(kPlasterCentre);
    h.frames(1);
    h.up(kPlasterCentre);
    h.frames(1);
  }
  // Pixels of a texture as drawn alone into a target of its size (premultiplied, y up).
  static Px texel(pw::Texture* tex, pw::Vec2 local) {
    pw::Sprite* s = pw::Sprite::createWithTexture(tex);
    s->setBlendFunc({GL_ONE, GL_ZERO});
    s->setPosition(tex->width() / 2.f, tex->height() / 2.f);
    auto* t = pw::RenderTarget::create(tex->width(), tex->height());
    t->beginWithClear(0, 0, 0, 0);
    t->drawNode(s);
    t->end();
    return targetAt(t, local);
  }
  Playarea2* p = nullptr;
};

TEST_F(PlasterView, OpensWithTheBoardStencilBottlesAndButtonsAndHidesTheBoardButton) {
  EXPECT_TRUE(played("button_pressed.mp3"));
  ASSERT_NE(p->view().stencil, nullptr);
  EXPECT_EQ(p->view().stencil->objectNodeForMask(), p->view().boardSprite);
  EXPECT_EQ(p->view().stencil->maskSprite(), p->view().plasterMaskSprite);
  EXPECT_FALSE(p->board().boardButtonMenu->isVisible());
  EXPECT_FALSE(p->board().boardButtonMenu->isEnabled());
  EXPECT_EQ(p->view().colorBottleMenus[0]->getPosition(), pw::Vec2(180, 775));
  EXPECT_EQ(p->view().colorBottleMenus[9]->getPosition(), pw::Vec2(600, 650));
  EXPECT_EQ(p->view().rightMenu->getPosition(), pw::Vec2(384, 150));
  EXPECT_EQ(p->view().eraserMenu->getPosition(), pw::Vec2(200, 150));
  EXPECT_EQ(p->view().boardBackdropSprite->getPosition(), pw::Vec2(384, 512));
  // Drawing order at z 1004: large plaster, paint, stencil.
  const auto& kids = p->getChildren();
  auto idx = [&](pw::Node* n) { return std::find(kids.begin(), kids.end(), n) - kids.begin(); };
  EXPECT_LT(idx(p->view().plasterEditSprite), idx(p->view().paintRenderTarget));
  EXPECT_LT(idx(p->view().paintRenderTarget), idx(p->view().stencil));
  EXPECT_TRUE(missingAssets().empty());
}

TEST_F(PlasterView, PaintAcrossTheOutlineShowsOnlyInsideItInTheViewAndOnTheToe) {
  h.advance(3.0f);
  auto before = frame();
  ASSERT_NO_FATAL_FAILURE(paintAcrossTheCorner());
  EXPECT_EQ(p->view().plasterReset, 0);
  // The stroke lies in the paint layer along its whole length...
  for (pw::Vec2 q : {kOffPlaster, kCornerOfBox, kOnStroke}) EXPECT_GT(targetAt(p->view().paintRenderTarget, q).a, 200) << q.x;
  // ...but the stencil shows it only through the plaster's outline.
  h.advance(3.0f);  // the star trail's particles die out
  auto after = frame();
  saveFrame("plaster_view_paint.png");
  EXPECT_TRUE(near(at(after, kOnStroke), kRed)) << at(after, kOnStroke);
  EXPECT_EQ(at(after, kOffPlaster), at(before, kOffPlaster)) << "off the plaster: the board";
  EXPECT_EQ(at(after, kCornerOfBox), at(before, kCornerOfBox)) << "in the picture's corner: the board";

  tapNode(p->view().rightItem);
  EXPECT_EQ(p->view().plasterViewOpen, 0);
  EXPECT_EQ(p->view().stencil, nullptr);
  EXPECT_EQ(p->view().paintRenderTarget, nullptr);
  EXPECT_TRUE(p->board().boardButtonMenu->isVisible());
  EXPECT_NE(pw::TextureCache::shared().textureForKey("Image_Key"), nullptr);
  // On the toe: the painted plaster cut to the plaster's shape.
  pw::Texture* onToe = p->plaster().plasterOnToeSprite->getTexture();
  ASSERT_EQ(onToe->width(), 180);
  ASSERT_EQ(onToe->height(), 200);
  EXPECT_TRUE(near(texel(onToe, {36, 44}), kRed)) << texel(onToe, {36, 44});
  EXPECT_EQ(texel(onToe, {kCornerOfBox.x - 294, kCornerOfBox.y - 250}).a, 0) << "outside the outline stays clear";
  h.advance(1.5f);
  pw::Vec2 onScreenInside = p->plaster().plasterOnToeSprite->convertToWorldSpace({36, 44});
  auto toe = frame();
  saveFrame("plaster_on_toe_painted.png");
  EXPECT_TRUE(near(at(toe, onScreenInside), kRed)) << at(toe, onScreenInside);
}

TEST_F(PlasterView, TickWithoutStrokesPutsThePlainPlasterBack) {
  tapNode(p->view().rightItem);
  pw::Texture* onToe = p->plaster().plasterOnToeSprite->getTexture();
  pw::Texture* plain = pw::TextureCache::shared().addImage("Plaster.png");
  ASSERT_EQ(onToe->width(), plain->width());
  int compared = 0;
  for (int y = 5; y < 200; y += 15)
    for (int x = 5; x < 180; x += 15) {
      Px want = texel(plain, {float(x), float(y)}), got = texel(onToe, {float(x), float(y)});
      if (want.a == 255 || want.a == 0) {
        EXPECT_TRUE(near(got, want, 3)) << x << "," << y << ": " << got << " vs " << want;
        ++compared;
      }
    }
  EXPECT_GT(compared, 100);
  // Reopening starts from the plaster on the toe.
  h.advance(1.6f);
  tapNode(p->plaster().plasterOnToeSprite);
  ASSERT_EQ(p->view().plasterViewOpen, 1);
  EXPECT_EQ(p->view().plasterEditSprite->getTexture(), onToe);
}

TEST_F(PlasterView, EraserBringsBackThePlainPlasterAndAnEmptyPaintLayer) {
  ASSERT_NO_FATAL_FAILURE(paintAcrossTheCorner());
  tapNode(p->view().rightItem);
  h.advance(1.6f);
  tapNode(p->plaster().plasterOnToeSprite);
  ASSERT_EQ(p->view().plasterViewOpen, 1);
  EXPECT_NE(p->view().plasterEditSprite->getTexture()->key(), "Plaster.png") << "the painted picture";
  h.advance(2.0f);
  tapNode(p->view().eraserItem);
  EXPECT_EQ(p->view().plasterReset, 1);
  EXPECT_EQ(p->view().plasterEditSprite->getTexture()->key(), "Plaster.png");
  EXPECT_EQ(targetAt(p->view().paintRenderTarget, kInside).a, 0);
  EXPECT_EQ(p->view().plasterViewOpen, 1) << "still open";
}

TEST_F(PlasterView, FiftyOneKnifeMovesFadeThePlasterTheNextCutsItOffAndTheEraserThenDoesNothing) {
  tapNode(p->view().scissorItem);
  ASSERT_EQ(p->view().isCutting, 1) << "the tap's own lift keeps the knife armed";
  h.down(kPlasterCentre);
  h.frames(1);
  for (int i = 0; i < 52; ++i) {  // the first only brings the knife from its parking place
    h.move(kPlasterCentre + pw::Vec2(float(i % 2) * 4, 0));
    h.frames(1);
  }
  EXPECT_EQ(p->view().plasterEditSprite->getOpacity(), 0);
  EXPECT_EQ(p->view().plasterCutOff, 0);
  h.move(kPlasterCentre);
  h.frames(1);
  EXPECT_EQ(p->view().plasterCutOff, 1);
  EXPECT_EQ(p->view().stencil, nullptr);
  EXPECT_EQ(p->view().paintRenderTarget, nullptr);
  EXPECT_FALSE(p->view().plasterEditSprite->isVisible());
  EXPECT_FALSE(p->plaster().plasterOnToeSprite->isVisible());
  h.up(kPlasterCentre);
  h.frames(1);

  pw::Sprite* edit = p->view().plasterEditSprite;
  tapNode(p->view().eraserItem);
  EXPECT_EQ(p->view().plasterEditSprite, edit) << "no rebuild";
  EXPECT_EQ(p->view().plasterReset, 0);
  EXPECT_EQ(p->view().stencil, nullptr);

  // The tick now ends the treatment: applause and the zoom back out.
  tapNode(p->view().rightItem);
  EXPECT_TRUE(played("Thank_You.mp3"));
  EXPECT_TRUE(played("clapping sound.mp3"));
  EXPECT_EQ(p->nailSprites()[0]->getPosition(), pw::Vec2(173, 623));
  EXPECT_EQ(p->nailSprites()[0]->getZOrder(), 10);
  h.advance(2.5f);
  EXPECT_FLOAT_EQ(p->legLayer()->getScale(), 1.0f);
  EXPECT_EQ(p->legLayer()->getPosition(), pw::Vec2(10, -100));
  // The plaster is gone: the view cannot reopen.
  tapNode(p->plaster().plasterOnToeSprite);
  EXPECT_EQ(p->view().plasterViewOpen, 0);
}

TEST_F(PlasterView, CannotReopenWhileTheButtonsSlideDownOrTheBottlesStandShown) {
  tapNode(p->view().rightItem);
  ASSERT_EQ(p->view().plasterViewOpen, 0);
  h.advance(1.1f);  // the tick's menu starts down at 0.9 s and lands at 1.4 s
  tapNode(p->plaster().plasterOnToeSprite);
  EXPECT_EQ(p->view().plasterViewOpen, 0) << "buttons still sliding down";
  h.advance(0.5f);
  ASSERT_FLOAT_EQ(p->view().rightMenu->getPositionY(), -110);
  p->view().colorBottleMenus[0]->setPosition(180, 775);  // bottles standing shown
  tapNode(p->plaster().plasterOnToeSprite);
  EXPECT_EQ(p->view().plasterViewOpen, 0) << "bottles shown";
  p->view().colorBottleMenus[0]->setPosition(150, 1775);
  tapNode(p->plaster().plasterOnToeSprite);
  EXPECT_EQ(p->view().plasterViewOpen, 1);
}

TEST_F(PlasterView, ABottleTapEndsKnifeModeAndTheNextStrokePaints) {
  tapNode(p->view().scissorItem);
  ASSERT_EQ(p->view().isCutting, 1);
  tapNode(p->view().colorBottleItems[3]);
  EXPECT_EQ(p->view().isCutting, 0);
  EXPECT_EQ(p->view().isPainting, 1);
  EXPECT_EQ(p->view().brushDotSprite->getColor(), (pw::Color3B{0, 65, 223}));
  h.down(kInside);
  h.frames(1);
  h.move(kInside + pw::Vec2(10, 0));
  h.frames(1);
  h.up(kInside);
  h.frames(1);
  EXPECT_EQ(p->view().plasterEditSprite->getOpacity(), 255) << "no knife";
  Px painted = targetAt(p->view().paintRenderTarget, kInside + pw::Vec2(5, 0));
  EXPECT_TRUE(near(painted, {0, 65, 223, 255})) << painted;
}

TEST_F(PlasterView, AStrokeThatNeverMeetsThePlasterDrawsNothing) {
  tapNode(p->view().colorBottleItems[0]);
  h.down({100, 450});
  h.frames(1);
  h.move({150, 450});
  h.frames(1);
  h.up({150, 450});
  h.frames(1);
  EXPECT_EQ(targetAt(p->view().paintRenderTarget, {125, 450}).a, 0);
}

}  // namespace
