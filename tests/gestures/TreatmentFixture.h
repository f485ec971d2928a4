// Plays the treatment scene by touches alone: each helper does one step as a child would,
// with touch points computed from the boxes of the nodes involved. Steps report failure with
// gtest assertions and leave the scene where the step ends.
#pragma once
#include <functional>

#include "base/Geometry.h"
#include "support/GameTest.h"

class Playarea1;
namespace pw {
class Node;
}

class TreatmentFixture : public GameTest {
 protected:
  // Builds the scene with this toe injured (1..5) and waits for the foot and shower to arrive.
  void start(int toe);

  // Centre of a node's box in window (design) units.
  static pw::Vec2 centre(const pw::Node* n);
  // A window point in legLayer space and back.
  pw::Vec2 toLeg(pw::Vec2 world) const;
  pw::Vec2 fromLeg(pw::Vec2 leg) const;
  // The point of box (world space) nearest its centre for which ok holds; fails when none.
  pw::Vec2 pointIn(const pw::Rect& box, const std::function<bool(pw::Vec2)>& ok);
  // Whether a touch beginning at w (world) would land on a swallowing menu, on the plunger's
  // marker, or pick up a fork (numbers below forkLimit) or a blue germ (indexes below
  // germLimit) still on the foot.
  bool busy(pw::Vec2 w, int forkLimit = 4, int germLimit = 3, bool plunger = true) const;
  // A point of box on which a touch can begin without any of that.
  pw::Vec2 clearPointIn(const pw::Rect& box) {
    return pointIn(box, [this](pw::Vec2 w) { return !busy(w); });
  }
  // A point nowhere near the foot's objects, for touches whose place does not matter.
  pw::Vec2 neutralPoint();
  // Moves the finger (already down) to p, n times, shaking by a unit so each is a real move.
  void rubAt(pw::Vec2 p, int n);

  void tapItem(const char* name);
  void takeTool(const char* itemName, int mode);
  void nextGroup();  // kit button, then wait for the next group to be out

  // The phases and tools, each left finished.
  void wash();
  void dry();
  void zoom();
  void skipToZoom();  // washing and drying skipped: straight to the zoomed toe, first group out
  void placeSyringe();
  void pushPlunger();
  void spray();
  void dryToe();
  void pinchGerms();
  void removePus();
  void cleanWithCotton();
  void coolWithIce();
  void takeXray();
  void sprayFinger();
  void putBandage(int design);  // design 0: close the picker without choosing
  void pullForks();
  void pullBlueGerms();

  Playarea1* p = nullptr;
};
