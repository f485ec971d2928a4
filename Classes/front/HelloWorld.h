// The title screen: background, the title dropping in, the start button rising, a wobble every
// few seconds, and a settings panel in the top-left corner (sound switch and share). The start
// button opens patient selection; share saves the screen without its buttons as
// "Image_Save.png" in the writable directory and hands it to the host's share sheet.
#pragma once
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "app/ScreenLayer.h"

namespace pw {
class FiniteTimeAction;
class Menu;
class MenuItemImage;
class Ref;
class Scene;
class Sprite;
}  // namespace pw
class MenuPanel;

class HelloWorld : public ScreenLayer<HelloWorld> {
 public:
  bool init() override;

  void onTextEffect();
  void onLoadEffect();
  void onJallyEffect();
  void playDisplay(pw::Ref* sender);
  void onplay();
  void create_SettingPanel();
  void ActionOnSettingPanel(pw::Ref* sender);
  void EnabledPanel();
  void DisabledPanel();
  void ShowSettingPanel();
  void HideSettingPanel();
  void TouchEnable();
  void More_delay();

  void onTouchesBegan(const pw::TouchSet& touches) override;
  void onTouchesMoved(const pw::TouchSet& touches) override;
  void onTouchesEnded(const pw::TouchSet& touches) override;
  void keyBackClicked() override;

  static constexpr const char* kShareFile = "Image_Save.png";
  static std::vector<std::string> pictures();  // what the build loads, the biggest first

 private:
  pw::FiniteTimeAction* jellySquash() const;  // six 0.2 s scale-tos ending at the mean ratio
  void storeTouch(const pw::TouchSet& touches);
  void openPanel();
  void closePanel();
  void toggleSound();
  void sharePicture();
  void resetPanelScales(pw::MenuItemImage* item);

  pw::Vec2 touchPoint;             // last touch, window space
  pw::Size winSize;                // window size at build
  float ratioX = 0, ratioY = 0;    // window size over the 768 x 1024 design size
  int jellyStep = 0;               // 1..5, which wobble comes next
  pw::Sprite* backgroundSprite = nullptr;
  pw::Sprite* titleSprite = nullptr;
  pw::MenuItemImage* startItem = nullptr;
  MenuPanel* startPanel = nullptr;
  pw::MenuItemImage* settingsItem = nullptr;    // tag 1000
  pw::MenuItemImage* panelSoundItem = nullptr;  // tag 1002
  pw::MenuItemImage* shareItem = nullptr;       // tag 1003
  pw::Menu* settingsMenu = nullptr;             // ordinary menu, z 500
  int panelOpen = 0;                            // 1 while the panel is open or opening
  unsigned panelEffectId = 0;                   // effect last started by a panel button
};
