// What a tool of the plaster scene may reach of it: the layout, the layer it puts its sprites
// on, the leg layer and the treated toe's objects on it, the toe, the step in hand, the tray's
// two buttons and hint, the exit buttons it hides during a drag, the other tools it hands on
// to, the step's end, and the scene's sounds and pictures. Playarea2 is the one implementation; a tool sees nothing else of it.
#pragma once
#include "app/Steps.h"
#include "base/Geometry.h"
#include "plaster/PlasterStep.h"

namespace pw {
class Action;
class AudioEngine;
class Layer;
class MenuItemImage;
class Node;
class Sprite;
class TextureCache;
}  // namespace pw
class CompleteBoard;
class CreamTool;
class PlasterView;
class SmallPlasterTool;

class PlasterContext {
 public:
  virtual ~PlasterContext() = default;

  virtual pw::Size winSize() const = 0;
  virtual float ratioX() const = 0;
  virtual float ratioY() const = 0;
  pw::Vec2 design(float x, float y) const { return {x * ratioX(), y * ratioY()}; }
  float meanRatio() const { return (ratioX() + ratioY()) * 0.5f; }

  virtual pw::Layer& layer() = 0;  // the scene layer
  virtual pw::Layer* legLayer() const = 0;
  virtual pw::Sprite* const* nailSprites() const = 0;  // [t-1] for toe t, as all below
  virtual pw::Sprite* const* injurySprites() const = 0;
  virtual pw::Sprite* const* brokenNailSprites() const = 0;
  virtual pw::Sprite* const* clottingRingSprites() const = 0;
  virtual int toe() const = 0;  // the treated toe, 1..5, or 0 when out of range
  virtual pw::Vec2 touchPoint() const = 0;  // the last touch, scene layer space

  // The step in hand (Playarea2's plasterStep).
  virtual PlasterStep step() const = 0;
  virtual void setStep(PlasterStep step) = 0;
  // A button just took a tool (or armed the knife): the lift that ends its tap is no release.
  virtual void startPickupTap() = 0;

  virtual pw::Node* trayMenu() const = 0;                // the tray with both buttons
  virtual pw::MenuItemImage* creamButton() const = 0;    // toolItem8
  virtual pw::MenuItemImage* plasterButton() const = 0;  // toolItem12
  virtual pw::Action* trayWobble() const = 0;            // a tray button's bounce as its tool goes back
  virtual void showHint(int number) = 0;                 // "hint_%d.png" slides in
  virtual void hideExitButtons() = 0;                    // out of the way of a drag

  // The scene's sounds and pictures (its GameContext's).
  virtual pw::AudioEngine& audio() = 0;
  virtual pw::TextureCache& textures() = 0;

  virtual CreamTool& cream() = 0;
  virtual SmallPlasterTool& plaster() = 0;
  virtual PlasterView& view() = 0;
  virtual CompleteBoard& board() = 0;

  virtual void record(Step step) = 0;
  virtual bool isDone(Step step) const = 0;
  virtual void celebrate() = 0;                    // showParticaleMethod
  virtual void closeStep() = 0;                    // hideObjectMethod, now
  virtual void closeStepAfter(float delay) = 0;    // hideObjectMethod, once, after delay
  virtual void zoomOutAfter(float delay) = 0;      // zoom_out_method, once, after delay
};
