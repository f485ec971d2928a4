/*
 * Runs a timed change between two scenes as a scene of its own that retains both. Entering it
 * starts a per-frame timer that adds up elapsed time, makes the incoming scene if a maker was
 * given, and at the end hands that scene to the director once. The fade's visit reads the same
 * time through progress(). setOutScene has to come before onEnter, or the outgoing scene is not
 * told that the change began.
 */
#include "scene/Transition.h"

#include <algorithm>

#include "base/Log.h"
#include "render/Renderer.h"
#include "render/TextureCache.h"
#include "scene/Director.h"

namespace pw {

bool TransitionScene::initWithDuration(float d, Scene* in) {
  PW_ASSERT(in != nullptr, "a transition needs the incoming scene");
  Scene::init();
  duration_ = d;
  in->retain();
  in_ = in;
  return true;
}

TransitionScene::~TransitionScene() {
  if (in_) in_->release();
  if (out_) out_->release();
}

void TransitionScene::setOutScene(Scene* out) {
  // Retained before the old one is released, so passing the scene already held cannot free it.
  if (out) out->retain();
  if (out_) out_->release();
  out_ = out;
}

float TransitionScene::progress() const { return duration_ > 0 ? std::clamp(elapsed_ / duration_, 0.f, 1.f) : 1.f; }

bool TransitionScene::initMadeLater(float d, SceneMaker make, Ready ready) {
  PW_ASSERT(make && ready, "a transition made later needs its maker and its readiness");
  Scene::init();
  duration_ = d;
  make_ = std::move(make);
  ready_ = std::move(ready);
  return true;
}

void TransitionScene::onEnter() {
  Scene::onEnter();
  if (out_) out_->onExitTransitionDidStart();
  if (in_) in_->onEnter();
  schedule(
      [this](float dt) {
        if (!in_ && ready_()) {
          in_ = make_();
          PW_ASSERT(in_ != nullptr, "a transition's scene maker returned null");
          in_->retain();
          make_ = nullptr;
          ready_ = nullptr;
          in_->onEnter();
        }
        // With a duration of 1, a wait caps this at 0.5, so the incoming half still gets its full
        // 0.5 however long the wait was.
        elapsed_ += dt;
        // At its middle until the incoming scene exists and the pictures it loaded are on GL:
        // its first frame would send what is left of them at once.
        if (!in_ || TextureCache::shared().goingUp()) elapsed_ = std::min(elapsed_, duration_ / 2);
        else if (elapsed_ >= duration_) finish();
      },
      "transition", 0);
}

void TransitionScene::finish() {
  if (finished_) return;
  finished_ = true;
  unschedule("transition");
  Director::shared()->finishTransition(this, in_);
}

void TransitionScene::onExit() {
  Scene::onExit();
  // in_ gets no onExit here: it was passed to the director still entered.
  if (out_) {
    out_->onExit();
    out_->cleanup();
  }
}

void TransitionScene::cleanup() {
  Scene::cleanup();
}

TransitionFade* TransitionFade::create(float duration, Scene* in, Color3B color) {
  auto* t = new TransitionFade();
  t->initWithDuration(duration, in);
  t->fadeColor_ = color;
  return autoreleased(t);
}

TransitionFade* TransitionFade::createMadeLater(float duration, SceneMaker make, Ready ready, Color3B color) {
  auto* t = new TransitionFade();
  t->initMadeLater(duration, std::move(make), std::move(ready));
  t->fadeColor_ = color;
  return autoreleased(t);
}

void TransitionFade::visit(Renderer& r, const Affine& parentWorld) {
  float p = progress();
  // At p = 0.25 the outgoing scene lies under alpha 0.5, at 0.75 the incoming one does. At exactly
  // 0.5 in_ may still be null, but alpha is then 1.
  Scene* show = p < 0.5f ? out_ : in_;
  float alpha = p < 0.5f ? p * 2.f : (1.f - p) * 2.f;
  // All colour (the middle, where it may hold): nothing under it shows, nor is drawn.
  if (show && alpha < 1.f) show->visit(r, parentWorld);
  Size win = Director::shared()->getWinSize();
  Color4F c{fadeColor_.r / 255.f * alpha, fadeColor_.g / 255.f * alpha, fadeColor_.b / 255.f * alpha, alpha};
  r.drawColorRect(Rect(0, 0, win.width, win.height), c, BlendFunc::premultiplied());
}

}  // namespace pw
