/*
 * Searches for a random seed that makes the scene build injure the wanted toe, then shows the
 * scene and steps game time, so that tests start from a known, settled tray.
 */
#include "treatment/TreatmentTest.h"

#include "app/GameState.h"
#include "base/Random.h"
#include "scene/Layer.h"

uint64_t TreatmentTest::seedForToe(int toe) {
  for (uint64_t s = 1;; ++s) {
    pw::Random r(s);
    // Repeats the build's first draw: 12 gives 12 % 5 + 1 = toe 3. A toe outside 1..5 never
    // matches.
    if (int(r.next() % 5u) + 1 == toe) return s;
  }
}

Playarea1* TreatmentTest::showToe(int toe, int leg) {
  state().leg = leg;
  state().firstTreatment = 0;
  pw::seedAllRandom(seedForToe(toe));
  show(Playarea1::scene(context()));
  p = screen<Playarea1>();
  EXPECT_NE(p, nullptr);
  EXPECT_EQ(state().toe, toe);
  return p;
}

Playarea1* TreatmentTest::zoomedToe(int toe, int leg) {
  showToe(toe, leg);
  h.advance(1.0f);
  p->gotoZoomViewMethod();
  h.advance(2.0f);
  return p;
}

pw::Vec2 TreatmentTest::centre(pw::Node* n) const {
  pw::Rect b = n->worldBoundingBox();
  return {b.midX(), b.midY()};
}

int TreatmentTest::playedCount(const std::string& file) const {
  int c = 0;
  for (const auto& e : sounds) c += e.op == "play" && e.file == file;
  return c;
}
