// The menu inside a scrolling strip. It tells a tap from a drag: an item is activated only if
// the finger has not moved sideways by 15 pixels or more between touching and lifting, and
// just before activating it hands the lift point to its listener (a new sticker starts
// there). Registration, item selection and tracking are the engine menu's (-128, swallowing).
// It does not scroll: the strip around it (WemScroll) moves it.
#pragma once
#include <functional>
#include <vector>

#include "scene/Menu.h"

class WemScrollingMenu : public pw::Menu {
 public:
  static constexpr float kTapSlop = 15;  // window pixels of sideways travel that still tap

  static WemScrollingMenu* createWithArray(const std::vector<pw::MenuItem*>& items);
  ~WemScrollingMenu() override;

  bool onTouchBegan(pw::Touch* touch) override;
  void onTouchMoved(pw::Touch* touch) override;
  void onTouchEnded(pw::Touch* touch) override;
  void onTouchCancelled(pw::Touch* touch) override;

  // Told the lift point (window units) of a tap, just before the tapped item is activated.
  void setLiftListener(std::function<void(pw::Vec2)> listener) { onLift_ = std::move(listener); }

  float beganXValue() const { return beganX; }
  float movedXValue() const { return movedX; }

 private:
  float beganX = 0;  // window x at touch began
  float movedX = 0;  // window x at the latest move; kept across touches
  float endedX = 0;  // window x at touch end
  std::function<void(pw::Vec2)> onLift_;
};
