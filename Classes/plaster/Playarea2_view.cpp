// Playarea2: the plaster view (large plaster, paint layer, stencil, bottles and the three
// buttons), the knife, the eraser and the tick that bakes the painted plaster onto the toe.
#include <GLES2/gl2.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "action/Action.h"
#include "app/GameGlobals.h"
#include "app/Parking.h"
#include "audio/AudioEngine.h"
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

// Design x of the five bottle columns. A hidden bottle stands 30 units left of its shown column,
// so a menu's x alone tells whether it is out, which viewMayOpen relies on.
constexpr float kBottleHomeX[5] = {150, 255, 360, 465, 570};
constexpr float kBottleShownX[5] = {180, 285, 390, 495, 600};
constexpr float kBottleRowY[2] = {775, 650};
constexpr float kButtonsHiddenY = -110, kButtonsShownY = 150;

const char* const kBoardPicture = "BG_Plaster_Board.png";

void playButton() { pw::AudioEngine::shared().playEffect("button_pressed.mp3"); }

// Draws node into the open target at its own place relative to the window origin.
void drawAtWindowPlace(pw::Node* node) {
  // The identity transform leaves out the node's parents. With no current renderer or a null node
  // nothing is drawn, so RightAction can pass view nodes without checking them.
  if (pw::Renderer* r = pw::Renderer::current(); r && node) node->visit(*r, pw::Affine::identity());
}

}  // namespace

// Makes the parts that outlast one opening of the view; they start parked, hidden or below the
// window's edge. It must run before viewMayOpen, Show_Menu and Create_Plaster_Veiw, which use
// these pointers without a null check.
void Playarea2::Create_Plaster_View_Init() {
  const float mean = meanRatio();
  const int t = toe();

  brushDotSprite = pw::Sprite::create("VaccumeDot.png");
  brushDotSprite->setName("brushDotSprite");
  parkAway(brushDotSprite);
  // The dot takes away instead of adding: the target keeps its value times (1 - source alpha). An
  // opaque dot clears it, alpha 0.5 leaves half, and the colour set below does not enter the
  // result.
  brushDotSprite->setBlendFunc({GL_ZERO, GL_ONE_MINUS_SRC_ALPHA});
  brushDotSprite->setColor({206, 4, 12});
  brushDotSprite->setOpacity(255);
  brushDotSprite->setScale(mean * 0.25f);
  addChild(brushDotSprite, -1);

  boardBackdropSprite = pw::Sprite::create(kBoardPicture);
  boardBackdropSprite->setName("boardBackdropSprite");
  boardBackdropSprite->setScale(ratioX, ratioY);
  boardBackdropSprite->setPosition(kFarAway);
  addChild(boardBackdropSprite, 1003);

  for (int n = 1; n <= kBottles; ++n) {
    char file[32];
    std::snprintf(file, sizeof file, "Color%d_Bottle.png", n);
    auto* item = pw::MenuItemImage::create(file, file, [this](pw::Ref* s) { PencilThumbAction(s); });
    item->setName("colorBottleItems[" + std::to_string(n - 1) + "]");
    item->setScale(mean);
    item->setTag(nextBottleTag++);
    auto* menu = MenuPanel::create(item);
    menu->setName("colorBottleMenus[" + std::to_string(n - 1) + "]");
    menu->setPosition(kFarAway);
    addChild(menu, 2000);
    colorBottleItems[n - 1] = item;
    colorBottleMenus[n - 1] = menu;
  }

  knifeSprite = pw::Sprite::create("Plaster_Knife1.png");
  knifeSprite->setName("knifeSprite");
  knifeSprite->setPosition(kFarAway);
  knifeSprite->setScale(ratioX, ratioY);
  addChild(knifeSprite, 1015);
  knifeAnimation = pw::Animation::create(0.1f);
  knifeAnimation->retain();
  knifeAnimation->addFrameWithFile("Plaster_Knife2.png");
  knifeAnimation->addFrameWithFile("Plaster_Knife1.png");
  knifeRepeat = pw::RepeatForever::create(pw::Animate::create(knifeAnimation));
  knifeRepeat->retain();
  knifeSprite->runAction(knifeRepeat);

  auto viewButton = [&](const char* file, void (Playarea2::*action)(pw::Ref*), const char* name, const char* menuName,
                        float x, MenuPanel*& menu) {
    auto* item = pw::MenuItemImage::create(file, file, [this, action](pw::Ref* s) { (this->*action)(s); });
    item->setName(name);
    item->setScale(mean);
    menu = MenuPanel::create(item);
    menu->setName(menuName);
    menu->setPosition(design(x, kButtonsHiddenY));
    addChild(menu, 2000);
    return item;
  };
  eraserItem = viewButton("BTN_Plaster_Eraser.png", &Playarea2::EraserAction, "eraserItem", "eraserMenu", 200,
                          eraserMenu);
  scissorItem = viewButton("BTN_Plaster_Secer.png", &Playarea2::ScissorAction, "scissorItem", "scissorMenu", 568,
                           scissorMenu);
  scissorItem->setTag(1300);
  rightItem = viewButton("BTN_Plaster_Right.png", &Playarea2::RightAction, "rightItem", "rightMenu", 384, rightMenu);

  plasterOnToeSprite = pw::Sprite::create(plasterPicture(t));
  plasterOnToeSprite->setName("plasterOnToeSprite");
  pw::Vec2 place = plasterPlaceOnToe(t);
  plasterOnToeSprite->setPosition(design(place.x, place.y));
  plasterOnToeSprite->setScale(ratioX, ratioY);
  plasterOnToeSprite->setVisible(false);
  legLayer->addChild(plasterOnToeSprite, 100);

  plasterThumbSprite = pw::Sprite::create(std::string("Thumb_") + plasterPicture(t));
  plasterThumbSprite->setName("plasterThumbSprite");
  parkAway(plasterThumbSprite);
  plasterThumbSprite->setScale(ratioX, ratioY);
  legLayer->addChild(plasterThumbSprite, 100);
}

