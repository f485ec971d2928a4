// The treatment scene: the chosen patient's foot with one injured toe, washed, dried, zoomed
// onto and treated with the tools of the tray. The layer keeps the leg layer with the injury on
// it, the tray, the board and the shortcuts; each tool is an object of its own
// (treatment/TreatmentTools.h) in a table keyed by the modes of content/ToolMode.h, and the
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
#include "board/CompleteBoard.h"
#include "content/ToolMode.h"
#include "content/ToolCatalogue.h"
#include "treatment/ToolContext.h"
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
  Playarea1();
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

  TreatmentTool* toolFor(Tool mode) const;  // the tool a mode belongs to, null for none
  pw::Vec2 design(float x, float y) const { return {x * ratioX_, y * ratioY_}; }
  float avg() const { return (ratioX_ + ratioY_) * 0.5f; }

  // What the tests, the monkey and the script runner read of the scene.
  Tool selectedTool() const { return selectedTool_; }  // the mode in hand
  void putInHand(Tool mode) { selectedTool_ = mode; }
  int loopSoundReady() const { return loopSoundReady_; }
  void setLoopSoundReady(bool ready) { loopSoundReady_ = ready ? 1 : 0; }
  int zoomViewActive() const { return zoomViewActive_; }
  int isBoardOpen() const { return isBoardOpen_; }
  const int* germKinds() const { return germKinds_; }
  int kitState() const { return kitState_; }
  int nextBunch() const { return nextBunch_; }
  int hintNumber() const { return hintNumber_; }
  float ratioX() const { return ratioX_; }
  float ratioY() const { return ratioY_; }
  MenuPanel* suitcaseNextMenu() const { return suitcaseNextMenu_; }
  pw::MenuItemImage* suitcaseNextItem() const { return suitcaseNextItem_; }
  pw::MenuItemImage* kitButtonItem() const { return kitButtonItem_; }
  pw::Menu* levelMenuShortcutMenu() const { return levelMenuShortcutMenu_; }
  pw::MenuItemImage* levelMenuShortcutItem() const { return levelMenuShortcutItem_; }
  pw::Menu* nextShortcutMenu() const { return nextShortcutMenu_; }
  pw::MenuItemImage* nextShortcutItem() const { return nextShortcutItem_; }
  pw::Sprite* kitOpenDummySprite() const { return kitOpenDummySprite_; }
  pw::Sprite* hintSprite() const { return hintSprite_; }
  bandage_class* bandageOverlay() const { return bandageOverlay_; }
  CompleteBoard& completeBoard() { return completeBoard_; }

  // The tools, in hand by turns, made from the rows of content/ToolCatalogue.h: the one of
  // class T (the tests and the injury placement reach a tool's own sprites through it).
  template <class T>
  T* tool() const {
    for (const auto& t : tools_)
      if (auto* found = dynamic_cast<T*>(t.get())) return found;
    return nullptr;
  }
  // The backdrop, the leg layer and the injury objects the tools work on.
  treatment::LegObjects& leg() { return leg_; }
  const treatment::LegObjects& leg() const { return leg_; }
  pw::MenuItemImage* toolItem(int number) const;  // the tray button of tag 5000 + number, null for none

 private:
  class Context;  // what the tools see of the scene (treatment/ToolContext.h)
  friend class Context;

  // Build steps, in order.
  void buildLegLayer();
  void buildInjuryObjects();
  void buildGerms();
  void buildTray();
  void buildToolSprites();
  void buildShortcuts();
  void makeTools();
  void buildTools(tools::BuildAt stage);  // the tools built at this point, in the order of their rows

  void startLoopSound(const char* file);  // plays file looping when loopSoundReady is 1
  void stopLoopSound();                   // loopSoundReady = 1, all effects stopped
  pw::Sprite* addSprite(pw::Node* parent, const char* file, const char* name, int z);
  pw::Sprite* addMarker(pw::Node* parent, const char* name, float scale, int z);  // hidden, parked
  void convertTouch(const pw::TouchSet& touches, pw::Vec2& legPoint);  // sets touchPoint too
  void hideShortcutMenus();     // out of sight during a drag
  void restoreShortcutMenus();  // back at (70, 900) and (70, 800)
  void replaceWith(ScreenId next);  // the one way this scene leaves
  std::vector<pw::MenuItemImage*> trayGroup(int n) const;  // buttons of group 1..3 in slot order
  void showTrayGroup(int n);                               // item_bunchN_display
  void putAwayTrayTools();
  void switchTrayGroup();

  std::unique_ptr<Context> toolContext_;
  std::vector<std::unique_ptr<TreatmentTool>> tools_;  // in the order of the catalogue's rows
  std::vector<pw::MenuItemImage*> trayButtons_;          // per row; null for a tool off the tray
  std::map<Tool, TreatmentTool*> table_;                 // every mode of every tool
  treatment::LegObjects leg_;

  // Layout and shared state
  pw::Vec2 touchPoint_;           // current touch, scene layer space; written by the touch handlers
  pw::Size winSize_;              // window size W x H
  float ratioX_ = 1, ratioY_ = 1;  // W / 768, H / 1024
  uint8_t loopSoundReady_ = 0;    // 1: a drag may start its looping sound (starting clears it)
  Tool selectedTool_ = Tool::None;  // current tool mode
  int zoomViewActive_ = 0;        // 0 whole-leg view, 1 after the zoom
  uint8_t isBoardOpen_ = 0;       // 1 while the completion board is open
  int germKinds_[6] = {};         // permutation of 1..6; [1..4] are the four germs' kinds
  int kitState_ = 0;              // 1 no group out, 2 a group out
  int nextBunch_ = 0;             // group the next kit tap brings out: 2, 3, 1 (0 before the first)
  int kitBumpPending_ = 0;        // 2: the next kit_close makes the kit button jump
  int hintNumber_ = 0;            // number of the hint picture shown
  bool trayFiredThisTouch_ = false;  // a tray button fired on the lift the scene is about to see

  // Menus
  MenuPanel* suitcaseNextMenu_ = nullptr;          // hidden and disabled until the zoom
  pw::MenuItemImage* suitcaseNextItem_ = nullptr;  // tag 5000, same as the kit button
  MenuPanel* toolMenu_ = nullptr;                  // the kit button and the tool buttons
  pw::MenuItemImage* kitButtonItem_ = nullptr;     // tag 5000
  pw::Menu* levelMenuShortcutMenu_ = nullptr;      // at (70, 900), z 100
  pw::MenuItemImage* levelMenuShortcutItem_ = nullptr;  // tag 1001
  pw::Menu* nextShortcutMenu_ = nullptr;           // at (70, 800), z 100
  pw::MenuItemImage* nextShortcutItem_ = nullptr;  // tag 1002
  pw::Sprite* kitOpenDummySprite_ = nullptr;       // the open kit, shown while a group moves
  pw::Sprite* hintSprite_ = nullptr;               // parked at x 868, slides to 668

  // Idle animations, retained so the gestures can stop and restart them
  pw::Action* germRotateForwardActions_[4] = {};   // rotate-by +20 in k + 1 s
  pw::Action* germRotateBackActions_[4] = {};      // rotate-by -20 in k + 1 s
  pw::Sequence* germWiggleSequences_[4] = {};      // the two in a row
  pw::RepeatForever* germWiggleActions_[4] = {};   // running on germSprites[k]

  // Made while playing (the member keeps the last one; the scene owns them)
  pw::ParticleSystem* starsParticle_ = nullptr;    // "starsExplosion.plist"
  pw::ParticleSystem* boardParticle_ = nullptr;    // "cmplete_bord_particle.plist"
  bandage_class* bandageOverlay_ = nullptr;        // the band-aid picker, once opened

  // The completion board; its nodes exist after create_complete_board (at the zoom)
  CompleteBoard completeBoard_;
};
