#include "treatment/Playarea1.h"

#include "base/Ref.h"
#include "scene/Layer.h"

pw::Scene* Playarea1::scene() {
  auto* s = pw::Scene::create();
  if (auto* layer = Playarea1::create()) s->addChild(layer);
  return s;
}

Playarea1* Playarea1::create() {
  auto* p = new Playarea1();
  if (!p->init()) {
    p->release();
    return nullptr;
  }
  return pw::autoreleased(p);
}

Playarea1::~Playarea1() = default;

bool Playarea1::init() {
  if (!pw::Layer::init()) return false;
  return true;
}

void Playarea1::keyBackClicked() {}
