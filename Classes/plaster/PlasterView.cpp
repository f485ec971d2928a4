/*
 * Runs the close-up in which the finished plaster is painted, wiped or cut off. A touch on the
 * plaster builds large copies of it and slides in the bottles and buttons; a bottle arms painting
 * and the scissors arm the knife, and the two flags exclude each other. Strokes collect in a
 * window-sized target beneath a board with a plaster-shaped hole. The tick captures plaster and
 * paint, trims them to the plaster's outline, gives the result to the plaster on the toe, and
 * takes the view down again.
 */
#include "plaster/PlasterView.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "action/Action.h"
#include "app/GameState.h"
#include "app/Parking.h"
#include "audio/AudioEngine.h"
#include "input/Touch.h"
#include "kit/MenuPanel.h"
#include "plaster/MaskNode.h"
#include "plaster/Playarea2.h"
#include "render/Renderer.h"
#include "render/Texture.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "scene/ParticleSystem.h"
#include "scene/RenderTarget.h"
#include "scene/Sprite.h"

namespace {

// Hidden and shown bottles differ by 30 design units in x. viewMayOpen relies on that gap to tell
// whether the first bottle is out, so the two rows must not share values.
constexpr float kBottleHomeX[5] = {150, 255, 360, 465, 570};
constexpr float kBottleShownX[5] = {180, 285, 390, 495, 600};
constexpr float kBottleRowY[2] = {775, 650};
constexpr float kButtonsHiddenY = -110, kButtonsShownY = 150;

const char* const kBoardPicture = "BG_Plaster_Board.png";

// Draws node into the open target at its own place relative to the window origin.
void drawAtWindowPlace(pw::Node* node) {
  // The identity root ignores the transforms of the node's parents, so the node's own position
  // counts as a window point. Without a renderer nothing is drawn.
  if (pw::Renderer* r = pw::Renderer::current(); r && node) node->visit(*r, pw::Affine::identity());
}

}  // namespace

// Balances the two retains made when the knife was built.
PlasterView::~PlasterView() {
  if (knifeRepeat) knifeRepeat->release();
  if (knifeAnimation) knifeAnimation->release();
}

