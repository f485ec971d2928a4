// Scene lifecycle, replacement, pause, the scene hook, transitions and the back key.
#include <gtest/gtest.h>

#include "action/Action.h"
#include "platform/Harness.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/Transition.h"

using namespace pw;

namespace {
// The log the probes share. It is global because a probe writes its ".freed" line from its
// destructor, which can run after the test body has returned.
std::vector<std::string> g_events;

// A layer that logs what happens to it. onEnter and onExit call Layer first and log after, so on
// exit a child's line comes before its parent's: an overlay on a gives "overlay.exit", then
// "a.exit".
struct Probe : Layer {
  std::string id;
  static Probe* make(const std::string& id) {
    auto* p = new Probe();
    p->init();
    p->id = id;
    p->setTouchEnabled(true);
    p->setKeypadEnabled(true);
    // Nothing but the pool holds the probe yet: a test must add it to a scene or retain it before
    // the next drain.
    return autoreleased(p);
  }
  ~Probe() override { g_events.push_back(id + ".freed"); }
  void onEnter() override { Layer::onEnter(); g_events.push_back(id + ".enter"); }
  void onExit() override { Layer::onExit(); g_events.push_back(id + ".exit"); }
  void onTouchesBegan(const TouchSet&) override { g_events.push_back(id + ".touch"); }
  // Logs before running the handler, so the key stands in the list ahead of what the handler
  // causes.
  void keyBackClicked() override { g_events.push_back(id + ".back"); if (onBack) onBack(); }
  std::function<void()> onBack;
};

Scene* sceneWith(Probe* p) {
  auto* s = Scene::create();
  s->addChild(p);
  return s;
}

class DirectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::shared()->reset();
    Director::shared()->setViewSize(768, 1024);
    // Cleared after the reset, so lines logged while an earlier scene goes do not count for this
    // test.
    g_events.clear();
  }
  void TearDown() override { Director::shared()->reset(); }
  Harness h;
};
}  // namespace

TEST_F(DirectorTest, ReplaceExitsStopsAndFreesTheOldSceneAfterTheEvent) {
  auto* a = Probe::make("a");
  Director::shared()->runWithScene(sceneWith(a));
  h.frames(1);
  int ticks = 0;
  a->schedule([&](float) { ++ticks; }, "tick", 0);
  a->runAction(RepeatForever::create(RotateBy::create(1, 90)));
  h.frames(2);
  EXPECT_EQ(ticks, 2);
  a->onBack = [] { Director::shared()->replaceScene(sceneWith(Probe::make("b"))); };
  h.back();
  // a is freed last, after its own back handler has returned: the handler is a member of a, so
  // freeing a sooner would destroy a function still running.
  EXPECT_EQ(g_events, (std::vector<std::string>{"a.enter", "a.back", "a.exit", "b.enter", "a.freed"}));
  EXPECT_EQ(Director::shared()->actionManager().numberOfRunningActionsInTarget(a), 0u);
}

// A scene made at the switch is made after the old one has exited and been freed; a later
// replace in the same frame wins and the maker never runs.
TEST_F(DirectorTest, AReplaceMadeLaterIsMadeOnceTheOldSceneIsFreed) {
  auto* a = Probe::make("a");
  Director::shared()->runWithScene(sceneWith(a));
  h.frames(1);
  // Gives back a function that logs when it is called, which shows the moment the Director makes
  // the scene.
  auto maker = [](const char* id) {
    return [id] {
      g_events.push_back(std::string(id) + ".made");
      return sceneWith(Probe::make(id));
    };
  };
  a->onBack = [&] { Director::shared()->replaceSceneMadeLater(maker("b")); };
  h.back();
  // Unlike with a plain replace, "a.freed" comes before "b.made", so the two probes are not alive
  // together.
  EXPECT_EQ(g_events, (std::vector<std::string>{"a.enter", "a.back", "a.exit", "a.freed", "b.made", "b.enter"}));

  g_events.clear();
  Director::shared()->replaceSceneMadeLater(maker("c"));
  Director::shared()->replaceScene(sceneWith(Probe::make("d")));
  h.frames(1);
  EXPECT_EQ(g_events, (std::vector<std::string>{"b.exit", "d.enter", "b.freed"}));
}

TEST_F(DirectorTest, TwoReplacesInOneFrameActOnTheLastOnlyAndFreeTheOtherUnentered) {
  auto* a = Probe::make("a");
  Director::shared()->runWithScene(sceneWith(a));
  h.frames(1);
  // Two handlers answer the same back key, as an overlay and its scene can.
  auto* overlay = Probe::make("overlay");
  a->addChild(overlay);
  a->onBack = [] { Director::shared()->replaceScene(sceneWith(Probe::make("level"))); };
  // Asked after the handler of a has run, so this request is the one that holds.
  overlay->onBack = [] { Director::shared()->replaceScene(sceneWith(Probe::make("title"))); };
  g_events.clear();
  h.back();
  // "level" never enters; it goes with the frame's pool.
  EXPECT_EQ(g_events, (std::vector<std::string>{"a.back", "overlay.back", "overlay.exit", "a.exit", "title.enter",
                                                "a.freed", "overlay.freed", "level.freed"}));
}

TEST_F(DirectorTest, PauseStopsCallbacksAndActionsUntilResume) {
  auto* a = Probe::make("a");
  Director::shared()->runWithScene(sceneWith(a));
  h.frames(1);
  int ticks = 0;
  a->schedule([&](float) { ++ticks; }, "tick", 0);
  a->runAction(MoveBy::create(1.0f, {60, 0}));
  // Six frames of 1/60 s are 0.1 s, and a move of 60 in 1 s has then covered 6. The 30 paused
  // frames add nothing; six more give 12 ticks and x = 12.
  h.frames(6);
  Director::shared()->pause();
  h.frames(30);
  EXPECT_EQ(ticks, 6);
  EXPECT_NEAR(a->getPositionX(), 6, 1e-3);
  Director::shared()->resume();
  h.frames(6);
  EXPECT_EQ(ticks, 12);
  EXPECT_NEAR(a->getPositionX(), 12, 1e-3);
}

