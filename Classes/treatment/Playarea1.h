// The treatment scene: the chosen patient's foot with one injured toe, washed, dried, zoomed
// onto and treated with the tools of the tray. The layer keeps every object it ever shows as a
// member: all are built once, parked (app/Parking.h) when not in use and brought in by moving
// them. What is in hand is selectedTool, one of the named modes of treatment/ToolMode.h. Positions below are design units scaled by ratioX / ratioY unless said "raw"
// (window pixels). The code is split by concern: build (Playarea1.cpp), injury placement and
// idle animations (Playarea1_placement.cpp), tool tray (Playarea1_tray.cpp), zoom, board and
// scene flow (Playarea1_flow.cpp), x-ray drawing (Playarea1_xray.cpp), and the gestures
// (Playarea1_touches*.cpp). It does not own the band-aid picker's logic (bandage_class).
#pragma once
#include <cstdint>
#include <vector>

#include "base/Geometry.h"
#include "app/ScreenFlow.h"
#include "app/ScreenLayer.h"
#include "treatment/CompleteBoard.h"
#include "treatment/ToolMode.h"

namespace pw {
class Action;
class Animate;
class Animation;
class Menu;
class MenuItemImage;
class ParticleSystem;
class Ref;
class RenderTarget;
class RepeatForever;
class Scene;
class Sequence;
class Sprite;
}  // namespace pw
class MenuPanel;
class bandage_class;

class Playarea1 : public ScreenLayer<Playarea1> {
 public:
  // Every picture the build of the scene for this leg can load, whichever toe and germs it
  // draws (decoded ahead, they make the first frame wait for none of them).
  static std::vector<std::string> pictures(int leg);
  ~Playarea1() override;
  bool init() override;  // the build; false only when the base layer fails

  // Gestures (all-touches mode, one touch of the set used).
  void onTouchesBegan(const pw::TouchSet& touches) override;
  void onTouchesMoved(const pw::TouchSet& touches) override;
  void onTouchesEnded(const pw::TouchSet& touches) override;
  void keyBackClicked() override;  // closes the open board, else back to patient selection

  // Injury placement and idle animations.
  void setPositionMethod();   // nails, then the injured toe's objects; once, at the build's end
  void BlueGemsCreate();      // the three blue germs, parked
  void BlueGemsAnimation();   // idle frames for blueGermToAnimate: 100 all, 0..2 one germ

  // Tool tray.
  void Item_selecton(pw::Ref* sender);  // every tray button and the suitcase button: dispatches
  void item_bunch1_display();
  void item_bunch2_display();
  void item_bunch3_display();
  void kit_close();
  void idle_effect_on_kit();
  void display_hint();  // hint "hint_%d.png" for hintNumber slides in from the right

  // Zoom, completion board and scene flow.
  void gotoZoomViewMethod();
  void create_complete_board();
  void open_complete_board(pw::Ref* sender);
  void close_complete_board(pw::Ref* sender);
  void Change_Xray_Image();
  void method_one(pw::Ref* sender);  // level-menu shortcut: patient selection
  void method_two(pw::Ref* sender);  // next shortcut: plaster scene

  // Step closing, celebration, band-aid poll, x-ray drawing.
  void hideObjectMethod();
  void showParticaleMethod();
  void bandage_ckeck_method();
  void clearTexture();  // xrayRenderTarget := background + legLayer on opaque black
  void drawTexture();   // punches the brush's shape out of the target's alpha

  // Pull-out gestures.
  void forkAnimation(int index);  // fork 1..3 onto the plate and away
  float changingAngleAccordingToCoordinateSystem1(pw::Vec2 from, pw::Vec2 to, float angle);

  // Helpers the gesture handlers may use (each is defined where it is used).
  void convertTouch(const pw::TouchSet& touches, pw::Vec2& legPoint);  // sets touchPoint too
  void startLoopSound(const char* file);  // plays file looping when loopSoundReady is 1
  void stopLoopSound();                   // loopSoundReady = 1, all effects stopped
  void hideShortcutMenus();               // out of sight during a drag
  void restoreShortcutMenus();            // back at (70, 900) and (70, 800)
  void forkTouchMoved(pw::Vec2 legPoint);
  void forkTouchEnded();
  void blueGermTouchMoved(pw::Vec2 legPoint);
  void blueGermTouchEnded();