void PlasterView::Create_Plaster_View_Init() {
  const float mean = s_.meanRatio();

  brushDotSprite = pw::Sprite::create("VaccumeDot.png");
  brushDotSprite->setName("brushDotSprite");
  parkAway(brushDotSprite);
  // This erasing blend holds until a bottle is chosen; PencilThumbAction then switches the dot to
  // laying down colour.
  brushDotSprite->setBlendFunc({GL_ZERO, GL_ONE_MINUS_SRC_ALPHA});
  brushDotSprite->setColor({206, 4, 12});
  brushDotSprite->setOpacity(255);
  brushDotSprite->setScale(mean * 0.25f);
  s_.layer().addChild(brushDotSprite, -1);

  boardBackdropSprite = pw::Sprite::create(kBoardPicture);
  boardBackdropSprite->setName("boardBackdropSprite");
  boardBackdropSprite->setScale(s_.ratioX(), s_.ratioY());
  boardBackdropSprite->setPosition(kFarAway);
  s_.layer().addChild(boardBackdropSprite, 1003);

  for (int n = 1; n <= kBottles; ++n) {
    char file[32];
    std::snprintf(file, sizeof file, "Color%d_Bottle.png", n);
    auto* item = pw::MenuItemImage::create(file, file, [this](pw::Ref* s) { PencilThumbAction(s); });
    item->setName("colorBottleItems[" + std::to_string(n - 1) + "]");
    item->setScale(mean);
    // PencilThumbAction turns the tag back into an index as tag - 1000, so the tags must follow
    // the order of the bottles and start at 1000.
    item->setTag(nextBottleTag++);
    auto* menu = MenuPanel::create(item);
    menu->setName("colorBottleMenus[" + std::to_string(n - 1) + "]");
    menu->setPosition(kFarAway);
    s_.layer().addChild(menu, 2000);
    colorBottleItems[n - 1] = item;
    colorBottleMenus[n - 1] = menu;
  }

  knifeSprite = pw::Sprite::create("Plaster_Knife1.png");
  knifeSprite->setName("knifeSprite");
  knifeSprite->setPosition(kFarAway);
  knifeSprite->setScale(s_.ratioX(), s_.ratioY());
  s_.layer().addChild(knifeSprite, 1015);
  knifeAnimation = pw::Animation::create(0.1f);
  // Animation and repeat are both retained because the class keeps pointers to them; the
  // destructor lets them go.
  knifeAnimation->retain();
  knifeAnimation->addFrameWithFile("Plaster_Knife2.png");
  knifeAnimation->addFrameWithFile("Plaster_Knife1.png");
  knifeRepeat = pw::RepeatForever::create(pw::Animate::create(knifeAnimation));
  knifeRepeat->retain();
  knifeSprite->runAction(knifeRepeat);

  auto viewButton = [&](const char* file, void (PlasterView::*action)(pw::Ref*), const char* name, const char* menuName,
                        float x, MenuPanel*& menu) {
    // The callback copies this and action, since it runs long after the locals of this function
    // are gone.
    auto* item = pw::MenuItemImage::create(file, file, [this, action](pw::Ref* s) { (this->*action)(s); });
    item->setName(name);
    item->setScale(mean);
    menu = MenuPanel::create(item);
    menu->setName(menuName);
    // Starts at the hidden height that viewMayOpen compares with, so the view can open the first
    // time.
    menu->setPosition(s_.design(x, kButtonsHiddenY));
    s_.layer().addChild(menu, 2000);
    return item;
  };
  eraserItem = viewButton("BTN_Plaster_Eraser.png", &PlasterView::EraserAction, "eraserItem", "eraserMenu", 200,
                          eraserMenu);
  scissorItem = viewButton("BTN_Plaster_Secer.png", &PlasterView::ScissorAction, "scissorItem", "scissorMenu", 568,
                           scissorMenu);
  scissorItem->setTag(1300);
  rightItem = viewButton("BTN_Plaster_Right.png", &PlasterView::RightAction, "rightItem", "rightMenu", 384, rightMenu);
}

bool PlasterView::viewMayOpen(pw::Vec2 legPoint) const {
  // The buttons have finished hiding when the tick's menu is back at its hidden height.
  const bool buttonsDown = std::fabs(rightMenu->getPositionY() - kButtonsHiddenY * s_.ratioY()) < 0.001f;
  // Opening needs a visible plaster under the finger, a closed view and controls that have left.
  // On closing, the tick waits 0.9 seconds and moves for 0.5, so a new opening is held off for
  // about 1.4 seconds. By then the backdrop, which leaves after 0.8, is gone too.
  return s_.plaster().plasterOnToeSprite->boundingBox().containsPoint(legPoint) && !plasterViewOpen && buttonsDown &&
         s_.plaster().plasterOnToeSprite->isVisible() &&
         colorBottleMenus[0]->getPositionX() != kBottleShownX[0] * s_.ratioX();
}

void PlasterView::dropStencil() {
  dropViewNode(stencil);
}

