// Scene and Layer. A scene is the root of what the director runs; a layer takes input: all
// touches (each event as the set of touches it carries) or single touches by priority, and
// the back key. Both fill the window and scale about their anchor (position = bottom-left).
#pragma once
#include <vector>

#include "input/Touch.h"
#include "scene/Node.h"

namespace pw {

class Scene : public Node {
 public:
  static Scene* create();
  bool init() override;
  virtual bool isTransition() const { return false; }
};

class Layer : public Node, public TouchTarget {
 public:
  enum class TouchMode { AllAtOnce, OneByOne };
  static Layer* create();
  bool init() override;
  ~Layer() override;

  void setTouchEnabled(bool on);
  bool isTouchEnabled() const { return touchEnabled_; }
  void setTouchMode(TouchMode m);
  TouchMode touchMode() const { return touchMode_; }
  void setTouchPriority(int p);
  int touchPriority() const { return touchPriority_; }
  void setKeypadEnabled(bool on);
  bool isKeypadEnabled() const { return keypadEnabled_; }

  // Registration with the dispatcher, when entering a running scene with touch on.
  virtual void registerWithTouchDispatcher();
  void unregisterFromTouchDispatcher();

  // All-touches mode.
  virtual void onTouchesBegan(const TouchSet& touches) {}
  virtual void onTouchesMoved(const TouchSet& touches) {}
  virtual void onTouchesEnded(const TouchSet& touches) {}
  virtual void onTouchesCancelled(const TouchSet& touches) {}
  // Single-touch mode (TouchTarget).
  bool onTouchBegan(Touch* touch) override { return false; }
  void onTouchMoved(Touch* touch) override {}
  void onTouchEnded(Touch* touch) override {}
  void onTouchCancelled(Touch* touch) override {}
  void touchesBegan(const TouchSet& t) override { onTouchesBegan(t); }
  void touchesMoved(const TouchSet& t) override { onTouchesMoved(t); }
  void touchesEnded(const TouchSet& t) override { onTouchesEnded(t); }
  void touchesCancelled(const TouchSet& t) override { onTouchesCancelled(t); }

  virtual void keyBackClicked() {}

  void onEnter() override;
  void onExit() override;

 protected:
  bool touchEnabled_ = false;
  bool keypadEnabled_ = false;
  bool registered_ = false;
  TouchMode touchMode_ = TouchMode::AllAtOnce;
  int touchPriority_ = 0;
  bool swallowsTouches_ = true;  // single-touch mode only
};

// A layer filled with one colour (premultiplied on draw).
class LayerColor : public Layer {
 public:
  static LayerColor* create(const Color3B& c, uint8_t opacity);
  void draw(Renderer& r, const Affine& world) override;
};

}  // namespace pw