  // Layout and shared state
  pw::Vec2 touchPoint;           // current touch, scene layer space; written by the touch handlers
  pw::Size winSize;              // window size W x H
  float ratioX = 1, ratioY = 1;  // W / 768, H / 1024
  uint8_t loopSoundReady = 0;    // 1: a drag may start its looping sound (starting clears it)
  Tool selectedTool = Tool::None;  // current tool mode
  int zoomViewActive = 0;        // 0 whole-leg view, 1 after the zoom
  uint8_t isBoardOpen = 0;       // 1 while the completion board is open
  int germKinds[6] = {};         // permutation of 1..6; [1..4] are the four germs' kinds
  int kitState = 0;              // 1 no group out, 2 a group out
  int nextBunch = 0;             // group the next kit tap brings out: 2, 3, 1 (0 before the first)
  int kitBumpPending = 0;        // 2: the next kit_close makes the kit button jump
  int hintNumber = 0;            // number of the hint picture shown
  int blueGermToAnimate = 0;     // BlueGemsAnimation selector: 100 all, 0..2 one germ
  float blueGermBaseScale = 1;   // per-toe factor of the blue germs' scale

  // Touch-handler state (all 0 at build)
  int forkState[4] = {};                 // per fork 1..3: 0 untouched, 1 grabbed, 2 out, 3 carried away
  int forkHeld = 0;                      // 1 while a fork is in hand
  int heldForkIndex = 0;                 // fork in hand, 1..3
  float forkGrabY = 0;                   // legLayer y of the grab
  pw::Vec2 forkGrabPoints[4];            // per fork 1..3, legLayer point of the grab
  int blueGermHeld = 0;                  // 0 none, 1 grabbed, 2 pulled out
  int heldBlueGermIndex = 0;             // 0..2
  pw::Vec2 blueGermDragPoint;            // last legLayer point of a blue-germ drag
  pw::Vec2 blueGermGrabPoints[3];        // legLayer point of the grab, per germ
  int blueGermState[3] = {};             // per germ: 0 untouched, 1 grabbed, 2 out, 3 carried away
  int germsKilled = 0;                   // germs pinched; 4 completes the step
  int forksRemoved = 0;                  // forks carried away
  int blueGermsRemoved = 0;              // blue germs carried away
  int dropWiped[20] = {};                // 1: drop wiped since the last towel release
  int var_drop_counter = 0;              // drops counted on towel releases; 20 completes
  bool trayFiredThisTouch = false;       // a tray button fired on the lift the scene is about to see

  // Layers and backdrop
  pw::Sprite* backgroundSprite = nullptr;  // "playarea_bg.png", scene layer z 0
  pw::Layer* legLayer = nullptr;           // carries the foot and all on it; scaled for the zoom

  // On legLayer: the foot, the injury and what covers it ([t-1] for toe t)
  pw::Sprite* legSprite = nullptr;                 // "leg_%d.png" with var_select_leg
  pw::Sprite* legClaySprite = nullptr;             // dirt of the first view; opacity falls while showering
  pw::Sprite* redFingerSprites[5] = {};            // reddening toe after the injection, opacity 0 at build
  pw::Sprite* nailSprites[5] = {};                 // the healthy nails
  pw::Sprite* clottingRingSprites[5] = {};
  pw::Sprite* redInjurySprites[5] = {};            // turns "white_injury.png" under the finger spray
  pw::Sprite* injurySprites[5] = {};               // "injury_%d.png", cotton swaps it for "injury_%d_1.png"
  pw::Sprite* brokenNailSprites[5] = {};           // takes the injured toe's nail place, z 2
  pw::Sprite* dustSprites[5] = {};                 // washed off by the water spray
  pw::Sprite* pusSprites[5] = {};                  // "pus_%d.png" of the injured toe
  pw::Sprite* swellingSprites[6] = {};             // only [t-1] used; shrunk by the ice, z 5
  pw::Sprite* painSprite = nullptr;                // pulsing pain mark, z 5
  pw::Sprite* germSprites[4] = {};                 // "gume_%d.png" with germKinds[i + 1]
  pw::Sprite* bloodSprites[2] = {};                // dripping, z 15
  pw::Sprite* forkSkinSprites[3] = {};             // the skin bulge of each splinter, z 3
  pw::Sprite* forkSprites[3] = {};                 // splinters, z 3
  pw::Sprite* blueGermSprites[3] = {};             // animated blue germs, anchor (0.55, 0)
  pw::Sprite* dustPlateSprite = nullptr;           // plate for pulled-out objects, z 30
  pw::Sprite* cottonSprite = nullptr;              // z 20
  pw::Sprite* cottonColorSprite = nullptr;         // the stained cotton, z 21
  pw::Sprite* bandageOnLegSprite = nullptr;        // "bandage_on_leg_%d.png" with Bandaid_Color_Tag, z 10

