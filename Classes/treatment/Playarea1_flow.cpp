// The scene's course: the zoom onto the injured toe, the completion board, the two shortcut
// buttons and the back key.
#include "action/Action.h"
#include "app/GameState.h"
#include "app/Parking.h"
#include "app/ScreenFlow.h"
#include "audio/AudioEngine.h"
#include "kit/MenuPanel.h"
#include "scene/Director.h"
#include "scene/Menu.h"
#include "scene/RenderTarget.h"
#include "scene/Sprite.h"
#include "treatment/Playarea1_context.h"

// Takes the scene from the whole leg to the zoomed toe, and later out to another screen. The zoom
// marks the view active, tells the tools, moves and scales the leg layer for one second, and
// builds the completion board that the open and close handlers work on. Leaving goes through
// replaceWith, which first puts away the tool in hand, so that a running loop sound stops and a
// step waiting to close is closed before the screen changes.
void Playarea1::gotoZoomViewMethod() {
  zoomViewActive_ = 1;
  parkAway(leg_.zoomViewButtonSprite);
  for (const auto& t : tools_) t->zoomed();
  suitcaseNextMenu_->setVisible(true);
  suitcaseNextMenu_->setEnabled(true);

  pw::Vec2 p = leg_.legLayer->getPosition();
  auto zoom = [&](pw::Vec2 anchor, pw::FiniteTimeAction* scale, float dx, float dy) {
    leg_.legLayer->setAnchorPoint(anchor);
    leg_.legLayer->runAction(scale);
    leg_.legLayer->runAction(pw::MoveTo::create(1, {p.x + dx * ratioX_, p.y + dy * ratioY_}));
  };
  switch (toolContext_->toe()) {
    // Offsets count from the layer's place before the zoom: toe 3 moves it by -50 * ratioX_ and
    // 350 * ratioY_. Toe 1 multiplies the current scale by 1.3, while the other toes go to a fixed
    // scale whatever it was.
    case 1: zoom({0.7f, 0.7f}, pw::ScaleBy::create(1, 1.3f), 300, 100); break;
    case 2: zoom({0.6f, 0.6f}, pw::ScaleTo::create(1, 1.5f), 50, 100); break;
    case 3: zoom({0.7f, 0.7f}, pw::ScaleTo::create(1, 1.6f), -50, 350); break;
    case 4: zoom({0.9f, 0.5f}, pw::ScaleTo::create(1, 1.9f), -50, 350); break;
    case 5: zoom({0.9f, 0.5f}, pw::ScaleTo::create(1, 1.7f), -300, 320); break;
    default: break;  // no such toe: the view stays as it is
  }
  // The delay equals the length of the zoom, so the items come as the leg arrives.
  scheduleOnce([this](float) { item_bunch1_display(); }, 1, "item_bunch1_display");
  create_complete_board();
}

void Playarea1::create_complete_board() {
  completeBoard_.create(this, context().director.getWinSize(), context().audio,
                        [this](pw::Ref* s) { open_complete_board(s); }, [this](pw::Ref* s) { close_complete_board(s); });
}

void Playarea1::open_complete_board(pw::Ref* sender) {
  if (!completeBoard_.isCreated()) return;
  putAwayToolInHand();  // the board covers it
  isBoardOpen_ = 1;
  // The board gets the step flags that record and hideObjectMethod set, as they stand after the
  // put-away above has closed its step.
  completeBoard_.open(state().done);
}

void Playarea1::close_complete_board(pw::Ref* sender) {
  if (!completeBoard_.isCreated()) return;
  isBoardOpen_ = 0;
  completeBoard_.close();
}

// Nothing goes on sounding into the next screen.
void Playarea1::replaceWith(ScreenId next) {
  putAwayToolInHand();
  goToScreen(context(), next);
}

void Playarea1::method_one(pw::Ref* sender) {
  // The sender must be the menu item itself, as the cast is unchecked; disabling it first keeps a
  // second tap from leaving twice.
  static_cast<pw::MenuItem*>(sender)->setEnabled(false);
  putAwayToolInHand();  // before its own sound, which the put-away would stop
  context().audio.stopAllEffects();
  context().audio.playEffect("other button.mp3");
  setTouchEnabled(false);
  setKeypadEnabled(false);
  // This puts the tool away a second time. For the shower or the towel loopSoundReady_ is 1 again
  // by now, so the button's sound is not cut off.
  replaceWith(ScreenId::PatientSelection);
}

void Playarea1::method_two(pw::Ref* sender) {
  static_cast<pw::MenuItem*>(sender)->setEnabled(false);
  putAwayToolInHand();
  context().audio.stopAllEffects();
  context().audio.playEffect("other button.mp3");
  setTouchEnabled(false);
  setKeypadEnabled(false);
  replaceWith(ScreenId::Plaster);
}

void Playarea1::keyBackClicked() {
  // With the board open the key only closes it; a second press then leaves the scene.
  if (isBoardOpen_ == 0) {
    replaceWith(ScreenId::PatientSelection);
    return;
  }
  close_complete_board(nullptr);
}
