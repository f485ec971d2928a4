// Patient selection: the legs of content/Patients.h on buttons fly in and rock; tapping one plays a 2 s selection
// animation (the others fly off, a star burst at 1 s), stores the chosen leg and opens the
// treatment scene. Every build starts a new patient: the completion flags are cleared and the
// host is asked for a full-screen advertisement. The back button and back key go to the title.
#pragma once
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "app/ScreenLayer.h"
#include "content/Patients.h"

namespace pw {
class MenuItemImage;
class ParticleSystem;
class Ref;
class Scene;
class Sprite;
}  // namespace pw
class MenuPanel;

class LevelScreen : public ScreenLayer<LevelScreen> {
 public:
  bool init() override;
  static std::vector<std::string> pictures();  // what the build loads, the biggest first

  void onEffect();
  void legDisplay(int leg);  // the button of patient leg (1.., the rows of content/Patients.h) tapped
  void onPartical();
  void loadLeg(int leg);     // 2 s later ("onLoad_N"): the chosen leg, on to the treatment
  void backDisplay(pw::Ref* sender);

  void onTouchesBegan(const pw::TouchSet& touches) override;
  void onTouchesMoved(const pw::TouchSet& touches) override;
  void onTouchesEnded(const pw::TouchSet& touches) override;
  void keyBackClicked() override;

 private:
  void storeTouch(const pw::TouchSet& touches);
  pw::MenuItemImage* legItem(int leg) const;
  MenuPanel* legPanel(int leg) const;

  pw::Vec2 touchPoint;           // last touch, window space
  pw::Size winSize;              // window size at build
  float ratioX = 0, ratioY = 0;  // window size over the 768 x 1024 design size
  pw::Sprite* backgroundSprite = nullptr;
  pw::MenuItemImage* backItem = nullptr;
  MenuPanel* backPanel = nullptr;
  // One per patient, named by its row ("leg1Item", "leg1Panel", ...).
  pw::MenuItemImage* legItems[patients::kPatientCount] = {};
  MenuPanel* legPanels[patients::kPatientCount] = {};
  pw::ParticleSystem* starsParticle = nullptr;  // the last star burst; it removes itself when done
};
