// The band-aid picker on its own, over a probe scene that records every touch it is handed.
#include <algorithm>
#include <string>

#include "app/GameState.h"
#include "front/HelloWorld.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/Menu.h"
#include "support/GameTest.h"
#include "treatment/bandage_class.h"

namespace {

// Stands in for the treatment scene: an all-touches layer and one ordinary menu under the
// picker, both counting what reaches them.
class ProbeLayer : public pw::Layer {
 public:
  static ProbeLayer* create() {
    auto* l = new ProbeLayer();
    l->init();
    l->setTouchEnabled(true);
    return pw::autoreleased(l);
  }
  void onTouchesBegan(const pw::TouchSet&) override { ++began; }
  int began = 0;
};

class BandagePickerTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    pw::Scene* s = pw::Scene::create();
    probe = ProbeLayer::create();
    s->addChild(probe);
    auto* item = pw::MenuItemImage::create("NB_pad_button.png", "NB_pad_button.png", [this](pw::Ref*) { ++menuTaps; });
    auto* menu = pw::Menu::createWithItems({item});
    menu->setPosition(698, 450);
    probe->addChild(menu, 50);
    show(s);
    picker = bandage_class::create(context());
    probe->addChild(picker, 1000);
    h.frames(1);
  }

  pw::Vec2 worldCentre(const std::string& name) {
    pw::Node* n = node(name);
    pw::Rect b = n->boundingBox();
    return n->getParent()->convertToWorldSpace({b.midX(), b.midY()});
  }
  pw::Vec2 thumb(int design) { return worldCentre("bandaidThumbItems[" + std::to_string(design - 1) + "]"); }

  ProbeLayer* probe = nullptr;
  bandage_class* picker = nullptr;
  int menuTaps = 0;
};

TEST_F(BandagePickerTest, ThumbnailsPopInOnTwoRowsAndTheCloseButtonWiggles) {
  h.advance(0.25f);
  for (int i = 0; i < bandage_class::kDesignCount; ++i) {
    pw::Node* item = picker->bandaidThumbItems[i];
    EXPECT_EQ(item->getTag(), 5001 + i);
    EXPECT_FLOAT_EQ(item->getScaleX(), 1.f);
    EXPECT_FLOAT_EQ(item->getScaleY(), 1.f);
    pw::Vec2 p = item->getParent()->getPosition();
    EXPECT_FLOAT_EQ(p.x, 130 + 125 * (i % 5)) << i;
    EXPECT_FLOAT_EQ(p.y, i < 5 ? 640 : 400) << i;
  }
  EXPECT_FLOAT_EQ(picker->bandaidCloseMenu->getPositionX(), 702);
  EXPECT_FLOAT_EQ(picker->bandaidCloseMenu->getPositionY(), 754);
  // Still for half a second, then out to +10, over to -10 and back to 0.
  float lo = 0, hi = 0;
  for (int f = 0; f < 90; ++f) {
    if (h.time() < 0.45) {
      EXPECT_FLOAT_EQ(picker->bandaidCloseItem->getRotation(), 0);
    }
    lo = std::min(lo, picker->bandaidCloseItem->getRotation());
    hi = std::max(hi, picker->bandaidCloseItem->getRotation());
    h.frames(1);
  }
  EXPECT_NEAR(hi, 10, 1e-3);
  EXPECT_NEAR(lo, -10, 1e-3);
  EXPECT_FLOAT_EQ(picker->bandaidCloseItem->getRotation(), 0);
  EXPECT_TRUE(missingAssets().empty());
}

