// Touch dispatch through the director's queue: priorities, swallowing, all-touches layers.
#include <gtest/gtest.h>

#include "platform/Harness.h"
#include "render/Texture.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/Menu.h"
#include "scene/Sprite.h"

using namespace pw;

namespace {
// Each entry is the callback's name plus the size of the touch set it got, so "moved2" is one call
// carrying two fingers, while two separate calls would leave "moved1" twice.
struct Recorder : Layer {
  std::vector<std::string> seen;
  static Recorder* make() {
    auto* r = new Recorder();
    r->init();
    r->setTouchEnabled(true);
    return autoreleased(r);
  }
  void onTouchesBegan(const TouchSet& t) override { seen.push_back("began" + std::to_string(t.size())); }
  void onTouchesMoved(const TouchSet& t) override { seen.push_back("moved" + std::to_string(t.size())); }
  void onTouchesEnded(const TouchSet& t) override { seen.push_back("ended" + std::to_string(t.size())); }
};

struct Targeted : Layer {
  int priority;
  bool swallow;
  // Borrowed from the test's stack, so the layer must get no touch once the test body has
  // returned.
  std::vector<std::string>* log;
  std::string tag;
  static Targeted* make(int p, bool s, std::vector<std::string>* log, std::string tag) {
    auto* t = new Targeted();
    t->init();
    // These fields have no initialisers, and registration and the callbacks read them, so they are
    // filled before touch is enabled.
    t->priority = p;
    t->swallow = s;
    t->log = log;
    t->tag = tag;
    t->setTouchEnabled(true);
    return autoreleased(t);
  }
  // Replaces the layer's own registration to choose priority and swallowing, and so has to set
  // registered_ itself.
  void registerWithTouchDispatcher() override {
    Director::shared()->touchDispatcher().addTargetedHandler(this, priority, swallow);
    registered_ = true;
  }
  // Returning true claims the touch: this handler then gets its moves and its end, and if it
  // swallows, handlers after it get nothing.
  bool onTouchBegan(Touch*) override { log->push_back(tag + ".began"); return true; }
  void onTouchMoved(Touch*) override { log->push_back(tag + ".moved"); }
  void onTouchEnded(Touch*) override { log->push_back(tag + ".ended"); }
};

// Counts activations through the caller's pointer, which must outlive the item. Scaled to 64 units
// and centred at (384, 512), the button covers x 352 to 416 and y 480 to 544; the tests choose
// their points inside or outside that box.
MenuItemImage* button(int* hits) {
  static uint8_t px[4 * 16 * 16] = {};
  auto* tex = Texture::createWithRGBA(16, 16, px, "test-button");
  auto* item = MenuItemImage::createWithSprites(Sprite::createWithTexture(tex), nullptr, nullptr,
                                                [hits](Ref*) { ++*hits; });
  item->setScale(4);  // 64 x 64
  return item;
}

// A menu registered like the game's button panels: priority 0, not swallowing.
Menu* panelWith(MenuItem* item) {
  auto* m = Menu::createWithItems({item});
  m->setHandlerPriority(0);
  m->setSwallowsTouches(false);
  return m;
}

// The director is shared by the whole process, so it is reset on both sides of each test. The view
// has the design's own size, 768 x 1024, and one frame runs with the scene before the test adds to
// it.
class TouchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::shared()->reset();
    Director::shared()->setViewSize(768, 1024);
    scene = Scene::create();
    Director::shared()->runWithScene(scene);
    h.frames(1);
  }
  void TearDown() override { Director::shared()->reset(); }
  Scene* scene = nullptr;
  Harness h;
};
}  // namespace

TEST_F(TouchTest, AMenuOverAPanelTakesTheTouchAlone) {
  int menuHits = 0, panelHits = 0;
  auto* layer = Recorder::make();
  scene->addChild(layer);
  auto* panel = panelWith(button(&panelHits));
  // Unlike the panel, this menu keeps the default priority and swallowing, so it is asked first
  // and its claim hides even the began from panel and layer.
  auto* menu = Menu::createWithItems({button(&menuHits)});
  scene->addChild(panel);
  scene->addChild(menu);  // both at the window centre
  h.tap({384, 512});
  EXPECT_EQ(menuHits, 1);
  EXPECT_EQ(panelHits, 0);
  EXPECT_TRUE(layer->seen.empty());
}