// Builds the view's nodes afresh, both on opening and when the eraser wipes the plaster. What an
// earlier build left is dropped first, so nothing is stacked twice.
void PlasterView::Create_Plaster_Veiw() {
  rightItem->setEnabled(true);
  s_.cream().creamCottonSprite->setVisible(false);
  s_.cream().creamSprite->setVisible(false);

  dropViewNode(paintRenderTarget);
  dropStencil();
  dropViewNode(boardSprite);
  dropViewNode(plasterMaskSprite);
  dropViewNode(plasterEditSprite);

  s_.board().boardButtonMenu->setVisible(false);
  s_.board().boardButtonMenu->setEnabled(false);

  const int t = s_.toe();
  auto largePlaster = [&](const char* name, int z) {
    // The visible copy and the one used as a mask come from the same code, so picture, place and
    // scale agree and the hole in the board fits the plaster.
    pw::Sprite* s = pw::Sprite::create(Playarea2::plasterPicture(t));
    s->setName(name);
    if (!plasterReset) {  // carry on from the picture on the toe
      s->setTexture(s_.plaster().plasterOnToeSprite->getTexture());
      s->setFlipY(s_.plaster().plasterOnToeSprite->isFlipY());
    }
    s->setPosition(s_.design(384, 350));
    s->setScale(s_.ratioX(), s_.ratioY());
    s_.layer().addChild(s, z);
    return s;
  };
  plasterEditSprite = largePlaster("plasterEditSprite", 1004);

  boardSprite = pw::Sprite::create(kBoardPicture);
  boardSprite->setName("boardSprite");
  boardSprite->setPosition(s_.design(384, 512));
  boardSprite->setScale(s_.ratioX(), s_.ratioY());
  s_.layer().addChild(boardSprite, 1000);

  plasterMaskSprite = largePlaster("plasterMaskSprite", 1000);

  // Covers the whole window, so a touch location can be used in it without conversion.
  paintRenderTarget = pw::RenderTarget::create(int(s_.winSize().width), int(s_.winSize().height));
  paintRenderTarget->setName("paintRenderTarget");
  paintRenderTarget->setPosition(s_.winSize().width / 2, s_.winSize().height / 2);
  s_.layer().addChild(paintRenderTarget, 1004);

  // The board with the plaster's shape cut out, added after the paint at the same z. It hides
  // strokes that run over the edge. Board and mask must already be in place, because the snapshot
  // uses their current positions.
  stencil = MaskNode::createMaskForObject(boardSprite, plasterMaskSprite, s_.winSize());
  stencil->setName("stencil");
  stencil->setAnchorPoint({0.5f, 0.5f});
  s_.layer().addChild(stencil, 1004);
  // The snapshot holds no picture until this first draw, and later changes to board or mask would
  // need another call.
  stencil->mask();

  boardBackdropSprite->setPosition(s_.design(384, 512));
}

void PlasterView::Show_Menu() {
  for (int n = 1; n <= kBottles; ++n) {
    MenuPanel* menu = colorBottleMenus[n - 1];
    // Five bottles to a row: bottle 7 gives column 1 and row 1, so it is shown at design (285,
    // 650).
    const int col = (n - 1) % 5, row = (n - 1) / 5;
    menu->stopAllActions();
    // Each bottle starts 1000 window points above its row and drops in 0.1 seconds after the one
    // before.
    menu->setPosition(kBottleHomeX[col] * s_.ratioX(), kBottleRowY[row] * s_.ratioY() + 1000);
    menu->runAction(pw::Sequence::create(
        {pw::DelayTime::create(0.1f * float(n - 1)),
         pw::EaseBackOut::create(pw::MoveTo::create(0.5f, s_.design(kBottleShownX[col], kBottleRowY[row])))}));
  }
  auto slide = [&](MenuPanel* menu, float delay, float x) {
    menu->runAction(pw::Sequence::create(
        {pw::DelayTime::create(delay), pw::EaseBackOut::create(pw::MoveTo::create(0.5f, s_.design(x, kButtonsShownY)))}));
  };
  slide(eraserMenu, 0.3f, 200);
  slide(scissorMenu, 0.6f, 568);
  slide(rightMenu, 0.9f, 384);
  boardBackdropSprite->setPosition(s_.design(384, 512));
}

void PlasterView::Hide_Menu() {
  for (int n = 1; n <= kBottles; ++n) {
    MenuPanel* menu = colorBottleMenus[n - 1];
    const int col = (n - 1) % 5, row = (n - 1) / 5;
    menu->stopAllActions();
    pw::Vec2 hidden{kBottleHomeX[col] * s_.ratioX(), kBottleRowY[row] * s_.ratioY() + 1000};
    menu->runAction(pw::Sequence::create(
        {pw::DelayTime::create(0.1f * float(n - 1)), pw::EaseBackOut::create(pw::MoveTo::create(0.5f, hidden))}));
  }
  eraserMenu->runAction(pw::EaseBackOut::create(pw::MoveTo::create(0.5f, s_.design(200, kButtonsHiddenY))));
  scissorMenu->runAction(pw::EaseBackOut::create(pw::MoveTo::create(0.5f, s_.design(568, kButtonsHiddenY))));
  rightMenu->runAction(
      pw::Sequence::create({pw::DelayTime::create(0.9f),
                            pw::EaseBackOut::create(pw::MoveTo::create(0.5f, s_.design(384, kButtonsHiddenY)))}));
  // Cancels a pending departure so two of them cannot overlap.
  boardBackdropSprite->stopAllActions();
  // Stays for 0.8 seconds behind the leaving controls; the tiny duration makes the move a jump.
  boardBackdropSprite->runAction(
      pw::Sequence::create({pw::DelayTime::create(0.8f), pw::MoveTo::create(0.0001f, kFarAway)}));
}

