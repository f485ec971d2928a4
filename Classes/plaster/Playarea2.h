// The plaster scene: the chosen leg zoomed onto the treated toe, where the child rubs in cream,
// puts a small plaster on the toe and decorates it in the plaster view (paint in ten colours,
// erase, or cut it off with a knife, then apply it with the tick). Every object is built once
// with the scene and parked (app/Parking.h) while not in use; the members are plain pointers
// into the scene graph. The step in hand is plasterStep, named in plaster/PlasterStep.h. Positions are design units scaled by ratioX / ratioY unless
// said "absolute". The code follows the scene's concerns: build and per-toe layout
// (Playarea2.cpp), the plaster view (Playarea2_view.cpp), touches and the cream and plaster
// steps (Playarea2_touches.cpp), the board and the ways out (Playarea2_exits.cpp).
// It keeps no state across visits; only the globals and "Image_Save1.png" outlive it.
#pragma once
#include <cstdint>

#include "base/Geometry.h"
#include "app/ScreenLayer.h"
#include "plaster/PlasterStep.h"
#include "treatment/CompleteBoard.h"

namespace pw {
class Animation;
class Menu;
class MenuItemImage;
class ParticleSystem;
class Ref;
class RenderTarget;
class RepeatForever;
class Scene;
class Sprite;
class Touch;
}  // namespace pw
class MaskNode;
class MenuPanel;

class Playarea2 : public ScreenLayer<Playarea2> {
 public:
  static constexpr int kBottles = 10;

  ~Playarea2() override;
  bool init() override;  // the build; false only when the base layer fails

  void onTouchesBegan(const pw::TouchSet& touches) override;
  void onTouchesMoved(const pw::TouchSet& touches) override;
  void onTouchesEnded(const pw::TouchSet& touches) override;
  void keyBackClicked() override;  // closes the open board, else back to patient selection

  // Layout.
  void setPositionMethod();  // nails home, then the treated toe's objects

  // Plaster view.
  void Create_Plaster_View_Init();  // the view's lasting objects, once at the build
  void Create_Plaster_Veiw();       // (re)builds large plaster, board, paint layer and stencil
  void Show_Menu();
  void Hide_Menu();
  void EraserAction(pw::Ref* sender);
  void ScissorAction(pw::Ref* sender);
  void RightAction(pw::Ref* sender);
  // Puts picture cut to mask's shape on plasterOnToeSprite.
  void maskedSpriteWithSprite(pw::Sprite* picture, pw::Sprite* mask, float offsetX, float offsetY);
  void zoom_out_method();

  // Tools, painting and rewards.
  void Item_selecton(pw::Ref* sender);
  void PencilThumbAction(pw::Ref* sender);
  void hideObjectMethod();
  void showParticaleMethod();
  void display_hint();

  // Board and exits.
  void create_complete_board();
  void open_complete_board(pw::Ref* sender);
  void close_complete_board(pw::Ref* sender);
  void method_one(pw::Ref* sender);  // menu button: patient selection

  // Geometry shared by the parts (design units).
  // Every picture the build loads for the chosen leg and toe (kept or decoded ahead, they make
  // its first frame wait for none of them).
  static std::vector<std::string> pictures();
  static pw::Vec2 plasterPlaceOnToe(int toe);  // in legLayer
  static pw::Vec2 thumbHome(int toe);          // in legLayer
  static const char* plasterPicture(int toe);  // "Plaster.png", "Plaster_2.png" ..
  static pw::Color3B bottleColour(int tag);    // tags 1000..1009; others: black

  pw::Vec2 touchPoint;  // last touch location, scene layer space
  pw::Size winSize;
  float ratioX = 1, ratioY = 1;

  pw::Sprite* backgroundSprite = nullptr;
  pw::Layer* legLayer = nullptr;  // the leg and what follows the zoom
  pw::Sprite* legSprite = nullptr;
  pw::Sprite* nailSprites[5] = {};
  pw::Sprite* injurySprites[5] = {};
  pw::Sprite* brokenNailSprites[5] = {};
  pw::Sprite* clottingRingSprites[5] = {};
  pw::MenuItemImage* toolItem8 = nullptr;   // cream, tag 5008
  pw::MenuItemImage* toolItem12 = nullptr;  // plaster, tag 5012
  MenuPanel* toolMenu2 = nullptr;
  pw::Sprite* hintSprite = nullptr;
  int hintNumber = 1;

