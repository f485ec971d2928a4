// The completion board of both play areas: a button that opens a pad with one check mark per
// treatment step whose completion flag is set (the steps of app/Steps.h, in their order), and a
// bar that grows by 0.083 x mean ratio per mark. Each scene holds its own instance and builds it
// into its own layer; the instance keeps plain pointers to nodes the layer owns. It reads the twelve completion flags and never
// writes them; whether the board is open is the scene's to remember (its isBoardOpen).
#pragma once
#include <string>
#include <vector>

#include "app/Steps.h"
#include "base/Geometry.h"
#include "scene/Menu.h"

namespace pw {
class AudioEngine;
class Sprite;
}
class MenuPanel;
struct StepFlags;

class CompleteBoard {
 public:
  static constexpr int kMarks = kStepCount;  // one per step; the pad's picture holds two columns of six
  static constexpr int kZ = 50;
  static constexpr int kButtonTag = 6000;
  static constexpr float kBarStep = 0.083f;  // bar scaleX per finished step, times the mean ratio

  // Makes the board's nodes and adds them to parent at z 50 in drawing order: button, backdrop,
  // pad, close button, marks, bar. onOpen and onClose become the handlers of the board button
  // and of the close button. winSize is the window's, audio the scene's (its sounds play on
  // it). A second call does nothing.
  void create(pw::Node* parent, pw::Size winSize, pw::AudioEngine& audio, pw::MenuItem::Handler onOpen,
              pw::MenuItem::Handler onClose);
  bool isCreated() const { return boardPadSprite != nullptr; }
  static std::vector<std::string> pictures();  // what create() loads, the biggest first

  // Plays "button_pressed.mp3", fades in the marks of the flags set in done with their delays, widens
  // the bar by one step per set flag (from where it is: only close() resets it) and brings the
  // pad, the close button and the backdrop in.
  void open(const StepFlags& done);
  // Plays "button_pressed.mp3", clears the marks and the bar, shrinks everything back into the
  // board button's place.
  void close();

  // The flag of mark i (0..11) and its fade-in delay, seconds.
  static int flagOfMark(const StepFlags& done, int i);
  static float markDelay(int i) { return 0.85f + 0.05f * float(i); }
  static pw::Vec2 markPlace(int i);  // design units

  MenuPanel* boardButtonMenu = nullptr;
  pw::MenuItemImage* boardButtonItem = nullptr;  // "NB_pad_button.png", tag 6000: opens
  MenuPanel* boardBackMenu = nullptr;
  pw::MenuItemImage* boardBackItem = nullptr;    // dark backdrop, scale 0 while closed; no handler
  pw::Sprite* boardPadSprite = nullptr;          // "NB_pad.png", scale 0 while closed
  MenuPanel* boardCloseMenu = nullptr;
  pw::MenuItemImage* boardCloseItem = nullptr;   // tag 6000: closes; hidden and disabled while closed
  pw::Sprite* boardCheckSprites[kMarks] = {};    // "NB_right.png", opacity 0 until faded in
  pw::Sprite* boardTimeSprite = nullptr;         // "NB_time.png" bar, anchor (0, 0.5); scaleX 0 while closed

 private:
  pw::Vec2 design(float x, float y) const { return {x * ratioX_, y * ratioY_}; }
  pw::Vec2 offset(float x, float y) const;  // window design point -> offset from the menu origin
  float avg() const { return (ratioX_ + ratioY_) * 0.5f; }
  float ratioX_ = 1, ratioY_ = 1;
  pw::Size winSize_;
  pw::AudioEngine* audio_ = nullptr;
};