  // First (whole-leg) view, scene layer
  pw::Sprite* showerSprite = nullptr;             // drops in from (374, 1100)
  pw::Sprite* towelSprite = nullptr;              // waits at (1000, 204), right of the window
  pw::Sprite* towelMarker = nullptr;              // hidden hit area of the towel
  pw::Sprite* handPointerSprite = nullptr;        // rocks near the shower until it is taken
  pw::ParticleSystem* showerParticle = nullptr;   // "shower_view1_particle.plist"
  pw::Sprite* waterDropSprites[20] = {};          // falling drops, wiped by the towel
  pw::Sprite* zoomViewButtonSprite = nullptr;     // comes to (627, 97) after drying

  // Tool sprites and hidden hit markers ("playarea_indicate.png"), scene layer
  pw::Sprite* injectionPart1Sprite = nullptr;     // syringe body
  pw::Sprite* injectionPart2Sprite = nullptr;     // barrel, empties while the plunger is pushed
  pw::Sprite* injectionPart3Sprite = nullptr;     // plunger
  pw::Sprite* injectionGrayHintSprite = nullptr;  // where the syringe should go
  pw::Sprite* injectionSpotMarker = nullptr;      // visible pulsing spot to inject
  pw::Sprite* injectionTipMarker = nullptr;       // travels with the needle tip
  pw::Sprite* injectionTargetMarker = nullptr;    // the plunger's touch area once placed
  pw::Sprite* waterSpraySprite = nullptr;
  pw::Sprite* waterSprayMarker = nullptr;
  pw::Sprite* waterAfterSpraySprite = nullptr;    // the wet layer: opacity 2 at build, 255 when sprayed
  pw::ParticleSystem* waterSprayParticle = nullptr;  // "toungwater_particle.plist"
  pw::Sprite* dryerSprite = nullptr;
  pw::Sprite* dryerMarker = nullptr;
  pw::Sprite* germRemoverSprite = nullptr;        // tweezers
  pw::Sprite* germRemoverMarker = nullptr;        // its tip
  pw::Sprite* germBlastSprites[4] = {};           // hidden, tinted by their germ's kind
  pw::Sprite* pusRemoverSprite = nullptr;
  pw::Sprite* pusRemoverGraySprite = nullptr;     // where the pus remover should go
  pw::Sprite* pusRemoverMarkerA = nullptr;        // on the pus
  pw::Sprite* pusRemoverMarkerB = nullptr;        // on the tool
  pw::Sprite* iceSprite = nullptr;
  pw::Sprite* sprayBottleSprite = nullptr;        // finger spray
  pw::Sprite* sprayNozzleSprite = nullptr;
  pw::Sprite* sprayMarker = nullptr;              // the toe's treatment spot
  pw::ParticleSystem* sprayParticle = nullptr;    // "drug_spray_particle.plist"
  pw::Sprite* bandageMarker = nullptr;
  pw::Sprite* swellingOverlaySprites[5] = {};     // hidden hit areas of the swelling for the ice

  // X-ray, scene layer
  pw::Sprite* xrayFrameSprite = nullptr;          // device frame, z 50
  pw::Sprite* xrayBrushSprite = nullptr;          // its shape is punched out of the target
  pw::RenderTarget* xrayRenderTarget = nullptr;   // W x H copy of the scene with the hole, z 1
  pw::Sprite* fingerXraySprite = nullptr;         // "finger%d_xray.png", seen through the hole

  // Menus
  MenuPanel* suitcaseNextMenu = nullptr;          // hidden and disabled until the zoom
  pw::MenuItemImage* suitcaseNextItem = nullptr;  // tag 5000, same as the kit button
  MenuPanel* toolMenu = nullptr;                  // the kit button and the tool buttons
  pw::MenuItemImage* kitButtonItem = nullptr;     // tag 5000
  pw::MenuItemImage* toolItem1 = nullptr;         // syringe, 5001
  pw::MenuItemImage* toolItem2 = nullptr;         // water spray, 5002
  pw::MenuItemImage* toolItem3 = nullptr;         // dryer, 5003
  pw::MenuItemImage* toolItem4 = nullptr;         // germ remover, 5004
  pw::MenuItemImage* toolItem5 = nullptr;         // pus remover, 5005
  pw::MenuItemImage* toolItem6 = nullptr;         // cotton, 5006
  pw::MenuItemImage* toolItem7 = nullptr;         // ice, 5007
  pw::MenuItemImage* toolItem9 = nullptr;         // finger spray, 5009
  pw::MenuItemImage* toolItem10 = nullptr;        // band-aid, 5010
  pw::MenuItemImage* toolItem11 = nullptr;        // x-ray, 5011
  pw::Menu* levelMenuShortcutMenu = nullptr;      // at (70, 900), z 100
  pw::MenuItemImage* levelMenuShortcutItem = nullptr;  // tag 1001
  pw::Menu* nextShortcutMenu = nullptr;           // at (70, 800), z 100
  pw::MenuItemImage* nextShortcutItem = nullptr;  // tag 1002
  pw::Sprite* kitOpenDummySprite = nullptr;       // the open kit, shown while a group moves
  pw::Sprite* hintSprite = nullptr;               // parked at x 868, slides to 668

