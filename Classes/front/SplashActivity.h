// The first scene of a launch: the maker's splash picture with a play picture on it. It waits,
// with no timer, for a tap on the play picture; that tap starts the game's background music
// (nowhere else starts it) and opens the title screen. Other taps only log where they landed.
#pragma once
#include "base/Geometry.h"
#include "app/ScreenLayer.h"

namespace pw {
class Scene;
class Sprite;
}  // namespace pw

class SplashActivity : public ScreenLayer<SplashActivity> {
 public:
  bool init() override;

  void onTouchesBegan(const pw::TouchSet& touches) override;
  void onTouchesMoved(const pw::TouchSet& touches) override;
  void onTouchesEnded(const pw::TouchSet& touches) override;
  void keyBackClicked() override;

 private:
  void storeTouch(const pw::TouchSet& touches);

  pw::Size winSize;                  // window size at build
  float ratioX = 0, ratioY = 0;      // window size over the 768 x 1024 design size
  pw::Sprite* splashSprite = nullptr;
  pw::Sprite* playSprite = nullptr;  // the tap target
  pw::Vec2 touchPoint;               // last touch, in this layer's space
};
