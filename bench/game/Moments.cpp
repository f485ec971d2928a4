// Each screen driven to its heaviest moment through the game's own code (touches through the
// director's queue, the screens' public call-backs), then sampled.
#include <cmath>

#include "GameBench.h"
#include "app/GameState.h"
#include "base/Random.h"
#include "design/Design.h"
#include "front/HelloWorld.h"
#include "plaster/Playarea2.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "treatment/Playarea1.h"

namespace bench {
namespace {
constexpr int kFrames = 45;  // of each kind

void queue(pw::TouchDispatcher::Phase ph, pw::Vec2 p) {
  pw::Director* d = pw::Director::shared();
  d->queueTouch(ph, 0, d->designToView(p));
}
pw::Vec2 onScreen(pw::Node* n) {
  return n->getParent() ? n->getParent()->convertToWorldSpace(n->getPosition()) : n->getPosition();
}
template <class T>
T* layerOf() {
  for (pw::Node* c : pw::Director::shared()->getRunningScene()->getChildren())
    if (auto* t = dynamic_cast<T*>(c)) return t;
  return nullptr;
}
// A finger circling round c, one step a frame.
pw::Vec2 circle(pw::Vec2 c, float r, int i) { return c + pw::Vec2{r * std::cos(0.15f * float(i)), r * std::sin(0.15f * float(i))}; }
}  // namespace

FrameFigures titleMoment() {
  resetGame();
  show(HelloWorld::scene(context()));
  h.advance(2.0f);
  return sampleMoment(kFrames, [](int) {}, "frame-title.bin");
}

// Zoomed onto the toe, the water spray in hand and rubbing, the stars and board bursts running.
FrameFigures treatmentMoment() {
  resetGame();
  state().leg = 2;
  show(Playarea1::scene(context()));
  auto* p = layerOf<Playarea1>();
  h.advance(1.6f);
  p->gotoZoomViewMethod();
  h.advance(3.5f);
  p->Item_selecton(p->toolItem(2));
  h.advance(0.6f);
  pw::Vec2 at = onScreen(p->leg().waterAfterSpraySprite) - pw::Vec2{250, 150};
  queue(pw::TouchDispatcher::Phase::Began, {600, 940});
  h.frames(1);
  p->showParticaleMethod();
  h.frames(10);
  return sampleMoment(kFrames, [&](int i) {
    if (i % 40 == 39) p->showParticaleMethod();
    queue(pw::TouchDispatcher::Phase::Moved, circle(at, 12, i));
  }, "frame-treatment.bin");
}

// The plaster view open, a finger painting over the large plaster.
FrameFigures plasterMoment() {
  resetGame();
  state().leg = 1;
  state().toe = 1;
  show(Playarea2::scene(context()));
  auto* p = layerOf<Playarea2>();
  h.advance(2.5f);
  state().done[Step::Cream] = 1;
  state().done[Step::Plaster] = 1;
  p->plaster().plasterOnToeSprite->setVisible(true);
  h.tap(onScreen(p->plaster().plasterOnToeSprite));
  if (!p->view().plasterViewOpen) {
    p->view().Create_Plaster_Veiw();
    p->view().Show_Menu();
    p->view().plasterViewOpen = 1;
  }
  h.advance(2.0f);
  pw::Vec2 c = p->view().plasterEditSprite ? onScreen(p->view().plasterEditSprite) : pw::Vec2{384, 600};
  queue(pw::TouchDispatcher::Phase::Began, c);
  h.frames(1);
  p->view().isPainting = 1;
  for (int i = 0; i < 60; ++i) {
    queue(pw::TouchDispatcher::Phase::Moved, circle(c, 60, i));
    h.frames(1);
  }
  return sampleMoment(kFrames, [&](int i) { queue(pw::TouchDispatcher::Phase::Moved, circle(c, 60, i)); }, "frame-plaster.bin");
}

// A long stroke being drawn with 20 stickers on the canvas.
FrameFigures designMoment() {
  resetGame();
  show(Design::scene(context()));
  auto* d = layerOf<Design>();
  for (int k = 0; k < 20; ++k) {
    h.tap({114.f + 135.f * float((k % 2 ? 104 : 103) - 101), 65});  // sticker categories
    h.tap({55.f + 110.f * float(k % 6), 190});
    h.advance(0.5f);
  }
  pw::Vec2 c{384, 640};
  queue(pw::TouchDispatcher::Phase::Began, c);
  h.frames(1);
  for (int i = 0; i < 60; ++i) {
    queue(pw::TouchDispatcher::Phase::Moved, circle(c, 200, i));
    h.frames(1);
  }
  std::fprintf(stderr, "design: %d stickers\n", d->getStickerCount());
  return sampleMoment(kFrames, [&](int i) { queue(pw::TouchDispatcher::Phase::Moved, circle(c, 200, i + 60)); }, "frame-drawing.bin");
}

}  // namespace bench
