// What a treatment tool may reach of its scene: the layout, the layer it puts its sprites on,
// the leg layer with the injury on it, the injured toe and its places, the hand (the mode in
// hand, Playarea1's selectedTool), the looping sound of a drag, the tray button of a tool, the
// step to record, and the scene's sounds and pictures. Playarea1 is the one implementation; a
// tool sees nothing else of it.
#pragma once
#include "app/Steps.h"
#include "base/Geometry.h"
#include "content/ToolMode.h"

namespace pw {
class AudioEngine;
class Layer;
class MenuItemImage;
class Node;
class Sprite;
class TextureCache;
}  // namespace pw

namespace treatment {

struct ToePlaces;

// The backdrop, the leg layer and the objects on and over the injured toe that the tools work
// on ([t-1] for toe t). The scene builds them; the tools change them.
struct LegObjects {
  pw::Sprite* backgroundSprite = nullptr;  // "playarea_bg.png", scene layer z 0
  pw::Layer* legLayer = nullptr;           // carries the foot and all on it; scaled for the zoom
  pw::Sprite* legSprite = nullptr;         // "leg_%d.png" with var_select_leg
  pw::Sprite* legClaySprite = nullptr;     // dirt of the first view; opacity falls while showering
  pw::Sprite* redFingerSprites[5] = {};    // reddening toe after the injection, opacity 0 at build
  pw::Sprite* nailSprites[5] = {};         // the healthy nails
  pw::Sprite* clottingRingSprites[5] = {};
  pw::Sprite* redInjurySprites[5] = {};    // turns "white_injury.png" under the finger spray
  pw::Sprite* injurySprites[5] = {};       // "injury_%d.png", cotton swaps it for "injury_%d_1.png"
  pw::Sprite* brokenNailSprites[5] = {};   // takes the injured toe's nail place, z 2
  pw::Sprite* dustSprites[5] = {};         // washed off by the water spray
  pw::Sprite* pusSprites[5] = {};          // "pus_%d.png" of the injured toe
  pw::Sprite* swellingSprites[6] = {};     // only [t-1] used; shrunk by the ice, z 5
  pw::Sprite* painSprite = nullptr;        // pulsing pain mark, z 5
  pw::Sprite* germSprites[4] = {};         // "gume_%d.png" with germKinds[i + 1]
  pw::Sprite* bloodSprites[2] = {};        // dripping, z 15
  pw::Sprite* dustPlateSprite = nullptr;   // plate for pulled-out objects, z 30
  // On the scene layer: the zoom button and what the tools look for on the toe.
  pw::Sprite* zoomViewButtonSprite = nullptr;   // comes to (627, 97) after drying
  pw::Sprite* waterAfterSpraySprite = nullptr;  // the wet layer: opacity 2 at build, 255 when sprayed
  pw::Sprite* germBlastSprites[4] = {};         // hidden, tinted by their germ's kind
  pw::Sprite* swellingOverlaySprites[5] = {};   // hidden hit areas of the swelling for the ice
};

}  // namespace treatment

class ToolContext {
 public:
  virtual ~ToolContext() = default;

  // Layout: design units times the ratios.
  virtual pw::Size winSize() const = 0;
  virtual float ratioX() const = 0;
  virtual float ratioY() const = 0;
  pw::Vec2 design(float x, float y) const { return {x * ratioX(), y * ratioY()}; }
  float avg() const { return (ratioX() + ratioY()) * 0.5f; }

  // The scene layer: tools add their sprites to it and run their waits on it.
  virtual pw::Layer& layer() = 0;
  virtual pw::Sprite* addSprite(pw::Node* parent, const char* file, const char* name, int z) = 0;
  virtual pw::Sprite* addMarker(pw::Node* parent, const char* name, float scale, int z) = 0;  // hidden, parked
  virtual treatment::LegObjects& leg() = 0;
  // The toe's treatment spot (the finger spray's marker), where the band-aid goes.
  virtual pw::Sprite* treatmentSpot() = 0;

  // The injured toe, 1..5 (anything else when none was chosen), and its row of the tables.
  virtual int toe() const = 0;
  int toeRow() const { return toe() >= 1 && toe() <= 5 ? toe() - 1 : -1; }
  virtual const treatment::ToePlaces* toePlaces() const = 0;  // null for no toe
  virtual int bandageDesign() const = 0;  // the band-aid's design, "bandage_on_leg_%d.png"

  // The hand: the mode in hand, and the touch in the scene layer's space.
  virtual Tool inHand() const = 0;
  virtual void take(Tool mode) = 0;
  virtual pw::Vec2 touchPoint() const = 0;
  virtual void freeForkHand() = 0;  // a blue germ let go frees the fork hand too

  // The looping sound of a drag: started only while ready, which starting clears.
  virtual bool loopSoundReady() const = 0;
  virtual void setLoopSoundReady() = 0;
  virtual void startLoopSound(const char* file) = 0;
  virtual void stopLoopSound() = 0;  // ready again, all effects stopped

  // The scene's sounds and pictures (its GameContext's).
  virtual pw::AudioEngine& audio() = 0;
  virtual pw::TextureCache& textures() = 0;

  // A tool's button on the tray, by tag.
  virtual pw::MenuItemImage* trayButton(int tag) = 0;

  // The step's end: record it, celebrate, close it (hideObjectMethod) now or after a delay.
  virtual void record(Step step) = 0;
  virtual void celebrate(float delay) = 0;  // showParticaleMethod, at once for 0
  virtual void burstStars() = 0;            // the first view's stars, at the window centre
  virtual void closeStep() = 0;
  virtual void closeStepAfter(float delay) = 0;
  virtual void openBandagePicker() = 0;     // the band-aid is on the toe: its design is chosen
  virtual void hideBandageOnToe() = 0;      // the finger spray works where the band-aid would be
};