void PlasterView::pulse(pw::MenuItemImage* item) {
  const float mean = s_.meanRatio();
  // Repeated quick taps would otherwise run several scalings at once. The last step returns to the
  // plain scale, so a pulse cut short leaves no lasting change.
  item->stopAllActions();
  item->runAction(pw::Sequence::create({pw::ScaleTo::create(0.1f, mean * 0.8f), pw::ScaleTo::create(0.1f, mean)}));
}

void PlasterView::ScissorAction(pw::Ref*) {
  playButton();
  isPainting = 0;
  pulse(scissorItem);
  isCutting = 1;
  // Without this, the lift that ends the button tap would reach ended() as a release and disarm
  // the knife at once.
  s_.startPickupTap();
}

void PlasterView::knifeMoved() {
  s_.hideExitButtons();
  if (plasterEditSprite && knifeSprite->boundingBox().intersectsRect(plasterEditSprite->boundingBox())) {
    const uint8_t left = plasterEditSprite->getOpacity();
    // Each move that overlaps the plaster takes 5 off its opacity. From 255 it reaches 0 after 51
    // such moves, and the next one cuts the plaster off. The test for more than 5 keeps the
    // unsigned value from wrapping below zero.
    if (left == 0) cutOff();
    else plasterEditSprite->setOpacity(uint8_t(left > 5 ? left - 5 : 0));
  }
  // The test above used the knife's previous place.
  if (isCutting) knifeSprite->setPosition(s_.touchPoint());
}

void PlasterView::cutOff() {
  auto* burst = pw::ParticleSystem::create("starsExplosion.plist");
  burst->setPosition(s_.winSize().width / 2, s_.winSize().height / 2);
  burst->setScale(s_.ratioX(), s_.ratioY());
  s_.layer().addChild(burst, 11000);
  dropStencil();
  // RightAction reads this to choose between saving the painted plaster and ending the treatment.
  plasterCutOff = 1;
  plasterEditSprite->setVisible(false);
  s_.plaster().plasterOnToeSprite->setVisible(false);
  isCutting = 0;
  // With the paint target gone, stampStroke returns at once, so a bottle chosen after the cut
  // paints nothing.
  dropViewNode(paintRenderTarget);
}

void PlasterView::EraserAction(pw::Ref*) {
  isCutting = 0;
  playButton();
  // Once the plaster is fully faded there is nothing to wipe, and rebuilding would bring it back.
  if (!plasterEditSprite || plasterEditSprite->getOpacity() == 0) return;
  isPainting = 0;
  pulse(eraserItem);
  // Makes the rebuild start from the blank plaster picture rather than the one on the toe.
  plasterReset = 1;
  Create_Plaster_Veiw();
}

