// Timed actions on nodes. Every interval action ends exactly on its final value: the last
// update is always update(1). "To" actions read their start value from the node when they
// start. Actions are Refs; the action manager retains what runs.
#pragma once
#include <functional>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "base/Ref.h"

namespace pw {

class Node;
class Texture;

// An action is bound to its node by startWithTarget() and let go by stop(). The base isDone() is
// true, so a subclass that overrides nothing ends after its first step under the action manager.
// Composites drive their children mostly through update() and not step(), so a child's own elapsed
// time and isDone() tell nothing about its progress inside one.
class Action : public Ref {
 public:
  virtual void startWithTarget(Node* target) { target_ = target; }
  // A null target_ doubles as the sign that the action was stopped. Sequence::update and
  // RepeatForever::step test it after running a child, because a call-back may have stopped them
  // meanwhile.
  virtual void stop() { target_ = nullptr; }
  virtual bool isDone() const { return true; }
  virtual void step(float dt) {}    // seconds since the last step
  virtual void update(float t) {}   // t in 0..1
  // Whether running it changes the target's position (for composites: any part of it does).
  virtual bool movesTarget() const { return false; }
  Node* getTarget() const { return target_; }
  int getTag() const { return tag_; }
  void setTag(int t) { tag_ = t; }

 protected:
  Node* target_ = nullptr;
  // The default tag is an ordinary value to the manager's lookups: asking for tag -1 finds the
  // first action of that target that was never tagged.
  int tag_ = -1;
};

// Having a duration known at creation is what makes an action composable: Sequence adds durations
// up and Spawn takes the longest. RepeatForever derives from Action directly, so it cannot be put
// into a Sequence, Spawn or Repeat.
class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return duration_; }

 protected:
  float duration_ = 0;
};

class ActionInterval : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  // With a duration of 0 this holds from the start, as 0 >= 0. The manager asks only after a step,
  // so such an action still gets one step before it ends.
  bool isDone() const override { return elapsed_ >= duration_; }
  void step(float dt) override;
  float getElapsed() const { return elapsed_; }

 protected:
  // Negative durations become 0, and so does NaN, because the comparison is false for it.
  void initDuration(float d) { duration_ = d > 0 ? d : 0; }
  float elapsed_ = 0;
  bool firstTick_ = true;
};

// Duration stays 0, so a Sequence runs an instant as soon as the action before it has ended, and a
// Spawn runs it on its first update.
class ActionInstant : public FiniteTimeAction {
 public:
  // Clearing done_ here lets a Repeat fire the same instant once in each round.
  void startWithTarget(Node* target) override { Action::startWithTarget(target); done_ = false; }
  bool isDone() const override { return done_; }
  void step(float) override { update(1); }
  // Any t fires it, even 0. done_ is set before execute(), so a call-back that leads back here
  // cannot run it a second time.
  void update(float) override { if (!done_) { done_ = true; execute(); } }

 protected:
  virtual void execute() = 0;
  bool done_ = false;
};

// --- Position ---
class MoveBy : public ActionInterval {
 public:
  static MoveBy* create(float d, Vec2 delta);
  void startWithTarget(Node* t) override;
  void update(float t) override;
  bool movesTarget() const override { return true; }

 protected:
  Vec2 delta_, start_;
};
// Overrides only the start and keeps MoveBy's update(), so the two differ in what is set up at the
// start, not in how the node moves.
class MoveTo : public MoveBy {
 public:
  static MoveTo* create(float d, Vec2 end);
  void startWithTarget(Node* t) override;

 private:
  Vec2 end_;
};
class JumpBy : public ActionInterval {
 public:
  static JumpBy* create(float d, Vec2 delta, float height, unsigned jumps);
  void startWithTarget(Node* t) override;
  void update(float t) override;
  bool movesTarget() const override { return true; }

 protected:
  Vec2 delta_, start_;
  float height_ = 0;
  unsigned jumps_ = 1;
};
class JumpTo : public JumpBy {
 public:
  static JumpTo* create(float d, Vec2 end, float height, unsigned jumps);
  void startWithTarget(Node* t) override;

 private:
  Vec2 end_;
};

// --- Scale and rotation ---
class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(float d, float s) { return create(d, s, s); }
  static ScaleTo* create(float d, float sx, float sy);
  void startWithTarget(Node* t) override;
  void update(float t) override;

 protected:
  float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};
// Here the relative action derives from the absolute one: the factors are kept apart in byX_ and
// byY_, and ScaleTo's update() does the scaling.
class ScaleBy : public ScaleTo {
 public:
  static ScaleBy* create(float d, float s) { return create(d, s, s); }
  static ScaleBy* create(float d, float sx, float sy);
  void startWithTarget(Node* t) override;

 private:
  float byX_ = 1, byY_ = 1;
};
class RotateTo : public ActionInterval {
 public:
  static RotateTo* create(float d, float deg);
  void startWithTarget(Node* t) override;
  void update(float t) override;

 private:
  float end_ = 0, start_ = 0, diff_ = 0;
};
class RotateBy : public ActionInterval {
 public:
  static RotateBy* create(float d, float deg);
  void startWithTarget(Node* t) override;
  void update(float t) override;

 private:
  float by_ = 0, start_ = 0;
};

// --- Opacity ---
class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float d, uint8_t opacity);
  void startWithTarget(Node* t) override;
  void update(float t) override;

 protected:
  float from_ = 255, to_ = 255;
};
class FadeIn : public FadeTo {  // from 0 to full
 public:
  static FadeIn* create(float d);
  void startWithTarget(Node* t) override;
};
class FadeOut : public FadeTo {  // from full to 0
 public:
  static FadeOut* create(float d);
  void startWithTarget(Node* t) override;
};

