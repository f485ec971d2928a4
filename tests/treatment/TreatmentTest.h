// Fixture for the treatment scene: seeded builds with a chosen injured toe, taps on named
// nodes, and the scene's layer at hand.
#pragma once
#include <string>

#include "support/GameTest.h"
#include "treatment/Playarea1.h"

class TreatmentTest : public GameTest {
 protected:
  // Seeds the game's random source so that a later visit (firstTreatment 0) injures this toe,
  // shows the scene and returns its layer. leg is the patient, 1..4.
  Playarea1* showToe(int toe, int leg = 1);
  // The seed giving this toe on a later visit (the first draw of the build picks it).
  static uint64_t seedForToe(int toe);

  pw::Vec2 centre(pw::Node* n) const;  // world box centre, design units
  void tapNode(pw::Node* n) { h.tap(centre(n)); }
  // Builds, zooms and lets the first tray group come out and the kit close (2 s).
  Playarea1* zoomedToe(int toe, int leg = 1);
  int playedCount(const std::string& file) const;

  Playarea1* p = nullptr;
};