TEST_F(TouchTest, APanelActivatesOnLiftAndTheLayerStillSeesTheWholeTouch) {
  int hits = 0;
  auto* layer = Recorder::make();
  scene->addChild(layer);
  scene->addChild(panelWith(button(&hits)));
  h.down({384, 512});
  // A move of 6 by 3 units stays inside the button, so the lift still counts.
  h.move({390, 515});
  EXPECT_EQ(hits, 0);
  h.up({390, 515});
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(layer->seen, (std::vector<std::string>{"began1", "moved1", "ended1"}));
}

TEST_F(TouchTest, HiddenOrDisabledMenusTakeNothing) {
  int hits = 0;
  auto* layer = Recorder::make();
  scene->addChild(layer);
  auto* menu = Menu::createWithItems({button(&hits)});
  scene->addChild(menu);
  menu->setVisible(false);
  h.tap({384, 512});
  menu->setVisible(true);
  menu->setEnabled(false);
  h.tap({384, 512});
  EXPECT_EQ(hits, 0);
  // Two taps, each a began and an ended with no move between: 2 x 2 = 4.
  EXPECT_EQ(layer->seen.size(), 4u);  // both touches went on to the layer
}

TEST_F(TouchTest, LiftingOutsideTheItemDoesNotActivate) {
  int hits = 0;
  scene->addChild(Menu::createWithItems({button(&hits)}));
  h.down({384, 512});
  // Far outside the button's box, so the press is given up before the lift.
  h.move({600, 900});
  h.up({600, 900});
  EXPECT_EQ(hits, 0);
}

TEST_F(TouchTest, PrioritiesOrderTargetedHandlersAndSwallowingStopsTheRest) {
  std::vector<std::string> log;
  auto* layer = Recorder::make();
  scene->addChild(layer);
  // Added in the order 0, -150, -128 but called from the lowest number up. "strip" claims without
  // swallowing, "menu" claims and swallows, so "p0" and the layer behind the targeted handlers see
  // neither the start nor the end.
  scene->addChild(Targeted::make(0, false, &log, "p0"));
  scene->addChild(Targeted::make(-150, false, &log, "strip"));
  scene->addChild(Targeted::make(-128, true, &log, "menu"));
  h.tap({10, 10});
  EXPECT_EQ(log, (std::vector<std::string>{"strip.began", "menu.began", "strip.ended", "menu.ended"}));
  EXPECT_TRUE(layer->seen.empty());
}

TEST_F(TouchTest, SeveralFingersKeepTheirOwnIdsAndMovesArriveTogether) {
  std::vector<std::string> log;
  auto* layer = Recorder::make();
  scene->addChild(layer);
  auto* d = Director::shared();
  d->queueTouch(TouchDispatcher::Phase::Began, 0, d->designToView({100, 100}));
  d->queueTouch(TouchDispatcher::Phase::Began, 1, d->designToView({200, 100}));
  h.frames(1);
  // Both moves are queued before one frame and reach the layer as a single call with two touches.
  // The presses and lifts still come one call per finger.
  d->queueTouch(TouchDispatcher::Phase::Moved, 0, d->designToView({90, 100}));
  d->queueTouch(TouchDispatcher::Phase::Moved, 1, d->designToView({210, 100}));
  d->queueTouch(TouchDispatcher::Phase::Ended, 0, d->designToView({90, 100}));
  d->queueTouch(TouchDispatcher::Phase::Ended, 1, d->designToView({210, 100}));
  h.frames(1);  // a press and a release in one frame both arrive
  EXPECT_EQ(layer->seen, (std::vector<std::string>{"began1", "began1", "moved2", "ended1", "ended1"}));
}

TEST_F(TouchTest, ViewPixelsMapOntoTheDesignSpaceOnEachAxis) {
  auto* d = Director::shared();
  // The scales are 384 / 768 = 0.5 and 2048 / 1024 = 2. View y runs down and design y runs up:
  // view (192, 0) becomes x 192 / 0.5 = 384 at the top, 1024, and design (768, 0) becomes x 768 x
  // 0.5 = 384 at the bottom, 2048.
  d->setViewSize(384, 2048);  // exact fit: x halved, y doubled
  Vec2 p = d->viewToDesign({192, 0});
  EXPECT_EQ(p, Vec2(384, 1024));
  EXPECT_EQ(d->designToView({768, 0}), Vec2(384, 2048));
}
