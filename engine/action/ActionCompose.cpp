/*
 * Implements the actions that contain others, the easing curves and the frame animation. A
 * composite receives a fraction t of its own duration, turns it into a local fraction for each
 * child and passes that to the child's update(). Each child is retained at creation and released
 * in the destructor, and a child that was started is stopped once per run. A child that ends gets
 * update(1) before stop(), so it lands on its final value even when a long frame skips past its
 * end. RepeatForever has no overall duration and so forwards step() instead.
 */
#include "action/Action.h"

#include <algorithm>
#include <cmath>

#include "action/ActionMake.h"
#include "base/Log.h"
#include "render/Texture.h"
#include "render/TextureCache.h"
#include "scene/Node.h"
#include "scene/Sprite.h"

namespace pw {

// --- Composition ---
DelayTime* DelayTime::create(float d) {
  auto* a = make<DelayTime>();
  a->initDuration(d);
  return a;
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
  return create(std::vector<FiniteTimeAction*>(actions));
}
Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  auto* s = make<Sequence>();
  float total = 0;
  for (auto* a : actions) {
    if (!a) continue;  // a trailing null, as variadic callers write it
    a->retain();
    s->actions_.push_back(a);
    total += a->getDuration();
    s->ends_.push_back(total);
  }
  s->initDuration(total);
  return s;
}
Sequence::~Sequence() {
  for (auto* a : actions_) a->release();
}
void Sequence::startWithTarget(Node* t) {
  ActionInterval::startWithTarget(t);
  current_ = 0;
  currentStarted_ = false;
}
void Sequence::stop() {
  // Only the current child can be running: earlier ones were stopped as they finished and later
  // ones have not been started.
  if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
  currentStarted_ = false;
  ActionInterval::stop();
}
// With children of 1 s and 2 s, t = 0.5 gives now = 1.5: the first child is finished with
// update(1), then the second is started and gets (1.5 - 1) / 2 = 0.25.
void Sequence::update(float t) {
  Node* target = target_;
  float now = t == 1.f ? duration_ : t * duration_;
  // Finish every action whose end has passed, exactly, then run the current one. An eased
  // time past the end (overshoot) goes on to the last action instead of finishing it.
  size_t last = actions_.size() - 1;
  // The test is for exactly 1, not >= 1, to tell the real end from overshoot. With two children of
  // 1 s, t = 1.05 gives now = 2.1 and the last child gets 1.1 and keeps running.
  while (current_ < actions_.size() && (t == 1.f || (now >= ends_[current_] && current_ < last))) {
    auto* a = actions_[current_];
    if (!currentStarted_) a->startWithTarget(target);
    a->update(1.f);
    a->stop();
    ++current_;
    currentStarted_ = false;
    if (!target_) return;  // stopped from inside a call-back
  }
  // Everything has finished, or the sequence is empty.
  if (current_ >= actions_.size()) return;
  auto* a = actions_[current_];
  if (!currentStarted_) {
    a->startWithTarget(target);
    currentStarted_ = true;
  }
  float begin = current_ == 0 ? 0 : ends_[current_ - 1];
  float d = a->getDuration();
  float local = d > 0 ? (now - begin) / d : 1.f;
  // Only the last child may see values above 1, and only a lone child values below 0. Finished
  // children are not reopened, so when eased time runs backwards past the current child's begin,
  // that child is held at 0.
  if (current_ < last) local = std::clamp(local, 0.f, 1.f);
  if (current_ > 0) local = std::max(local, 0.f);
  a->update(local);
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
  auto* s = make<Spawn>();
  float longest = 0;
  for (auto* a : actions) {
    if (!a) continue;
    a->retain();
    s->actions_.push_back(a);
    longest = std::max(longest, a->getDuration());
  }
  s->initDuration(longest);
  return s;
}
Spawn::~Spawn() {
  for (auto* a : actions_) a->release();
}
void Spawn::startWithTarget(Node* t) {
  ActionInterval::startWithTarget(t);
  finished_.assign(actions_.size(), false);
  // All children start together, so each reads the node before any of them has changed it.
  for (auto* a : actions_) a->startWithTarget(t);
}
void Spawn::stop() {
  for (size_t i = 0; i < actions_.size(); ++i)
    if (!finished_[i]) actions_[i]->stop();
  ActionInterval::stop();
}
void Spawn::update(float t) {
  float now = t * duration_;
  for (size_t i = 0; i < actions_.size(); ++i) {
    if (finished_[i]) continue;
    float d = actions_[i]->getDuration();
    // With children of 1 s and 4 s, t = 0.25 gives now = 1: the first gets 1 and finishes, the
    // second gets 0.25. Zero-length children get 1 at once, which also avoids dividing by 0.
    float local = (t >= 1.f || d <= 0) ? 1.f : std::min(1.f, now / d);
    actions_[i]->update(local);
    if (local >= 1.f) {
      // Flagged before stop(), so that a nested Spawn::stop() does not stop this child again.
      finished_[i] = true;
      actions_[i]->stop();
    }
  }
}

