// Frames drawn and skipped on a scripted clock: a still screen is drawn once, a moving one at
// most at the display rate, the first change after a rest on time, and the loop waits between.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "action/Action.h"
#include "platform/FramePacer.h"
#include "render/Renderer.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"

using namespace pw;

namespace {

// Draws nothing; counts the frames begun.
struct CountingRenderer : Renderer {
  int frames = 0;
  void beginFrame(int, int, Size) override { ++frames; }
  void endFrame() override {}
  void drawQuad(Texture*, const QuadVertex*, BlendFunc) override {}
  void drawColorRect(const Rect&, Color4F, BlendFunc) override {}
  void flush() override {}
  void setColorMask(bool, bool, bool, bool) override {}
  unsigned drawCallsThisFrame() const override { return 0; }
};

class FramePacingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director* d = Director::shared();
    d->reset();
    d->setViewSize(768, 1024);
    Renderer::setCurrent(&renderer);
    d->setDrawOnlyChanges(true);
    scene = Scene::create();
    layer = Layer::create();
    sprite = Sprite::create();
    layer->addChild(sprite);
    scene->addChild(layer);
    d->runWithScene(scene);
  }
  void TearDown() override {
    Director::shared()->reset();
    Renderer::setCurrent(nullptr);
  }

  // Plays the paced loop until `until` seconds on the scripted clock. A frame costs `cost`
  // seconds (0: a driver that ignores the swap interval returns at once). Things scheduled at a
  // time happen when the clock passes it, as input arriving during a wait.
  void play(double until, double cost = 0) {
    FramePacer::Loop loop;
    loop.now = [&] { return clock; };
    loop.wait = [&](double s) {
      EXPECT_GT(s, 0) << "a wait of nothing is a spin";
      ++waits;
      double to = clock + s;
      auto next = script.begin();
      if (next != script.end() && next->first < to) {
        clock = next->first;  // input wakes the wait early
        auto fn = next->second;
        script.erase(next);
        fn();
      } else {
        clock = to;
      }
      return true;
    };
    loop.frame = [&](float dt) {
      frameTimes.push_back(clock);
      dts.push_back(dt);
      if (Director::shared()->mainLoop(dt)) drawnTimes.push_back(clock);
      clock += cost;
    };
    while (clock < until) pacer.turn(loop);
  }
  int drawnBetween(double from, double to) const {
    int n = 0;
    for (double t : drawnTimes) n += t >= from && t < to;
    return n;
  }

  FramePacer pacer{60};
  CountingRenderer renderer;
  Scene* scene = nullptr;
  Layer* layer = nullptr;
  Sprite* sprite = nullptr;
  double clock = 0;
  int waits = 0;
  std::map<double, std::function<void()>> script;
  std::vector<double> frameTimes, drawnTimes;
  std::vector<float> dts;
};

}  // namespace

TEST_F(FramePacingTest, AStillScreenIsDrawnOnceAndTheLoopWaitsBetweenFrames) {
  play(3.0);
  EXPECT_EQ(drawnTimes.size(), 1u);
  EXPECT_EQ(drawnTimes.front(), 0.0);
  // The logic still runs at the display rate (timers stay on time), each frame after a wait.
  EXPECT_NEAR(double(frameTimes.size()), 180.0, 2.0);
  EXPECT_GE(waits, int(frameTimes.size()) - 1);
}

TEST_F(FramePacingTest, AMovingScreenIsDrawnAtMostAtTheDisplayRateEvenWhenFramesCostNothing) {
  sprite->runAction(RepeatForever::create(RotateBy::create(1, 90)));
  struct Case {
    double hz, expectFps;
  } cases[] = {{60, 60}, {0, 60}, {144, 60}, {30, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hz);
    double from = clock;
    drawnTimes.clear();
    pacer = FramePacer(c.hz);
    play(from + 2.0);
    for (double s = from; s + 1.0 <= from + 2.0 + 1e-9; s += 0.25) EXPECT_LE(drawnBetween(s, s + 1.0), c.expectFps + 1);
    EXPECT_GE(double(drawnTimes.size()), 2 * c.expectFps - 2);
  }
}

