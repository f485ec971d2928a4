// The treatment scene: the chosen patient's foot with one injured toe, washed, dried, zoomed
// onto and treated with the tools of the tray. The layer keeps the leg layer with the injury on
// it, the tray, the board and the shortcuts; each tool is an object of its own
// (treatment/TreatmentTools.h) in a table keyed by the modes of treatment/ToolMode.h, and the
// layer hands each gesture to the one in hand (selectedTool). Everything is built once, parked
// (app/Parking.h) when not in use and brought in by moving it. Positions are design units
// scaled by ratioX / ratioY unless said "raw" (window pixels). The code is split by concern:
// build (Playarea1.cpp), injury placement and idle animations (Playarea1_placement.cpp), tool
// tray (Playarea1_tray.cpp), zoom, board and scene flow (Playarea1_flow.cpp), the gesture
// dispatch and the closing of a step (Playarea1_touches.cpp). It does not own the band-aid
// picker's logic (bandage_class).
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "base/Geometry.h"
#include "app/ScreenFlow.h"
#include "app/ScreenLayer.h"
#include "treatment/CompleteBoard.h"
#include "treatment/ToolMode.h"
#include "treatment/TreatmentTools.h"

namespace pw {
class Action;
class Menu;
class MenuItemImage;
class ParticleSystem;
class Ref;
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
  static std::vector<std::string> pictures(int leg, int bandaidColour);
  static std::vector<std::string> xrayPictures();  // the five toes' x-rays: decoded ahead, taken one
  ~Playarea1() override;
  bool init() override;  // the build; false only when the base layer fails

  // Gestures (all-touches mode, one touch of the set used).
  void onTouchesBegan(const pw::TouchSet& touches) override;
  void onTouchesMoved(const pw::TouchSet& touches) override;
  void onTouchesEnded(const pw::TouchSet& touches) override;
  // The system took the gesture (a swipe from the edge, a palm): let go as a lift does, so
  // nothing stays in hand and no loop sound plays on.
  void onTouchesCancelled(const pw::TouchSet& touches) override { onTouchesEnded(touches); }
  void keyBackClicked() override;  // closes the open board, else back to patient selection
  void onEnter() override;         // hears of the host going to the background while it runs
  void onExit() override;

  // Injury placement and idle animations.
  void setPositionMethod();  // nails, then the injured toe's objects; once, at the build's end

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
  void method_one(pw::Ref* sender);  // level-menu shortcut: patient selection
  void method_two(pw::Ref* sender);  // next shortcut: plaster scene

  // Step closing, celebration, band-aid poll.
  void hideObjectMethod();  // the tray item springs back and the tool in hand is parked
  // The one way a tray tool leaves the child's hand without a lift, for all that takes it: a
  // tray button, the board, leaving the scene, the host going to the background. Its loop
  // stops, it goes back to its button and its step closes now (recorded if its work was done).
  void putAwayToolInHand();
  void showParticaleMethod();
  void bandage_ckeck_method();

  // For the tools.
  TreatmentTool* toolFor(Tool mode) const;  // the tool a mode belongs to, null for none
  void startLoopSound(const char* file);    // plays file looping when loopSoundReady is 1
  void stopLoopSound();                     // loopSoundReady = 1, all effects stopped
  pw::Sprite* addSprite(pw::Node* parent, const char* file, const char* name, int z);
  pw::Sprite* addMarker(pw::Node* parent, const char* name, float scale, int z);  // hidden, parked
  pw::Vec2 design(float x, float y) const { return {x * ratioX, y * ratioY}; }
  float avg() const { return (ratioX + ratioY) * 0.5f; }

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
  bool trayFiredThisTouch = false;  // a tray button fired on the lift the scene is about to see

  // The tools, in hand by turns; each is built at its place in the drawing order.
  std::unique_ptr<Washing> washing;
  std::unique_ptr<SyringeTool> syringe;
  std::unique_ptr<WaterSprayTool> waterSpray;
  std::unique_ptr<DryerTool> dryer;
  std::unique_ptr<GermRemoverTool> germRemover;
  std::unique_ptr<PusRemoverTool> pusRemover;
  std::unique_ptr<CottonTool> cotton;
  std::unique_ptr<IceTool> ice;
  std::unique_ptr<FingerSprayTool> fingerSpray;
  std::unique_ptr<BandageTool> bandage;
  std::unique_ptr<XrayTool> xray;
  std::unique_ptr<ForkPullOut> forks;
  std::unique_ptr<BlueGermPullOut> blueGerms;

  // Layers and backdrop
  pw::Sprite* backgroundSprite = nullptr;  // "playarea_bg.png", scene layer z 0
  pw::Layer* legLayer = nullptr;           // carries the foot and all on it; scaled for the zoom

  // On legLayer: the foot, the injury and what covers it ([t-1] for toe t)
  pw::Sprite* legSprite = nullptr;                 // "leg_%d.png" with the state's leg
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
  pw::Sprite* dustPlateSprite = nullptr;           // plate for pulled-out objects, z 30

  // Scene layer: the zoom button and what the tools look for on the toe
  pw::Sprite* zoomViewButtonSprite = nullptr;      // comes to (627, 97) after drying
  pw::Sprite* waterAfterSpraySprite = nullptr;     // the wet layer: opacity 2 at build, 255 when sprayed
  pw::Sprite* germBlastSprites[4] = {};            // hidden, tinted by their germ's kind
  pw::Sprite* swellingOverlaySprites[5] = {};      // hidden hit areas of the swelling for the ice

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

  // Made while playing (the member keeps the last one; the scene owns them)
  pw::ParticleSystem* starsParticle = nullptr;    // "starsExplosion.plist"
  pw::ParticleSystem* boardParticle = nullptr;    // "cmplete_bord_particle.plist"
  bandage_class* bandageOverlay = nullptr;        // the band-aid picker, once opened

  // The completion board; its nodes exist after create_complete_board (at the zoom)
  CompleteBoard completeBoard;

 private:
  // Build steps, in order.
  void buildLegLayer();
  void buildInjuryObjects();
  void buildGerms();
  void buildTray();
  void buildToolSprites();
  void buildShortcuts();
  void makeToolTable();

  void convertTouch(const pw::TouchSet& touches, pw::Vec2& legPoint);  // sets touchPoint too
  void hideShortcutMenus();     // out of sight during a drag
  void restoreShortcutMenus();  // back at (70, 900) and (70, 800)
  void replaceWith(ScreenId next);  // the one way this scene leaves
  std::vector<pw::MenuItemImage*> trayGroup(int n) const;  // buttons of group 1..3 in slot order
  void showTrayGroup(int n);                               // item_bunchN_display
  void putAwayTrayTools();
  void switchTrayGroup();

  std::vector<TreatmentTool*> tools_;    // in build order
  std::map<Tool, TreatmentTool*> table_;  // every mode of every tool
};
