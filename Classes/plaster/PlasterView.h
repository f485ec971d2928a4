// The plaster view: a tap on the plaster on the toe opens the large plaster on a board, with
// ten colour bottles to paint it, the eraser that starts it afresh, the scissors that arm the
// knife to cut it off, and the tick that bakes the painted plaster onto the toe and closes the
// view. It hears every touch of the scene, whatever the step in hand.
#pragma once
#include <cstdint>

#include "plaster/PlasterContext.h"
#include "plaster/PlasterTool.h"

namespace pw {
class Animation;
class ParticleSystem;
class Ref;
class RenderTarget;
class RepeatForever;
class Sprite;
}  // namespace pw
class MaskNode;
class MenuPanel;

class PlasterView : public PlasterTool {
 public:
  static constexpr int kBottles = 10;

  explicit PlasterView(PlasterContext& context) : s_(context) {}
  ~PlasterView() override;

  void Create_Plaster_View_Init();  // the view's lasting objects, once at the build
  void Create_Plaster_Veiw();       // (re)builds large plaster, board, paint layer and stencil
  void Show_Menu();
  void Hide_Menu();
  void PencilThumbAction(pw::Ref* sender);
  void EraserAction(pw::Ref* sender);
  void ScissorAction(pw::Ref* sender);
  void RightAction(pw::Ref* sender);
  // Puts picture cut to mask's shape on the plaster on the toe.
  void maskedSpriteWithSprite(pw::Sprite* picture, pw::Sprite* mask, float offsetX, float offsetY);

  bool began(pw::Vec2 legPoint) override;  // the plaster on the toe opens the view
  bool moved(pw::Vec2 legPoint, const pw::Touch& touch) override;  // paints, or cuts with the knife
  ToolRelease ended(const ToolLift& lift) override;
  void park() override;  // the knife and the brush's trail, as the finger lifts

  // The five rebuilt by Create_Plaster_Veiw are null while not made.
  pw::Sprite* boardSprite = nullptr;              // object of the stencil, z 1000
  pw::Sprite* boardBackdropSprite = nullptr;      // z 1003
  pw::Sprite* plasterMaskSprite = nullptr;        // mask of the stencil, z 1000
  pw::Sprite* plasterEditSprite = nullptr;        // the large plaster, z 1004
  pw::RenderTarget* paintRenderTarget = nullptr;  // brush strokes, z 1004
  MaskNode* stencil = nullptr;                    // this scene's own stencil
  pw::Sprite* brushDotSprite = nullptr;
  pw::ParticleSystem* starTrailParticle = nullptr;  // follows the brush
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

 private:
  void playButton();  // every button of the view sounds the same
  void stampStroke(const pw::Touch* touch);
  void knifeMoved();
  void cutOff();
  void pulse(pw::MenuItemImage* item);
  template <class T>
  static void dropViewNode(T*& member) {  // off the scene, and the member forgets it
    if (member) member->removeFromParent();
    member = nullptr;
  }
  void dropStencil();
  bool viewMayOpen(pw::Vec2 legPoint) const;

  PlasterContext& s_;
};