// Closes the view. The order matters: the capture needs the edit sprite and the paint, so they are
// dropped after the masking, and the controls slide away last.
void PlasterView::RightAction(pw::Ref*) {
  playButton();
  auto* burst = pw::ParticleSystem::create("starsExplosion.plist");
  burst->setPosition(s_.winSize().width / 2, s_.winSize().height / 2);
  burst->setScale(s_.ratioX(), s_.ratioY());
  s_.layer().addChild(burst, 100000);
  s_.audio().stopAllEffects();

  rightItem->setEnabled(false);
  s_.board().boardButtonMenu->setVisible(true);
  s_.board().boardButtonMenu->setEnabled(true);
  isPainting = 0;
  isCutting = 0;
  // A plaster that was partly faded by the knife but not cut off is saved at full strength.
  if (plasterEditSprite) plasterEditSprite->setOpacity(255);
  // Comes before the new capture is added under Image_Key, so a picture from an earlier visit is
  // not found under that key.
  s_.textures().removeAllTextures();
  pulse(rightItem);

  // The capture covers the design space from the window's bottom-left corner.
  auto* capture = pw::RenderTarget::create(768, 1024);
  capture->setPosition(s_.winSize().width / 2, s_.winSize().height / 2);
  capture->begin();
  if (!plasterCutOff) {
    // Plaster first, paint over it, the same order as on screen.
    drawAtWindowPlace(plasterEditSprite);
    drawAtWindowPlace(paintRenderTarget);
  } else {
    s_.audio().playEffect("Thank_You.mp3");
    s_.audio().playEffect("clapping sound.mp3");
    static const pw::Vec2 kNailHome[5] = {{173, 623}, {370, 557}, {494, 497}, {597, 410}, {659, 309}};
    // After a cut the nail goes back to its place on the leg and the clotting ring is put away; a
    // toe of 0 has no entry in these tables.
    if (int t = s_.toe()) {
      s_.legLayer()->reorderChild(s_.nailSprites()[t - 1], 10);
      s_.nailSprites()[t - 1]->setPosition(s_.design(kNailHome[t - 1].x, kNailHome[t - 1].y));
      parkAway(s_.clottingRingSprites()[t - 1]);
    }
    parkAway(s_.trayMenu());
    s_.zoomOutAfter(1.0f);
  }
  capture->end();

  // Read after end(), when the drawing is complete. An empty image leads to the fallback below, so
  // captureSprite is set either way.
  pw::Image picture = capture->newImage();  // upright
  pw::Sprite* captureSprite = nullptr;
  if (!picture.empty()) {
    pw::Texture* tex = pw::Texture::createWithRGBA(picture.width, picture.height, picture.pixels.data(), "Image_Key");
    s_.textures().addTexture(tex, "Image_Key");
    captureSprite = pw::Sprite::createWithTexture(tex);
  } else {
    captureSprite = pw::Sprite::createWithTexture(capture->getTexture());  // no GL: nothing to read
  }
  captureSprite->setPosition(s_.design(384, 512));
  s_.layer().addChild(captureSprite, 1000);

  pw::Sprite* plasterShape = pw::Sprite::create(Playarea2::plasterPicture(s_.toe()));
  // The same design point as the large plaster in the view, so the outline is cut from the part of
  // the capture where the plaster was drawn.
  plasterShape->setPosition(s_.design(384, 350));
  s_.layer().addChild(plasterShape, 1000);

  maskedSpriteWithSprite(captureSprite, plasterShape, 0, 0);

  // Both sprites served as input for the masking and are not meant to stay on screen.
  plasterShape->removeFromParent();
  captureSprite->removeFromParent();
  dropViewNode(paintRenderTarget);
  dropStencil();
  dropViewNode(boardSprite);
  dropViewNode(plasterMaskSprite);
  dropViewNode(plasterEditSprite);

  Hide_Menu();
  plasterViewOpen = 0;
}

// Cuts the picture to the mask's outline in a target as large as the mask, then puts that texture
// on the plaster on the toe. Both sprites are moved for the drawing and put back afterwards.
void PlasterView::maskedSpriteWithSprite(pw::Sprite* picture, pw::Sprite* mask, float offsetX, float offsetY) {
  const pw::Vec2 pictureWas = picture->getPosition(), maskWas = mask->getPosition();
  const pw::Size T = picture->getContentSize(), M = mask->getContentSize();
  // The window point under the mask's centre goes to the centre of the target.
  picture->setPosition(T.width / 2 - maskWas.x + M.width / 2 - offsetX,
                       T.height / 2 - maskWas.y + M.height / 2 + offsetY);
  mask->setPosition(M.width / 2, M.height / 2);

  auto* target = pw::RenderTarget::create(int(M.width), int(M.height));
  // Copies the mask unblended, so the target's alpha becomes the mask's alpha. The picture's blend
  // reads that alpha, which is why the mask must be drawn first.
  mask->setBlendFunc({GL_ONE, GL_ZERO});
  mask->setNearestSampling(true);
  picture->setBlendFunc({GL_DST_ALPHA, GL_ZERO});  // keeps the picture where the mask is opaque
  target->begin();
  drawAtWindowPlace(mask);
  drawAtWindowPlace(picture);
  target->end();

  // Render-target textures already draw upright here, so the result needs no flip.
  pw::Sprite* result = pw::Sprite::createWithTexture(target->getTexture());
  // The positions were changed just for the drawing; the result also takes the mask's old place.
  picture->setPosition(pictureWas);
  mask->setPosition(maskWas);
  result->setPosition(maskWas);
  s_.plaster().plasterOnToeSprite->setTexture(result->getTexture());
  s_.plaster().plasterOnToeSprite->setFlipY(false);
}