  pw::Sprite* creamTubeSprite = nullptr;
  pw::Sprite* creamSprite = nullptr;  // the cream on the toe
  pw::Sprite* creamMarker = nullptr;  // hidden hit area of the tube's nozzle, in legLayer
  pw::Sprite* creamCottonSprite = nullptr;
  PlasterStep plasterStep = PlasterStep::Idle;
  pw::Sprite* plasterOnToeSprite = nullptr;  // in legLayer, z 100
  pw::Sprite* plasterThumbSprite = nullptr;  // in legLayer, z 100

  // Plaster view. The five rebuilt by Create_Plaster_Veiw are null while not made.
  pw::Sprite* boardSprite = nullptr;          // object of the stencil, z 1000
  pw::Sprite* boardBackdropSprite = nullptr;  // z 1003
  pw::Sprite* plasterMaskSprite = nullptr;    // mask of the stencil, z 1000
  pw::Sprite* plasterEditSprite = nullptr;    // the large plaster, z 1004
  pw::RenderTarget* paintRenderTarget = nullptr;  // brush strokes, z 1004
  MaskNode* stencil = nullptr;                // this scene's own stencil (also in Crop_Bg_Belt)
  pw::Sprite* brushDotSprite = nullptr;
  pw::Sprite* knifeSprite = nullptr;
  pw::Animation* knifeAnimation = nullptr;   // retained
  pw::RepeatForever* knifeRepeat = nullptr;  // retained
  pw::MenuItemImage* colorBottleItems[kBottles] = {};
  MenuPanel* colorBottleMenus[kBottles] = {};
  int nextBottleTag = 1000;
  pw::MenuItemImage* eraserItem = nullptr;
  MenuPanel* eraserMenu = nullptr;
  pw::MenuItemImage* scissorItem = nullptr;
  MenuPanel* scissorMenu = nullptr;
  pw::MenuItemImage* rightItem = nullptr;
  MenuPanel* rightMenu = nullptr;
  uint8_t plasterViewOpen = 0;
  uint8_t plasterCutOff = 0;  // 1 once the knife cut the plaster off
  uint8_t plasterReset = 0;   // 1 after the eraser, 0 after any stroke
  uint8_t isPainting = 0;
  uint8_t isCutting = 0;
  // 1 from the activation of a tool button or the scissors to the end of that same touch
  // (buttons hear the lift before the layer does): that lift neither lets go of the tool
  // just picked nor disarms the knife just armed.
  uint8_t buttonTapEnding = 0;

  // Board and exits.
  CompleteBoard board;
  uint8_t isBoardOpen = 0;
  pw::Sprite* goPaintSprite = nullptr;
  pw::MenuItemImage* levelMenuShortcutItem = nullptr;
  pw::Menu* levelMenuShortcutMenu = nullptr;

  pw::ParticleSystem* starTrailParticle = nullptr;
  pw::ParticleSystem* starsParticle = nullptr;  // may have removed itself; never dereferenced
  pw::ParticleSystem* boardParticle = nullptr;  // likewise

 private:
  // Build steps of init, in order.
  void buildLeg();         // backdrop, leg layer, the toes' parked objects
  void buildTray();        // the cream and plaster buttons, the hint
  void buildCreamTools();  // tube, cream, its marker, the cotton
  void buildShortcut();    // the menu button
  pw::Vec2 design(float x, float y) const { return {x * ratioX, y * ratioY}; }
  float meanRatio() const { return (ratioX + ratioY) * 0.5f; }
  int toe() const;  // the treated toe, 1..5, or 0 when out of range
  void hideExitButtons();
  void showExitButtons();
  void stampStroke(const pw::Touch* touch);
  void knifeMoved();
  void cutOff();
  void capturePaintAndLeave();
  void pulse(pw::MenuItemImage* item);
  template <class T>
  static void dropViewNode(T*& member) {  // off the scene, and the member forgets it
    if (member) member->removeFromParent();
    member = nullptr;
  }
  void dropStencil();  // ours only; Crop_Bg_Belt forgets it too
  bool viewMayOpen(pw::Vec2 legPoint) const;
};
