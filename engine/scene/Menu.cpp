/*
 * Turns touches into button presses. onTouchBegan claims a touch that lands on a usable item,
 * stores its id and goes from Waiting to Tracking; the later touch calls act only in that state
 * and on that id. The item under the finger is kept in selectedItem_, and the one held there at
 * lifting has its handler run. Image items choose their visible sprite again whenever their
 * selected or enabled flag is set.
 */
#include "scene/Menu.h"

#include "base/Log.h"
#include "scene/Director.h"
#include "scene/Sprite.h"

namespace pw {

void MenuItem::activate() {
  if (!enabled_ || !handler_) return;
  retain();  // the handler may remove this item
  // A copy runs, so a handler that calls setCallback on this item does not destroy the function
  // being executed.
  auto h = handler_;
  h(this);
  release();
}

Rect MenuItem::rect() const { return boundingBox(); }

// --- MenuItemImage ---
MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected, Handler h) {
  return create(normal, selected, "", std::move(h));
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Handler h) {
  Sprite* n = Sprite::create(normal);
  Sprite* s = selected.empty() ? nullptr : Sprite::create(selected);
  Sprite* d = disabled.empty() ? nullptr : Sprite::create(disabled);
  return createWithSprites(n, s, d, std::move(h));
}

MenuItemImage* MenuItemImage::createWithSprites(Sprite* normal, Sprite* selected, Sprite* disabled, Handler h) {
  auto* item = new MenuItemImage();
  item->initWithSprites(normal, selected, disabled, std::move(h));
  return autoreleased(item);
}

bool MenuItemImage::initWithSprites(Sprite* normal, Sprite* selected, Sprite* disabled, Handler h) {
  anchor_ = {0.5f, 0.5f};
  handler_ = std::move(h);
  setNormalImage(normal);
  setSelectedImage(selected);
  setDisabledImage(disabled);
  return true;
}

// Slots are plain pointers and the tree holds the reference. Setting the same sprite again returns
// early, since removing it could drop its last reference.
void MenuItemImage::replace(Sprite*& slot, Sprite* s) {
  if (slot == s) return;
  if (slot) removeChild(slot, true);
  slot = s;
  if (s) {
    s->setAnchorPoint({0, 0});
    s->setPosition(0, 0);
    addChild(s);
  }
}

void MenuItemImage::setNormalImage(Sprite* s) {
  replace(normal_, s);
  // Touches are tested against this size, so the normal picture alone sets the touch area; null
  // keeps the former size.
  if (s) setContentSize(s->getContentSize());
  updateImages();
}
void MenuItemImage::setSelectedImage(Sprite* s) { replace(selected_img_, s); updateImages(); }
void MenuItemImage::setDisabledImage(Sprite* s) { replace(disabled_, s); updateImages(); }

void MenuItemImage::updateImages() {
  // One picture shows: disabled, selected, or normal (falling back to normal when missing).
  Sprite* show = normal_;
  // A disabled item without a disabled picture falls through, so it can still show its selected
  // one.
  if (!enabled_ && disabled_) show = disabled_;
  else if (selected_ && selected_img_) show = selected_img_;
  for (Sprite* s : {normal_, selected_img_, disabled_})
    if (s) s->setVisible(s == show);
}

void MenuItemImage::selected() { MenuItem::selected(); updateImages(); }
void MenuItemImage::unselected() { MenuItem::unselected(); updateImages(); }
void MenuItemImage::setEnabled(bool on) { MenuItem::setEnabled(on); updateImages(); }

void MenuItemImage::setOpacity(uint8_t o) {
  Node::setOpacity(o);
  for (Sprite* s : {normal_, selected_img_, disabled_})
    if (s) s->setOpacity(o);
}

void MenuItemImage::setColor(const Color3B& c) {
  Node::setColor(c);
  for (Sprite* s : {normal_, selected_img_, disabled_})
    if (s) s->setColor(c);
}

// --- Menu ---
Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::createWithItems(std::initializer_list<MenuItem*> items) {
  std::vector<MenuItem*> v;
  for (auto* i : items)
    if (i) v.push_back(i);
  return createWithArray(v);
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
  auto* m = new Menu();
  if (!m->initWithArray(items)) {
    delete m;
    return nullptr;
  }
  return autoreleased(m);
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
  Layer::init();
  touchMode_ = TouchMode::OneByOne;
  touchPriority_ = kHandlerPriority;
  swallowsTouches_ = true;
  touchEnabled_ = true;
  Size win = Director::shared()->getWinSize();
  setPosition(win.width / 2, win.height / 2);
  int z = 0;
  // A null uses up no z: {a, null, b} gives a 0 and b 1.
  for (auto* item : items) {
    if (!item) continue;
    addChild(item, z++);
  }
  state_ = State::Waiting;
  return true;
}

