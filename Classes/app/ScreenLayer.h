// The base of every screen layer: the two factories each screen used to write out by hand,
// and the context the screen was made with.
//   class HelloWorld : public ScreenLayer<HelloWorld> { ... bool init() override; };
// create(context) builds the layer with its own init() and hands it out autoreleased, or null
// when the build fails; scene(context) wraps a fresh layer in a scene of its own (empty when
// the build failed). The context outlives every screen (the application holds it).
#pragma once
#include "app/GameContext.h"
#include "base/Log.h"
#include "base/Ref.h"
#include "scene/Layer.h"

class GameScreen : public pw::Layer {
 public:
  GameContext& context() const {
    PW_ASSERT(context_ != nullptr, "a screen used before its factory handed it a context");
    return *context_;
  }
  GameState& state() const { return context().state; }

 private:
  template <class T>
  friend class ScreenLayer;
  GameContext* context_ = nullptr;
};

template <class T>
class ScreenLayer : public GameScreen {
 public:
  static T* create(GameContext& context) {
    auto* layer = new T();
    layer->context_ = &context;
    if (!layer->init()) {
      layer->release();
      return nullptr;
    }
    return pw::autoreleased(layer);
  }
  static pw::Scene* scene(GameContext& context) {
    pw::Scene* s = pw::Scene::create();
    if (T* layer = create(context)) s->addChild(layer);
    return s;
  }
};
