// The drawing screen's build: background choice, panels, strips and category bar, exits.
#include <set>
#include <vector>

#include "app/GameState.h"
#include "app/ScreenMembers.h"
#include "design/DesignFixture.h"
#include "front/HelloWorld.h"
#include "front/LevelScreen.h"
#include "bridge/StandInHost.h"
#include "kit/WemScroll.h"
#include "kit/WemScrollingMenu.h"
#include "platform/FileUtils.h"
#include "render/Image.h"
#include "render/Texture.h"
#include "render/TextureCache.h"
#include "scene/Sprite.h"

namespace {

// Alpha is 255 throughout, so the colour read back from the screen is not mixed with what lies
// behind it.
std::vector<uint8_t> solidPNG(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  pw::Image img(w, h);
  for (size_t i = 0; i < img.pixels.size(); i += 4) {
    img.pixels[i] = r, img.pixels[i + 1] = g, img.pixels[i + 2] = b, img.pixels[i + 3] = 255;
  }
  std::vector<uint8_t> png;
  img.encodePNG(png);
  return png;
}

// Call it before the screen is built, since that is when the background is chosen. The assertion
// marks the test as failed but returns only from this helper.
void writeSaved(const std::vector<uint8_t>& bytes) {
  std::string path = pw::FileUtils::shared().writablePath() + Design::kSavedPicture;
  ASSERT_TRUE(pw::FileUtils::shared().writeFileAtomic(path, bytes.data(), bytes.size()));
}

// A strip counts as shown only if it is both visible and open to touches; a negated check
// therefore passes as soon as one of the two is off.
bool shown(WemScroll* s) { return s->menu()->isVisible() && s->menu()->isTouchEnabled(); }

// Builds the screen afresh for each case. Each one must end with the stock background, and the
// decoding message may appear only when a file was there to decode.
TEST_F(DesignTest, BackgroundFallsBackWithoutAGoodSavedPicture) {
  std::vector<uint8_t> good = solidPNG(768, 1024, 10, 200, 30);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;  // empty: no file
    bool logs;
  };
  // Half of a good PNG still starts with a correct signature, so unlike the plain text it cannot
  // be turned down on its first bytes alone.
  const std::vector<Case> cases = {
      {"no saved picture", {}, false},
      {"not a PNG", {'n', 'o', 't', ' ', 'p', 'n', 'g'}, true},
      {"truncated PNG", std::vector<uint8_t>(good.begin(), good.begin() + long(good.size() / 2)), true},
      {"empty file", std::vector<uint8_t>{}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Otherwise a message from the previous case would count for this one.
    logs.clear();
    std::string path = pw::FileUtils::shared().writablePath() + Design::kSavedPicture;
    // The previous case's file would otherwise still be there when a case needs none.
    std::remove(path.c_str());
    // The log flag separates the two cases without bytes: "no saved picture" creates no file,
    // while "empty file" creates one of zero length.
    if (!c.bytes.empty() || c.logs) {
      if (FILE* f = std::fopen(path.c_str(), "wb")) {
        if (!c.bytes.empty()) std::fwrite(c.bytes.data(), 1, c.bytes.size(), f);
        std::fclose(f);
      }
    }
    open();
    pw::Texture* tex = design()->background()->getTexture();
    EXPECT_EQ(tex->key(), "Background_Drawing.png");
    EXPECT_FALSE(tex->isPlaceholder());
    EXPECT_EQ(logged("Image_Save1.png cannot be decoded"), c.logs);
  }
  EXPECT_TRUE(missingAssets().empty());
}

TEST_F(DesignTest, SavedPictureIsTheBackground) {
  writeSaved(solidPNG(768, 1024, 10, 200, 30));
  open();
  // Any other key than the stock picture's shows that the fallback was not taken; the pixel below
  // proves that the saved colour really reaches the screen.
  EXPECT_NE(design()->background()->getTexture()->key(), "Background_Drawing.png");
  EXPECT_TRUE(near(screenAt(100, 700), {10, 200, 30, 255}, 1)) << screenAt(100, 700);
  EXPECT_FALSE(logged("cannot be decoded"));
}

// The list is decoded ahead while the plaster scene is captured: a picture missing from it
// would be decoded in that frame after all, one listed and not used would be decoded for nothing.
std::set<std::string>* g_loaded = nullptr;
// Loads are ignored while g_loaded is null, so only those made during the build under test are
// collected.
void recordLoad(const std::string& name, bool) {
  if (g_loaded) g_loaded->insert(name);
}

TEST_F(DesignTest, TheBuildLoadsJustThePicturesItsListNames) {
  // Written before the list is asked for, so the list and the build meet the same saved picture.
  writeSaved(solidPNG(768, 1024, 10, 200, 30));
  std::vector<std::string> list = Design::pictures();
  // As sets, the two sides compare without regard to order or repeated loads, and a difference in
  // either direction fails.
  std::set<std::string> listed(list.begin(), list.end()), loaded;
  g_loaded = &loaded;
  pw::TextureCache::shared().setLoadObserver(recordLoad);
  ASSERT_NE(Design::create(context()), nullptr);
  g_loaded = nullptr;
  restoreLoadObserver();
  EXPECT_EQ(loaded, listed);
}

TEST_F(DesignTest, BuildPlacesPanelsStripsAndHome) {
  open();
  Design* d = design();
  auto* bg = d->background();
  EXPECT_EQ(bg->getPosition(), pw::Vec2(384, 562));
  // Only the height is stretched; the width keeps its scale of 1.
  EXPECT_FLOAT_EQ(bg->getScaleY(), 1.15f);
  EXPECT_FLOAT_EQ(bg->getScaleX(), 1.f);
  EXPECT_EQ(node("canvasRenderTarget")->getPosition(), pw::Vec2(384, 512));
  EXPECT_EQ(d->brush()->getZOrder(), -1);
  EXPECT_EQ(d->brush()->getColor(), pw::Color3B(255, 0, 0));
  EXPECT_EQ(d->brush()->getTexture()->key(), "Main_Brush_1.png");
  EXPECT_EQ(node("mainPanelSprite")->getPosition(), pw::Vec2(384, 64));
  EXPECT_FLOAT_EQ(node("mainPanelSprite")->getScaleX(), 1.2f);
  EXPECT_FLOAT_EQ(node("panelDownSprite")->getScaleY(), 1.15f);
  EXPECT_EQ(node("panelDownSprite")->getPosition(), pw::Vec2(384, 189));
  EXPECT_EQ(node("homeImage")->getPosition(), pw::Vec2(650, 850));
  EXPECT_EQ(node("homeImage")->getZOrder(), 10);
  EXPECT_EQ(node("categoryMenu")->getPosition(), pw::Vec2(384, 65));
  EXPECT_EQ(node("categoryItems[4]")->getTag(), 105);

  // The build tints the pictures through the pencil colour and leaves pencil 24's in it.
  EXPECT_EQ(d->getPencilColor(), pw::Color3B(38, 43, 26));
  // Member indexes start at 0 while tags and pencil numbers start at 1: pencilColorItems[23] is
  // pencil 24, and brushItems[11] carries tag 1012, which is 1000 + 12.
  EXPECT_EQ(node("pencilColorItems[2]")->getColor(), pw::Color3B(235, 0, 0));
  EXPECT_EQ(node("pencilColorItems[23]")->getColor(), pw::Color3B(38, 43, 26));
  EXPECT_EQ(node("pencilItems[2]")->getColor(), pw::Color3B(255, 255, 255));
  EXPECT_EQ(node("pencilItems[0]")->getTag(), 2001);
  EXPECT_EQ(node("brushItems[11]")->getTag(), 1012);
  EXPECT_EQ(node("stickerItems2[9]")->getTag(), 4010);

  // The screen starts with the two pencil rows, which are shown and hidden as a pair; the brush
  // strip and both sticker strips start hidden.
  EXPECT_TRUE(shown(design()->Paint1_Button_Panel_Menu) && shown(design()->Paint2_Button_Panel_Menu));
  EXPECT_FALSE(shown(design()->Brush_Button_Panel_Menu) || shown(design()->Buttons_Button_Panel_Menu) ||
               shown(design()->Stickers_Button_Panel_Menu));
  EXPECT_FLOAT_EQ(design()->Paint2_Button_Panel_Menu->menu()->getPositionY(), 190);
  EXPECT_TRUE(missingAssets().empty());
  saveScreen("start");
}

TEST_F(DesignTest, BuildTellsTheHostAndListsItsState) {
  std::vector<HostCall> calls;
  // Set before open() because the calls of interest are made while the screen is being shown. It
  // is removed straight afterwards, so later calls do not reach the list.
  setHostCallObserver([&](const HostCall& c) { calls.push_back(c); });
  open();
  setHostCallObserver(nullptr);
  // An empty arg accepts the method with any arguments; otherwise only the first argument is
  // compared.
  auto called = [&](const std::string& method, const std::string& arg) {
    for (auto& c : calls)
      if (c.method == method && (arg.empty() || (!c.args.empty() && c.args[0] == arg))) return true;
    return false;
  };
  EXPECT_TRUE(called("mainScreenFalse", ""));
  EXPECT_TRUE(called("showInterstitialAd", ""));
  EXPECT_TRUE(called("sendScreen", "Pebblewick_Design"));

  // Stays -1 if the screen does not list the member at all, which fails the check below just as a
  // wrong value does.
  int touchMode = -1;
  EXPECT_TRUE(listScreenMembers(*design(), [&](const std::string& name, MemberValue v) {
    if (name == "touchMode") touchMode = std::get<int>(v);
  }));
  EXPECT_EQ(touchMode, 1);
}

// Walks through the strips by category tag: 101 pencils, 102 brushes, 103 and 104 the two sticker
// sets, 105 the wipe. The taps land on computed places: pencil(5) is x = 33 + 66 x 4 = 297, and
// category(102) is x = 114 + 135 = 249.
TEST_F(DesignTest, CategoryBarSwitchesStripsAndKeepsColourAndBrush) {
  open();
  h.tap(pencil(5));
  EXPECT_EQ(design()->brush()->getColor(), pw::Color3B(100, 150, 236));
  h.tap(category(102));
  EXPECT_TRUE(shown(design()->Brush_Button_Panel_Menu));
  EXPECT_FALSE(shown(design()->Paint2_Button_Panel_Menu) || shown(design()->Paint1_Button_Panel_Menu));
  h.tap(brushItem(3));
  EXPECT_EQ(design()->brush()->getTexture()->key(), "Main_Brush_3.png");
  h.tap(category(101));
  h.tap(category(103));
  EXPECT_TRUE(shown(design()->Buttons_Button_Panel_Menu));
  h.tap(category(104));
  EXPECT_TRUE(shown(design()->Stickers_Button_Panel_Menu));
  EXPECT_FALSE(shown(design()->Buttons_Button_Panel_Menu));
  h.tap(category(101));
  EXPECT_TRUE(shown(design()->Paint1_Button_Panel_Menu) && shown(design()->Paint2_Button_Panel_Menu));
  // Colour and brush were picked on different strips, and both must outlast the visits to the
  // sticker strips.
  EXPECT_EQ(design()->brush()->getColor(), pw::Color3B(100, 150, 236));
  EXPECT_EQ(design()->brush()->getTexture()->key(), "Main_Brush_3.png");
  EXPECT_EQ(loggedCount("invalid state"), 0);
  EXPECT_TRUE(played("Button.m4a"));

  h.tap(category(105));  // the wipe leaves the strips as they are
  EXPECT_TRUE(shown(design()->Paint1_Button_Panel_Menu) && shown(design()->Paint2_Button_Panel_Menu));
  EXPECT_FALSE(shown(design()->Brush_Button_Panel_Menu));
}

TEST_F(DesignTest, HiddenStripScrollsBackToItsStart) {
  open();
  // The finger goes 50 to the left, so a row that rests at x 792 ends at 742. Only one row lies
  // under the finger, yet both must move.
  h.drag({400, 190}, {350, 190}, 25, 0.5f);
  EXPECT_FLOAT_EQ(design()->Paint2_Button_Panel_Menu->menu()->getPositionX(), 742);
  EXPECT_FLOAT_EQ(design()->Paint1_Button_Panel_Menu->menu()->getPositionX(), 742) << "the two pencil rows move together";
  // Switching to the brushes hides the pencil rows; on their return they must be at 792 again, not
  // where the drag left them.
  h.tap(category(102));
  h.tap(category(101));
  EXPECT_FLOAT_EQ(design()->Paint2_Button_Panel_Menu->menu()->getPositionX(), 792);
  EXPECT_FLOAT_EQ(design()->Paint1_Button_Panel_Menu->menu()->getPositionX(), 792);
}

TEST_F(DesignTest, HomePictureGoesToTheTitle) {
  open();
  h.tap({650, 850});
  EXPECT_TRUE(played("Button.m4a"));
  // One more frame runs before the current screen is looked up, so that the change of screen can
  // take effect.
  h.frames(1);
  EXPECT_NE(screen<HelloWorld>(), nullptr);
}

TEST_F(DesignTest, BackKeyGoesToPatientSelection) {
  open();
  h.back();
  h.frames(1);
  EXPECT_NE(screen<LevelScreen>(), nullptr);
  // The button sound belongs to the on-screen picture; leaving by the back key must stay silent,
  // and it leads to a different screen.
  EXPECT_FALSE(played("Button.m4a"));
}

}  // namespace