// plasterViewOpen alone is not enough here, because RightAction clears it as soon as Hide_Menu has
// started its moves. The tick's menu comes to rest 0.9 + 0.5 = 1.4 s later, which is also after
// the backdrop's jump away at 0.8 s; a view opened sooner would lose its backdrop to that jump.
bool Playarea2::viewMayOpen(pw::Vec2 legPoint) const {
  // The buttons have finished hiding when the tick's menu is back at its hidden height.
  const bool buttonsDown = std::fabs(rightMenu->getPositionY() - kButtonsHiddenY * ratioY) < 0.001f;
  return plasterOnToeSprite->boundingBox().containsPoint(legPoint) && !plasterViewOpen && buttonsDown &&
         plasterOnToeSprite->isVisible() && colorBottleMenus[0]->getPositionX() != kBottleShownX[0] * ratioX;
}

void Playarea2::dropStencil() {
  // The comparison has to come before the drop, while stencil still has its value; a global that
  // names another stencil is left as it is.
  if (stencil && Crop_Bg_Belt == stencil) Crop_Bg_Belt = nullptr;
  dropViewNode(stencil);
}

// Rebuilds the large plaster, board, paint layer and stencil from nothing. EraserAction runs it on
// a view that is already open, so the old set is dropped first; otherwise two sets would lie on
// top of each other.
void Playarea2::Create_Plaster_Veiw() {
  rightItem->setEnabled(true);
  creamCottonSprite->setVisible(false);
  creamSprite->setVisible(false);

  // Only what this scene made: Crop_Bg_Belt may still name a stencil of an earlier visit,
  // long freed with its scene.
  dropViewNode(paintRenderTarget);
  dropStencil();
  dropViewNode(boardSprite);
  dropViewNode(plasterMaskSprite);
  dropViewNode(plasterEditSprite);

  board.boardButtonMenu->setVisible(false);
  board.boardButtonMenu->setEnabled(false);

  const int t = toe();
  auto largePlaster = [&](const char* name, int z) {
    pw::Sprite* s = pw::Sprite::create(plasterPicture(t));
    s->setName(name);
    if (!plasterReset) {  // carry on from the picture on the toe
      s->setTexture(plasterOnToeSprite->getTexture());
      // The flip goes with the texture: taking one without the other could show the picture upside
      // down.
      s->setFlipY(plasterOnToeSprite->isFlipY());
    }
    s->setPosition(design(384, 350));
    s->setScale(ratioX, ratioY);
    addChild(s, z);
    return s;
  };
  plasterEditSprite = largePlaster("plasterEditSprite", 1004);

  // Lies at z 1000, under the backdrop that shows the same picture at the same place from z 1003.
  // It serves as input for the stencil, together with plasterMaskSprite.
  boardSprite = pw::Sprite::create(kBoardPicture);
  boardSprite->setName("boardSprite");
  boardSprite->setPosition(design(384, 512));
  boardSprite->setScale(ratioX, ratioY);
  addChild(boardSprite, 1000);

  plasterMaskSprite = largePlaster("plasterMaskSprite", 1000);

  // As large as the window and centred on it, so window points and points of the paint layer have
  // the same coordinates. Being added after plasterEditSprite and before the stencil, all at z
  // 1004, it draws over the one and under the other.
  paintRenderTarget = pw::RenderTarget::create(int(winSize.width), int(winSize.height));
  paintRenderTarget->setName("paintRenderTarget");
  paintRenderTarget->setPosition(winSize.width / 2, winSize.height / 2);
  addChild(paintRenderTarget, 1004);

  stencil = MaskNode::createMaskForObject(boardSprite, plasterMaskSprite);
  stencil->setName("stencil");
  Crop_Bg_Belt = stencil;
  stencil->setAnchorPoint({0.5f, 0.5f});
  addChild(stencil, 1004);
  stencil->mask();

  boardBackdropSprite->setPosition(design(384, 512));
}

