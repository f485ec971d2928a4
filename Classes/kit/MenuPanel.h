// The button panel: an ordinary menu that takes touches at priority 0 without claiming them,
// so the scene's all-touches handlers still see every touch that began on one of its buttons.
#pragma once
#include <initializer_list>
#include <vector>

#include "scene/Menu.h"

class MenuPanel : public pw::Menu {
 public:
  // Items in order; a null first item gives an empty panel. Items after a null are ignored.
  static MenuPanel* create(std::initializer_list<pw::MenuItem*> items);
  static MenuPanel* create();
  static MenuPanel* create(pw::MenuItem* item) { return create({item}); }
  static MenuPanel* createWithItems(pw::MenuItem* first, std::initializer_list<pw::MenuItem*> rest);
  static MenuPanel* createWithArray(const std::vector<pw::MenuItem*>* items);  // null array: empty

  ~MenuPanel() override;
  void registerWithTouchDispatcher() override;
};