void Menu::setSwallowsTouches(bool s) {
  if (swallowsTouches_ == s) return;
  swallowsTouches_ = s;
  // Outside a running scene the flag is only stored, as registration happens on entering.
  if (touchEnabled_ && running_) {
    unregisterFromTouchDispatcher();
    registerWithTouchDispatcher();
  }
}

// Centres the row on the menu's origin, taking items as anchored at their middle. Widths 40 and 60
// with padding 5 make 105: x starts at -52.5 and the items land at -32.5 and 22.5. Starting from
// -padding cancels the one gap too many.
void Menu::alignItemsHorizontallyWithPadding(float padding) {
  float width = -padding;
  for (Node* c : children_) width += c->getContentSize().width * c->getScaleX() + padding;
  float x = -width / 2.f;
  for (Node* c : children_) {
    float w = c->getContentSize().width * c->getScaleX();
    c->setPosition(x + w / 2.f, 0);
    x += w + padding;
  }
}

// The first child goes on top, since y runs downwards from half the height. Heights 20 and 30 with
// padding 5 make 55 and give 17.5 and -12.5.
void Menu::alignItemsVerticallyWithPadding(float padding) {
  float height = -padding;
  for (Node* c : children_) height += c->getContentSize().height * c->getScaleY() + padding;
  float y = height / 2.f;
  for (Node* c : children_) {
    float h = c->getContentSize().height * c->getScaleY();
    c->setPosition(0, y - h / 2.f);
    y -= h + padding;
  }
}

void Menu::setOpacity(uint8_t o) {
  Node::setOpacity(o);
  for (Node* c : children_) c->setOpacity(o);
}

void Menu::setColor(const Color3B& c) {
  Node::setColor(c);
  for (Node* ch : children_) ch->setColor(c);
}

bool Menu::canTakeTouches() const {
  if (!enabled_) return false;
  // isVisible tells only a node's own flag, so a hidden ancestor is found by walking up.
  for (const Node* n = this; n; n = n->getParent())
    if (!n->isVisible()) return false;
  return true;
}

MenuItem* Menu::itemForTouch(Touch* touch) const {
  Vec2 world = touch->getLocation();
  for (Node* c : children_) {
    auto* item = dynamic_cast<MenuItem*>(c);
    if (!item || !item->isVisible() || !item->isEnabled()) continue;
    Affine toWorld = item->nodeToWorldTransform();
    if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) continue;  // scaled to nothing: no area to hit
    // Testing in the item's own space respects rotation and scale, which a box in the parent's
    // space would not. Where items overlap, the first in children_ wins.
    Vec2 local = item->convertToNodeSpace(world);
    Size s = item->getContentSize();
    if (Rect(0, 0, s.width, s.height).containsPoint(local)) return item;
  }
  return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
  // A second finger is refused while one is tracked.
  if (state_ != State::Waiting || !canTakeTouches()) return false;
  if (covered_ && covered_(touch->getLocation())) return false;
  selectedItem_ = itemForTouch(touch);
  if (!selectedItem_) return false;
  selectedItem_->selected();
  state_ = State::Tracking;
  trackedId_ = touch->id();
  return true;
}

void Menu::onTouchMoved(Touch* touch) {
  if (state_ != State::Tracking || touch->id() != trackedId_) return;
  MenuItem* now = itemForTouch(touch);
  // Off all items now is null, yet tracking goes on, so sliding back onto an item selects it
  // again.
  if (now != selectedItem_) {
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = now;
    if (selectedItem_) selectedItem_->selected();
  }
}

void Menu::onTouchEnded(Touch* touch) {
  if (state_ != State::Tracking || touch->id() != trackedId_) return;
  // Tracking is cleared before the handler runs, so a handler that takes the menu off the scene
  // finds it in Waiting. Nothing of the menu is used after activate().
  state_ = State::Waiting;
  trackedId_ = -1;
  MenuItem* item = selectedItem_;
  selectedItem_ = nullptr;
  if (item) {
    item->unselected();
    item->activate();
  }
}

void Menu::onTouchCancelled(Touch* touch) {
  if (state_ != State::Tracking || touch->id() != trackedId_) return;
  if (selectedItem_) selectedItem_->unselected();
  selectedItem_ = nullptr;
  state_ = State::Waiting;
  trackedId_ = -1;
}

void Menu::onExit() {
  // Left in Tracking, the menu would refuse new touches on its return. trackedId_ can keep its old
  // value because it is read only while tracking.
  if (state_ == State::Tracking) {
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = nullptr;
    state_ = State::Waiting;
  }
  Layer::onExit();
}

}  // namespace pw
