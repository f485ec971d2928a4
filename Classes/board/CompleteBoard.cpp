/*
 * Builds the completion pad, its open and close buttons, its check marks and its time bar once,
 * all shrunk, hidden or transparent except the button that opens it. open() then animates the
 * pieces out from that button's place and shows a mark for each finished step, and close() sends
 * them back and resets marks and bar for the next opening. create() has to come first, as the
 * other two do nothing without it. Menu items are placed through offset(), sprites through
 * design().
 */
#include "board/CompleteBoard.h"

#include "action/Action.h"
#include "app/GameState.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "kit/MenuPanel.h"
#include "scene/Sprite.h"

namespace {

// The pad's marks stand in columns of six, one per step in the order of app/Steps.h: left
// column top to bottom, then the next column.
constexpr int kRowsPerColumn = 6;
constexpr float kFirstX = 225, kColumnStep = 210, kTopY = 605, kRowStep = 56;  // design units

// The twelve steps fill both columns exactly, so a thirteenth stops the build here.
static_assert(kStepCount <= 2 * kRowsPerColumn, "the pad's picture holds two columns of six marks: widen it first");

// Mark and step share one number: mark 0 is Step::Injection, mark 11 is Step::Xray.
Step stepOfMark(int i) { return Step(i); }

constexpr float kButtonX = 698, kButtonY = 450;  // window design point of the board button

pw::MenuItemImage* imageItem(const char* file, pw::MenuItem::Handler h) {
  return pw::MenuItemImage::create(file, file, std::move(h));
}

}  // namespace

int CompleteBoard::flagOfMark(const StepFlags& done, int i) {
  PW_ASSERT(i >= 0 && i < kMarks, "completion board mark out of range");
  return done[stepOfMark(i)];
}

pw::Vec2 CompleteBoard::markPlace(int i) {
  PW_ASSERT(i >= 0 && i < kMarks, "completion board mark out of range");
  // The integer quotient picks the column and the remainder the row: mark 7 is column 1, row 1, at
  // (435, 549) in design units.
  return {kFirstX + kColumnStep * float(i / kRowsPerColumn), kTopY - kRowStep * float(i % kRowsPerColumn)};
}

pw::Vec2 CompleteBoard::offset(float x, float y) const {
  // Scales a design point to the window and measures it from the window's centre. In a 768 x 1024
  // window the board button's (698, 450) becomes (314, -62).
  return {x * ratioX_ - winSize_.width / 2, y * ratioY_ - winSize_.height / 2};
}

std::vector<std::string> CompleteBoard::pictures() {
  return {"playarea_injury_complete_bg.png", "NB_pad.png", "NB_pad_button.png", "playarea_injury_complete_close.png",
          "NB_right.png", "NB_time.png"};
}

void CompleteBoard::create(pw::Node* parent, pw::Size winSize, pw::AudioEngine& audio, pw::MenuItem::Handler onOpen,
                           pw::MenuItem::Handler onClose) {
  PW_ASSERT(parent != nullptr, "completion board needs a parent layer");
  // A second call changes nothing, and the handlers passed to it are dropped.
  if (isCreated()) return;
  winSize_ = winSize;
  // Only the address is kept, so the audio engine must outlive the board.
  audio_ = &audio;
  ratioX_ = winSize_.width / 768.f;
  ratioY_ = winSize_.height / 1024.f;

  boardButtonItem = imageItem("NB_pad_button.png", std::move(onOpen));
  boardButtonItem->setTag(kButtonTag);
  boardButtonItem->setScale(ratioX_, ratioY_);
  boardButtonItem->setPosition(offset(kButtonX, kButtonY));
  boardButtonItem->setName("boardButtonItem");
  boardButtonMenu = MenuPanel::create(boardButtonItem);
  boardButtonMenu->setName("boardButtonMenu");
  parent->addChild(boardButtonMenu, kZ);

  boardBackItem = imageItem("playarea_injury_complete_bg.png", nullptr);
  // Starts at scale 0 on the board button's place, so that opening grows it from there.
  boardBackItem->setScale(0);
  boardBackItem->setPosition(offset(kButtonX, kButtonY));
  boardBackItem->setName("boardBackItem");
  boardBackMenu = MenuPanel::create(boardBackItem);
  boardBackMenu->setName("boardBackMenu");
  parent->addChild(boardBackMenu, kZ);

  boardPadSprite = pw::Sprite::create("NB_pad.png");
  boardPadSprite->setPosition(design(kButtonX, kButtonY));
  boardPadSprite->setScale(0);
  boardPadSprite->setName("boardPadSprite");
  parent->addChild(boardPadSprite, kZ);

  boardCloseItem = imageItem("playarea_injury_complete_close.png", std::move(onClose));
  boardCloseItem->setTag(kButtonTag);
  boardCloseItem->setScale(ratioX_, ratioY_);
  boardCloseItem->setPosition(offset(kButtonX, kButtonY));
  // The close item rests on the same point as the board button, so it stays hidden and disabled
  // until open().
  boardCloseItem->setVisible(false);
  boardCloseItem->setEnabled(false);
  boardCloseItem->setName("boardCloseItem");
  boardCloseMenu = MenuPanel::create(boardCloseItem);
  boardCloseMenu->setName("boardCloseMenu");
  parent->addChild(boardCloseMenu, kZ);

  for (int i = 0; i < kMarks; ++i) {
    auto* s = pw::Sprite::create("NB_right.png");
    s->setScale(ratioX_, ratioY_);
    // The marks already stand in their final places; only their opacity changes on opening and
    // closing.
    s->setOpacity(0);
    const pw::Vec2 at = markPlace(i);
    s->setPosition(design(at.x, at.y));
    s->setName("boardCheckSprites[" + std::to_string(i) + "]");
    parent->addChild(s, kZ);
    boardCheckSprites[i] = s;
  }

  boardTimeSprite = pw::Sprite::create("NB_time.png");
  // With the anchor at the left edge, a growing x scale extends the bar to the right from design x
  // 210.
  boardTimeSprite->setAnchorPoint({0, 0.5f});
  boardTimeSprite->setPosition(design(210, 241));
  boardTimeSprite->setScale(0, ratioY_);
  boardTimeSprite->setOpacity(0);
  boardTimeSprite->setName("boardTimeSprite");
  parent->addChild(boardTimeSprite, kZ);
}

