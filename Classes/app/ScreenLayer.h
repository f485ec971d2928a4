// The base of every screen layer: the two factories each screen used to write out by hand.
//   class HelloWorld : public ScreenLayer<HelloWorld> { ... bool init() override; };
// create() builds the layer with its own init() and hands it out autoreleased, or null when the
// build fails; scene() wraps a fresh layer in a scene of its own (empty when the build failed).
#pragma once
#include "base/Ref.h"
#include "scene/Layer.h"

template <class T>
class ScreenLayer : public pw::Layer {
 public:
  static T* create() {
    auto* layer = new T();
    if (!layer->init()) {
      layer->release();
      return nullptr;
    }
    return pw::autoreleased(layer);
  }
  static pw::Scene* scene() {
    pw::Scene* s = pw::Scene::create();
    if (T* layer = create()) s->addChild(layer);
    return s;
  }
};
