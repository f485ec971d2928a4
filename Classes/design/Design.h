// The drawing screen that ends the game's course: the plaster scene's picture as background, a
// canvas render target painted with pencils, brushes, the eraser and the multicolour pencil,
// stickers dragged with one finger and resized with two, a category bar switching between the
// pencil, brush and two sticker strips, and a wipe. Home picture to the title, back key to
// patient selection. Nothing of the drawing outlives the screen.
// Build and panels in DesignLayout.cpp, painting in DesignPaint.cpp, stickers and touches in
// DesignTouches.cpp.
#pragma once
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "app/ScreenLayer.h"

namespace pw {
class MenuItem;
class Ref;
class RenderTarget;
class Sprite;
}  // namespace pw
class WemScroll;
class WemScrollingMenu;

class Design : public ScreenLayer<Design> {
 public:
  static constexpr const char* kSavedPicture = "Image_Save1.png";        // in the writable directory
  static constexpr const char* kDefaultBackground = "Background_Drawing.png";
  static constexpr const char* kButtonSound = "Button.m4a";
  static constexpr int kFirstStickerTag = 999999;
  static constexpr float kStickerFloorY = 310;  // design units; stickers are not dragged below it
  // Sticker pictures hold this many pixels per design unit they show at: the pinch makes a
  // sticker up to three times its size, still sharp.
  static constexpr int kStickerDetail = 3;
  // A sprite of a sticker picture at its shown size (its pixels / kStickerDetail).
  static pw::Sprite* stickerPicture(const std::string& picture);

  bool init() override;
  // The pictures the build loads from the pack, the biggest first (the saved background aside).
  static std::vector<std::string> pictures();

  void Hide_All_Panel();
  void Scrolling_Menu_Touch(pw::Ref* sender);
  void Paint1_Menu_Touch(pw::Ref* sender);
  void Brush_Menu_Touch(pw::Ref* sender);
  void Buttons_Menu_Touch(pw::Ref* sender);
  void Stickers_Menu_Touch(pw::Ref* sender);
  void Change_Color_Scheduler();

  void onTouchesBegan(const pw::TouchSet& touches) override;
  void onTouchesMoved(const pw::TouchSet& touches) override;
  void onTouchesEnded(const pw::TouchSet& touches) override;
  // The system took the gesture (a swipe from the edge, a palm): let go as a lift does, so
  // no sticker stays in hand.
  void onTouchesCancelled(const pw::TouchSet& touches) override { onTouchesEnded(touches); }
  void keyBackClicked() override;

  // State the tests look at.
  pw::Color3B getPencilColor() const { return pencilColor; }
  pw::Color3B getRainbowColor() const { return rainbowColor; }
  int getRainbowPhase() const { return rainbowPhase; }
  bool multicolorPicked() const { return isMulticolor == 1; }
  int getStickerCount() const { return stickerCount; }
  int getDraggedStickerTag() const { return draggedStickerTag; }
  int getTouchMode() const { return touchMode; }
  pw::Sprite* sticker(int i) const;  // sticker i from 0, null when not placed
  pw::RenderTarget* canvas() const { return canvasRenderTarget; }
  pw::Sprite* brush() const { return brushSprite; }
  pw::Sprite* background() const { return backgroundSprite; }

  // The five strips, one shown at a time (two for the pencils) by the category bar.
  WemScroll* Paint1_Button_Panel_Menu = nullptr;    // tinted pencils
  WemScroll* Paint2_Button_Panel_Menu = nullptr;    // their untinted twins
  WemScroll* Brush_Button_Panel_Menu = nullptr;
  WemScroll* Buttons_Button_Panel_Menu = nullptr;   // button stickers
  WemScroll* Stickers_Button_Panel_Menu = nullptr;  // stickers

 private:
  pw::Sprite* makeBackground();
  void buildStrips();
  void showStrip(int categoryTag);
  void placeSticker(const std::string& picture);
  void wipe();
  void stampAt(pw::Vec2 p);  // one stamp, in its own begin/end
  void paintStroke(pw::Vec2 cur, pw::Vec2 prev);
  void dragSticker(pw::Sprite* s, const pw::Touch* t);
  void resizeSticker(pw::Sprite* s, const pw::Touch* a, const pw::Touch* b);
  float meanRatio() const { return (ratioX + ratioY) / 2; }

  pw::Size winSize;                              // window, read at the build
  float ratioX = 1, ratioY = 1;                  // window over design size
  pw::Vec2 touchPoint;                           // last touch location, window units
  pw::Sprite* backgroundSprite = nullptr;
  pw::RenderTarget* canvasRenderTarget = nullptr;  // W x H, the painting
  pw::Sprite* brushSprite = nullptr;             // the stamp, behind the background
  pw::Sprite* mainPanelSprite = nullptr;
  pw::Sprite* panelDownSprite = nullptr;
  pw::Sprite* homeImage = nullptr;
  pw::MenuItem* categoryItems[5] = {};
  WemScrollingMenu* categoryMenu = nullptr;
  pw::MenuItem* pencilColorItems[24] = {};       // tinted pictures, take no taps
  pw::MenuItem* pencilItems[24] = {};            // untinted twins on top, take the taps
  pw::MenuItem* brushItems[12] = {};
  pw::MenuItem* stickerItems1[10] = {};
  pw::MenuItem* stickerItems2[10] = {};

  pw::Color3B pencilColor{38, 43, 26};           // last pencil picked (3..24)
  pw::Color3B rainbowColor{255, 0, 0};           // multicolour pencil, kept between strokes
  int rainbowPhase = 1;                          // 1..6
  int isMulticolor = 0;                          // 1 while the multicolour pencil is picked
  int stickerCount = 0;                          // placed so far; sticker i has tag 999999 + i
  int draggedStickerTag = 0;                     // grabbed by the current touch; 0 none
  int touchMode = 1;                             // 1 one finger, 2 two fingers

  // Fingers landing in one frame arrive as separate began events; the starting stamp waits
  // for the frame's input to be over so that two of them together paint nothing.
  unsigned beganFrame = 0;                       // director frame of the latest began
  int begunThisFrame = 0;                        // touches that began in that frame
  pw::Vec2 pendingStampPoint;
};
