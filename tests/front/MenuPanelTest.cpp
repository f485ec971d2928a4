// The button panel: activation on lift, and every touch still reaching the scene layer.
#include <string>
#include <vector>

#include "kit/MenuPanel.h"
#include "scene/Director.h"
#include "scene/Menu.h"
#include "support/GameTest.h"

namespace {

// A scene layer in all-touches mode that writes down what it receives.
class RecordingLayer : public pw::Layer {
 public:
  static RecordingLayer* create() {
    auto* l = new RecordingLayer();
    l->init();
    l->setTouchEnabled(true);
    return pw::autoreleased(l);
  }
  void onTouchesBegan(const pw::TouchSet&) override { events.push_back("began"); }
  void onTouchesMoved(const pw::TouchSet&) override { events.push_back("moved"); }
  void onTouchesEnded(const pw::TouchSet&) override { events.push_back("ended"); }
  std::vector<std::string> events;
};

class MenuPanelTest : public GameTest {
 protected:
  // A scene with the recording layer holding one panel with one button centred on `at`.
  void build(pw::Vec2 at = {300, 400}) {
    // May be called again within a test: it makes a new scene and points layer, item and panel at
    // the new nodes, but leaves activations as it was. The scene is shown last, with the whole
    // tree already in place.
    pw::Scene* s = pw::Scene::create();
    layer = RecordingLayer::create();
    s->addChild(layer);
    item = pw::MenuItemImage::create("start.png", "start.png", [this](pw::Ref*) { ++activations; });
    panel = MenuPanel::create(item);
    panel->setPosition(at);
    layer->addChild(panel);
    show(s);
  }