TEST_F(FramePacingTest, ALongFrameIsNotMadeUpWithABurst) {
  sprite->runAction(RepeatForever::create(RotateBy::create(1, 90)));
  play(0.5, 0.004);
  clock += 0.2;  // one stall
  size_t before = frameTimes.size();
  play(1.5, 0.004);
  ASSERT_GT(frameTimes.size(), before + 1);
  EXPECT_FLOAT_EQ(dts[before], float(FramePacer::kMaxFrameSeconds));  // capped, not 0.2 s
  for (size_t i = before + 1; i < frameTimes.size(); ++i)
    EXPECT_GE(frameTimes[i] - frameTimes[i - 1], 1.0 / 60 - 0.0011) << "frame " << i;
}

TEST_F(FramePacingTest, TheFirstChangeAfterARestIsDrawnWithinOneFrame) {
  // A touch, a timer that fires, and a change made from outside, each after a rest.
  Director* d = Director::shared();
  int touched = 0;
  struct Toucher : Layer {
    int* n;
    void onTouchesBegan(const TouchSet&) override { ++*n; }
  };
  auto* t = new Toucher();
  t->init();
  t->n = &touched;
  t->setTouchEnabled(true);
  layer->addChild(autoreleased(t));
  script[1.2037] = [&] { d->queueTouch(TouchDispatcher::Phase::Began, 0, {10, 10}); };
  sprite->scheduleOnce([&](float) {}, 2.0f, "later");
  script[3.3011] = [&] { sprite->setPosition(5, 5); };
  play(4.0);
  EXPECT_EQ(touched, 1);
  ASSERT_EQ(drawnTimes.size(), 4u);
  const double changes[] = {1.2037, 2.0, 3.3011};
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(drawnTimes[i + 1], changes[i] - 1.0 / 60);
    EXPECT_LE(drawnTimes[i + 1], changes[i] + 1.0 / 60 + 1e-6) << "change " << i;
  }
}

TEST_F(FramePacingTest, OnlyARealChangeOfWhatShowsDrawsAFrame) {
  Director* d = Director::shared();
  auto* other = Sprite::create();
  layer->addChild(other);
  d->mainLoop(0.016f);
  struct Case {
    const char* name;
    std::function<void()> same, change;
  } cases[] = {
      {"position", [&] { sprite->setPosition(sprite->getPosition()); }, [&] { sprite->setPositionX(3); }},
      {"scale", [&] { sprite->setScale(1); }, [&] { sprite->setScale(2, 1); }},
      {"rotation", [&] { sprite->setRotation(sprite->getRotation()); }, [&] { sprite->setRotation(10); }},
      {"opacity", [&] { sprite->setOpacity(sprite->getOpacity()); }, [&] { sprite->setOpacity(7); }},
      {"colour", [&] { sprite->setColor(sprite->getColor()); }, [&] { sprite->setColor({1, 2, 3}); }},
      {"visibility", [&] { sprite->setVisible(true); }, [&] { sprite->setVisible(false); }},
      {"anchor", [&] { sprite->setAnchorPoint(sprite->getAnchorPoint()); }, [&] { sprite->setAnchorPoint({0, 0}); }},
      {"picture rect", [&] { sprite->setTextureRect(sprite->getTextureRect()); }, [&] { sprite->setTextureRect({0, 0, 4, 4}); }},
      {"flip", [&] { sprite->setFlipX(false); }, [&] { sprite->setFlipX(true); }},
      {"order", [] {}, [&] { other->setZOrder(-1); }},
      {"child removed", [] {}, [&] { other->removeFromParent(); }},
      {"child added", [] {}, [&] { layer->addChild(Sprite::create()); }},
      {"action", [] {}, [&] { sprite->runAction(DelayTime::create(0.001f)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int before = renderer.frames;
    c.same();
    EXPECT_FALSE(d->mainLoop(0.016f));
    c.change();
    EXPECT_TRUE(d->mainLoop(0.016f));
    d->mainLoop(0.016f);  // an action started above runs out here
    EXPECT_FALSE(d->mainLoop(0.016f));
    EXPECT_LE(renderer.frames - before, 2);
  }
}

TEST_F(FramePacingTest, ChangesMadeWhileFramesAreNotDrawnAreDrawnByTheNextDrawnFrame) {
  Director* d = Director::shared();
  d->mainLoop(0.016f);
  d->setDrawFrames(false);  // headless stretches draw only their last frame
  sprite->setPosition(40, 40);
  d->mainLoop(0.016f);
  d->setDrawFrames(true);
  EXPECT_TRUE(d->mainLoop(0.016f));
  // Off, every frame is drawn: hosts that swap after each frame need a picture each time.
  d->setDrawOnlyChanges(false);
  EXPECT_TRUE(d->mainLoop(0.016f));
}