  // Idle animations, retained so the gestures can stop and restart them
  pw::Action* germRotateForwardActions[4] = {};   // rotate-by +20 in k + 1 s
  pw::Action* germRotateBackActions[4] = {};      // rotate-by -20 in k + 1 s
  pw::Sequence* germWiggleSequences[4] = {};      // the two in a row
  pw::RepeatForever* germWiggleActions[4] = {};   // running on germSprites[k]
  pw::Animation* blueGermAnimations[3] = {};      // frames of blue germ j
  pw::Animate* blueGermAnimateActions[3] = {};
  pw::RepeatForever* blueGermRepeatActions[3] = {};  // running on blueGermSprites[j]

  // Made while playing (the member keeps the last one; the scene owns them)
  pw::ParticleSystem* starsParticle = nullptr;    // "starsExplosion.plist"
  pw::ParticleSystem* boardParticle = nullptr;    // "cmplete_bord_particle.plist"
  bandage_class* bandageOverlay = nullptr;        // the band-aid picker, once opened

  // The completion board; its nodes exist after create_complete_board (at the zoom)
  CompleteBoard completeBoard;

 private:
  // Build steps, in order.
  void buildLegLayer();
  void buildXray();
  void buildFirstView();
  void buildWaterDrops();
  void buildInjuryObjects();
  void buildGerms();
  void buildTray();
  void buildToolSprites();
  void buildShortcuts();
  pw::Sprite* addSprite(pw::Node* parent, const char* file, const char* name, int z);
  pw::Sprite* addMarker(pw::Node* parent, const char* name, float scale, int z);
  pw::Vec2 design(float x, float y) const { return {x * ratioX, y * ratioY}; }
  float avg() const { return (ratioX + ratioY) * 0.5f; }
  template <class T>
  static void keep(T*& slot, T* value) {  // retains value, releases what slot held
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
  }
  void replaceWith(ScreenId next);  // the one way this scene leaves
  std::vector<pw::MenuItemImage*> trayGroup(int n) const;  // buttons of group 1..3 in slot order
  void showTrayGroup(int n);                               // item_bunchN_display

  // The tray's tools: what a tool button brings out (Playarea1_tray.cpp).
 public:
  struct ToePlaces {  // design units, per injured toe
    pw::Vec2 spotMarker, grayHint, pusGray, cotton, bandage;
    float bandageRot;  // 0: the build rotation stays
    bool hasRot;
    float bandageScale;  // times avg
    pw::Vec2 xray;
  };

 private:
  struct TrayTool {
    int tag;  // of its button
    Tool mode;
    int hint;
    void (Playarea1::*bringOut)(const ToePlaces* places);  // places null for an unknown toe
  };
  static const TrayTool* trayToolFor(int tag);  // null for the kit button and unknown tags
  void putAwayTrayTools();
  void switchTrayGroup();
  pw::Action* toolWobble() const;
  pw::Vec2 onToe(const ToePlaces* places, pw::Vec2 ToePlaces::*field) const;
  void bringOutSyringe(const ToePlaces* places);
  void bringOutWaterSpray(const ToePlaces* places);
  void bringOutDryer(const ToePlaces* places);
  void bringOutGermRemover(const ToePlaces* places);
  void bringOutPusRemover(const ToePlaces* places);
  void bringOutCotton(const ToePlaces* places);
  void bringOutIce(const ToePlaces* places);
  void bringOutFingerSpray(const ToePlaces* places);
  void bringOutBandage(const ToePlaces* places);
  void bringOutXray(const ToePlaces* places);
  static constexpr int kSpotPulseTag = 7001;               // the injection spot's pulse
};