  // Plain pointers into the scene built last; the fixture does not own these nodes.
  RecordingLayer* layer = nullptr;
  pw::MenuItemImage* item = nullptr;
  MenuPanel* panel = nullptr;
  int activations = 0;
};

using Events = std::vector<std::string>;

TEST_F(MenuPanelTest, TapActivatesOnLiftAndTheLayerSeesTheWholeTouch) {
  build();
  h.down({300, 400});
  h.move({305, 402});
  EXPECT_EQ(activations, 0) << "a panel button fires on lift, not on touch-down";
  h.up({305, 402});
  EXPECT_EQ(activations, 1);
  EXPECT_EQ(layer->events, (Events{"began", "moved", "ended"}));
}

TEST_F(MenuPanelTest, LiftOutsideTheButtonDoesNotActivate) {
  build();
  h.drag({300, 400}, {700, 900}, 5, 0.1f);
  EXPECT_EQ(activations, 0);
  // Only the ends of the list are checked, since the number of moves between them depends on how
  // the drag is stepped.
  EXPECT_EQ(layer->events.front(), "began");
  EXPECT_EQ(layer->events.back(), "ended");
}

TEST_F(MenuPanelTest, OrdinaryMenuOverAPanelTakesTheTouchAlone) {
  build();
  int menuHits = 0;
  auto* over = pw::MenuItemImage::create("start.png", "start.png", [&](pw::Ref*) { ++menuHits; });
  // With the default priority and swallowing, this menu is asked before the panel at priority 0.
  // Its claim keeps the touch even from the layer that is its own parent.
  pw::Menu* menu = pw::Menu::createWithItems({over});
  menu->setPosition(300, 400);
  layer->addChild(menu, 10);
  h.frames(1);
  h.tap({300, 400});
  EXPECT_EQ(menuHits, 1);
  EXPECT_EQ(activations, 0);
  EXPECT_TRUE(layer->events.empty()) << "the ordinary menu swallows its touch";
}

TEST_F(MenuPanelTest, HiddenOrDisabledPanelTakesNothingButTheLayerStillDoes) {
  struct Case {
    const char* what;
    // Plain function pointers: the lambdas below capture nothing and get the current panel and
    // item as arguments, because each round builds new ones.
    void (*apply)(MenuPanel*, pw::MenuItemImage*);
  };
  const Case cases[] = {
      {"panel hidden", [](MenuPanel* p, pw::MenuItemImage*) { p->setVisible(false); }},
      {"panel disabled", [](MenuPanel* p, pw::MenuItemImage*) { p->setEnabled(false); }},
      {"item disabled", [](MenuPanel*, pw::MenuItemImage* i) { i->setEnabled(false); }},
      {"item hidden", [](MenuPanel*, pw::MenuItemImage* i) { i->setVisible(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // build does not reset the counter, so each case does it here.
    activations = 0;
    build();
    c.apply(panel, item);
    h.tap({300, 400});
    EXPECT_EQ(activations, 0);
    // The layer is new in each round, so the list holds this tap alone: a press and a lift, with
    // no move.
    EXPECT_EQ(layer->events, (Events{"began", "ended"}));
  }
}

TEST_F(MenuPanelTest, TwoPanelsUnderOneFingerBothSeeTheTouch) {
  // Neither swallows, so a button of a second panel lying under the first one fires as well.
  build();
  int second = 0;
  auto* other = pw::MenuItemImage::create("start.png", "start.png", [&](pw::Ref*) { ++second; });
  MenuPanel* p2 = MenuPanel::create(other);
  p2->setPosition(300, 400);
  layer->addChild(p2);
  h.frames(1);
  // The first panel's claim does not end the dispatch, so the second panel and then the layer get
  // the same touch. One tap therefore adds one to each counter.
  h.tap({300, 400});
  EXPECT_EQ(activations, 1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(layer->events, (Events{"began", "ended"}));
}

TEST_F(MenuPanelTest, RegistersAtPriorityZeroWithoutSwallowing) {
  build();
  // Showing the scene in build is what registers the panel; no test code does it directly.
  EXPECT_TRUE(pw::Director::shared()->touchDispatcher().hasHandler(panel));
  EXPECT_EQ(panel->touchPriority(), 0);
  EXPECT_FALSE(panel->swallowsTouches());
  panel->removeFromParent();
  EXPECT_FALSE(pw::Director::shared()->touchDispatcher().hasHandler(panel)) << "leaving the scene unregisters";
}

TEST_F(MenuPanelTest, CreationForms) {
  // The items have no callback, which is enough here because nothing is tapped.
  auto fresh = [] { return pw::MenuItemImage::create("start.png", "start.png", nullptr); };
  using Nodes = std::vector<pw::Node*>;

  // Five ways to get an empty panel rather than a null one. In the third the list starts with
  // null, so the real item after it is dropped; in the fourth a null first item drops the list
  // that follows it.
  MenuPanel* empty[] = {MenuPanel::create(), MenuPanel::create(nullptr), MenuPanel::create({nullptr, fresh()}),
                        MenuPanel::createWithItems(nullptr, {fresh()}), MenuPanel::createWithArray(nullptr)};
  for (MenuPanel* p : empty) {
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getChildrenCount(), 0u);
  }

  pw::MenuItem *a = fresh(), *b = fresh(), *c = fresh();
  // c comes after the null and is left out, although it is a real item.
  EXPECT_EQ(MenuPanel::create({a, b, nullptr, c})->getChildren(), (Nodes{a, b})) << "the list ends at the first null";
  // New items again, because a and b are already children of the panel above.
  a = fresh(), b = fresh(), c = fresh();
  // The first argument leads and the list follows in its given order, so c with {b, a} gives c, b,
  // a.
  EXPECT_EQ(MenuPanel::createWithItems(c, {b, a})->getChildren(), (Nodes{c, b, a}));
  b = fresh(), c = fresh();
  std::vector<pw::MenuItem*> array{b, c};
  // Taken by pointer, so a null array is possible, as in the empty cases above. A null array gives
  // no children, while this one keeps its order b, c.
  MenuPanel* fromArray = MenuPanel::createWithArray(&array);
  EXPECT_EQ(fromArray->getChildren(), (Nodes{b, c}));
  const pw::Size win = pw::Director::shared()->getWinSize();
  EXPECT_EQ(fromArray->getPosition(), (pw::Vec2{win.width / 2, win.height / 2})) << "menus centre in the window";
}

}  // namespace
