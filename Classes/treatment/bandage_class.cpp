/*
 * Builds the picker out of one-item menus, grows its thumbnails in, and shrinks everything but the
 * background when it closes. A thumbnail's tag carries its design number to bandAidColorAction,
 * which stores it and then closes the same way the close button does. Closing starts the shrinking
 * and schedules HideLayer, which reports to the scene through the shared state. The layer is
 * hidden, not removed, so visibility is the switch that the touch and back key handlers check
 * first.
 */
#include "treatment/bandage_class.h"

#include <string>

#include "action/Action.h"
#include "app/GameState.h"
#include "app/Parking.h"
#include "app/ScreenFlow.h"
#include "audio/AudioEngine.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "scene/Menu.h"

namespace {
// Design units, five columns by two rows, upper row first. That makes exactly kDesignCount places;
// more designs would index past kThumbRowY.
constexpr float kThumbX[5] = {130, 255, 380, 505, 630};
constexpr float kThumbRowY[2] = {640, 400};

// The priority belongs to the menu, not the item, so an item that needs its own place in the touch
// order gets its own menu.
pw::Menu* menuFor(pw::MenuItem* item, int priority) {
  pw::Menu* m = pw::Menu::createWithItems({item});
  m->setHandlerPriority(priority);
  return m;
}
}  // namespace

// The names have to match those init builds, numbered from 1, or decoding ahead would fetch
// pictures the picker does not use.
std::vector<std::string> bandage_class::pictures() {
  std::vector<std::string> list = {"playarea_bandaid_plate.png", "playarea_bandaid_close.png"};
  for (int i = 1; i <= kDesignCount; ++i) list.push_back("bandaid_thumb_" + std::to_string(i) + ".png");
  return list;
}

bool bandage_class::init() {
  if (!pw::Layer::init()) return false;
  setKeypadEnabled(true);
  setTouchEnabled(true);
  setTouchMode(TouchMode::OneByOne);  // registered by hand below, swallowing

  winSize = context().director.getWinSize();
  // The layout is drawn for 768 x 1024. A 1080 x 1920 window gives ratios of about 1.41 and 1.88
  // and an avg of about 1.64; scaling by avg keeps a picture's proportions.
  ratioX = winSize.width / 768.f;
  ratioY = winSize.height / 1024.f;
  const float avg = (ratioX + ratioY) * 0.5f;
  const pw::Vec2 centre{winSize.width / 2, winSize.height / 2};

  // The background and the plate have empty handlers: they are menu items so that a tap on them
  // ends there.
  bandaidBackgroundItem = pw::MenuItemImage::create("playarea_injury_complete_bg.png", "playarea_injury_complete_bg.png",
                                                    [this](pw::Ref*) { mainbgAction(); });
  bandaidBackgroundItem->setName("bandaidBackgroundItem");
  bandaidBackgroundMenu = menuFor(bandaidBackgroundItem, kBackgroundPriority);
  bandaidBackgroundMenu->setName("bandaidBackgroundMenu");
  bandaidBackgroundMenu->setPosition(centre);
  addChild(bandaidBackgroundMenu);

  bandaidPlateItem = pw::MenuItemImage::create("playarea_bandaid_plate.png", "playarea_bandaid_plate.png",
                                               [this](pw::Ref*) { bandaidPlateAction(); });
  bandaidPlateItem->setName("bandaidPlateItem");
  bandaidPlateItem->setScale(avg);
  bandaidPlateMenu = menuFor(bandaidPlateItem, kPlatePriority);
  bandaidPlateMenu->setName("bandaidPlateMenu");
  bandaidPlateMenu->setPosition(centre);
  addChild(bandaidPlateMenu);

  for (int i = 0; i < kDesignCount; ++i) {
    std::string file = "bandaid_thumb_" + std::to_string(i + 1) + ".png";
    auto* item = pw::MenuItemImage::create(file, file, [this](pw::Ref* s) { bandAidColorAction(s); });
    item->setName("bandaidThumbItems[" + std::to_string(i) + "]");
    // Starts at nothing, so that the ScaleTo at the end of init makes it grow.
    item->setScale(0, 0);
    // Index 0 shows picture 1 and gets tag 5001; bandAidColorAction takes the 5000 off again.
    item->setTag(5000 + i + 1);
    bandaidThumbItems[i] = item;
    pw::Menu* m = menuFor(item, kButtonPriority);
    m->setName("bandaidThumbMenus[" + std::to_string(i) + "]");
    parkAway(m);
    bandaidThumbMenus[i] = m;
    addChild(m);
  }

  bandaidCloseItem = pw::MenuItemImage::create("playarea_bandaid_close.png", "playarea_bandaid_close.png",
                                               [this](pw::Ref*) { bandAidCloseAction(); });
  bandaidCloseItem->setName("bandaidCloseItem");
  bandaidCloseItem->setScale(avg);
  bandaidCloseMenu = menuFor(bandaidCloseItem, kButtonPriority);
  bandaidCloseMenu->setName("bandaidCloseMenu");
  bandaidCloseMenu->setPosition(702 * ratioX, 754 * ratioY);
  addChild(bandaidCloseMenu);
  bandaidCloseItem->runAction(pw::Sequence::create({pw::DelayTime::create(0.5f), pw::RotateTo::create(0.2f, 10),
                                                    pw::RotateTo::create(0.2f, -10), pw::RotateTo::create(0.2f, 0)}));

  for (auto* item : bandaidThumbItems) {
    item->stopAllActions();
    item->runAction(pw::ScaleTo::create(0.2f, ratioX, ratioY));
  }
  // Index 7 gives column 2 and row 1, so design place (380, 400).
  for (int i = 0; i < kDesignCount; ++i)
    bandaidThumbMenus[i]->setPosition(kThumbX[i % 5] * ratioX, kThumbRowY[i / 5] * ratioY);
  return true;
}

