// The drawing screen's build, its strips and category bar, and the ways out.
#include <cstdio>
#include <string>
#include <vector>

#include "app/GameState.h"
#include "app/ScreenFlow.h"
#include "app/ScreenMembers.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "bridge/GoogleAnalytics.h"
#include "bridge/demoClass.h"
#include "design/Design.h"
#include "design/DesignColors.h"
#include "kit/WemImage.h"
#include "kit/WemScroll.h"
#include "kit/WemScrollingMenu.h"
#include "platform/FileUtils.h"
#include "render/Image.h"
#include "render/Texture.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "scene/Menu.h"
#include "scene/RenderTarget.h"
#include "scene/Sprite.h"

namespace {

std::string indexed(const char* name, int i) { return std::string(name) + "[" + std::to_string(i) + "]"; }

// The format must hold exactly one %d. A name longer than 63 characters would be cut short rather
// than overrun the buffer; the longest made here, "Category1_Clip_Art_10.png", has 25.
std::string numbered(const char* format, int n) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, n);
  return buf;
}

}  // namespace

// Gives 44 names: 7 fixed, 5 category pictures, 12 brushes and 20 stickers. They repeat names
// spelled out in init and buildStrips, so a picture renamed or added there has to be changed here
// too.
std::vector<std::string> Design::pictures() {
  std::vector<std::string> list = {"Mainpanel.png", "panel_down.png", "Home_More.png", "pencil-icon01.png",
                                   "pencil-icon02.png", "eraser.png", "multicolor.png"};
  for (int i = 1; i <= 5; ++i) list.push_back(numbered("Mainpanel_%d_paint.png", i));
  for (int n = 1; n <= 12; ++n) list.push_back(numbered("Main_Brush_%d.png", n));
  for (const char* sticker : {"Category1_Clip_Art_%d.png", "Category2_Clip_Art_%d.png"})
    for (int n = 1; n <= 10; ++n) list.push_back(numbered(sticker, n));
  return list;
}