// --- Composition ---
class DelayTime : public ActionInterval {
 public:
  // Has no update() of its own, so the empty base one runs and the action only takes up time.
  static DelayTime* create(float d);
};
class Sequence : public ActionInterval {
 public:
  static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
  ~Sequence() override;
  void startWithTarget(Node* t) override;
  void stop() override;
  void update(float t) override;
  bool movesTarget() const override;

 private:
  // One reference is held for each entry and released in the destructor.
  std::vector<FiniteTimeAction*> actions_;
  // Parallel to actions_. Durations 1, 0 and 2 give ends 1, 1 and 3; the last one equals
  // duration_.
  std::vector<float> ends_;  // cumulative end time of each
  size_t current_ = 0;
  // Whether actions_[current_] has been started. Children start only when their turn comes, so a
  // "To" action reads the value its predecessor left on the node.
  bool currentStarted_ = false;
};
class Spawn : public ActionInterval {
 public:
  static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
  ~Spawn() override;
  void startWithTarget(Node* t) override;
  void stop() override;
  void update(float t) override;
  bool movesTarget() const override;

 private:
  std::vector<FiniteTimeAction*> actions_;
  // Parallel to actions_, reset at each start. A set flag means the child has had its update(1)
  // and must be neither updated nor stopped again.
  std::vector<bool> finished_;
};
class Repeat : public ActionInterval {
 public:
  static Repeat* create(FiniteTimeAction* inner, unsigned times);
  ~Repeat() override;
  void startWithTarget(Node* t) override;
  void stop() override;
  void update(float t) override;
  bool movesTarget() const override;

 private:
  FiniteTimeAction* inner_ = nullptr;
  // done_ counts completed rounds. While it is below times_ and the action runs, inner_ is
  // started.
  unsigned times_ = 1, done_ = 0;
};
// Never done by itself: it runs until it is removed or its target's actions are.
class RepeatForever : public Action {
 public:
  static RepeatForever* create(ActionInterval* inner);
  ~RepeatForever() override;
  void startWithTarget(Node* t) override;
  void stop() override;
  bool isDone() const override { return false; }
  void step(float dt) override;
  bool movesTarget() const override;

 private:
  // Has to be an ActionInterval, as step() reads its elapsed time to carry the excess into the
  // next round.
  ActionInterval* inner_ = nullptr;
};

// --- Easing: the inner action sees eased time ---
class EaseAction : public ActionInterval {
 public:
  ~EaseAction() override;
  void startWithTarget(Node* t) override;
  void stop() override;
  void update(float t) override;
  bool movesTarget() const override;
  // The curves map 0..1 to eased time and return exactly 1 from t = 1 on. The back curves leave
  // the range in between: backIn(0.5) is about -0.088 and backOut(0.5) about 1.088, so inner
  // actions must accept such values.
  static float backIn(float t);
  static float backOut(float t);
  static float bounceOut(float t);

 protected:
  bool initWithAction(ActionInterval* inner, float (*curve)(float));
  ActionInterval* inner_ = nullptr;
  float (*curve_)(float) = nullptr;
};
class EaseBackIn : public EaseAction {
 public:
  static EaseBackIn* create(ActionInterval* inner);
};
class EaseBackOut : public EaseAction {
 public:
  static EaseBackOut* create(ActionInterval* inner);
};
class EaseBounceOut : public EaseAction {
 public:
  static EaseBounceOut* create(ActionInterval* inner);
};

// --- Instants ---
class Show : public ActionInstant {
 public:
  static Show* create();
 protected:
  void execute() override;
};
class Hide : public ActionInstant {
 public:
  static Hide* create();
 protected:
  void execute() override;
};
class Place : public ActionInstant {
 public:
  static Place* create(Vec2 p);
  // Makes removeMovingActionsFromTarget() also cancel a composite that holds a Place, not only
  // gradual moves.
  bool movesTarget() const override { return true; }
 protected:
  void execute() override;
  Vec2 p_;
};
class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(std::function<void()> fn);
 protected:
  void execute() override;
  // Kept until the action is destroyed, so whatever the function captured by value lives that long
  // too.
  std::function<void()> fn_;
};
class CallFuncN : public ActionInstant {
 public:
  static CallFuncN* create(std::function<void(Node*)> fn);
 protected:
  void execute() override;
  std::function<void(Node*)> fn_;
};
class RemoveSelf : public ActionInstant {
 public:
  static RemoveSelf* create();
 protected:
  void execute() override;
};

// --- Frame animation: a texture per frame, the same delay for each ---
class Animation : public Ref {
 public:
  static Animation* create(float delayPerFrame);
  ~Animation() override;
  // Add all frames before creating an Animate: its duration is worked out from the frame count at
  // that moment, while its update() uses the current count. Frames added later would share the old
  // duration.
  void addFrame(Texture* tex);
  void addFrameWithFile(const std::string& fileName);
  const std::vector<Texture*>& frames() const { return frames_; }
  float delayPerFrame() const { return delay_; }
  // Read when an Animate stops, and shared by all Animates that use this animation.
  bool restoreOriginalFrame = false;

 private:
  std::vector<Texture*> frames_;
  float delay_ = 0.1f;
};
class Animate : public ActionInterval {
 public:
  static Animate* create(Animation* animation);
  ~Animate() override;
  void startWithTarget(Node* t) override;
  void stop() override;
  void update(float t) override;

 private:
  Animation* animation_ = nullptr;
  // The sprite's texture at the latest start, retained so that it can still be put back after the
  // sprite has let go of it.
  Texture* original_ = nullptr;
  // -1 means no frame shown since the start, so the first update sets a texture.
  int lastFrame_ = -1;
};

}  // namespace pw