TEST_F(BandagePickerTest, ChoosingADesignStoresItAndRaisesTheFlagHalfASecondLater) {
  h.advance(0.25f);
  h.tap(thumb(7));
  EXPECT_EQ(state().bandaidColour, 7);
  EXPECT_TRUE(played("button_pressed.mp3"));
  h.advance(0.4f);
  EXPECT_FALSE(state().bandaidChosen);
  EXPECT_TRUE(picker->isVisible());
  EXPECT_FLOAT_EQ(picker->bandaidPlateItem->getScaleX(), 0);
  EXPECT_FLOAT_EQ(picker->bandaidThumbItems[0]->getScaleY(), 0);
  h.advance(0.1f);
  EXPECT_TRUE(state().bandaidChosen);
  EXPECT_FALSE(picker->isVisible());
  EXPECT_EQ(picker->getParent(), probe);  // stays in the scene, hidden
}

TEST_F(BandagePickerTest, ClosingWithoutAChoiceKeepsTheStoredDesign) {
  for (int before : {1, 4}) {
    state().bandaidColour = before;
    state().bandaidChosen = false;
    picker->setVisible(true);
    picker->bandaidCloseItem->setScale(1);
    h.advance(0.25f);
    h.tap(worldCentre("bandaidCloseItem"));
    h.advance(0.55f);
    EXPECT_EQ(state().bandaidColour, before);
    EXPECT_TRUE(state().bandaidChosen);
    EXPECT_FALSE(picker->isVisible());
  }
}

TEST_F(BandagePickerTest, AThumbnailCaughtWhileClosingCountsAndHidesAgain) {
  h.advance(0.25f);
  pw::Vec2 second = thumb(3);
  h.tap(thumb(9));
  h.advance(0.05f);  // the thumbnails are still shrinking: one can be caught
  h.tap(second);
  EXPECT_EQ(state().bandaidColour, 3);
  h.advance(0.4f);
  EXPECT_TRUE(state().bandaidChosen);  // the first closing's HideLayer
  state().bandaidChosen = false;       // as the scene's poll would
  h.advance(0.15f);
  EXPECT_TRUE(state().bandaidChosen);  // the second one
  EXPECT_EQ(state().bandaidColour, 3);
}

TEST_F(BandagePickerTest, WhileShownNoTouchReachesTheSceneUnderneath) {
  h.advance(0.25f);
  // Corners, the scene's own menu button and a spot between thumbnails: nothing goes through.
  for (pw::Vec2 p : {pw::Vec2{2, 2}, pw::Vec2{766, 1022}, pw::Vec2{698, 450}, pw::Vec2{190, 520}}) {
    h.tap(p);
    h.drag(p, p + pw::Vec2{30, 30}, 3, 0.05f);
  }
  EXPECT_EQ(probe->began, 0);
  EXPECT_EQ(menuTaps, 0);
  EXPECT_EQ(state().bandaidColour, 1);
  // Also during the closing delay, when the thumbnails have shrunk to nothing (and no longer
  // answer at all, wherever the finger lands).
  state().bandaidColour = 5;
  h.tap(worldCentre("bandaidCloseItem"));
  h.advance(0.3f);
  h.tap({130, 640});
  h.tap({698, 450});
  EXPECT_EQ(state().bandaidColour, 5);
  EXPECT_EQ(probe->began, 0);
  EXPECT_EQ(menuTaps, 0);
  h.advance(0.3f);
  ASSERT_FALSE(picker->isVisible());
  h.tap({698, 450});
  h.tap({2, 2});
  EXPECT_EQ(menuTaps, 1);
  EXPECT_EQ(probe->began, 1);
}

// Once it has closed, the back key is the scene's again: with the treatment's board open it
// only closes the board, where the hidden picker sent the child to the title.
TEST_F(BandagePickerTest, BackKeyGoesToTheTitleOnlyWhileThePickerShows) {
  picker->HideLayer();
  h.back();
  h.frames(1);
  EXPECT_EQ(screen<HelloWorld>(), nullptr) << "the hidden picker took the back key";
  picker->setVisible(true);
  h.back();
  h.frames(1);
  EXPECT_NE(screen<HelloWorld>(), nullptr);
}

}  // namespace