bool Design::init() {
  // A failed base init leaves before anything is built, so the member pointers are still null
  // then.
  if (!pw::Layer::init()) return false;
  demoClass::WemPromotion_ShowHomeScreenPopup(false);
  demoClass::ShowFullScreenAd();
  setKeypadEnabled(true);
  setTouchEnabled(true);

  winSize = context().director.getWinSize();
  // Positions below are written for a 768 x 1024 design and multiplied by these ratios: a 1536 x
  // 2048 window gives 2 and 2, and the home picture at (650, 850) lands on (1300, 1700).
  ratioX = winSize.width / 768.f;
  ratioY = winSize.height / 1024.f;
  rainbowColor = {255, 0, 0};
  rainbowPhase = 1;
  isMulticolor = 0;
  stickerCount = 0;
  draggedStickerTag = 0;
  touchMode = 1;

  backgroundSprite = makeBackground();
  backgroundSprite->setName("backgroundSprite");
  backgroundSprite->setPosition(winSize.width / 2, winSize.height / 2 + 50);
  backgroundSprite->setScaleY(1.15f);
  addChild(backgroundSprite);

  // As large as the window and centred on it, so a touch location can be used as a canvas position
  // without conversion. Added after the background, so the strokes lie over the picture.
  canvasRenderTarget = pw::RenderTarget::create(int(winSize.width), int(winSize.height));
  canvasRenderTarget->setName("canvasRenderTarget");
  canvasRenderTarget->setPosition(winSize.width / 2, winSize.height / 2);
  addChild(canvasRenderTarget);

  brushSprite = pw::Sprite::create("Main_Brush_1.png");
  brushSprite->setName("brushSprite");
  brushSprite->setScale(ratioX, ratioY);
  // Strokes are red until a pencil is picked: choosing a brush changes the stamp's texture but
  // leaves its colour alone.
  brushSprite->setColor({255, 0, 0});
  addChild(brushSprite, -1);  // only ever stamped into the canvas

  mainPanelSprite = pw::Sprite::create("Mainpanel.png");
  mainPanelSprite->setName("mainPanelSprite");
  mainPanelSprite->setScale(ratioX * 1.2f, ratioY * 1.15f);
  mainPanelSprite->setPosition(384 * ratioX, 64 * ratioY);
  addChild(mainPanelSprite);

  panelDownSprite = pw::Sprite::create("panel_down.png");
  panelDownSprite->setName("panelDownSprite");
  panelDownSprite->setScale(ratioX * 1.2f, ratioY * 1.15f);
  panelDownSprite->setPosition(384 * ratioX, 189 * ratioY);
  addChild(panelDownSprite);

  homeImage = WemImage::imageAdd(this, "Home_More.png", 650 * ratioX, 850 * ratioY);
  homeImage->setName("homeImage");
  WemImage::applyScale(homeImage, meanRatio());
  // Stickers are added later at order 0; the higher order keeps the home picture above them. It is
  // a plain picture without a handler: onTouchesBegan tests its bounding box.
  homeImage->setZOrder(10);

  // The strips must exist before Hide_All_Panel, which goes through all five without a null check.
  // The screen then opens on the pencils, category 101.
  buildStrips();

  Hide_All_Panel();
  showStrip(101);

  describeScreenMembers<Design>([](const Design& d, const MemberSink& out) {
    out("pencilColor.r", int(d.pencilColor.r));
    out("pencilColor.g", int(d.pencilColor.g));
    out("pencilColor.b", int(d.pencilColor.b));
    out("rainbowColor.r", int(d.rainbowColor.r));
    out("rainbowColor.g", int(d.rainbowColor.g));
    out("rainbowColor.b", int(d.rainbowColor.b));
    out("rainbowPhase", d.rainbowPhase);
    out("isMulticolor", d.isMulticolor);
    out("stickerCount", d.stickerCount);
    out("draggedStickerTag", d.draggedStickerTag);
    out("touchMode", d.touchMode);
  });
  GoogleAnalytics::sendScreen("Pebblewick_Design");
  return true;
}

// Tries three sources in turn: the cached texture of the saved picture, the saved file itself,
// then the default background. The cache is asked only when the file can be opened, so a texture
// whose file is gone is not used.
pw::Sprite* Design::makeBackground() {
  // The plaster scene's picture when there is a good one; a file left half written by a crash
  // or a full disk must not leave the screen without a background.
  std::string path = context().files.writablePath() + kSavedPicture;
  // Opening only tells whether the file is there; it is closed at once because loadPNGFile takes
  // the path, not the handle.
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    std::fclose(f);
    pw::TextureCache& cache = context().textures;
    // The plaster scene hands over the picture it has just saved: no second decode of it.
    if (pw::Texture* saved = cache.textureForKey(path)) return pw::Sprite::createWithTexture(saved);
    pw::Image img;
    std::string error;
    // Stored under the same path that textureForKey asks for above, so a later build can find it
    // without decoding again.
    if (pw::Image::loadPNGFile(path, img, error)) return pw::Sprite::createWithTexture(cache.addPicture(path, std::move(img)));
    pw::logLine("Design", "saved picture %s cannot be decoded (%s): using %s", kSavedPicture, error.c_str(),
                kDefaultBackground);
  }
  return pw::Sprite::create(kDefaultBackground);
}

