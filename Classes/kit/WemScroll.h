// A strip of image buttons that the finger drags sideways: lays the items out in a row from the
// window's left edge, drags the row while the finger stays in the band across it, snaps the row
// back when released past either end and flings it on after a quick last step. It watches every
// touch at priority -150 without claiming it; taps on items are its menu's business
// (WemScrollingMenu). Only horizontal strips drag; vertical ones are laid out and reset only.
// All lengths are window pixels, of the window size its screen hands in.
#pragma once
#include <vector>

#include "scene/Layer.h"

class WemScrollingMenu;
namespace pw {
class MenuItem;
}

enum SlideDirection { kSlideVertical = 0, kSlideHorizontal = 1 };

class WemScroll : public pw::Layer {
 public:
  static constexpr int kTouchPriority = -150;
  static constexpr float kSnapSeconds = 0.1f;
  static constexpr float kFlingSeconds = 0.2f;
  static constexpr float kFlingMinStep = 10;  // window pixels; a last step beyond this flings
  static constexpr float kFlingSteps = 3;     // the fling carries on this many last steps

  static WemScroll* create(const std::vector<pw::MenuItem*>& items, int spacing, pw::Vec2 position,
                           int direction, pw::Size window);
  ~WemScroll() override;

  void applyHidden(bool hidden);  // hides or shows the menu
  void touchOff(bool off);        // true: menu takes no touches and the row stops dragging
  void resetPosition();           // the row back to its start, at once

  void registerWithTouchDispatcher() override;
  bool onTouchBegan(pw::Touch* touch) override;
  void onTouchMoved(pw::Touch* touch) override;
  void onTouchEnded(pw::Touch* touch) override;

  WemScrollingMenu* menu() const { return stripMenu; }
  pw::Vec2 restPosition() const;  // where the menu sits at the start
  float getHalfLength() const { return halfLength; }

 private:
  bool initWithItems(const std::vector<pw::MenuItem*>& items, int spacing, pw::Vec2 position, int direction,
                     pw::Size window);
  bool insideBand(pw::Vec2 p) const;  // strictly between bandMin and bandMax, across the strip
  void moveMenuTo(pw::Vec2 target, float seconds, bool easeBackOut);

  WemScrollingMenu* stripMenu = nullptr;  // child; its x is the scroll position
  int slideDirection = kSlideHorizontal;
  pw::Vec2 stripPosition;                 // as given at creation
  float itemSpacing = 0;                  // pixels between neighbouring items
  float itemWidth = 0, itemHeight = 0;    // of the last item, window pixels
  pw::Size window_;
  float itemCount = 0;
  float halfLength = 0;                   // half the row's length, horizontal strips
  float halfHeight = 0;                   // the same, vertical strips
  float bandMin = 0, bandMax = 0;         // touch band across the strip, per handler
  pw::Vec2 lastTouch;                     // last touch point used for dragging
  pw::Vec2 lastStep;                      // lastTouch minus the touch point, latest move
  pw::Vec2 scrollPosition;                // last x the row was dragged to
  bool touchOffFlag = false;
  bool touchInside = false;               // the current touch began inside the band
  bool scrollingOff = false;              // never set by the game
};
