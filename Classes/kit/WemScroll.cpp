/*
 * Keeps the whole scroll state in the x of a child menu: dragging, snapping and flinging are all
 * moves of that one node. A gesture starts in onTouchBegan, which notes whether it began in the
 * band, goes on in onTouchMoved, which shifts the menu by the finger's change in x, and finishes
 * in onTouchEnded, which picks a snap, a fling or neither. lastTouch, lastStep and touchInside
 * carry the gesture from one handler to the next.
 */
#include "kit/WemScroll.h"

#include "action/Action.h"
#include "input/TouchDispatcher.h"
#include "kit/WemScrollingMenu.h"
#include "scene/Director.h"

WemScroll* WemScroll::create(const std::vector<pw::MenuItem*>& items, int spacing, pw::Vec2 position,
                             int direction, pw::Size window) {
  auto* strip = new WemScroll();
  if (!strip->initWithItems(items, spacing, position, direction, window)) {
    // A strip that failed to build gives up its creation reference here, and the caller gets null.
    strip->release();
    return nullptr;
  }
  return pw::autoreleased(strip);
}

WemScroll::~WemScroll() = default;

bool WemScroll::initWithItems(const std::vector<pw::MenuItem*>& items, int spacing, pw::Vec2 position,
                              int direction, pw::Size window) {
  if (!pw::Layer::init()) return false;
  scrollPosition = {0, 0};
  itemSpacing = float(spacing);
  stripPosition = position;
  scrollingOff = false;
  slideDirection = direction;
  window_ = window;

  const pw::Size win = window_;
  std::vector<pw::MenuItem*> row;
  for (pw::MenuItem* item : items) {
    // Each pass overwrites the size, and the lengths below use it for the whole row, so the items
    // should share one size. An item 100 wide measures 200 in a window 1536 wide.
    itemWidth = win.width / 768.f * item->getContentSize().width;
    itemHeight = win.height / 1024.f * item->getContentSize().height;
    row.push_back(item);
  }
  itemCount = float(row.size());
  stripMenu = WemScrollingMenu::createWithArray(row);
  if (!stripMenu) return false;
  stripMenu->setName("stripMenu");
  if (slideDirection == kSlideHorizontal) {
    // One spacing is counted per item, not per gap: five items of 100 with 20 between them give
    // (100 + 500) / 2 = 300.
    halfLength = (itemSpacing * itemCount + itemCount * itemWidth) * 0.5f;
    stripMenu->alignItemsHorizontallyWithPadding(itemSpacing);
  } else {
    halfHeight = (itemSpacing * itemCount + itemCount * itemHeight) * 0.5f;
    stripMenu->alignItemsVerticallyWithPadding(itemSpacing);
  }
  stripMenu->setPosition(restPosition());
  addChild(stripMenu);

  touchMode_ = TouchMode::OneByOne;
  touchPriority_ = kTouchPriority;
  swallowsTouches_ = false;
  touchEnabled_ = true;
  return true;
}

pw::Vec2 WemScroll::restPosition() const {
  if (slideDirection == kSlideHorizontal) return {halfLength, stripPosition.y};
  // Vertical strips hang from the top edge: height 1024 with halfHeight 300 puts the menu at y
  // 724.
  return {stripPosition.x, window_.height - halfHeight};
}

void WemScroll::registerWithTouchDispatcher() {
  // Ahead of every menu and never claiming: the strip only watches the gesture.
  pw::Director::shared()->touchDispatcher().addTargetedHandler(this, kTouchPriority, false);
  registered_ = true;
}

void WemScroll::applyHidden(bool hidden) { stripMenu->setVisible(!hidden); }

void WemScroll::touchOff(bool off) {
  touchOffFlag = off;
  stripMenu->setTouchEnabled(!off);
}

// Going through moveMenuTo also ends a snap or fling still under way.
void WemScroll::resetPosition() { moveMenuTo(restPosition(), 0.001f, false); }

void WemScroll::moveMenuTo(pw::Vec2 target, float seconds, bool easeBackOut) {
  // One motion at a time: a fling still running would otherwise carry the row off again.
  stripMenu->stopAllActions();
  pw::ActionInterval* move = pw::MoveTo::create(seconds, target);
  if (easeBackOut) move = pw::EaseBackOut::create(move);
  stripMenu->runAction(move);
}

bool WemScroll::insideBand(pw::Vec2 p) const {
  float across = slideDirection == kSlideHorizontal ? p.y : p.x;
  return bandMin < across && across < bandMax;
}

bool WemScroll::onTouchBegan(pw::Touch* touch) {
  pw::Vec2 p = touch->getLocation();
  if (slideDirection == kSlideHorizontal) {
    // With the strip at y 100 and items 80 high, a drag must begin between 60 and 140.
    bandMin = stripPosition.y - itemHeight / 2;
    bandMax = stripPosition.y + itemHeight / 2;
    if (insideBand(p)) touchInside = true;
  } else {
    bandMin = stripPosition.x - itemWidth / 2;
    bandMax = stripPosition.x + itemWidth / 2;
    if (insideBand(p)) touchInside = true;
  }
  lastTouch = p;
  return true;  // sees the whole gesture; does not swallow
}

void WemScroll::onTouchMoved(pw::Touch* touch) {
  if (touchOffFlag || !touchInside || scrollingOff || slideDirection != kSlideHorizontal) return;
  pw::Vec2 p = touch->getLocation();
  // Opposite in sign to the finger's travel: from x 300 to 320 gives -20. It is taken before the
  // band test, so a move outside the band still counts towards a fling.
  lastStep = lastTouch - p;
  bandMin = stripPosition.y - itemHeight / 2;
  bandMax = stripPosition.y + itemHeight / 2;
  // Because lastTouch waits too, a finger coming back into the band moves the row by all the
  // distance covered meanwhile.
  if (!insideBand(p)) return;  // the row stays; lastTouch too
  float x = stripMenu->getPositionX() + (p.x - lastTouch.x);
  stripMenu->setPositionX(x);
  lastTouch = p;
  scrollPosition.x = x;
}

void WemScroll::onTouchEnded(pw::Touch* touch) {
  if (scrollingOff) return;
  if (slideDirection == kSlideHorizontal) {
    pw::Vec2 p = touch->getLocation();
    float winW = window_.width;
    // The release band reaches twice as far as the drag band, so a quick swipe may end a little
    // off the row.
    bandMin = stripPosition.y - itemHeight;
    bandMax = stripPosition.y + itemHeight;
    float x = stripMenu->getPositionX();
    // Past either end the snap wins over a fling. With a window of 768 and a halfLength of 600, x
    // belongs between 168 and 600.
    if (x > halfLength) {
      moveMenuTo({halfLength, stripPosition.y}, kSnapSeconds, false);
    } else if (x < winW - halfLength) {
      moveMenuTo({winW - halfLength, stripPosition.y}, kSnapSeconds, false);
    } else if (insideBand(p) && (lastStep.x > kFlingMinStep || lastStep.x < -kFlingMinStep)) {
      // Not limited: a row flung past an end comes back at the next release.
      moveMenuTo({x - kFlingSteps * lastStep.x, stripMenu->getPositionY()}, kFlingSeconds, true);
    }
  }
  // Without this reset, a later tap with no move in it would repeat the old fling.
  lastStep = {0, 0};
  touchInside = false;
}