void Design::buildStrips() {
  // The cast drops the fraction: a ratioX of 1.25 gives 12, not 12.5.
  const int spacing = int(10 * ratioX);
  // All five strips share this start and so lie on top of each other, which is why showing one
  // means hiding the rest.
  const pw::Vec2 start{100 * ratioX, 190 * ratioY};
  // One picture serves for both the normal and the pressed look. The handler may be null, as it is
  // for the tinted pencils.
  auto item = [this](const std::string& picture, pw::MenuItem::Handler h) {
    auto* it = pw::MenuItemImage::create(picture, picture, std::move(h));
    it->setScale(ratioX, ratioY);
    return it;
  };
  // A tap on any strip, the category bar too, keeps where it was let go: a sticker starts there.
  auto keepLift = [this](pw::Vec2 p) { state().stripLift = p; };
  // Copies n pointers from a member array, so n must not exceed that array's length. The lambda
  // captures locals by reference and may be used only while buildStrips runs.
  auto strip = [&](pw::MenuItem* const* items, int n, const char* name) {
    WemScroll* s =
        WemScroll::create(std::vector<pw::MenuItem*>(items, items + n), spacing, start, kSlideHorizontal, winSize);
    PW_ASSERT(s != nullptr, std::string("strip cannot be made: ") + name);
    s->setName(name);
    s->menu()->setLiftListener(keepLift);
    addChild(s);
    return s;
  };

  // The tinted pictures below; their untinted twins above take the taps, so the pictures take
  // none (equal menu priorities go by order of registration, and these register first).
  for (int k = 1; k <= designcolors::kPencilCount; ++k) {
    const char* picture = k == designcolors::kEraser ? "eraser.png"
                          : k == designcolors::kMulticolor ? "multicolor.png"
                                                           : "pencil-icon01.png";
    pw::MenuItem* it = item(picture, nullptr);
    it->setEnabled(false);
    // The eraser and the multicolour pencil keep their own picture colours; pencilColor would
    // assert on 1 or 2.
    if (k > designcolors::kMulticolor) {
      // The member doubles as the loop's working value and ends up with the colour of pencil 24.
      // That is the colour the brush gets if the eraser or the multicolour pencil is the first
      // pick.
      pencilColor = designcolors::pencilColor(k);
      it->setColor(pencilColor);
    }
    it->setName(indexed("pencilColorItems", k - 1));
    pencilColorItems[k - 1] = it;
  }
  Paint1_Button_Panel_Menu = strip(pencilColorItems, 24, "Paint1_Button_Panel_Menu");

  for (int k = 1; k <= designcolors::kPencilCount; ++k) {
    const char* picture = k == designcolors::kEraser ? "eraser.png"
                          : k == designcolors::kMulticolor ? "multicolor.png"
                                                           : "pencil-icon02.png";
    pw::MenuItem* it = item(picture, [this](pw::Ref* s) { Paint1_Menu_Touch(s); });
    // Paint1_Menu_Touch takes 2000 off again and uses k - 1 as index into both pencil arrays. Tag
    // 2003 is pencil 3, at index 2 in each, so picture and twin hop together; both rows must keep
    // the same order.
    it->setTag(2000 + k);
    it->setName(indexed("pencilItems", k - 1));
    pencilItems[k - 1] = it;
  }
  Paint2_Button_Panel_Menu = strip(pencilItems, 24, "Paint2_Button_Panel_Menu");

  for (int i = 0; i < 5; ++i) {
    pw::MenuItem* it = item(numbered("Mainpanel_%d_paint.png", i + 1), [this](pw::Ref* s) { Scrolling_Menu_Touch(s); });
    // Tags 101 to 104 choose a strip in showStrip and 105 wipes the drawing, so the order of the
    // five pictures fixes what each one does.
    it->setTag(101 + i);
    it->setName(indexed("categoryItems", i));
    categoryItems[i] = it;
  }
  // The bar is not one of the strips Hide_All_Panel goes through, so it stays in view whichever
  // strip is shown.
  categoryMenu = WemScrollingMenu::createWithArray(std::vector<pw::MenuItem*>(categoryItems, categoryItems + 5));
  PW_ASSERT(categoryMenu != nullptr, "category bar cannot be made");
  categoryMenu->setName("categoryMenu");
  categoryMenu->setLiftListener(keepLift);
  categoryMenu->alignItemsHorizontallyWithPadding(35 * ratioX);
  categoryMenu->setPosition(winSize.width / 2, 65 * ratioY);
  addChild(categoryMenu);

  for (int n = 1; n <= 12; ++n) {
    pw::MenuItem* it = item(numbered("Main_Brush_%d.png", n), [this](pw::Ref* s) { Brush_Menu_Touch(s); });
    // The tag carries the picture's number: 1007 makes Brush_Menu_Touch load Main_Brush_7.png.
    it->setTag(1000 + n);
    it->setName(indexed("brushItems", n - 1));
    brushItems[n - 1] = it;
  }
  Brush_Button_Panel_Menu = strip(brushItems, 12, "Brush_Button_Panel_Menu");

  // Goes through stickerPicture so that an item shows at the size of the sticker it places: 300
  // pixels become 100 design units, then times the ratios. Each state gets a sprite of its own.
  auto stickerItem = [this](const std::string& picture, pw::MenuItem::Handler h) {
    auto* it = pw::MenuItemImage::createWithSprites(stickerPicture(picture), stickerPicture(picture), nullptr, std::move(h));
    it->setScale(ratioX, ratioY);
    return it;
  };
  for (int n = 1; n <= 10; ++n) {
    pw::MenuItem* it = stickerItem(numbered("Category1_Clip_Art_%d.png", n), [this](pw::Ref* s) { Buttons_Menu_Touch(s); });
    // Buttons_Menu_Touch turns 3004 back into 4 and places Category1_Clip_Art_4.png, so tag and
    // picture number must agree. The second sticker strip does the same from 4000 with Category2.
    it->setTag(3000 + n);
    it->setName(indexed("stickerItems1", n - 1));
    stickerItems1[n - 1] = it;
  }
  Buttons_Button_Panel_Menu = strip(stickerItems1, 10, "Buttons_Button_Panel_Menu");

  for (int n = 1; n <= 10; ++n) {
    pw::MenuItem* it = stickerItem(numbered("Category2_Clip_Art_%d.png", n), [this](pw::Ref* s) { Stickers_Menu_Touch(s); });
    it->setTag(4000 + n);
    it->setName(indexed("stickerItems2", n - 1));
    stickerItems2[n - 1] = it;
  }
  Stickers_Button_Panel_Menu = strip(stickerItems2, 10, "Stickers_Button_Panel_Menu");
}

