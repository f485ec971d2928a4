// Runs scenes: the first one, push, replace (with or without a transition), pause and resume.
// Owns the scheduler, the action manager, the touch dispatcher, the back-key handlers and the
// input queue, and maps the view (window pixels, y down) onto the design space: stretched
// (exact fit) unless a driver asks for a letterbox.
// One hook runs on every push and replace: the place where a game fits its scenes.
// A replace takes effect at the next frame's scene switch; a second replace before then wins
// and the scene it displaces is freed unentered. The running scene is never freed mid-event.
// A scene can also be made at the switch itself, once the running one is gone and its unused
// pictures are freed, so the two never hold their pictures at the same time.
#pragma once
#include <functional>
#include <vector>

#include "action/ActionManager.h"
#include "base/Geometry.h"
#include "base/Viewport.h"
#include "input/TouchDispatcher.h"
#include "sched/Scheduler.h"

namespace pw {

class Layer;
class Renderer;
class Scene;

class Director {
 public:
  enum class SceneChange { Push, Replace };
  using SceneHook = std::function<void(SceneChange kind, Scene* incoming, Scene* running)>;

  static Director* shared();

  // View and design space.
  void setViewSize(int widthPx, int heightPx);
  Size getViewSize() const { return viewSize_; }
  bool hasView() const { return viewSize_.width > 0; }
  void setDesignResolutionSize(float w, float h);  // exact fit: each axis stretched on its own
  Size getWinSize() const { return designSize_; }  // the design size, once set
  // How the design fills the view; reset() puts back Stretch.
  void setViewFit(ViewFit fit) { fit_ = fit; }
  ViewFit viewFit() const { return fit_; }
  ViewportRect viewport() const;  // the picture's pixels within the view
  Vec2 viewToDesign(Vec2 viewPx) const;
  Vec2 designToView(Vec2 design) const;

  // Scenes.
  void runWithScene(Scene* s);
  void pushScene(Scene* s);
  void replaceScene(Scene* s);
  using SceneMaker = std::function<Scene*()>;
  // Replaces the running scene with the one make returns, made at the next scene switch after
  // the running scene has exited and been freed (at once when none runs).
  void replaceSceneMadeLater(SceneMaker make);
  void popScene();
  Scene* getRunningScene() const { return running_; }
  Scene* getPendingScene() const { return next_; }
  // Rises each time another scene starts running (never reset): a scene made after the one
  // it replaces was freed may have that one's address.
  unsigned sceneSwitchCount() const { return switches_; }
  void setSceneHook(SceneHook hook) { hook_ = std::move(hook); }
  // Called by a transition when it is done: the incoming scene has entered already.
  void finishTransition(Scene* transition, Scene* incoming);

  void pause();
  void resume();
  bool isPaused() const { return paused_; }

  Scheduler& scheduler() { return scheduler_; }
  ActionManager& actionManager() { return actions_; }
  TouchDispatcher& touchDispatcher() { return touches_; }

  // Input, queued by the drivers and delivered at the start of the next frame, in order.
  void queueTouch(TouchPhase phase, int id, Vec2 viewPx);
  void queueBackKey();
  // A touch reaches only the scene it began on: one that began before the running scene
  // started, or while input was off, is not handed on. And after each switch from one scene
  // to another, single-touch handlers (the buttons) take no touch that begins within this many
  // seconds of it, nor within as long of another touch begun meanwhile: the second tap of a
  // double tap that left one screen does not press the button under it on the next. 0 (the
  // default, and after reset) turns that off.
  void setButtonSettle(float seconds) { buttonSettle_ = seconds; }
  float buttonSettle() const { return buttonSettle_; }
  void addKeypadHandler(Layer* l);
  void removeKeypadHandler(Layer* l);
  void dispatchBackKey();

  // One frame: input, actions, call-backs, scene switch, drawing (when a renderer is current),
  // then the autorelease pool. dt in seconds, passed in by whoever owns the clock. True when
  // the frame was drawn.
  bool mainLoop(float dt);
  // On: a frame is drawn only when something that shows changed since the last drawn one
  // (FrameChanges); the picture drawn last stays. Off (the default): every frame is drawn, as a
  // host that swaps buffers after every frame needs.
  void setDrawOnlyChanges(bool on) { drawOnlyChanges_ = on; }
  bool drawsOnlyChanges() const { return drawOnlyChanges_; }
  // Headless runs that only look at the last frame of a stretch skip drawing the others
  // (llvmpipe spends nearly all of a frame filling pixels). Logic is the same either way.
  void setDrawFrames(bool on) { drawFrames_ = on; }
  void drawScene(Renderer& r);
  double totalTime() const { return totalTime_; }
  unsigned frameCount() const { return frames_; }
  unsigned drawnFrameCount() const { return drawnFrames_; }  // frames of mainLoop that drew

  // Ends the running scenes and clears every engine table (tests, process end).
  void reset();

 private:
  void setNextScene();
  void makeNextScene();
  void dispatchInput();
  void startedScene(bool afterAnother);  // the bookkeeping of every switch

  struct InputEvent {
    bool backKey;
    TouchPhase phase;
    int id;
    Vec2 view;
  };

  Scheduler scheduler_;
  ActionManager actions_;
  TouchDispatcher touches_;
  std::vector<Layer*> keypad_;
  std::vector<InputEvent> input_;
  std::vector<class Touch*> liveTouches_;
  std::vector<Scene*> stack_;  // retained; back() is the running scene once switched
  Scene* running_ = nullptr;
  Scene* next_ = nullptr;       // retained while pending
  SceneMaker make_;             // a replace made at the switch, pending
  unsigned switches_ = 0;
  bool nextEntered_ = false;    // next_ came from a finished transition
  bool sceneChanged_ = false;   // a scene was replaced in this loop: unused pictures go after it
  bool sendCleanup_ = false;
  float buttonSettle_ = 0;
  double buttonsLiveAt_ = 0;  // game time from which buttons take touches again
  SceneHook hook_;
  Size viewSize_;
  Size designSize_{768, 1024};
  ViewFit fit_ = ViewFit::Stretch;
  bool paused_ = false;
  bool drawFrames_ = true;
  bool drawOnlyChanges_ = false;
  unsigned drawnFrames_ = 0;
  double totalTime_ = 0;
  unsigned frames_ = 0;
};

}  // namespace pw