TEST_F(DirectorTest, TheHookRunsOnEveryPushAndReplace) {
  std::vector<std::string> kinds;
  Director::shared()->setSceneHook([&](Director::SceneChange k, Scene* in, Scene* running) {
    kinds.push_back(k == Director::SceneChange::Push ? "push" : "replace");
    in->setScaleY(0.5f);
  });
  Director::shared()->runWithScene(sceneWith(Probe::make("a")));
  h.frames(1);
  Director::shared()->replaceScene(sceneWith(Probe::make("b")));
  h.frames(1);
  EXPECT_EQ(kinds, (std::vector<std::string>{"push", "replace"}));
  EXPECT_EQ(Director::shared()->getRunningScene()->getScaleY(), 0.5f);
}

TEST_F(DirectorTest, AFadeTakesItsTimeBlocksInputAndHandsOverThroughTheHook) {
  std::vector<std::string> kinds;
  Director::shared()->runWithScene(sceneWith(Probe::make("a")));
  h.frames(1);
  // Set once a is running, so its push is not in the list: the hook sees the fade, then the scene
  // of b when the fade hands over.
  Director::shared()->setSceneHook([&](Director::SceneChange, Scene* in, Scene*) {
    kinds.push_back(in->isTransition() ? "transition" : "scene");
  });
  auto* b = Probe::make("b");
  Director::shared()->replaceScene(TransitionFade::create(1.0f, sceneWith(b)));
  h.frames(2);
  ASSERT_TRUE(Director::shared()->getRunningScene()->isTransition());
  g_events.clear();
  h.tap({100, 100});
  h.back();
  EXPECT_TRUE(g_events.empty());  // neither scene hears anything
  h.advance(1.0f);
  EXPECT_FALSE(Director::shared()->getRunningScene()->isTransition());
  EXPECT_EQ(Director::shared()->getRunningScene()->getChildren()[0], b);
  EXPECT_EQ(kinds, (std::vector<std::string>{"transition", "scene"}));
  h.tap({100, 100});
  EXPECT_EQ(g_events.back(), "b.touch");
}

TEST(RefCounting, AutoreleasedObjectsLiveUntilTheDrainUnlessRetained) {
  struct Counted : Ref {
    int* alive;
    explicit Counted(int* a) : alive(a) { ++*alive; }
    ~Counted() override { --*alive; }
  };
  int alive = 0;
  // kept has two holds, the pool's and the retain below; the drain drops the first and release the
  // second. The other object has just the pool's and dies at the drain.
  auto* kept = autoreleased(new Counted(&alive));
  autoreleased(new Counted(&alive));
  kept->retain();
  EXPECT_EQ(alive, 2);
  AutoreleasePool::shared().drain();
  EXPECT_EQ(alive, 1);
  kept->release();
  EXPECT_EQ(alive, 0);
}

// A fade whose incoming scene waits for something (a file being written): it starts at once,
// makes the scene the frame it is ready, and ends on time; not ready by its middle, it holds
// there, all colour, and runs its second half once the scene is made.
TEST_F(DirectorTest, AFadeMadeLaterStartsAtOnceAndHoldsAtItsMiddleUntilItsSceneIsReady) {
  struct Case { float readyAt, endsAfter; };
  // Half of a 1 s fade is 0.5 s. Ready at 0.2, it is not held and ends at 1.0; ready at 0.8, it
  // waits at the middle and then needs 0.5 s more, so 1.3.
  for (Case c : {Case{0.2f, 1.0f}, Case{0.8f, 1.3f}}) {
    SCOPED_TRACE(c.readyAt);
    // SetUp ran once for the whole test, so the second case needs its own fresh Director.
    Director::shared()->reset();
    Director::shared()->setViewSize(768, 1024);
    Director::shared()->runWithScene(sceneWith(Probe::make("a")));
    h.frames(1);
    bool ready = false;
    int made = 0;
    Probe* b = Probe::make("b");
    // b is made here but put in a scene only when the maker runs, frames later; without this
    // retain the pool would free it first. The release at the end of the loop matches it.
    b->retain();
    Director::shared()->replaceScene(TransitionFade::createMadeLater(
        1.0f, [&] { ++made; return sceneWith(b); }, [&] { return ready; }));
    const double start = h.time();
    h.frames(1);
    auto* fade = dynamic_cast<TransitionFade*>(Director::shared()->getRunningScene());
    ASSERT_NE(fade, nullptr) << "the fade runs from the next frame";
    while (h.time() - start < c.readyAt) h.frames(1);
    EXPECT_EQ(made, 0);
    // While the scene is not ready, progress may reach 0.5 but not pass it.
    EXPECT_LE(fade->progress(), 0.5f);
    ready = true;
    h.frames(2);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(fade->getInScene()->getChildren()[0], b);
    while (h.time() - start < c.endsAfter - 0.05) h.frames(1);
    // Looks about 0.05 s before the expected end; the advance of 0.1 s then lands about 0.05 s
    // past it, so the end is pinned to within a few frames.
    EXPECT_TRUE(Director::shared()->getRunningScene()->isTransition());
    h.advance(0.1f);
    EXPECT_FALSE(Director::shared()->getRunningScene()->isTransition());
    EXPECT_EQ(Director::shared()->getRunningScene()->getChildren()[0], b);
    EXPECT_EQ(made, 1);
    b->release();
  }
}
