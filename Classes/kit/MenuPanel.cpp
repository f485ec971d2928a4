#include "kit/MenuPanel.h"

#include "scene/Director.h"

MenuPanel* MenuPanel::create() { return createWithArray(nullptr); }

MenuPanel* MenuPanel::create(std::initializer_list<pw::MenuItem*> items) {
  std::vector<pw::MenuItem*> list;
  for (auto* i : items) {
    if (!i) break;  // the list ends at the first null, as the variadic form did
    list.push_back(i);
  }
  return createWithArray(&list);
}

MenuPanel* MenuPanel::createWithItems(pw::MenuItem* first, std::initializer_list<pw::MenuItem*> rest) {
  if (!first) return createWithArray(nullptr);
  std::vector<pw::MenuItem*> list{first};
  for (auto* i : rest) {
    if (!i) break;
    list.push_back(i);
  }
  return createWithArray(&list);
}

MenuPanel* MenuPanel::createWithArray(const std::vector<pw::MenuItem*>* items) {
  auto* panel = new MenuPanel();
  if (!panel->initWithArray(items ? *items : std::vector<pw::MenuItem*>{})) {
    panel->release();
    return nullptr;
  }
  return pw::autoreleased(panel);
}

MenuPanel::~MenuPanel() = default;

void MenuPanel::registerWithTouchDispatcher() {
  // Kept in the menu's fields too, so what the panel reports is what the dispatcher holds.
  touchPriority_ = 0;
  swallowsTouches_ = false;
  pw::Director::shared()->touchDispatcher().addTargetedHandler(this, touchPriority_, swallowsTouches_);
  registered_ = true;
}
