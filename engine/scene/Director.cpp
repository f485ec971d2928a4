#include "scene/Director.h"

#include <algorithm>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "base/Log.h"
#include "base/Ref.h"
#include "input/Touch.h"
#include "platform/FileWrites.h"
#include "render/Renderer.h"
#include "render/TextureCache.h"
#include "scene/FrameChanges.h"
#include "scene/Layer.h"
#include "scene/Transition.h"

namespace pw {

namespace {
// Pictures decoded ahead go on GL half a MiB a frame, so that with what a frame's own drawing
// uploads no frame sends more than a MiB: a 3 MiB background takes six frames of a fade.
constexpr size_t kUploadBytesPerFrame = 512u << 10;

// The old scene's pictures were decoded on other threads and freed in pieces: their blocks sit
// in heaps that glibc does not give back by itself.
void giveBackFreedMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}
}  // namespace

Director* Director::shared() {
  static Director d;
  return &d;
}

void Director::setViewSize(int w, int h) {
  viewSize_ = Size(float(w), float(h));
  FrameChanges::mark();
}

void Director::setDesignResolutionSize(float w, float h) {
  PW_ASSERT(w > 0 && h > 0, "design resolution must be positive");
  designSize_ = Size(w, h);
}

ViewportRect Director::viewport() const {
  if (!hasView()) return {0, 0, int(designSize_.width), int(designSize_.height)};
  return fitViewport(fit_, int(viewSize_.width), int(viewSize_.height), designSize_);
}

// View pixels run from the top-left, y down; the viewport and the design from the bottom-left.
Vec2 Director::viewToDesign(Vec2 v) const {
  if (!hasView()) return {v.x, designSize_.height - v.y};
  ViewportRect p = viewport();
  float up = viewSize_.height - v.y;
  return {(v.x - float(p.x)) * designSize_.width / float(p.w), (up - float(p.y)) * designSize_.height / float(p.h)};
}

Vec2 Director::designToView(Vec2 d) const {
  if (!hasView()) return {d.x, designSize_.height - d.y};
  ViewportRect p = viewport();
  float up = float(p.y) + d.y * float(p.h) / designSize_.height;
  return {float(p.x) + d.x * float(p.w) / designSize_.width, viewSize_.height - up};
}

void Director::runWithScene(Scene* s) {
  PW_ASSERT(s != nullptr, "runWithScene of null");
  PW_ASSERT(running_ == nullptr && stack_.empty(), "runWithScene while a scene runs");
  pushScene(s);
}

void Director::pushScene(Scene* s) {
  PW_ASSERT(s != nullptr, "pushScene of null");
  if (hook_) hook_(SceneChange::Push, s, running_);
  make_ = nullptr;
  sendCleanup_ = false;
  s->retain();
  stack_.push_back(s);
  s->retain();
  if (next_) next_->release();
  next_ = s;
  nextEntered_ = false;
}

void Director::replaceScene(Scene* s) {
  PW_ASSERT(s != nullptr, "replaceScene of null");
  if (stack_.empty()) {
    runWithScene(s);
    return;
  }
  if (hook_) hook_(SceneChange::Replace, s, running_);
  make_ = nullptr;
  sendCleanup_ = true;
  s->retain();
  stack_.back()->release();
  stack_.back() = s;
  s->retain();
  if (next_) next_->release();  // a replace still pending is dropped, never entered
  next_ = s;
  nextEntered_ = false;
}

void Director::popScene() {
  PW_ASSERT(!stack_.empty(), "popScene with no scene");
  stack_.back()->release();
  stack_.pop_back();
  make_ = nullptr;
  if (stack_.empty()) return;
  sendCleanup_ = true;
  stack_.back()->retain();
  if (next_) next_->release();
  next_ = stack_.back();
  nextEntered_ = false;
}

void Director::replaceSceneMadeLater(SceneMaker make) {
  PW_ASSERT(bool(make), "replaceSceneMadeLater without a maker");
  if (stack_.empty()) {
    runWithScene(make());
    return;
  }
  if (next_) next_->release(), next_ = nullptr;  // a replace still pending is dropped, never entered
  make_ = std::move(make);
}

