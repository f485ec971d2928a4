/*
 * Changes a node's position, scale, rotation or opacity over time, or does something to it at
 * once. For the timed actions create() stores the goal, startWithTarget() reads where the node
 * stands and works out the way to go, and step() turns elapsed time into a fraction for update().
 * The updates compute from the stored start instead of adding to the last value, so rounding does
 * not pile up, but a change made to the same property from elsewhere is overwritten.
 */
#include "action/Action.h"

#include <algorithm>
#include <cmath>

#include "action/ActionMake.h"
#include "base/Log.h"
#include "scene/Node.h"

namespace pw {
namespace {
// t == 1 lands exactly on b; eased t may pass 1 (overshoot) or dip below 0.
float lerp(float a, float b, float t) { return t == 1.f ? b : a + (b - a) * t; }
}  // namespace

void ActionInterval::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0;
  firstTick_ = false;
}

void ActionInterval::step(float dt) {
  elapsed_ += dt;
  // Half a second into 2 s gives 0.25. A late frame that overshoots the end is clamped to exactly
  // 1, the value the updates test for. With no duration the first step goes straight to 1, without
  // a division by zero.
  float t = duration_ > 0 ? std::clamp(elapsed_ / duration_, 0.f, 1.f) : 1.f;
  if (duration_ <= 0) elapsed_ = 0;  // done: isDone compares elapsed >= 0
  update(t);
}

// --- Position ---
MoveBy* MoveBy::create(float d, Vec2 delta) {
  auto* a = make<MoveBy>();
  a->initDuration(d);
  a->delta_ = delta;
  return a;
}
void MoveBy::startWithTarget(Node* t) {
  ActionInterval::startWithTarget(t);
  start_ = t->getPosition();
}
void MoveBy::update(float t) {
  if (!target_) return;
  if (t == 1.f) target_->setPosition(start_ + delta_);
  else target_->setPosition(start_ + delta_ * t);
}
MoveTo* MoveTo::create(float d, Vec2 end) {
  auto* a = make<MoveTo>();
  a->initDuration(d);
  a->end_ = end;
  return a;
}
// The base call has to come first, as it sets the start_ that the difference needs. From (10, 10)
// to (40, 30) the delta is (30, 20), worked out afresh at each start.
void MoveTo::startWithTarget(Node* t) {
  MoveBy::startWithTarget(t);
  delta_ = end_ - start_;
}

JumpBy* JumpBy::create(float d, Vec2 delta, float height, unsigned jumps) {
  auto* a = make<JumpBy>();
  a->initDuration(d);
  a->delta_ = delta;
  a->height_ = height;
  a->jumps_ = jumps;
  return a;
}
void JumpBy::startWithTarget(Node* t) {
  ActionInterval::startWithTarget(t);
  start_ = t->getPosition();
}
// A straight move with parabolas on top. frac is the progress within the current jump, and 4 *
// frac * (1 - frac) is 0 at its ends and 1 in the middle. With 2 jumps of height 40, t = 0.25 is
// the top of the first, 40 above the line, and t = 0.5 is back on it. No jumps at all leaves the
// plain line.
void JumpBy::update(float t) {
  if (!target_) return;
  if (t == 1.f) { target_->setPosition(start_ + delta_); return; }
  float frac = std::fmod(t * float(jumps_), 1.0f);
  float y = height_ * 4 * frac * (1 - frac) + delta_.y * t;
  target_->setPosition(start_.x + delta_.x * t, start_.y + y);
}
JumpTo* JumpTo::create(float d, Vec2 end, float height, unsigned jumps) {
  auto* a = make<JumpTo>();
  a->initDuration(d);
  a->end_ = end;
  a->height_ = height;
  a->jumps_ = jumps;
  return a;
}
void JumpTo::startWithTarget(Node* t) {
  JumpBy::startWithTarget(t);
  delta_ = end_ - start_;
}

// --- Scale and rotation ---
ScaleTo* ScaleTo::create(float d, float sx, float sy) {
  auto* a = make<ScaleTo>();
  a->initDuration(d);
  a->endX_ = sx;
  a->endY_ = sy;
  return a;
}
void ScaleTo::startWithTarget(Node* t) {
  ActionInterval::startWithTarget(t);
  startX_ = t->getScaleX();
  startY_ = t->getScaleY();
}
void ScaleTo::update(float t) {
  if (target_) target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}
