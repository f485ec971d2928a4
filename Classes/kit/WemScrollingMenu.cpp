/*
 * Decides whether a touch on the strip's menu was a tap, by comparing the x where the finger
 * landed, last moved and lifted. The began, moved and cancelled handlers hand the touch on to
 * pw::Menu, but the ended handler does not, so it clears the selection and the tracking state
 * itself.
 */
#include "kit/WemScrollingMenu.h"

#include "base/Log.h"

WemScrollingMenu* WemScrollingMenu::createWithArray(const std::vector<pw::MenuItem*>& items) {
  auto* menu = new WemScrollingMenu();
  if (!menu->initWithArray(items)) {
    menu->release();
    return nullptr;
  }
  return pw::autoreleased(menu);
}

WemScrollingMenu::~WemScrollingMenu() = default;

bool WemScrollingMenu::onTouchBegan(pw::Touch* touch) {
  beganX = touch->getLocation().x;
  return pw::Menu::onTouchBegan(touch);
}

void WemScrollingMenu::onTouchMoved(pw::Touch* touch) {
  if (state_ != State::Tracking) pw::logLine("WemScrollingMenu", "assertion: invalid state in onTouchMoved");
  movedX = touch->getLocation().x;
  pw::Menu::onTouchMoved(touch);
}

void WemScrollingMenu::onTouchEnded(pw::Touch* touch) {
  if (state_ != State::Tracking) pw::logLine("WemScrollingMenu", "assertion: invalid state in onTouchEnded");
  // While one finger is tracked, the lift of another must not end the touch or clear the
  // selection.
  if (state_ == State::Tracking && touch->id() != trackedId_) return;
  pw::Vec2 p = touch->getLocation();
  endedX = p.x;
  // Copied before the reset, so the listener and the item's callback already find the menu waiting
  // for a new touch.
  pw::MenuItem* item = selectedItem_;
  selectedItem_ = nullptr;
  state_ = State::Waiting;
  trackedId_ = -1;
  if (!item) return;
  item->unselected();
  // Compared with the x of the latest move, which may be left from an earlier touch.
  bool draggedRightAndBack = movedX > beganX && endedX - beganX < kTapSlop;
  // With began 100 and moved 96, a lift at 92 is 8 to the left and taps; a lift at 80 is 20 and
  // does not.
  bool draggedLeftBarely = movedX < beganX && (endedX == beganX || beganX - endedX < kTapSlop);
  if (draggedRightAndBack || draggedLeftBarely) {
    if (onLift_) onLift_(p);
    item->activate();
  } else if (movedX == beganX) {
    item->activate();
  }
}

void WemScrollingMenu::onTouchCancelled(pw::Touch* touch) {
  if (state_ != State::Tracking) pw::logLine("WemScrollingMenu", "assertion: invalid state in onTouchCancelled");
  pw::Menu::onTouchCancelled(touch);
}
