// The face every tool of the treatment scene shows the scene. A tool owns its sprites (each
// named after its member) and its state, and handles the finger while one of its modes is in
// hand; the scene finds it by selectedTool among the tools its catalogue made and calls it. A
// tool works on the scene's shared parts (the leg layer and the injury on it, the tray, the
// hand) through its context only. Positions are design units scaled by the scene's ratios.
#pragma once

#include "base/Geometry.h"
#include "app/Steps.h"
#include "content/ToolCatalogue.h"
#include "kit/HandTool.h"
#include "treatment/ToolContext.h"
#include "content/ToolMode.h"

namespace pw {
class Action;
class MenuItemImage;
class Sprite;
class Touch;
}  // namespace pw

namespace treatment {

// Where the tray's tools go on the injured toe, design units.
struct ToePlaces {
  pw::Vec2 spotMarker, grayHint, pusGray, cotton, bandage;
  float bandageRot;  // applied only when hasRot
  bool hasRot;
  float bandageScale;  // times avg
  pw::Vec2 xray;
};

// Retains value, releases what slot held: for actions kept to be stopped and run again.
template <class T>
void keep(T*& slot, T* value) {
  if (value) value->retain();
  if (slot) slot->release();
  slot = value;
}

}  // namespace treatment

class TreatmentTool : public HandTool {
 public:
  // A tool is made by its row's factory (content/ToolCatalogue.h); firstMode finds the row.
  TreatmentTool(ToolContext& context, Tool firstMode);
  virtual ~TreatmentTool() = default;
  TreatmentTool(const TreatmentTool&) = delete;
  TreatmentTool& operator=(const TreatmentTool&) = delete;

  const tools::ToolRow& row() const { return row_; }
  bool owns(Tool mode) const { return tools::owns(row_.modes, mode); }
  const tools::TrayButton* tray() const { return row_.tray.group ? &row_.tray : nullptr; }  // null off the tray

  virtual void build() = 0;  // its sprites, at its place in the scene's drawing order
  virtual void bringOut(const treatment::ToePlaces* places) {}  // its button was tapped; places null for no toe
  // Every tap on the tray, before the tapped button acts: what must not stay out goes back.
  virtual void trayTapped() {}
  // A touch came down at touchPoint (scene layer) with nothing in hand: the mode it picks up.
  virtual Tool pickUp(pw::Vec2 touchPoint) const { return Tool::None; }
  // A touch came down on the zoomed toe that the tool in hand did not use: it may take hold.
  virtual void grab(pw::Vec2 legPoint) {}
  virtual void zoomed() {}  // the view went onto the toe
  // began, moved, ended and park (kit/HandTool.h) hear the finger while one of its modes is in
  // hand; a lift's release closes the step after its delay.
  // Taken out of the child's hand without a lift (see Playarea1::putAwayToolInHand): whatever
  // the release would have put back goes back, unless released (its step already waits to close).
  virtual void putAway(bool released);
  virtual bool finished(Tool mode) { return tray() && mode == tray()->done; }  // the step's work is done

 protected:
  pw::Vec2 design(float x, float y) const { return c.design(x, y); }
  float avg() const { return c.avg(); }
  pw::Action* wobble() const;  // the squash a tool makes on coming out
  // A sprite of the scene that waits out of sight until its tool is brought out.
  pw::Sprite* parkedTool(const char* file, const char* name, int z) const;
  // The toe's place of a tool, scaled; an unknown toe sends it far away.
  pw::Vec2 onToe(const treatment::ToePlaces* places, pw::Vec2 treatment::ToePlaces::*field) const;
  int toeRow() const { return c.toeRow(); }  // the injured toe's row of the tables, -1 for none
  void startLoopSound() { c.startLoopSound(row_.loopSound); }  // its own loop
  pw::MenuItemImage* button() const { return c.trayButton(row_.tray.tag); }  // its tray button

  ToolContext& c;

 private:
  const tools::ToolRow& row_;
};
