/*
 * Ties a layer's input registration to its time on screen. The touch and keypad switches only
 * record a wish while the layer is not running; onEnter acts on it and onExit withdraws it. While
 * it runs, a change of mode or priority takes the handler out and puts it back, because the
 * dispatcher is given those values at registration.
 */
#include "scene/Layer.h"

#include "input/TouchDispatcher.h"
#include "render/Renderer.h"
#include "scene/Director.h"

namespace pw {

Scene* Scene::create() {
  auto* s = new Scene();
  s->init();
  return autoreleased(s);
}

bool Scene::init() {
  ignoreAnchor_ = true;
  anchor_ = {0.5f, 0.5f};
  contentSize_ = Director::shared()->getWinSize();
  return true;
}

Layer* Layer::create() {
  auto* l = new Layer();
  l->init();
  return autoreleased(l);
}

bool Layer::init() {
  ignoreAnchor_ = true;
  anchor_ = {0.5f, 0.5f};
  contentSize_ = Director::shared()->getWinSize();
  return true;
}

// Covers a layer dropped without onExit, so the dispatcher and director keep no pointer to it.
Layer::~Layer() {
  unregisterFromTouchDispatcher();
  Director::shared()->removeKeypadHandler(this);
}

void Layer::setTouchEnabled(bool on) {
  if (touchEnabled_ == on) return;
  touchEnabled_ = on;
  if (!running_) return;
  if (on) registerWithTouchDispatcher();
  else unregisterFromTouchDispatcher();
}

void Layer::setTouchMode(TouchMode m) {
  if (touchMode_ == m) return;
  touchMode_ = m;
  if (touchEnabled_ && running_) {
    unregisterFromTouchDispatcher();
    registerWithTouchDispatcher();
  }
}

void Layer::setTouchPriority(int p) {
  if (touchPriority_ == p) return;
  touchPriority_ = p;
  if (touchEnabled_ && running_) {
    unregisterFromTouchDispatcher();
    registerWithTouchDispatcher();
  }
}

void Layer::setKeypadEnabled(bool on) {
  if (keypadEnabled_ == on) return;
  keypadEnabled_ = on;
  if (!running_) return;
  if (on) Director::shared()->addKeypadHandler(this);
  else Director::shared()->removeKeypadHandler(this);
}

// An override that does not call this one must set registered_ itself, or
// unregisterFromTouchDispatcher returns early and the handler stays.
void Layer::registerWithTouchDispatcher() {
  auto& d = Director::shared()->touchDispatcher();
  if (touchMode_ == TouchMode::AllAtOnce) d.addStandardHandler(this, touchPriority_);
  else d.addTargetedHandler(this, touchPriority_, swallowsTouches_);
  registered_ = true;
}

void Layer::unregisterFromTouchDispatcher() {
  if (!registered_) return;
  Director::shared()->touchDispatcher().removeHandler(this);
  registered_ = false;
}

void Layer::onEnter() {
  if (touchEnabled_) registerWithTouchDispatcher();
  Node::onEnter();
  if (keypadEnabled_) Director::shared()->addKeypadHandler(this);
}

// Input goes first, while the children are still running.
void Layer::onExit() {
  if (touchEnabled_) unregisterFromTouchDispatcher();
  if (keypadEnabled_) Director::shared()->removeKeypadHandler(this);
  Node::onExit();
}

LayerColor* LayerColor::create(const Color3B& c, uint8_t opacity) {
  auto* l = new LayerColor();
  l->init();
  l->color_ = c;
  l->opacity_ = opacity;
  return autoreleased(l);
}

void LayerColor::draw(Renderer& r, const Affine& world) {
  if (opacity_ == 0) return;
  Rect box = world.applyRect(Rect(0, 0, contentSize_.width, contentSize_.height));
  float a = opacity_ / 255.f;
  // Colour is multiplied by alpha to suit the premultiplied blend: red 200 at opacity 128 gives a
  // = 0.502 and red 0.784 * 0.502 = 0.394.
  r.drawColorRect(box, {color_.r / 255.f * a, color_.g / 255.f * a, color_.b / 255.f * a, a}, BlendFunc::premultiplied());
}

}  // namespace pw