// The inner action must not be null. With times = 0 the duration is 0 and the inner action is
// never started.
Repeat* Repeat::create(FiniteTimeAction* inner, unsigned times) {
  auto* r = make<Repeat>();
  inner->retain();
  r->inner_ = inner;
  r->times_ = times;
  r->initDuration(inner->getDuration() * float(times));
  return r;
}
Repeat::~Repeat() { inner_->release(); }
void Repeat::startWithTarget(Node* t) {
  ActionInterval::startWithTarget(t);
  done_ = 0;
  if (times_ > 0) inner_->startWithTarget(t);
}
void Repeat::stop() {
  if (done_ < times_) inner_->stop();
  ActionInterval::stop();
}
void Repeat::update(float t) {
  Node* target = target_;
  float total = t >= 1.f ? float(times_) : t * float(times_);
  // A loop, because one long frame may complete several rounds. With times_ = 3, t = 0.5 gives
  // total = 1.5: one round is completed and the next gets 0.5. At t >= 1 all remaining rounds are
  // completed, whatever the rounding.
  while (done_ < times_ && (t >= 1.f || total >= float(done_ + 1))) {
    inner_->update(1.f);
    inner_->stop();
    ++done_;
    if (done_ < times_) inner_->startWithTarget(target);
  }
  if (done_ < times_) inner_->update(std::clamp(total - float(done_), 0.f, 1.f));
}

RepeatForever* RepeatForever::create(ActionInterval* inner) {
  auto* r = make<RepeatForever>();
  inner->retain();
  r->inner_ = inner;
  return r;
}
RepeatForever::~RepeatForever() { inner_->release(); }
void RepeatForever::startWithTarget(Node* t) {
  Action::startWithTarget(t);
  inner_->startWithTarget(t);
}
void RepeatForever::stop() {
  inner_->stop();
  Action::stop();
}
void RepeatForever::step(float dt) {
  Node* target = target_;
  inner_->step(dt);
  // A null target_ means a call-back stopped this action during the step; restarting the inner one
  // would bring it back to life.
  if (inner_->isDone() && target_) {
    // Time past the end is handed to the next round, so that the loop does not lose a little on
    // each pass: an elapsed time of 1.02 s in a round of 1 s leaves 0.02 s.
    float over = inner_->getDuration() > 0 ? inner_->getElapsed() - inner_->getDuration() : 0;
    inner_->stop();
    inner_->startWithTarget(target);
    if (over > 0) inner_->step(over);
  }
}

// --- Easing ---
bool EaseAction::initWithAction(ActionInterval* inner, float (*curve)(float)) {
  PW_ASSERT(inner != nullptr, "ease action needs an inner action");
  inner->retain();
  inner_ = inner;
  curve_ = curve;
  initDuration(inner->getDuration());
  return true;
}
EaseAction::~EaseAction() {
  if (inner_) inner_->release();
}
void EaseAction::startWithTarget(Node* t) {
  ActionInterval::startWithTarget(t);
  inner_->startWithTarget(t);
}
void EaseAction::stop() {
  inner_->stop();
  ActionInterval::stop();
}
// The curve is bypassed at the end, so the inner action gets exactly 1, which an inner Sequence
// needs in order to finish its last child.
void EaseAction::update(float t) { inner_->update(t >= 1.f ? 1.f : curve_(t)); }