void Director::finishTransition(Scene* transition, Scene* incoming) {
  if (running_ != transition) return;
  if (hook_) hook_(SceneChange::Replace, incoming, running_);
  make_ = nullptr;
  sendCleanup_ = true;
  incoming->retain();
  stack_.back()->release();
  stack_.back() = incoming;
  incoming->retain();
  if (next_) next_->release();
  next_ = incoming;
  nextEntered_ = true;
}

void Director::setNextScene() {
  Scene* next = next_;
  next_ = nullptr;
  bool entered = nextEntered_;
  nextEntered_ = false;
  Scene* old = running_;
  if (next->isTransition()) {
    static_cast<TransitionScene*>(next)->setOutScene(old);  // keeps running until the fade is over
  } else if (old) {
    old->onExitTransitionDidStart();
    old->onExit();
    if (sendCleanup_) old->cleanup();
  }
  running_ = next;  // the reference next_ held
  startedScene(old != nullptr);
  if (entered) running_->onEnterTransitionDidFinish();
  else {
    running_->onEnter();
    running_->onEnterTransitionDidFinish();
  }
  if (old) old->release();
}

void Director::makeNextScene() {
  SceneMaker make = std::move(make_);
  make_ = nullptr;
  if (Scene* old = running_) {
    old->onExitTransitionDidStart();
    old->onExit();
    old->cleanup();
    running_ = nullptr;
    old->release();  // the reference running_ held
  }
  stack_.back()->release();  // the stack's
  stack_.pop_back();
  AutoreleasePool::shared().drain();
  TextureCache::shared().removeUnusedPictures(TextureCache::Prefetches::Keep);  // the new scene may take them
  giveBackFreedMemory();
  Scene* s = make();
  PW_ASSERT(s != nullptr, "a scene maker returned null");
  if (hook_) hook_(SceneChange::Replace, s, nullptr);
  s->retain();
  stack_.push_back(s);
  s->retain();
  running_ = s;
  startedScene(true);
  running_->onEnter();
  running_->onEnterTransitionDidFinish();
}

void Director::startedScene(bool afterAnother) {
  ++switches_;  // the touches begun so far belong to the scenes before
  touches_.setEnabled(!running_->isTransition());
  if (afterAnother && !running_->isTransition()) buttonsLiveAt_ = totalTime_ + buttonSettle_;
}

void Director::pause() { paused_ = true; }
void Director::resume() {
  paused_ = false;
  FrameChanges::mark();  // the surface may have been lost meanwhile
}

void Director::queueTouch(TouchPhase phase, int id, Vec2 viewPx) {
  input_.push_back({false, phase, id, viewPx});
}

void Director::queueBackKey() { input_.push_back({true, TouchDispatcher::Phase::Began, 0, {}}); }

void Director::addKeypadHandler(Layer* l) {
  if (std::find(keypad_.begin(), keypad_.end(), l) == keypad_.end()) keypad_.push_back(l);
}

void Director::removeKeypadHandler(Layer* l) { std::erase(keypad_, l); }

void Director::dispatchBackKey() {
  if (running_ && running_->isTransition()) return;
  auto handlers = keypad_;
  for (Layer* l : handlers) {
    // A handler may remove others (or itself) while the key is handled.
    if (std::find(keypad_.begin(), keypad_.end(), l) == keypad_.end()) continue;
    l->retain();
    l->keyBackClicked();
    l->release();
  }
}

