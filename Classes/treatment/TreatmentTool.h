// The face every tool of the treatment scene shows the scene. A tool owns its sprites (each
// named after its member) and its state, and handles the finger while one of its modes is in
// hand; the scene finds it by selectedTool in its table of tools and calls it. A tool works on
// the scene's shared parts (the leg layer and the injury on it, the tray, selectedTool) through
// the scene it is given. Positions are design units scaled by the scene's ratios.
#pragma once
#include <initializer_list>
#include <vector>

#include "base/Geometry.h"
#include "app/Steps.h"
#include "treatment/ToolMode.h"

namespace pw {
class Action;
class MenuItemImage;
class Sprite;
class Touch;
}  // namespace pw
class Playarea1;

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

class TreatmentTool {
 public:
  // What the tray knows of a tool: its button (tag and member), the hint it shows, its mode in
  // hand and the mode of its finished work, the completion flag it sets and the button's
  // picture once the step closes.
  struct TrayStep {
    int tag;
    pw::MenuItemImage* Playarea1::*button;
    Tool inHand, done;
    int hint;
    Step flag;  // Step::Count: the step sets its flag itself
    const char* picture;
  };

  TreatmentTool(Playarea1& scene, std::initializer_list<Tool> modes, const TrayStep* tray = nullptr)
      : p(scene), modes_(modes), tray_(tray) {}
  virtual ~TreatmentTool() = default;
  TreatmentTool(const TreatmentTool&) = delete;
  TreatmentTool& operator=(const TreatmentTool&) = delete;

  const std::vector<Tool>& modes() const { return modes_; }
  const TrayStep* tray() const { return tray_; }  // null for the tools outside the tray

  virtual void build() = 0;  // its sprites, at its place in the scene's drawing order
  virtual void bringOut(const treatment::ToePlaces* places) {}  // its button was tapped; places null for no toe
  virtual bool began(pw::Vec2 legPoint) { return false; }  // a touch came down in hand; false: not used
  virtual void moved(pw::Vec2 legPoint, const pw::Touch& touch) {}
  virtual float ended() { return -1; }  // the delay before hideObjectMethod; negative for none
  virtual void park() {}                // its step closes: out of sight
  // Taken out of the child's hand without a lift (see Playarea1::putAwayToolInHand): whatever
  // the release would have put back goes back, unless released (its step already waits to close).
  virtual void putAway(bool released);
  virtual bool finished(Tool mode) { return tray_ && mode == tray_->done; }  // the step's work is done

 protected:
  pw::Vec2 design(float x, float y) const;
  float avg() const;
  pw::Action* wobble() const;  // the squash a tool makes on coming out
  // A sprite of the scene that waits out of sight until its tool is brought out.
  pw::Sprite* parkedTool(const char* file, const char* name, int z) const;
  // The toe's place of a tool, scaled; an unknown toe sends it far away.
  pw::Vec2 onToe(const treatment::ToePlaces* places, pw::Vec2 treatment::ToePlaces::*field) const;
  int toeRow() const;  // the injured toe's row of the tables, -1 for none

  Playarea1& p;

 private:
  std::vector<Tool> modes_;
  const TrayStep* tray_;
};