void PlasterView::PencilThumbAction(pw::Ref* sender) {
  isCutting = 0;
  playButton();
  const int tag = static_cast<pw::Node*>(sender)->getTag();
  // Guards the array index; a sender with another tag keeps the current colour but still switches
  // painting on.
  if (tag >= 1000 && tag < 1000 + kBottles) {
    pulse(colorBottleItems[tag - 1000]);
    brushDotSprite->setColor(Playarea2::bottleColour(tag));
  }
  isPainting = 1;
  brushDotSprite->setBlendFunc(pw::BlendFunc::premultiplied());
  brushDotSprite->setOpacity(255);
}

void PlasterView::playButton() { s_.audio().playEffect("button_pressed.mp3"); }

bool PlasterView::began(pw::Vec2 legPoint) {
  // The view has no use for a touch until the plaster step is recorded as done.
  if (!s_.isDone(Step::Plaster)) return false;
  brushDotSprite->setPosition(s_.touchPoint());
  if (!viewMayOpen(legPoint)) return false;
  playButton();
  Create_Plaster_Veiw();
  Show_Menu();
  plasterViewOpen = 1;
  // Claims the touch that opened the view.
  return true;
}

bool PlasterView::moved(pw::Vec2, const pw::Touch& touch) {
  if (isPainting) {
    s_.hideExitButtons();
    // Placed before the overlap test, which uses the dot's box at the current touch.
    brushDotSprite->setPosition(s_.touchPoint());
    starTrailParticle->setPosition(s_.touchPoint());
    if (plasterEditSprite && brushDotSprite->boundingBox().intersectsRect(plasterEditSprite->boundingBox())) {
      // The plaster now carries paint, so the next build goes on from the toe's picture instead of
      // a blank one.
      plasterReset = 0;
      stampStroke(&touch);
    }
  } else if (isCutting) {
    knifeMoved();
  }
  // Tested again because knifeMoved may just have cut the plaster off and disarmed the knife.
  if (isCutting) {
    s_.hideExitButtons();
    knifeSprite->setPosition(s_.touchPoint());
  }
  return false;
}

void PlasterView::stampStroke(const pw::Touch* touch) {
  if (!paintRenderTarget) return;  // cut off: nothing left to paint on
  pw::Renderer* r = pw::Renderer::current();
  // Window locations match the identity transform the dot is drawn with.
  const pw::Vec2 cur = touch->getLocation(), prev = touch->getPreviousLocation();
  paintRenderTarget->begin();
  const float d = std::hypot(prev.x - cur.x, prev.y - cur.y);
  // Stamps one point apart from the previous location to the current one; a move of no
  // length stamps once (the step would divide by zero).
  for (int i = int(d); i >= 0; --i) {
    // Runs from the previous location towards 0, the current one. A move from (0, 0) to (3, 4) has
    // length 5 and stamps six times, at f = 1, 0.8, 0.6, 0.4, 0.2 and 0.
    const float f = d > 0 ? float(i) / d : 0.f;
    brushDotSprite->setPosition(cur + (prev - cur) * f);
    if (r) brushDotSprite->visit(*r, pw::Affine::identity());
  }
  paintRenderTarget->end();
}

ToolRelease PlasterView::ended(const ToolLift& lift) {
  if (!lift.pickupTap) isCutting = 0;  // the lift that armed the knife leaves it armed
  // Knife and star trail leave the screen at each lift; an armed knife comes back with the next
  // move.
  park();
  return ToolRelease::keep();
}

void PlasterView::park() {
  parkAway(starTrailParticle);
  parkAway(knifeSprite);
}