// Needs all five strips built. Touches are switched off along with the picture, since a hidden
// strip lies where the shown one does and must not take its taps.
void Design::Hide_All_Panel() {
  for (WemScroll* s : {Brush_Button_Panel_Menu, Paint1_Button_Panel_Menu, Paint2_Button_Panel_Menu,
                       Buttons_Button_Panel_Menu, Stickers_Button_Panel_Menu}) {
    s->applyHidden(true);
    s->touchOff(true);
    s->resetPosition();
  }
}

// Only shows and never hides, so Hide_All_Panel has to run first or two categories would overlap.
void Design::showStrip(int categoryTag) {
  auto show = [](WemScroll* s) {
    s->applyHidden(false);
    s->touchOff(false);
  };
  switch (categoryTag) {
    case 101:
      // The pencils need both strips: the lower one brings the colours, the upper one the taps.
      show(Paint1_Button_Panel_Menu);
      show(Paint2_Button_Panel_Menu);
      break;
    case 102: show(Brush_Button_Panel_Menu); break;
    case 103: show(Buttons_Button_Panel_Menu); break;
    case 104: show(Stickers_Button_Panel_Menu); break;
    default: break;
  }
}

void Design::Scrolling_Menu_Touch(pw::Ref* sender) {
  context().audio.playEffect(kButtonSound);
  int tag = static_cast<pw::Node*>(sender)->getTag();
  // Wiping leaves the current strip open. A tag outside 101 to 105 does nothing beyond the sound,
  // and tapping the category already open hides it and shows it again from its reset position.
  if (tag == 105) {
    wipe();
  } else if (tag >= 101 && tag <= 104) {
    Hide_All_Panel();
    showStrip(tag);
  }
}

void Design::keyBackClicked() { goToScreen(context(), ScreenId::PatientSelection); }