void CompleteBoard::open(const StepFlags& done) {
  if (!isCreated()) return;
  audio_->playEffect("button_pressed.mp3");
  boardCloseItem->setVisible(true);
  boardCloseItem->setEnabled(true);

  boardTimeSprite->stopAllActions();
  // The fade lasts a thousandth of a second, so the bar in effect appears at once after 0.85 s,
  // when the pad's 0.5 s move is over.
  boardTimeSprite->runAction(pw::Sequence::create({pw::DelayTime::create(0.85f), pw::FadeIn::create(0.001f)}));
  for (int i = 0; i < kMarks; ++i) {
    // Only a flag of exactly 1 earns a mark and a piece of the bar.
    if (done[stepOfMark(i)] != 1) continue;
    boardCheckSprites[i]->runAction(
        pw::Sequence::create({pw::DelayTime::create(markDelay(i)), pw::FadeIn::create(0.001f)}));
    // Adds to the present scale, counting on the 0 left by create() or close(): five finished
    // steps give 5 * kBarStep * avg().
    boardTimeSprite->setScaleX(boardTimeSprite->getScaleX() + kBarStep * avg());
  }

  // A close still under way would otherwise finish after this opening and shrink the pad.
  boardPadSprite->stopAllActions();
  boardPadSprite->runAction(pw::ScaleTo::create(0.4f, ratioX_, ratioY_));
  // Runs beside the scaling above: the pad reaches full size after 0.4 s and its place after 0.5
  // s.
  boardPadSprite->runAction(
      pw::EaseBackIn::create(pw::MoveTo::create(0.5f, {winSize_.width / 2, winSize_.height / 2})));
  boardCloseItem->stopAllActions();
  // After a close this item is at scale 0, so it has to be scaled up again here and not only
  // moved.
  boardCloseItem->runAction(pw::ScaleTo::create(0.4f, avg()));
  boardCloseItem->runAction(pw::EaseBackOut::create(pw::MoveTo::create(0.5f, offset(630, 726))));
  boardBackItem->stopAllActions();
  boardBackItem->runAction(pw::ScaleTo::create(0.01f, 1.3f * avg()));
  // In offset() coordinates {0, 0} is the window's centre, the same point the pad moves to.
  boardBackItem->runAction(pw::EaseBackIn::create(pw::MoveTo::create(0.01f, {0, 0})));
}

void CompleteBoard::close() {
  if (!isCreated()) return;
  audio_->playEffect("button_pressed.mp3");
  boardCloseItem->setVisible(false);
  boardCloseItem->setEnabled(false);

  for (auto* s : boardCheckSprites) {
    // Stopping comes before hiding: a mark still waiting out its delay would otherwise fade in
    // after the board has closed.
    s->stopAllActions();
    s->setOpacity(0);
  }
  boardTimeSprite->stopAllActions();
  // Back to zero, because open() builds the bar's length up from here.
  boardTimeSprite->setScaleX(0);
  boardTimeSprite->setOpacity(0);

  boardPadSprite->stopAllActions();
  boardPadSprite->runAction(pw::ScaleTo::create(0.5f, 0));
  boardPadSprite->runAction(pw::EaseBackIn::create(pw::MoveTo::create(0.5f, design(kButtonX, kButtonY))));
  boardCloseItem->stopAllActions();
  // The item is already invisible; shrinking and moving it puts it back at the button for the next
  // opening.
  boardCloseItem->runAction(pw::ScaleTo::create(0.5f, 0));
  boardCloseItem->runAction(pw::EaseBackOut::create(pw::MoveTo::create(0.5f, offset(kButtonX, kButtonY))));
  boardBackItem->stopAllActions();
  // The backdrop is gone within 0.01 s, while the pad takes half a second to shrink back into the
  // button.
  boardBackItem->runAction(pw::ScaleTo::create(0.01f, 0));
  boardBackItem->runAction(pw::EaseBackOut::create(pw::MoveTo::create(0.01f, offset(kButtonX, kButtonY))));
}
