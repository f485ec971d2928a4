// The band-aid picker: an overlay over the treatment scene offering ten band-aid designs.
// A choice (or the close button) stores the design in the state's bandaidColour, shrinks the overlay
// and, half a second later, hides it and raises the state's bandaidChosen for the scene's poll.
// While shown it takes every touch, so the scene underneath never reacts. It does not change
// the band-aid on the toe itself; the scene does that when it sees the flag.
#pragma once
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "app/ScreenLayer.h"

namespace pw {
class Menu;
class MenuItem;
class MenuItemImage;
class Ref;
}  // namespace pw

class bandage_class : public ScreenLayer<bandage_class> {
 public:
  static constexpr int kDesignCount = 10;
  // Touch priorities: its buttons come before every menu of the scene (-128) and before the
  // overlay's own catch-all, which swallows whatever the buttons leave.
  static constexpr int kButtonPriority = -133;
  static constexpr int kPlatePriority = -132;
  static constexpr int kBackgroundPriority = -131;
  static constexpr int kCatchAllPriority = -130;

  bool init() override;
  static std::vector<std::string> pictures();  // decoded ahead while the band-aid is carried

  void bandAidColorAction(pw::Ref* sender);
  void bandAidCloseAction();
  void HideLayer();
  void mainbgAction() {}
  void bandaidPlateAction() {}

  void keyBackClicked() override;
  void registerWithTouchDispatcher() override;
  bool onTouchBegan(pw::Touch* touch) override;
  void onTouchMoved(pw::Touch* touch) override;
  void onTouchEnded(pw::Touch* touch) override;

  pw::Vec2 touchPoint;  // last touch, design units; written only
  pw::Size winSize;
  float ratioX = 1, ratioY = 1;

  pw::MenuItemImage* bandaidBackgroundItem = nullptr;
  pw::Menu* bandaidBackgroundMenu = nullptr;
  pw::MenuItemImage* bandaidPlateItem = nullptr;
  pw::Menu* bandaidPlateMenu = nullptr;
  pw::MenuItemImage* bandaidThumbItems[kDesignCount] = {};  // tags 5001..5010
  pw::MenuItemImage* bandaidCloseItem = nullptr;
  pw::Menu* bandaidThumbMenus[kDesignCount] = {};
  pw::Menu* bandaidCloseMenu = nullptr;

 private:
  int closings_ = 0;  // closings started; each schedules its own HideLayer
};
