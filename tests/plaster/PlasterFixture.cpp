/*
 * Plays the plaster scene as a finger would and reads back what was drawn. enter() comes first,
 * since the steps fetch the running scene and take the toe from the shared state. openView() taps
 * the plaster that plasterByTouches() leaves on the toe. Pixel positions count from the bottom
 * left, and a readback that can't be served gives -1 in all four channels, which no real pixel
 * holds.
 */
#include "plaster/PlasterFixture.h"

#include <cstdlib>
#include <ostream>

#include "headless/HeadlessGL.h"
#include "render/Renderer.h"
#include "scene/RenderTarget.h"
#include "scene/Sprite.h"

std::ostream& operator<<(std::ostream& os, const Px& p) {
  return os << "(" << p.r << "," << p.g << "," << p.b << "," << p.a << ")";
}

// The tolerance is inclusive and per channel: with 3, 252 matches 255 and 251 does not.
bool near(Px a, Px b, int tol) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol &&
         std::abs(a.a - b.a) <= tol;
}

Playarea2* PlasterTest::enter(int toe) {
  state().leg = 1;
  state().toe = toe;
  show(Playarea2::scene(context()));
  h.advance(2.5f);
  Playarea2* p = scene();
  EXPECT_NE(p, nullptr);
  return p;
}

pw::Vec2 PlasterTest::onScreen(pw::Node* n) {
  // A position is in the parent's space, so the parent converts it; this takes in the leg layer's
  // zoom.
  return n->getParent() ? n->getParent()->convertToWorldSpace(n->getPosition()) : n->getPosition();
}

void PlasterTest::stroke(pw::Vec2 from, pw::Vec2 to, int steps) {
  h.down(from);
  h.frames(1);
  // Starts at 1 because the finger already went down at from. A frame after each move lets the
  // scene see the points between.
  for (int i = 1; i <= steps; ++i) {
    float f = float(i) / float(steps);
    h.move(from + (to - from) * f);
    h.frames(1);
  }
  h.move(to);
  h.frames(1);
  h.up(to);
  h.frames(1);
}

void PlasterTest::creamByTouches() {
  Playarea2* p = scene();
  const int t = state().toe;
  tapNode(p->toolItem8());
  ASSERT_EQ(int(p->plasterStep()), 1) << "cream tool picked";
  h.advance(0.6f);
  ASSERT_EQ(int(p->plasterStep()), 1) << "lifting the finger off the button keeps the tube in hand";
  // The tube's nozzle marker sits (70, 130) above and right of the finger, in the leg's space.
  pw::Node* injury = p->injurySprites()[t - 1];
  pw::Vec2 fingerOnLeg = injury->getPosition() - pw::Vec2(70 * p->ratioX(), 130 * p->ratioY());
  // With both ratios 1, an injury at (200, 400) puts the finger at (130, 270) on the leg, which is
  // then converted to window points.
  stroke(onScreen(p->cream().creamTubeSprite), p->legLayer()->convertToWorldSpace(fingerOnLeg));
  ASSERT_EQ(int(p->plasterStep()), 100) << "tube resting on the toe";
  tapNode(p->cream().creamTubeSprite);
  ASSERT_EQ(int(p->plasterStep()), 101) << "squeezing";
  h.advance(2.2f);  // cream on the toe at 0.8 s, cotton in from the right by 1.8 s
  ASSERT_EQ(int(p->plasterStep()), 0);
  ASSERT_TRUE(p->cream().creamSprite->isVisible());
  stroke(onScreen(p->cream().creamCottonSprite), onScreen(p->cream().creamSprite));
  ASSERT_EQ(state().done[Step::Cream], 1);
}

void PlasterTest::plasterByTouches() {
  Playarea2* p = scene();
  const int t = state().toe;
  tapNode(p->toolItem12());
  ASSERT_EQ(int(p->plasterStep()), 3) << "plaster tool picked";
  // Waits longer than the 0.2 s in which a dropped plaster closes the step, so a 3 afterwards
  // means it is still held.
  h.advance(0.5f);
  ASSERT_EQ(int(p->plasterStep()), 3);
  stroke(onScreen(p->plaster().plasterThumbSprite), onScreen(p->brokenNailSprites()[t - 1]));
  ASSERT_EQ(state().done[Step::Plaster], 1);
  ASSERT_TRUE(p->plaster().plasterOnToeSprite->isVisible());
  h.advance(1.0f);
}

void PlasterTest::openView() {
  Playarea2* p = scene();
  tapNode(p->plaster().plasterOnToeSprite);
  ASSERT_EQ(p->view().plasterViewOpen, 1);
  h.advance(2.0f);  // bottles and buttons in
}

std::vector<uint8_t> PlasterTest::frame() {
  h.frames(1);
  std::vector<uint8_t> px(768 * 1024 * 4);
  if (!pw::Renderer::current()->readPixels(0, 0, 768, 1024, px.data())) px.clear();
  return px;
}

Px PlasterTest::at(const std::vector<uint8_t>& f, pw::Vec2 p) {
  int x = int(p.x), y = int(p.y);
  if (f.empty() || x < 0 || y < 0 || x >= 768 || y >= 1024) return {-1, -1, -1, -1};
  const uint8_t* q = &f[(size_t(y) * 768 + x) * 4];
  return {q[0], q[1], q[2], q[3]};
}

Px PlasterTest::targetAt(pw::Node* n, pw::Vec2 p) {
  auto* t = dynamic_cast<pw::RenderTarget*>(n);
  if (!t) return {-1, -1, -1, -1};
  uint8_t q[4] = {};
  // Between begin() and end() readPixels reads this target and not the window.
  t->begin();
  pw::Renderer::current()->readPixels(int(p.x), int(p.y), 1, 1, q);
  t->end();
  return {q[0], q[1], q[2], q[3]};
}

void PlasterTest::saveFrame(const std::string& fileName) {
  const char* dir = std::getenv("PW_SHOTS");
  // Without the variable no frame is run either, so the scene's time stays put.
  if (!dir) return;
  h.frames(1);
  pw::saveScreenshot(std::string(dir) + "/" + fileName);
}