ScaleBy* ScaleBy::create(float d, float sx, float sy) {
  auto* a = make<ScaleBy>();
  a->initDuration(d);
  a->byX_ = sx;
  a->byY_ = sy;
  return a;
}
// The factors apply to the scale found at the start, so the end can be set only now: a node at 2
// scaled by 1.5 ends at 3, and a scale of 0 stays 0.
void ScaleBy::startWithTarget(Node* t) {
  ScaleTo::startWithTarget(t);
  endX_ = startX_ * byX_;
  endY_ = startY_ * byY_;
}

RotateTo* RotateTo::create(float d, float deg) {
  auto* a = make<RotateTo>();
  a->initDuration(d);
  a->end_ = deg;
  return a;
}
void RotateTo::startWithTarget(Node* t) {
  ActionInterval::startWithTarget(t);
  // Turn the short way round; the node ends on the exact angle asked for.
  start_ = std::fmod(t->getRotation(), 360.f);
  diff_ = end_ - start_;
  // From 350 to 10 the difference is -340, which becomes 20. A difference of exactly 180 is left
  // alone and keeps its direction.
  if (diff_ > 180) diff_ -= 360;
  if (diff_ < -180) diff_ += 360;
}
void RotateTo::update(float t) {
  if (!target_) return;
  // On the way the angle may pass 360: from 350 to 10 it climbs towards 370 and is then set to 10,
  // the same direction, so nothing jumps on screen.
  target_->setRotation(t == 1.f ? end_ : start_ + diff_ * t);
}
RotateBy* RotateBy::create(float d, float deg) {
  auto* a = make<RotateBy>();
  a->initDuration(d);
  a->by_ = deg;
  return a;
}
void RotateBy::startWithTarget(Node* t) {
  ActionInterval::startWithTarget(t);
  // Unlike RotateTo, the angle is not reduced and no short way is looked for, so a turn by 720
  // really goes round twice.
  start_ = t->getRotation();
}
void RotateBy::update(float t) {
  if (target_) target_->setRotation(t == 1.f ? start_ + by_ : start_ + by_ * t);
}

// --- Opacity ---
FadeTo* FadeTo::create(float d, uint8_t opacity) {
  auto* a = make<FadeTo>();
  a->initDuration(d);
  a->to_ = opacity;
  return a;
}
void FadeTo::startWithTarget(Node* t) {
  ActionInterval::startWithTarget(t);
  from_ = t->getOpacity();
}
void FadeTo::update(float t) {
  // An eased t outside 0 to 1 can push the value out of a byte's range: from 0 to 255 at t = 1.1
  // it is 280.5, which the clamp holds at 255 before the cast.
  if (target_) target_->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(lerp(from_, to_, t), 0.f, 255.f))));
}
FadeIn* FadeIn::create(float d) {
  auto* a = make<FadeIn>();
  a->initDuration(d);
  return a;
}
void FadeIn::startWithTarget(Node* t) {
  ActionInterval::startWithTarget(t);
  // Starts from 0 whatever the node's opacity is, so a node that is half visible drops to
  // transparent first.
  from_ = 0;
  to_ = 255;
}
FadeOut* FadeOut::create(float d) {
  auto* a = make<FadeOut>();
  a->initDuration(d);
  return a;
}
void FadeOut::startWithTarget(Node* t) {
  ActionInterval::startWithTarget(t);
  // Starts from fully opaque in the same way, even if the node was already partly faded.
  from_ = 255;
  to_ = 0;
}

// --- Instants ---
Show* Show::create() { return make<Show>(); }
void Show::execute() { if (target_) target_->setVisible(true); }
Hide* Hide::create() { return make<Hide>(); }
void Hide::execute() { if (target_) target_->setVisible(false); }
Place* Place::create(Vec2 p) {
  auto* a = make<Place>();
  a->p_ = p;
  return a;
}
void Place::execute() { if (target_) target_->setPosition(p_); }
CallFunc* CallFunc::create(std::function<void()> fn) {
  auto* a = make<CallFunc>();
  a->fn_ = std::move(fn);
  return a;
}
// Needs no target, only a function; an empty one is skipped.
void CallFunc::execute() { if (fn_) fn_(); }
CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
  auto* a = make<CallFuncN>();
  a->fn_ = std::move(fn);
  return a;
}
// Passes the target on unchecked, so the function has to expect null when the action has none.
void CallFuncN::execute() { if (fn_) fn_(target_); }
RemoveSelf* RemoveSelf::create() { return make<RemoveSelf>(); }
void RemoveSelf::execute() {
  // The removal comes last, so no member is read here after the node has left its parent.
  if (target_) target_->removeFromParentAndCleanup(true);
}

}  // namespace pw
