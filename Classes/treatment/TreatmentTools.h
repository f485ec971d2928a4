// The treatment scene's tools, one class each: the first view's shower and towel (Washing.cpp),
// the tray's tools (SyringeTool.cpp, SprayDryerTools.cpp, ToeTools.cpp, SprayBandageTools.cpp,
// XrayTool.cpp) and the pull-outs (PullOuts.cpp). Each owns the sprites below, named after
// their members, and the state of its gesture; Playarea1 builds each at its place in the
// drawing order and dispatches to the one in hand. Opacity steps are 8-bit and wrap, as
// sprites hold opacity in a byte.
#pragma once
#include "treatment/TreatmentTool.h"

namespace pw {
class Animate;
class Touch;
class Animation;
class ParticleSystem;
class RenderTarget;
class RepeatForever;
class Sprite;
}  // namespace pw

// The first view: the shower washes the clay off, the towel wipes the drops it leaves.
class Washing : public TreatmentTool {
 public:
  explicit Washing(ToolContext& context) : TreatmentTool(context, Tool::Shower) {}
  void build() override;
  Tool pickUp(pw::Vec2 touchPoint) const override;  // Shower or Towel under the finger, else None
  void zoomed() override;  // the drops go
  bool moved(pw::Vec2 legPoint, const pw::Touch& touch) override;
  ToolRelease ended(const ToolLift& lift) override;

  pw::Sprite* showerSprite = nullptr;            // drops in from (374, 1100)
  pw::Sprite* towelSprite = nullptr;             // waits at (1000, 204), right of the window
  pw::Sprite* towelMarker = nullptr;             // hidden hit area of the towel
  pw::Sprite* handPointerSprite = nullptr;       // rocks near the shower until it is taken
  pw::ParticleSystem* showerParticle = nullptr;  // "shower_view1_particle.plist"
  pw::Sprite* waterDropSprites[20] = {};         // falling drops, wiped by the towel
  int dropWiped[20] = {};                        // 1: drop wiped since the last towel release
  int var_drop_counter = 0;                      // drops counted on towel releases; 20 completes

 private:
  void buildDrops();
  void moveShower();
  void moveTowel();
  void releaseShower();
  void releaseTowel();
};

// The syringe: the needle onto the pulsing spot, then the plunger pushed right and down.
class SyringeTool : public TreatmentTool {
 public:
  explicit SyringeTool(ToolContext& context);
  void build() override;
  void bringOut(const treatment::ToePlaces* places) override;
  bool moved(pw::Vec2 legPoint, const pw::Touch& touch) override;
  ToolRelease ended(const ToolLift& lift) override;
  void park() override;
  bool finished(Tool mode) override;
  void putAway(bool) override;  // its pieces back, and its plunger's touch area with them
  void trayTapped() override { takeBack(); }
  void takeBack();  // every tray tap: the pieces go back to their parking places
  Tool pickUp(pw::Vec2 touchPoint) const override;  // PlungerHeld on the placed syringe's plunger

  pw::Sprite* injectionPart1Sprite = nullptr;     // syringe body
  pw::Sprite* injectionPart2Sprite = nullptr;     // barrel, empties while the plunger is pushed
  pw::Sprite* injectionPart3Sprite = nullptr;     // plunger
  pw::Sprite* injectionGrayHintSprite = nullptr;  // where the syringe should go
  pw::Sprite* injectionSpotMarker = nullptr;      // visible pulsing spot to inject
  pw::Sprite* injectionTipMarker = nullptr;       // travels with the needle tip
  pw::Sprite* injectionTargetMarker = nullptr;    // the plunger's touch area once placed

 private:
  void moveNeedle();
  void movePlunger(pw::Vec2 now, pw::Vec2 before);
  static constexpr int kSpotPulseTag = 7001;  // the injection spot's pulse
};

// The water spray wets the toe; the dryer dries it. Both work on the scene's wet layer.
class WaterSprayTool : public TreatmentTool {
 public:
  explicit WaterSprayTool(ToolContext& context);
  void build() override;
  void bringOut(const treatment::ToePlaces* places) override;
  bool moved(pw::Vec2 legPoint, const pw::Touch& touch) override;
  ToolRelease ended(const ToolLift& lift) override;
  void park() override;

  pw::Sprite* waterSpraySprite = nullptr;
  pw::Sprite* waterSprayMarker = nullptr;
  pw::ParticleSystem* waterSprayParticle = nullptr;  // "toungwater_particle.plist"
};

