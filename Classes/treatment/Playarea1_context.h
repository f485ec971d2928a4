// What the treatment scene shows its tools (treatment/ToolContext.h): each call answers from,
// or acts on, the one part of Playarea1 it names. Only the scene's own files include this.
#pragma once
#include "treatment/Playarea1.h"

// Lets the tools work on one Playarea1 through the ToolContext interface, without including the
// scene itself. It keeps no state of its own beyond the reference, so a value read here is the
// scene's current one and a change is seen by the touch handlers at once. Short calls are answered
// in place; those that need a particular tool, the session state or a timer are defined in the
// .cpp.
class Playarea1::Context final : public ToolContext {
 public:
  explicit Context(Playarea1& scene) : p(scene) {}

  pw::Size winSize() const override { return p.winSize_; }
  float ratioX() const override { return p.ratioX_; }
  float ratioY() const override { return p.ratioY_; }
  pw::Layer& layer() override { return p; }
  pw::Sprite* addSprite(pw::Node* parent, const char* file, const char* name, int z) override {
    return p.addSprite(parent, file, name, z);
  }
  pw::Sprite* addMarker(pw::Node* parent, const char* name, float scale, int z) override {
    return p.addMarker(parent, name, scale, z);
  }
  treatment::LegObjects& leg() override { return p.leg_; }
  pw::Sprite* treatmentSpot() override;
  int toe() const override;
  const treatment::ToePlaces* toePlaces() const override;
  int bandageDesign() const override;
  Tool inHand() const override { return p.selectedTool_; }
  void take(Tool mode) override { p.selectedTool_ = mode; }
  pw::Vec2 touchPoint() const override { return p.touchPoint_; }
  pw::AudioEngine& audio() override { return p.context().audio; }
  pw::TextureCache& textures() override { return p.context().textures; }
  void freeForkHand() override;
  bool loopSoundReady() const override { return p.loopSoundReady_ == 1; }
  // Sets the flag alone and leaves a playing sound running; stopLoopSound both sets it and
  // silences the effects.
  void setLoopSoundReady() override { p.loopSoundReady_ = 1; }
  // Does nothing unless the flag is 1, so calling it on each move of a drag starts a single loop.
  void startLoopSound(const char* file) override { p.startLoopSound(file); }
  void stopLoopSound() override { p.stopLoopSound(); }
  // Tray tags count from 5000: tag 5003 asks toolItem for 3.
  pw::MenuItemImage* trayButton(int tag) override { return p.toolItem(tag - 5000); }
  void record(Step step) override;
  void celebrate(float delay) override;
  void burstStars() override;
  void closeStep() override { p.hideObjectMethod(); }
  void closeStepAfter(float delay) override;
  void openBandagePicker() override;
  void hideBandageOnToe() override;

 private:
  // Not owned; the scene must outlive this object and the timers that captured it.
  Playarea1& p;
};