// Bottle n goes to column (n - 1) % 5 and row (n - 1) / 5. Bottle 7 gets column 1, row 1: it
// starts after 0.6 s and lands at design (285, 650). kBottleRowY has two entries, so kBottles must
// not exceed 10.
void Playarea2::Show_Menu() {
  for (int n = 1; n <= kBottles; ++n) {
    MenuPanel* menu = colorBottleMenus[n - 1];
    const int col = (n - 1) % 5, row = (n - 1) / 5;
    menu->stopAllActions();
    // The added 1000 is in pixels, not design units. Setting the place outright gives the same
    // start wherever an interrupted hide left the menu.
    menu->setPosition(kBottleHomeX[col] * ratioX, kBottleRowY[row] * ratioY + 1000);
    menu->runAction(pw::Sequence::create(
        {pw::DelayTime::create(0.1f * float(n - 1)),
         pw::EaseBackOut::create(pw::MoveTo::create(0.5f, design(kBottleShownX[col], kBottleRowY[row])))}));
  }
  auto slide = [&](MenuPanel* menu, float delay, float x) {
    menu->runAction(pw::Sequence::create({pw::DelayTime::create(delay),
                                          pw::EaseBackOut::create(pw::MoveTo::create(0.5f, design(x, kButtonsShownY)))}));
  };
  slide(eraserMenu, 0.3f, 200);
  slide(scissorMenu, 0.6f, 568);
  slide(rightMenu, 0.9f, 384);
  boardBackdropSprite->setPosition(design(384, 512));
}

void Playarea2::Hide_Menu() {
  for (int n = 1; n <= kBottles; ++n) {
    MenuPanel* menu = colorBottleMenus[n - 1];
    const int col = (n - 1) % 5, row = (n - 1) / 5;
    menu->stopAllActions();
    pw::Vec2 hidden{kBottleHomeX[col] * ratioX, kBottleRowY[row] * ratioY + 1000};
    menu->runAction(pw::Sequence::create(
        {pw::DelayTime::create(0.1f * float(n - 1)), pw::EaseBackOut::create(pw::MoveTo::create(0.5f, hidden))}));
  }
  eraserMenu->runAction(pw::EaseBackOut::create(pw::MoveTo::create(0.5f, design(200, kButtonsHiddenY))));
  scissorMenu->runAction(pw::EaseBackOut::create(pw::MoveTo::create(0.5f, design(568, kButtonsHiddenY))));
  rightMenu->runAction(pw::Sequence::create(
      {pw::DelayTime::create(0.9f), pw::EaseBackOut::create(pw::MoveTo::create(0.5f, design(384, kButtonsHiddenY)))}));
  boardBackdropSprite->stopAllActions();
  boardBackdropSprite->runAction(
      pw::Sequence::create({pw::DelayTime::create(0.8f), pw::MoveTo::create(0.0001f, kFarAway)}));
}

