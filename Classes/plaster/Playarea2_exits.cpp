// Playarea2: the completion board, the back key, the menu button and the paint button.
#include <cstdio>
#include <memory>
#include <string>

#include "action/Action.h"
#include "app/GameState.h"
#include "app/Parking.h"
#include "app/ScreenFlow.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "plaster/Playarea2.h"
#include "platform/FileUtils.h"
#include "render/Image.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "scene/Menu.h"
#include "scene/RenderTarget.h"
#include "scene/Sprite.h"
#include "scene/Transition.h"

void Playarea2::create_complete_board() {
  board_.create(this, context().director.getWinSize(), context().audio,
                [this](pw::Ref* s) { open_complete_board(s); }, [this](pw::Ref* s) { close_complete_board(s); });
}

void Playarea2::open_complete_board(pw::Ref*) {
  isBoardOpen_ = 1;
  board_.open(state().done);
}

void Playarea2::close_complete_board(pw::Ref*) {
  isBoardOpen_ = 0;
  board_.close();
}

void Playarea2::keyBackClicked() {
  if (isBoardOpen_) {
    close_complete_board(nullptr);
    return;
  }
  goToScreen(context(), ScreenId::PatientSelection);
}

void Playarea2::method_one(pw::Ref*) {
  levelMenuShortcutItem_->setEnabled(false);
  context().audio.stopAllEffects();
  context().audio.playEffect("other button.mp3");
  setTouchEnabled(false);
  setKeypadEnabled(false);
  goToScreen(context(), ScreenId::PatientSelection);
}

void Playarea2::capturePaintAndLeave() {
  parkAway(levelMenuShortcutMenu_);  // out of the captured picture
  // The drawing screen must read the new file, not a cached picture of an earlier one.
  context().textures.removeAllTextures();
  // Decoded on a worker while the scene is captured and saved: the drawing screen is made next.
  prefetchScreen(context(), ScreenId::Drawing, state().leg);

  auto* capture = pw::RenderTarget::create(int(winSize_.width), int(winSize_.height));
  capture->setPosition(winSize_.width / 2, winSize_.height / 2);
  capture->begin();
  goPaintSprite_->setVisible(false);
  capture->drawNode(context().director.getRunningScene());
  capture->end();
  // The fade starts at once; the drawing screen is made once the file is written (a few
  // frames: the encoding and the disk are on a worker), well before the fade shows it.
  context().director.touchDispatcher().setEnabled(false);
  setKeypadEnabled(false);
  auto written = std::make_shared<bool>(false);
  // Handed back frames later, maybe after this scene and even the launch are gone: it reaches
  // the engine's own file and picture stores, not this screen's context.
  auto done = [written](bool saved, pw::Image picture) {
    *written = true;
    const std::string path = pw::FileUtils::shared().writablePath() + "Image_Save1.png";
    if (saved) {
      pw::logLine("Playarea2", "Image Captured Successfully");
      // The drawing screen shows it next: it takes these pixels rather than decoding the file.
      pw::TextureCache::shared().addPicture(path, std::move(picture));
    } else if (std::remove(path.c_str()) == 0) {
      // Not written (a full disk): an older picture from an earlier game must not show in its
      // place, so the drawing screen falls back to its own, as with no picture at all.
      pw::logLine("Playarea2", "an older Image_Save1.png removed: it is not this plaster");
    }
  };
  if (!capture->saveToFileLater("Image_Save1.png", done)) *written = true;
  fadeToScreenWhenReady(context(), ScreenId::Drawing, 1.0f, [written] { return *written; });
}