class DryerTool : public TreatmentTool {
 public:
  explicit DryerTool(ToolContext& context);
  void build() override;
  void bringOut(const treatment::ToePlaces* places) override;
  bool moved(pw::Vec2 legPoint, const pw::Touch& touch) override;
  ToolRelease ended(const ToolLift& lift) override;
  void park() override;

  pw::Sprite* dryerSprite = nullptr;
  pw::Sprite* dryerMarker = nullptr;
};

// The tweezers: onto a germ it snaps there, and the next tap pinches every germ under the tip.
class GermRemoverTool : public TreatmentTool {
 public:
  explicit GermRemoverTool(ToolContext& context);
  void build() override;
  void bringOut(const treatment::ToePlaces* places) override;
  bool began(pw::Vec2 legPoint) override;
  bool moved(pw::Vec2 legPoint, const pw::Touch& touch) override;
  ToolRelease ended(const ToolLift& lift) override;
  void park() override;
  bool finished(Tool mode) override;  // four germs pinched, whatever the mode
  void putAway(bool) override { takeBack(); }
  void trayTapped() override { takeBack(); }
  void takeBack();

  pw::Sprite* germRemoverSprite = nullptr;  // tweezers
  pw::Sprite* germRemoverMarker = nullptr;  // its tip
  int germsKilled = 0;                      // germs pinched; 4 completes the step
};

class PusRemoverTool : public TreatmentTool {
 public:
  explicit PusRemoverTool(ToolContext& context);
  void build() override;
  void bringOut(const treatment::ToePlaces* places) override;
  bool moved(pw::Vec2 legPoint, const pw::Touch& touch) override;
  ToolRelease ended(const ToolLift& lift) override;
  void park() override;

  pw::Sprite* pusRemoverSprite = nullptr;
  pw::Sprite* pusRemoverGraySprite = nullptr;  // where the pus remover should go
  pw::Sprite* pusRemoverMarkerA = nullptr;     // on the pus
  pw::Sprite* pusRemoverMarkerB = nullptr;     // on the tool

 private:
  void burstPus(pw::Sprite* pus);
};

// The cotton rubs the wound clean, then both blood spots. It lies on the leg layer.
class CottonTool : public TreatmentTool {
 public:
  explicit CottonTool(ToolContext& context);
  void build() override;
  void bringOut(const treatment::ToePlaces* places) override;
  bool moved(pw::Vec2 legPoint, const pw::Touch& touch) override;
  ToolRelease ended(const ToolLift& lift) override;
  void park() override;

  pw::Sprite* cottonSprite = nullptr;       // z 20
  pw::Sprite* cottonColorSprite = nullptr;  // the stained cotton, z 21
};

class IceTool : public TreatmentTool {
 public:
  explicit IceTool(ToolContext& context);
  void build() override;
  void bringOut(const treatment::ToePlaces* places) override;
  bool moved(pw::Vec2 legPoint, const pw::Touch& touch) override;
  ToolRelease ended(const ToolLift& lift) override;
  void park() override;

  pw::Sprite* iceSprite = nullptr;
};

// The finger spray; its marker is the toe's treatment spot, which the band-aid looks for too.
class FingerSprayTool : public TreatmentTool {
 public:
  explicit FingerSprayTool(ToolContext& context);
  void build() override;
  void bringOut(const treatment::ToePlaces* places) override;
  bool moved(pw::Vec2 legPoint, const pw::Touch& touch) override;
  ToolRelease ended(const ToolLift& lift) override;
  void park() override;

  pw::Sprite* sprayBottleSprite = nullptr;
  pw::Sprite* sprayNozzleSprite = nullptr;
  pw::Sprite* sprayMarker = nullptr;              // the toe's treatment spot
  pw::ParticleSystem* sprayParticle = nullptr;    // "drug_spray_particle.plist"
};

// The band-aid: onto the toe it stays and opens the picker (bandage_class) for its design.
class BandageTool : public TreatmentTool {
 public:
  explicit BandageTool(ToolContext& context);
  void build() override;
  void bringOut(const treatment::ToePlaces* places) override;
  bool moved(pw::Vec2 legPoint, const pw::Touch& touch) override;
  ToolRelease ended(const ToolLift& lift) override;
  void park() override;
  void showChosenDesign();  // the picker's choice onto the band-aid on the toe

  pw::Sprite* bandageOnLegSprite = nullptr;  // "bandage_on_leg_%d.png" with the state's bandaidColour, z 10
  pw::Sprite* bandageMarker = nullptr;

