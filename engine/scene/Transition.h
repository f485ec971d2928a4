// A scene change drawn over time. TransitionFade shows the outgoing scene darkening to a
// colour (black by default) over the first half, then the incoming scene brightening from it.
// While it runs the director hands no touch and no back key to either scene.
#pragma once
#include "base/Geometry.h"
#include "scene/Layer.h"

namespace pw {

class TransitionScene : public Scene {
 public:
  bool isTransition() const override { return true; }
  void setOutScene(Scene* out);  // the director hands over the running scene
  Scene* getInScene() const { return in_; }
  Scene* getOutScene() const { return out_; }
  float getDuration() const { return duration_; }
  float progress() const;  // 0..1

  void onEnter() override;
  void onExit() override;
  void cleanup() override;
  ~TransitionScene() override;

 protected:
  bool initWithDuration(float d, Scene* in);
  void finish();
  Scene* in_ = nullptr;   // retained
  Scene* out_ = nullptr;  // retained
  float duration_ = 0;
  float elapsed_ = 0;
  bool finished_ = false;
};

class TransitionFade : public TransitionScene {
 public:
  static TransitionFade* create(float duration, Scene* in, Color3B color = {0, 0, 0});
  void visit(Renderer& r, const Affine& parentWorld) override;

 private:
  Color3B fadeColor_{0, 0, 0};
};

}  // namespace pw