// Ends on the absolute scale mean, so a tap that interrupts an earlier pulse cannot leave the
// button small.
void Playarea2::pulse(pw::MenuItemImage* item) {
  const float mean = meanRatio();
  item->stopAllActions();
  item->runAction(pw::Sequence::create({pw::ScaleTo::create(0.1f, mean * 0.8f), pw::ScaleTo::create(0.1f, mean)}));
}

void Playarea2::ScissorAction(pw::Ref*) {
  playButton();
  isPainting = 0;
  pulse(scissorItem);
  isCutting = 1;
  buttonTapEnding = 1;
}

void Playarea2::knifeMoved() {
  hideExitButtons();
  if (plasterEditSprite && knifeSprite->boundingBox().intersectsRect(plasterEditSprite->boundingBox())) {
    // Each overlapping move takes 5 off the opacity: from 255 it needs 51 moves to reach 0, and
    // the next one calls cutOff. Values of 5 or less go straight to 0, because a negative result
    // would wrap round in uint8_t, 3 - 5 becoming 254.
    if (plasterEditSprite->getOpacity() == 0) cutOff();
    else plasterEditSprite->setOpacity(uint8_t(plasterEditSprite->getOpacity() > 5 ? plasterEditSprite->getOpacity() - 5 : 0));
  }
  // The test above used the knife's previous place.
  if (isCutting) knifeSprite->setPosition(touchPoint);
}

// plasterEditSprite is hidden but not dropped: its opacity of 0 tells EraserAction that there is
// nothing left to restore. plasterCutOff makes RightAction draw nothing into the capture and show
// the healed toe instead.
void Playarea2::cutOff() {
  auto* burst = pw::ParticleSystem::create("starsExplosion.plist");
  burst->setPosition(winSize.width / 2, winSize.height / 2);
  burst->setScale(ratioX, ratioY);
  addChild(burst, 11000);
  dropStencil();
  plasterCutOff = 1;
  plasterEditSprite->setVisible(false);
  plasterOnToeSprite->setVisible(false);
  isCutting = 0;
  dropViewNode(paintRenderTarget);
}

// Erasing is a rebuild: with plasterReset set, Create_Plaster_Veiw uses the plaster's own picture
// instead of the one on the toe and starts a new paint layer. A partly cut plaster comes back
// whole as well.
void Playarea2::EraserAction(pw::Ref*) {
  isCutting = 0;
  playButton();
  if (!plasterEditSprite || plasterEditSprite->getOpacity() == 0) return;
  isPainting = 0;
  pulse(eraserItem);
  plasterReset = 1;
  Create_Plaster_Veiw();
}