// The cast holds because init gives this callback to thumbnail items alone, and they are nodes.
// Tag 5003 stores colour 3, before the closing starts.
void bandage_class::bandAidColorAction(pw::Ref* sender) {
  context().audio.playEffect("button_pressed.mp3");
  state().bandaidColour = static_cast<pw::Node*>(sender)->getTag() - 5000;
  bandAidCloseAction();
}

// Reached from the close button directly, it leaves bandaidColour as it was, yet the scene is
// still told through HideLayer.
void bandage_class::bandAidCloseAction() {
  context().audio.playEffect("button_pressed.mp3");
  for (auto* item : bandaidThumbItems) {
    // A thumbnail may still be growing; without the stop, two scalings would work against each
    // other.
    item->stopAllActions();
    item->runAction(pw::ScaleTo::create(0.2f, 0, 0));
  }
  // These take 0.4 seconds, so they are done before HideLayer runs at 0.5.
  bandaidCloseItem->runAction(pw::ScaleTo::create(0.4f, 0, 0));
  bandaidPlateItem->runAction(pw::ScaleTo::create(0.4f, 0, 0));
  // A second closing (a thumbnail caught while shrinking) gets its own HideLayer, so the scene
  // sees the flag again and shows the later choice.
  scheduleOnce([this](float) { HideLayer(); }, 0.5f, "HideLayer#" + std::to_string(++closings_));
}

void bandage_class::HideLayer() {
  state().bandaidChosen = true;
  setVisible(false);
}

void bandage_class::keyBackClicked() {
  if (!isVisible()) return;  // hidden after closing: the back key is the scene's again
  goToScreen(context(), ScreenId::Title);
}

void bandage_class::registerWithTouchDispatcher() {
  context().director.touchDispatcher().addTargetedHandler(this, kCatchAllPriority, true);
  registered_ = true;
}

// Returning true claims the touch, so its moves and its end come here too; returning false lets it
// pass on to other handlers.
bool bandage_class::onTouchBegan(pw::Touch* touch) {
  if (!isVisible()) return false;  // hidden after closing: the scene gets its touches back
  touchPoint = touch->getLocation();
  context().textures.removeUnusedTextures();
  return true;
}

void bandage_class::onTouchMoved(pw::Touch* touch) { touchPoint = touch->getLocation(); }
void bandage_class::onTouchEnded(pw::Touch* touch) { touchPoint = touch->getLocation(); }