void Director::dispatchInput() {
  auto events = std::move(input_);
  input_.clear();
  if (!events.empty()) FrameChanges::mark();
  for (size_t i = 0; i < events.size(); ++i) {
    const InputEvent& e = events[i];
    if (e.backKey) {
      dispatchBackKey();
      continue;
    }
    TouchSet set;
    auto touchFor = [&](const InputEvent& ev) {
      Vec2 p = viewToDesign(ev.view);
      Touch* t = nullptr;
      for (Touch* x : liveTouches_)
        if (x->id() == ev.id) t = x;
      if (ev.phase == TouchDispatcher::Phase::Began) {
        if (!t) {
          t = new Touch();
          liveTouches_.push_back(t);
        }
        t->set(ev.id, p, true);
      } else if (t) {
        t->set(ev.id, p, false);
      }
      return t;
    };
    Touch* t = touchFor(e);
    if (!t) continue;  // a move or end of a touch that never began
    const bool began = e.phase == TouchDispatcher::Phase::Began;
    if (began) t->setBeganInScene(touches_.isEnabled() ? switches_ : Touch::kNoScene);
    set.push_back(t);
    // Moves of several fingers queued together arrive as one set, as on a phone.
    while (e.phase == TouchDispatcher::Phase::Moved && i + 1 < events.size() && !events[i + 1].backKey &&
           events[i + 1].phase == TouchDispatcher::Phase::Moved &&
           std::none_of(set.begin(), set.end(), [&](Touch* x) { return x->id() == events[i + 1].id; })) {
      if (Touch* t2 = touchFor(events[++i])) set.push_back(t2);
    }
    std::erase_if(set, [&](Touch* x) { return x->beganInScene() != switches_; });
    const bool settling = began && totalTime_ < buttonsLiveAt_;
    if (settling) buttonsLiveAt_ = totalTime_ + buttonSettle_;
    if (!set.empty()) touches_.dispatch(e.phase, set, !settling);
    if (e.phase == TouchDispatcher::Phase::Ended || e.phase == TouchDispatcher::Phase::Cancelled) {
      std::erase(liveTouches_, t);
      delete t;
    }
  }
}

bool Director::mainLoop(float dt) {
  dispatchInput();
  if (!paused_) {
    actions_.update(dt);
    scheduler_.update(dt);
    totalTime_ += dt;
  }
  FileWrites::shared().poll(totalTime_);  // a screen waiting on a save moves on now
  if (!make_ && !next_) TextureCache::shared().uploadPrefetched(kUploadBytesPerFrame);
  if (make_) makeNextScene(), sceneChanged_ = true, FrameChanges::mark();
  else if (next_) setNextScene(), sceneChanged_ = true, FrameChanges::mark();
  bool drawn = false;
  if (Renderer* r = Renderer::current(); r && running_ && drawFrames_ && (!drawOnlyChanges_ || FrameChanges::pending())) {
    drawScene(*r);
    drawn = true;
    ++drawnFrames_;
  }
  AutoreleasePool::shared().drain();
  if (sceneChanged_) {  // the old scene is gone now: so are its pictures, unless shared
    sceneChanged_ = false;
    // A transition that makes its scene later: what was asked ahead is for that scene.
    const auto* t = running_ && running_->isTransition() ? static_cast<const TransitionScene*>(running_) : nullptr;
    TextureCache::shared().removeUnusedPictures(t && !t->getInScene() ? TextureCache::Prefetches::Keep
                                                                     : TextureCache::Prefetches::Drop);
    giveBackFreedMemory();
  }
  ++frames_;
  return drawn;
}

void Director::drawScene(Renderer& r) {
  ViewportRect p = viewport();
  r.setFrameOrigin(p.x, p.y);
  r.beginFrame(p.w, p.h, designSize_);
  if (running_) running_->visit(r, Affine::identity());
  r.endFrame();
  FrameChanges::clear();  // what drawing itself drew into targets is in this picture
}

void Director::reset() {
  FileWrites::shared().finish();  // told while whoever asked is still there
  if (running_) {
    running_->onExitTransitionDidStart();
    running_->onExit();
    running_->cleanup();
    running_->release();
    running_ = nullptr;
  }
  if (next_) {
    next_->release();
    next_ = nullptr;
  }
  make_ = nullptr;
  for (Scene* s : stack_) s->release();
  stack_.clear();
  AutoreleasePool::shared().drain();
  actions_.removeAll();
  scheduler_.unscheduleEverything();
  touches_.removeAllHandlers();
  touches_.setEnabled(true);
  keypad_.clear();
  input_.clear();
  for (Touch* t : liveTouches_) delete t;
  liveTouches_.clear();
  hook_ = nullptr;
  fit_ = ViewFit::Stretch;
  paused_ = false;
  buttonSettle_ = 0;
  buttonsLiveAt_ = 0;
  totalTime_ = 0;
  FileWrites::shared().poll(0);  // none is left: the writes' clock starts again with the game's
  frames_ = 0;
  drawnFrames_ = 0;
  drawOnlyChanges_ = false;
  FrameChanges::mark();
}

}  // namespace pw
