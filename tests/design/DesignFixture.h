// The drawing screen under test: where its buttons sit, pixel readback of the canvas and the
// frame, and fingers queued together so that their moves arrive in one set.
#pragma once
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "design/Design.h"
#include "support/GameTest.h"

struct Pixel {
  int r, g, b, a;
};

class DesignTest : public GameTest {
 protected:
  void SetUp() override;
  Design* design() const { return screen<Design>(); }
  void open();  // shows the screen

  // Strip items while the strip is at rest (y 190), and the category bar (y 65).
  static pw::Vec2 pencil(int k) { return {33.f + 66.f * float(k - 1), 190}; }
  static pw::Vec2 brushItem(int n) { return {33.f + 66.f * float(n - 1), 190}; }
  static pw::Vec2 stickerItem(int n) { return {55.f + 110.f * float(n - 1), 190}; }
  static pw::Vec2 category(int tag) { return {114.f + 135.f * float(tag - 101), 65}; }

  Pixel canvasAt(int x, int y) const;  // straight RGBA of the painting, design point (x, y)
  Pixel screenAt(int x, int y);        // after one more frame
  void saveScreen(const std::string& name);  // PNG under /tmp for a look

  // Queued without a frame between them: begins arrive one by one, moves as one set.
  void queue(int phase, int id, pw::Vec2 p);
  static constexpr int kBegan = 0, kMoved = 1, kEnded = 2;

  pw::Sprite* pickSticker(int category, int n);  // category bar, strip item, glide over
};

bool near(Pixel a, Pixel b, int tol);
std::ostream& operator<<(std::ostream& os, const Pixel& p);
