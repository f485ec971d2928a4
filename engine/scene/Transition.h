// A scene change drawn over time. TransitionFade shows the outgoing scene darkening to a
// colour (black by default) over the first half, then the incoming scene brightening from it.
// While it runs the director hands no touch and no back key to either scene.
// The incoming scene can also be made during the transition, once what it needs is ready
// (a file being written, say) and the pictures going up to GL over frames are up: until then
// the transition holds at its middle.
#pragma once
#include <functional>

#include "base/Geometry.h"
#include "scene/Layer.h"

namespace pw {

class TransitionScene : public Scene {
 public:
  using SceneMaker = std::function<Scene*()>;
  using Ready = std::function<bool()>;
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
  bool initMadeLater(float d, SceneMaker make, Ready ready);
  void finish();
  SceneMaker make_;  // until the incoming scene is made
  Ready ready_;
  Scene* in_ = nullptr;   // retained
  Scene* out_ = nullptr;  // retained
  float duration_ = 0;
  float elapsed_ = 0;
  bool finished_ = false;
};

class TransitionFade : public TransitionScene {
 public:
  static TransitionFade* create(float duration, Scene* in, Color3B color = {0, 0, 0});
  // The incoming scene is made by make in the first frame in which ready() holds; the fade
  // stays all colour at its middle until then.
  static TransitionFade* createMadeLater(float duration, SceneMaker make, Ready ready, Color3B color = {0, 0, 0});
  void visit(Renderer& r, const Affine& parentWorld) override;

 private:
  Color3B fadeColor_{0, 0, 0};
};

}  // namespace pw
