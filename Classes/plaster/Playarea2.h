// The plaster scene: the chosen leg zoomed onto the treated toe, where the child rubs in cream,
// puts a small plaster on the toe and decorates it in the plaster view (paint in ten colours,
// erase, or cut it off with a knife, then apply it with the tick). The scene keeps the leg, the
// tray, the hint, the board and the ways out, and dispatches touches to its three tools
// (plaster/PlasterTool.h, each seeing the scene only through plaster/PlasterContext.h): the
// cream (CreamTool), the small plaster (SmallPlasterTool) and the plaster view (PlasterView),
// the first two keyed by the step in hand, plasterStep (plaster/PlasterStep.h). Every object is built once with the scene and parked (app/Parking.h)
// while not in use; the members are plain pointers into the scene graph. Positions are design
// units scaled by ratioX / ratioY unless said "absolute". Build and per-toe layout are in
// Playarea2.cpp, the dispatch, the tray and the rewards in Playarea2_touches.cpp, the board and
// the ways out in Playarea2_exits.cpp. It keeps no state across visits; only the session's GameState and
// "Image_Save1.png" outlive it.
#pragma once
#include <cstdint>
#include <memory>

#include "app/ScreenLayer.h"
#include "base/Geometry.h"
#include "plaster/CreamTool.h"
#include "plaster/PlasterStep.h"
#include "plaster/PlasterView.h"
#include "plaster/SmallPlasterTool.h"
#include "board/CompleteBoard.h"

namespace pw {
class Action;
class Menu;
class MenuItemImage;
class ParticleSystem;
class Ref;
class Sprite;
}  // namespace pw
class MenuPanel;

class Playarea2 : public ScreenLayer<Playarea2> {
 public:
  static constexpr int kBottles = PlasterView::kBottles;

  Playarea2();
  ~Playarea2() override;
  bool init() override;  // the build; false only when the base layer fails

  void onTouchesBegan(const pw::TouchSet& touches) override;
  void onTouchesMoved(const pw::TouchSet& touches) override;
  void onTouchesEnded(const pw::TouchSet& touches) override;
  // The system took the gesture (a swipe from the edge, a palm): let go as a lift does, so
  // nothing stays in hand and no loop sound plays on.
  void onTouchesCancelled(const pw::TouchSet& touches) override { onTouchesEnded(touches); }
  void keyBackClicked() override;  // closes the open board, else back to patient selection

  // Layout.
  void setPositionMethod();  // nails home, then the treated toe's objects
  void zoom_out_method();    // back to the whole leg, once the plaster is cut off

  // The tray, the tools and rewards.
  void Item_selecton(pw::Ref* sender);  // the tray's two buttons hand out their tools
  void hideObjectMethod();              // the step's tool parks, the hint slides out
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
  static std::vector<std::string> pictures(int leg);
  static pw::Vec2 plasterPlaceOnToe(int toe);  // in legLayer
  static pw::Vec2 thumbHome(int toe);          // in legLayer
  static const char* plasterPicture(int toe);  // "Plaster.png", "Plaster_2.png" ..
  static pw::Color3B bottleColour(int tag);    // tags 1000..1009; others: black

  // What the tests, the monkey and the script runner read of the scene.
  float ratioX() const { return ratioX_; }
  float ratioY() const { return ratioY_; }
  pw::Layer* legLayer() const { return legLayer_; }
  pw::Sprite* legSprite() const { return legSprite_; }
  pw::Sprite* const* nailSprites() const { return nailSprites_; }
  pw::Sprite* const* injurySprites() const { return injurySprites_; }
  pw::Sprite* const* brokenNailSprites() const { return brokenNailSprites_; }
  pw::Sprite* const* clottingRingSprites() const { return clottingRingSprites_; }
  pw::MenuItemImage* toolItem8() const { return toolItem8_; }
  pw::MenuItemImage* toolItem12() const { return toolItem12_; }
  pw::Sprite* hintSprite() const { return hintSprite_; }
  int hintNumber() const { return hintNumber_; }
  PlasterStep plasterStep() const { return plasterStep_; }
  CreamTool& cream() { return cream_; }
  SmallPlasterTool& plaster() { return plaster_; }
  PlasterView& view() { return view_; }
  CompleteBoard& board() { return board_; }
  int isBoardOpen() const { return isBoardOpen_; }
  pw::Sprite* goPaintSprite() const { return goPaintSprite_; }
  pw::MenuItemImage* levelMenuShortcutItem() const { return levelMenuShortcutItem_; }
  pw::Menu* levelMenuShortcutMenu() const { return levelMenuShortcutMenu_; }

 private:
  class Context;  // what the tools see of the scene (plaster/PlasterContext.h)
  friend class Context;
  // Build steps of init, in order.
  void buildLeg();       // backdrop, leg layer, the toes' parked objects
  void buildTray();      // the cream and plaster buttons, the hint
  void buildShortcut();  // the menu button
  pw::Vec2 design(float x, float y) const { return {x * ratioX_, y * ratioY_}; }
  float meanRatio() const { return (ratioX_ + ratioY_) * 0.5f; }
  int toe() const;  // the treated toe, 1..5, or 0 when out of range
  PlasterTool* toolFor(PlasterStep step);  // null when nothing is in hand
  void scheduleHide(float delay);          // hideObjectMethod, once, after delay
  pw::Action* trayWobble() const;          // a tray button's bounce as its tool goes back
  void hideExitButtons();
  void showExitButtons();
  // The plaster view's board lies over this point (design space): the paint button and the
  // menu button under it do not answer there.
  bool boardCovers(pw::Vec2 world) const;
  void capturePaintAndLeave();

  pw::Vec2 touchPoint_;  // last touch location, scene layer space
  pw::Size winSize_;
  float ratioX_ = 1, ratioY_ = 1;

  pw::Sprite* backgroundSprite_ = nullptr;
  pw::Layer* legLayer_ = nullptr;  // the leg and what follows the zoom
  pw::Sprite* legSprite_ = nullptr;
  pw::Sprite* nailSprites_[5] = {};
  pw::Sprite* injurySprites_[5] = {};
  pw::Sprite* brokenNailSprites_[5] = {};
  pw::Sprite* clottingRingSprites_[5] = {};
  pw::MenuItemImage* toolItem8_ = nullptr;   // cream, tag 5008
  pw::MenuItemImage* toolItem12_ = nullptr;  // plaster, tag 5012
  MenuPanel* toolMenu2_ = nullptr;
  pw::Sprite* hintSprite_ = nullptr;
  int hintNumber_ = 1;

  PlasterStep plasterStep_ = PlasterStep::Idle;
  std::unique_ptr<Context> toolContext_;  // made first: the tools are made with it
  CreamTool cream_;
  SmallPlasterTool plaster_;
  PlasterView view_;
  // 1 from the activation of a tool button or the scissors to the end of that same touch
  // (buttons hear the lift before the layer does): that lift neither lets go of the tool
  // just picked nor disarms the knife just armed.
  uint8_t buttonTapEnding_ = 0;

  // Board and exits.
  CompleteBoard board_;
  uint8_t isBoardOpen_ = 0;
  pw::Sprite* goPaintSprite_ = nullptr;
  pw::MenuItemImage* levelMenuShortcutItem_ = nullptr;
  pw::Menu* levelMenuShortcutMenu_ = nullptr;

  pw::ParticleSystem* starsParticle_ = nullptr;  // may have removed itself; never dereferenced
  pw::ParticleSystem* boardParticle_ = nullptr;  // likewise
};
