// What the plaster scene tests share: entering the scene for a toe, touching nodes where they
// are on screen, playing the cream and plaster steps by touches, and reading the frame.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/GameState.h"
#include "plaster/Playarea2.h"
#include "scene/Node.h"
#include "support/GameTest.h"

struct Px {
  int r, g, b, a;
  bool operator==(const Px&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Px& p);
bool near(Px a, Px b, int tol = 12);

class PlasterTest : public GameTest {
 protected:
  // Builds the scene for toe (1..5) of leg 1 and lets the tools rise.
  Playarea2* enter(int toe);
  Playarea2* scene() const { return screen<Playarea2>(); }

  static pw::Vec2 onScreen(pw::Node* n);  // the node's anchor point in window points
  void tapNode(pw::Node* n) { h.tap(onScreen(n)); }
  // down at from, moves to to, one more move there (hit tests use the previous place), up.
  void stroke(pw::Vec2 from, pw::Vec2 to, int steps = 12);

  void creamByTouches();    // tube onto the injury, squeeze, rub with the cotton
  void plasterByTouches();  // the small plaster onto the broken nail
  void openView();          // tap the plaster on the toe, wait for the bottles and buttons

  // The last drawn frame (draws one more), premultiplied, y up.
  std::vector<uint8_t> frame();
  static Px at(const std::vector<uint8_t>& frame, pw::Vec2 p);
  static Px targetAt(pw::Node* renderTarget, pw::Vec2 windowPoint);
  void saveFrame(const std::string& fileName);  // PNG in $PW_SHOTS (or nowhere)
};