// Plaster and paint are drawn into a capture, maskedSpriteWithSprite cuts that to the plaster's
// outline, and the result becomes the texture on the toe. The view's nodes are dropped only after
// this, since the capture draws them.
void Playarea2::RightAction(pw::Ref*) {
  playButton();
  auto* burst = pw::ParticleSystem::create("starsExplosion.plist");
  burst->setPosition(winSize.width / 2, winSize.height / 2);
  burst->setScale(ratioX, ratioY);
  addChild(burst, 100000);
  pw::AudioEngine::shared().stopAllEffects();

  rightItem->setEnabled(false);
  board.boardButtonMenu->setVisible(true);
  board.boardButtonMenu->setEnabled(true);
  isPainting = 0;
  isCutting = 0;
  // The knife may have faded the plaster without finishing, for example to 155 after 20 moves.
  // Full opacity keeps the baked picture from coming out pale.
  if (plasterEditSprite) plasterEditSprite->setOpacity(255);
  pw::TextureCache::shared().removeAllTextures();
  pulse(rightItem);

  // The capture covers the design space from the window's bottom-left corner.
  auto* capture = pw::RenderTarget::create(768, 1024);
  capture->setPosition(winSize.width / 2, winSize.height / 2);
  capture->begin();
  if (!plasterCutOff) {
    drawAtWindowPlace(plasterEditSprite);
    drawAtWindowPlace(paintRenderTarget);
  } else {
    pw::AudioEngine::shared().playEffect("Thank_You.mp3");
    pw::AudioEngine::shared().playEffect("clapping sound.mp3");
    static const pw::Vec2 kNailHome[5] = {{173, 623}, {370, 557}, {494, 497}, {597, 410}, {659, 309}};
    if (int t = toe()) {
      legLayer->reorderChild(nailSprites[t - 1], 10);
      nailSprites[t - 1]->setPosition(design(kNailHome[t - 1].x, kNailHome[t - 1].y));
      parkAway(clottingRingSprites[t - 1]);
    }
    parkAway(toolMenu2);
    scheduleOnce([this](float) { zoom_out_method(); }, 1.0f, "zoom_out_method");
  }
  capture->end();

  pw::Image picture = capture->newImage();  // upright
  pw::Sprite* captureSprite = nullptr;
  if (!picture.empty()) {
    pw::Texture* tex = pw::Texture::createWithRGBA(picture.width, picture.height, picture.pixels.data(), "Image_Key");
    pw::TextureCache::shared().addTexture(tex, "Image_Key");
    captureSprite = pw::Sprite::createWithTexture(tex);
  } else {
    captureSprite = pw::Sprite::createWithTexture(capture->getTexture());  // no GL: nothing to read
  }
  captureSprite->setPosition(design(384, 512));
  addChild(captureSprite, 1000);

  // Has the same centre as plasterEditSprite, so its outline falls on the captured plaster.
  pw::Sprite* plasterShape = pw::Sprite::create(plasterPicture(toe()));
  plasterShape->setPosition(design(384, 350));
  addChild(plasterShape, 1000);

  maskedSpriteWithSprite(captureSprite, plasterShape, 0, 0);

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

// The picture must cover the window from its bottom-left corner at scale 1, as the capture does;
// its own position is not used in the shift. With a picture of 768 x 1024 and a mask of 400 x 300
// at (384, 350), the picture's centre goes to (200, 312) and its corner to (-184, -200), so window
// point (384, 350) lands on (200, 150), the target's centre.
void Playarea2::maskedSpriteWithSprite(pw::Sprite* picture, pw::Sprite* mask, float offsetX, float offsetY) {
  const pw::Vec2 pictureWas = picture->getPosition(), maskWas = mask->getPosition();
  const pw::Size T = picture->getContentSize(), M = mask->getContentSize();
  // The window point under the mask's centre goes to the centre of the target.
  picture->setPosition(T.width / 2 - maskWas.x + M.width / 2 - offsetX,
                       T.height / 2 - maskWas.y + M.height / 2 + offsetY);
  mask->setPosition(M.width / 2, M.height / 2);

  auto* target = pw::RenderTarget::create(int(M.width), int(M.height));
  mask->setBlendFunc({GL_ONE, GL_ZERO});
  mask->setNearestSampling(true);
  // The mask has to be drawn first and unblended, since this factor reads the alpha it leaves in
  // the target. Alpha 1 keeps a pixel, 0.5 halves it and 0 leaves it transparent.
  picture->setBlendFunc({GL_DST_ALPHA, GL_ZERO});  // keeps the picture where the mask is opaque
  target->begin();
  drawAtWindowPlace(mask);
  drawAtWindowPlace(picture);
  target->end();

  // Render-target textures already draw upright here, so the result needs no flip.
  pw::Sprite* result = pw::Sprite::createWithTexture(target->getTexture());
  picture->setPosition(pictureWas);
  mask->setPosition(maskWas);
  result->setPosition(maskWas);
  // The next opening starts from this texture while plasterReset is 0, so decorations add up from
  // one visit to the next.
  plasterOnToeSprite->setTexture(result->getTexture());
  plasterOnToeSprite->setFlipY(false);
}

void Playarea2::zoom_out_method() {
  legLayer->runAction(pw::ScaleTo::create(1.0f, 1.0f));
  legLayer->runAction(pw::MoveTo::create(1.0f, design(10, -100)));
}
