// The plaster scene's side of its tools' context: each call answers from, or acts on, the one
// part of Playarea2 it names.
#include "app/GameState.h"
#include "plaster/Playarea2.h"
#include "kit/MenuPanel.h"
#include "scene/Layer.h"

// Lets the tools read and change the scene through forwarding calls, with no copy of its state.
// Each call reads the member at that moment, so tools made before init still see the ratios,
// sprites and step set later; until the build has run, the object pointers are null. The tools
// also reach one another through it.
class Playarea2::Context final : public PlasterContext {
 public:
  explicit Context(Playarea2& scene) : p(scene) {}

  pw::Size winSize() const override { return p.winSize_; }
  float ratioX() const override { return p.ratioX_; }
  float ratioY() const override { return p.ratioY_; }
  pw::Layer& layer() override { return p; }
  pw::Layer* legLayer() const override { return p.legLayer_; }
  pw::Sprite* const* nailSprites() const override { return p.nailSprites_; }
  pw::Sprite* const* injurySprites() const override { return p.injurySprites_; }
  pw::Sprite* const* brokenNailSprites() const override { return p.brokenNailSprites_; }
  pw::Sprite* const* clottingRingSprites() const override { return p.clottingRingSprites_; }
  int toe() const override { return p.toe(); }
  pw::Vec2 touchPoint() const override { return p.touchPoint_; }
  pw::AudioEngine& audio() override { return p.context().audio; }
  pw::TextureCache& textures() override { return p.context().textures; }
  PlasterStep step() const override { return p.plasterStep_; }
  void setStep(PlasterStep step) override { p.plasterStep_ = step; }
  void startPickupTap() override { p.buttonTapEnding_ = 1; }
  pw::Node* trayMenu() const override { return p.toolMenu2_; }
  pw::MenuItemImage* creamButton() const override { return p.toolItem8_; }
  pw::MenuItemImage* plasterButton() const override { return p.toolItem12_; }
  pw::Action* trayWobble() const override { return p.trayWobble(); }
  void showHint(int number) override {
    // display_hint takes no number, so it has to be stored first.
    p.hintNumber_ = number;
    p.display_hint();
  }
  void hideExitButtons() override { p.hideExitButtons(); }
  CreamTool& cream() override { return p.cream_; }
  SmallPlasterTool& plaster() override { return p.plaster_; }
  PlasterView& view() override { return p.view_; }
  CompleteBoard& board() override { return p.board_; }
  // Written to the session's state, which open_complete_board hands to the board.
  void record(Step step) override { p.state().done[step] = 1; }
  bool isDone(Step step) const override { return p.state().done[step] == 1; }
  void celebrate() override { p.showParticaleMethod(); }
  void closeStep() override { p.hideObjectMethod(); }
  void closeStepAfter(float delay) override { p.scheduleHide(delay); }
  void zoomOutAfter(float delay) override {
    // The timer belongs to the scene, which also owns this captured context.
    p.scheduleOnce([this](float) { p.zoom_out_method(); }, delay, "zoom_out_method");
  }

 private:
  Playarea2& p;
};

// Members are made in the order the class declares them, so toolContext_ must stay declared above
// the tools, or they would be given an unmade context. Context's constructor just keeps the
// reference, as the scene is still being made.
Playarea2::Playarea2()
    : toolContext_(std::make_unique<Context>(*this)), cream_(*toolContext_), plaster_(*toolContext_), view_(*toolContext_) {}

// Defined here because destroying the unique_ptr needs Context's full definition, which the header
// lacks.
Playarea2::~Playarea2() = default;