float EaseAction::backIn(float t) {
  const float s = 1.70158f;
  return t >= 1.f ? 1.f : t * t * ((s + 1) * t - s);
}
// The mirror image of backIn: backOut(t) = 1 - backIn(1 - t). It shoots past 1 and settles back.
float EaseAction::backOut(float t) {
  const float s = 1.70158f;
  if (t >= 1.f) return 1.f;
  t -= 1;
  return t * t * ((s + 1) * t + s) + 1;
}
float EaseAction::bounceOut(float t) {
  if (t >= 1.f) return 1.f;
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) { t -= 1.5f / 2.75f; return 7.5625f * t * t + 0.75f; }
  if (t < 2.5f / 2.75f) { t -= 2.25f / 2.75f; return 7.5625f * t * t + 0.9375f; }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}
EaseBackIn* EaseBackIn::create(ActionInterval* inner) {
  auto* e = make<EaseBackIn>();
  e->initWithAction(inner, &EaseAction::backIn);
  return e;
}
EaseBackOut* EaseBackOut::create(ActionInterval* inner) {
  auto* e = make<EaseBackOut>();
  e->initWithAction(inner, &EaseAction::backOut);
  return e;
}
EaseBounceOut* EaseBounceOut::create(ActionInterval* inner) {
  auto* e = make<EaseBounceOut>();
  e->initWithAction(inner, &EaseAction::bounceOut);
  return e;
}

// --- Frame animation ---
Animation* Animation::create(float delayPerFrame) {
  auto* a = make<Animation>();
  a->delay_ = delayPerFrame;
  return a;
}
Animation::~Animation() {
  for (auto* f : frames_) f->release();
}
void Animation::addFrame(Texture* tex) {
  PW_ASSERT(tex != nullptr, "animation frame without a texture");
  tex->retain();
  frames_.push_back(tex);
}
void Animation::addFrameWithFile(const std::string& fileName) { addFrame(TextureCache::shared().addImage(fileName)); }

Animate* Animate::create(Animation* animation) {
  PW_ASSERT(animation != nullptr, "Animate needs an animation");
  auto* a = make<Animate>();
  animation->retain();
  a->animation_ = animation;
  a->initDuration(animation->delayPerFrame() * float(animation->frames().size()));
  return a;
}
Animate::~Animate() {
  animation_->release();
  if (original_) original_->release();
}
void Animate::startWithTarget(Node* t) {
  ActionInterval::startWithTarget(t);
  lastFrame_ = -1;
  auto* sprite = dynamic_cast<Sprite*>(t);
  // The unchecked casts in stop() and update() rely on this test.
  PW_ASSERT(sprite != nullptr, "Animate runs on sprites only");
  if (original_) original_->release();
  original_ = sprite->getTexture();
  if (original_) original_->retain();
}
void Animate::stop() {
  // Must come before ActionInterval::stop(), which clears target_.
  if (animation_->restoreOriginalFrame && target_ && original_) static_cast<Sprite*>(target_)->setTexture(original_);
  ActionInterval::stop();
}
void Animate::update(float t) {
  const auto& frames = animation_->frames();
  if (!target_ || frames.empty()) return;
  int n = int(frames.size());
  // With 4 frames, t = 0.6 gives int(2.4) = 2, the third frame. The end is pinned to the last
  // frame.
  int idx = t >= 1.f ? n - 1 : std::min(n - 1, int(t * float(n)));
  if (idx != lastFrame_) {
    static_cast<Sprite*>(target_)->setTexture(frames[idx]);
    lastFrame_ = idx;
  }
}

// --- What moves the target ---
bool Sequence::movesTarget() const {
  // Asks all children, including those already finished, so a sequence counts as moving even after
  // its move is over.
  return std::any_of(actions_.begin(), actions_.end(), [](const FiniteTimeAction* a) { return a->movesTarget(); });
}
bool Spawn::movesTarget() const {
  return std::any_of(actions_.begin(), actions_.end(), [](const FiniteTimeAction* a) { return a->movesTarget(); });
}
bool Repeat::movesTarget() const { return inner_->movesTarget(); }
bool RepeatForever::movesTarget() const { return inner_->movesTarget(); }
bool EaseAction::movesTarget() const { return inner_ && inner_->movesTarget(); }

}  // namespace pw