 private:
  void putOnToe();
};

// The x-ray: the lens over the toe shows its bones through a hole in a copy of the scene; a
// tap on the lens ends the step.
class XrayTool : public TreatmentTool {
 public:
  explicit XrayTool(ToolContext& context);
  void build() override;
  void bringOut(const treatment::ToePlaces* places) override;
  bool began(pw::Vec2 legPoint) override;
  void park() override;
  void putAway(bool released) override;  // the view goes; a lens already tapped ends its step now
  void Change_Xray_Image();  // the step's end
  void clearTexture();       // xrayRenderTarget := background + legLayer on opaque black
  void drawTexture();        // punches the brush's shape out of the target's alpha

  pw::Sprite* xrayFrameSprite = nullptr;         // device frame, z 50
  pw::Sprite* xrayBrushSprite = nullptr;         // its shape is punched out of the target
  pw::RenderTarget* xrayRenderTarget = nullptr;  // W x H copy of the scene with the hole, z 1
  pw::Sprite* fingerXraySprite = nullptr;        // "finger%d_xray.png", seen through the hole

 private:
  void takeViewAway();
  static constexpr int kEndTag = 7011;  // the scene's wait from the tap to the step's end
};

// The splinters: pulled straight up they stretch the skin, come out, hang from the finger and
// on release go onto the dust plate and away. Points are leg-layer points.
class ForkPullOut : public TreatmentTool {
 public:
  explicit ForkPullOut(ToolContext& context) : TreatmentTool(context, Tool::ForkHeld) {}
  void build() override;
  void grab(pw::Vec2 legPoint) override;
  bool moved(pw::Vec2 legPoint, const pw::Touch& touch) override;
  ToolRelease ended(const ToolLift& lift) override;
  void forkAnimation(int index);  // fork 1..3 onto the plate and away

  pw::Sprite* forkSkinSprites[3] = {};  // the skin bulge of each splinter, z 3
  pw::Sprite* forkSprites[3] = {};      // splinters, z 3
  int forkState[4] = {};                // per fork 1..3: 0 untouched, 1 grabbed, 2 out, 3 carried away
  int forkHeld = 0;                     // 1 while a fork is in hand
  int heldForkIndex = 0;                // fork in hand, 1..3
  float forkGrabY = 0;                  // legLayer y of the grab
  pw::Vec2 forkGrabPoints[4];           // per fork 1..3, legLayer point of the grab
  int forksRemoved = 0;                 // forks carried away
};

// The blue germs: pulled away from the toe they stretch, come out and go as the splinters do.
class BlueGermPullOut : public TreatmentTool {
 public:
  explicit BlueGermPullOut(ToolContext& context) : TreatmentTool(context, Tool::BlueGermHeld) {}
  ~BlueGermPullOut() override;
  void build() override;  // BlueGemsCreate, then every germ's idle frames
  void grab(pw::Vec2 legPoint) override;
  bool moved(pw::Vec2 legPoint, const pw::Touch& touch) override;
  ToolRelease ended(const ToolLift& lift) override;
  void BlueGemsCreate();     // the three blue germs, parked
  void BlueGemsAnimation();  // idle frames for blueGermToAnimate: 100 all, 0..2 one germ
  float changingAngleAccordingToCoordinateSystem1(pw::Vec2 from, pw::Vec2 to, float angle);

  pw::Sprite* blueGermSprites[3] = {};  // animated blue germs, anchor (0.55, 0)
  int blueGermHeld = 0;                 // 0 none, 1 grabbed, 2 pulled out
  int heldBlueGermIndex = 0;            // 0..2
  pw::Vec2 blueGermDragPoint;           // last legLayer point of a blue-germ drag
  pw::Vec2 blueGermGrabPoints[3];       // legLayer point of the grab, per germ
  int blueGermState[3] = {};            // per germ: 0 untouched, 1 grabbed, 2 out, 3 carried away
  int blueGermsRemoved = 0;             // blue germs carried away
  int blueGermToAnimate = 0;            // BlueGemsAnimation selector: 100 all, 0..2 one germ
  float blueGermBaseScale = 1;          // per-toe factor of the blue germs' scale
  pw::Animation* blueGermAnimations[3] = {};  // frames of blue germ j
  pw::Animate* blueGermAnimateActions[3] = {};
  pw::RepeatForever* blueGermRepeatActions[3] = {};  // running on blueGermSprites[j]
};
