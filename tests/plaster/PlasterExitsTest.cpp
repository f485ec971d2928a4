// The board, the back key, the menu button, the paint button's capture, and two visits.
#include <algorithm>
#include <filesystem>
#include <iterator>
#include <set>

#include <unistd.h>

#include "app/HostEntry.h"
#include "design/Design.h"
#include "front/LevelScreen.h"
#include "kit/MenuPanel.h"
#include "plaster/MaskNode.h"
#include "plaster/PlasterFixture.h"
#include "platform/FileUtils.h"
#include "platform/FileWrites.h"
#include "render/Texture.h"
#include "render/TextureCache.h"
#include "render/Image.h"
#include "scene/Director.h"
#include "scene/Menu.h"
#include "scene/Sprite.h"
#include "scene/Transition.h"

namespace {

const pw::Vec2 kPaintButton{220, 870}, kMenuButton{70, 870};

TEST_F(PlasterTest, BackKeyWithTheBoardOpenOnlyClosesItThenLeavesForPatientSelection) {
  Playarea2* p = enter(2);
  state().done[Step::Cream] = 1;
  state().done[Step::Injection] = 1;
  tapNode(p->board().boardButtonItem);
  ASSERT_EQ(p->isBoardOpen(), 1);
  h.advance(1.5f);
  EXPECT_EQ(p->board().boardCheckSprites[7]->getOpacity(), 255) << "the cream's mark";
  EXPECT_EQ(p->board().boardCheckSprites[10]->getOpacity(), 0) << "no plaster yet";
  EXPECT_NEAR(p->board().boardTimeSprite->getScaleX(), 2 * 0.083f, 1e-4);
  h.back();
  EXPECT_EQ(p->isBoardOpen(), 0);
  EXPECT_EQ(screen<Playarea2>(), p) << "still here";
  EXPECT_FALSE(p->board().boardCloseItem->isVisible());
  h.back();
  h.frames(1);
  EXPECT_NE(screen<LevelScreen>(), nullptr);
}

TEST_F(PlasterTest, MenuButtonLeavesAtOnceWithItsSound) {
  pw::RefPtr<Playarea2> p = enter(1);  // kept alive past its scene
  h.tap(kMenuButton);
  EXPECT_TRUE(played("other button.mp3"));
  EXPECT_FALSE(p->levelMenuShortcutItem()->isEnabled());
  h.frames(1);
  EXPECT_NE(screen<LevelScreen>(), nullptr);
  EXPECT_FALSE(running()->isTransition());
}

class PaintButton : public PlasterTest {
 protected:
  // Taps the paint button; the frame as it should be captured is taken first, with the two
  // buttons out of the way, and compared with the saved file at the given points.
  void tapPaintAndCompare(const std::vector<pw::Vec2>& points) {
    Playarea2* p = scene();
    h.advance(3.0f);  // particles gone: the frame holds still
    p->goPaintSprite()->setVisible(false);
    p->levelMenuShortcutMenu()->setVisible(false);
    auto without = frame();
    p->goPaintSprite()->setVisible(true);
    p->levelMenuShortcutMenu()->setVisible(true);

    h.tap(kPaintButton);
    pw::FileWrites::shared().finish();  // the encoding and the write run on a worker
    EXPECT_TRUE(logged("Image Captured Successfully"));
    pw::Image saved;
    std::string error;
    ASSERT_TRUE(pw::Image::loadPNGFile(writableDir() + "/Image_Save1.png", saved, error)) << error;
    ASSERT_EQ(saved.width, 768);
    ASSERT_EQ(saved.height, 1024);
    for (pw::Vec2 q : points) {
      const uint8_t* s = &saved.pixels[(size_t(1023 - int(q.y)) * 768 + int(q.x)) * 4];  // row 0 = top
      Px got{s[0], s[1], s[2], s[3]};
      EXPECT_TRUE(near(got, at(without, q), 3)) << q.x << "," << q.y << ": " << got << " vs " << at(without, q);
    }
  }
  void expectFadeToDrawingUntouched() {
    h.frames(1);
    ASSERT_TRUE(running()->isTransition());
    h.back();  // would leave for patient selection if it reached the plaster scene
    h.tap({384, 350});
    h.advance(1.2f);
    EXPECT_FALSE(running()->isTransition());
    EXPECT_NE(screen<Design>(), nullptr);
  }
};

TEST_F(PaintButton, CaptureLacksThePaintAndMenuButtonsThenFadesToDrawing) {
  if (!glAvailable()) GTEST_SKIP() << "no GL";
  Playarea2* p = enter(1);
  ASSERT_NO_FATAL_FAILURE(creamByTouches());
  auto shown = frame();
  ASSERT_FALSE(near(at(shown, kPaintButton), at(shown, {220, 960}), 3)) << "the button is on screen";
  ASSERT_NO_FATAL_FAILURE(tapPaintAndCompare({kPaintButton, kMenuButton, {232, 880}, {60, 860}}));
  EXPECT_FALSE(p->goPaintSprite()->isVisible());
  expectFadeToDrawingUntouched();
}

// The paint board lies over the paint button and the menu button while the plaster view is
// open and until it has slid away after the tick: a tap on the board there (a child tapping
// its empty top) neither leaves for the drawing screen nor for patient selection.
TEST_F(PlasterTest, TheBoardCoversThePaintAndMenuButtonsUntilItHasGone) {
  Playarea2* p = enter(1);
  ASSERT_NO_FATAL_FAILURE(creamByTouches());
  ASSERT_NO_FATAL_FAILURE(plasterByTouches());
  ASSERT_NO_FATAL_FAILURE(openView());
  auto stays = [&](const char* when) {
    for (pw::Vec2 q : {kPaintButton, kMenuButton, pw::Vec2{20, 1010}}) {
      h.tap(q);
      h.frames(2);
      ASSERT_EQ(screen<Playarea2>(), p) << when << ": the tap at " << q.x << "," << q.y << " left";
      EXPECT_FALSE(running()->isTransition()) << when;
      EXPECT_FALSE(logged("Image Captured Successfully")) << when;
    }
  };
  ASSERT_NO_FATAL_FAILURE(stays("view open"));
  EXPECT_EQ(p->view().plasterViewOpen, 1);
  tapNode(p->view().rightItem);  // the tick: the board slides away 0.8 s later
  EXPECT_EQ(p->view().plasterViewOpen, 0);
  ASSERT_NO_FATAL_FAILURE(stays("board still there"));
  h.advance(1.0f);
  h.tap(kMenuButton);
  h.frames(1);
  EXPECT_NE(screen<LevelScreen>(), nullptr) << "the board has gone: the menu button answers";
}

TEST_F(PaintButton, WorksOnceTheBoardHasGone) {
  if (!glAvailable()) GTEST_SKIP() << "no GL";
  Playarea2* p = enter(1);
  ASSERT_NO_FATAL_FAILURE(creamByTouches());
  ASSERT_NO_FATAL_FAILURE(plasterByTouches());
  ASSERT_NO_FATAL_FAILURE(openView());
  tapNode(p->view().rightItem);
  h.advance(1.0f);
  // The painted plaster on the toe, the tray, the leg: the board is not in the picture.
  ASSERT_NO_FATAL_FAILURE(tapPaintAndCompare({{180, 775}, {384, 350}, {384, 150}, {600, 650}}));
  expectFadeToDrawingUntouched();
}

// The fade starts in the tap's frame, while the picture is still being written; the drawing
// screen is up one second after the tap, showing the picture written.
TEST_F(PaintButton, TheFadeStartsAtOnceAndTheDrawingScreenComesOneSecondAfterTheTap) {
  if (!glAvailable()) GTEST_SKIP() << "no GL";
  Playarea2* p = enter(2);
  h.advance(1.0f);
  const double tapped = h.time();
  h.down(onScreen(p->goPaintSprite()));
  h.frames(1);
  ASSERT_TRUE(running()->isTransition()) << "the scene holds still before its fade";
  h.up(onScreen(p->goPaintSprite()));
  while (h.time() - tapped < 1.0 + 2 * pw::Harness::kStep) h.frames(1);
  ASSERT_NE(screen<Design>(), nullptr);
  EXPECT_EQ(loggedCount("Image Captured Successfully"), 1);
  EXPECT_EQ(screen<Design>()->background()->getTexture()->key(),
            pw::FileUtils::shared().writablePath() + "Image_Save1.png");
}

// The drawing screen takes the picture the paint button saved without reading the file: what it
// shows must be what the file holds, and its pixels must not be kept once they are on GL.
TEST_F(PaintButton, DrawingShowsThePictureExactlyAsTheSavedFileHoldsIt) {
  if (!glAvailable()) GTEST_SKIP() << "no GL";
  enter(3);
  ASSERT_NO_FATAL_FAILURE(creamByTouches());
  h.advance(3.0f);
  tapNode(scene()->goPaintSprite());
  pw::FileWrites::shared().finish();
  h.advance(1.2f);
  Design* handed = screen<Design>();
  ASSERT_NE(handed, nullptr);
  pw::Texture* tex = handed->background()->getTexture();
  EXPECT_EQ(tex->key(), pw::FileUtils::shared().writablePath() + "Image_Save1.png");
  auto fromCapture = frame();
  EXPECT_TRUE(tex->pixels().empty()) << "on GL: the CPU copy is gone";

  pw::TextureCache::shared().removeAllTextures();
  show(Design::scene(context()));  // made afresh: decodes the file
  ASSERT_NE(screen<Design>(), handed);
  EXPECT_TRUE(frame() == fromCapture) << "the picture handed over differs from the saved file";
}

// The save runs on a worker and the plaster scene waits for it. Whatever the worker's speed, the
// back key and taps meanwhile start nothing, and the drawing screen, made once the file is
// written, finds it there (a screen made earlier would find no file and show its default).
TEST_F(PaintButton, TheDrawingScreenComesOnlyOnceThePictureIsOnDisk) {
  if (!glAvailable()) GTEST_SKIP() << "no GL";
  Playarea2* p = enter(2);
  h.advance(1.0f);
  const std::string path = pw::FileUtils::shared().writablePath() + "Image_Save1.png";
  ASSERT_FALSE(std::filesystem::exists(path));
  tapNode(p->goPaintSprite());
  h.back();  // dispatched before the save can be reported, in the same frame
  h.tap(kMenuButton);
  h.advance(pw::FileWrites::kWaitAfter + 1.1f);
  ASSERT_NE(screen<Design>(), nullptr);
  EXPECT_EQ(screen<Design>()->background()->getTexture()->key(), path);
  EXPECT_EQ(loggedCount("Image Captured Successfully"), 1);
  pw::Image saved;
  std::string error;
  ASSERT_TRUE(pw::Image::loadPNGFile(path, saved, error)) << error;
  EXPECT_EQ(saved.width, 768);
  EXPECT_EQ(saved.height, 1024);
}

// A full disk: the picture cannot be written, and an older one from an earlier game still lies
// there. The drawing screen shows its default background, as with no picture, not that one.
TEST_F(PaintButton, AFailedSaveShowsTheDefaultBackgroundNotAnOlderFile) {
  if (!glAvailable()) GTEST_SKIP() << "no GL";
  const std::string path = pw::FileUtils::shared().writablePath() + "Image_Save1.png";
  pw::Image old;
  old.width = old.height = 4;
  old.pixels.assign(4 * 4 * 4, 200);
  std::vector<uint8_t> png;
  ASSERT_TRUE(old.encodePNG(png));
  ASSERT_TRUE(pw::FileUtils::shared().writeFileAtomic(path, png.data(), png.size()));
  // The write's own scratch file cannot be made: the save fails and leaves the old file alone.
  std::filesystem::create_directory(path + ".tmp-" + std::to_string(::getpid()));
  Playarea2* p = enter(2);
  h.advance(1.0f);
  tapNode(p->goPaintSprite());
  pw::FileWrites::shared().finish();
  h.advance(1.2f);
  EXPECT_FALSE(logged("Image Captured Successfully"));
  ASSERT_NE(screen<Design>(), nullptr);
  EXPECT_EQ(screen<Design>()->background()->getTexture()->key(), "Background_Drawing.png")
      << "the drawing screen shows the older file";
  std::filesystem::remove(path + ".tmp-" + std::to_string(::getpid()));
}

// The host may stop the game once it is in the background: a save in flight is whole first.
TEST_F(PaintButton, PausingWithTheSaveInFlightLeavesTheWholePictureThenTheFadeGoesOn) {
  if (!glAvailable()) GTEST_SKIP() << "no GL";
  enter(1);
  h.advance(1.0f);
  tapNode(scene()->goPaintSprite());
  hostEntry::pause();
  pw::Image saved;
  std::string error;
  EXPECT_TRUE(pw::Image::loadPNGFile(writableDir() + "/Image_Save1.png", saved, error)) << error;
  EXPECT_TRUE(logged("Image Captured Successfully"));
  hostEntry::resume();
  h.advance(1.2f);
  EXPECT_NE(screen<Design>(), nullptr);
}

// Visiting the scene twice, opening the view each time: the second view must not touch the
// first visit's stencil (freed with its scene). Run under AddressSanitizer too.
TEST_F(PlasterTest, TwoVisitsEachOpeningTheViewLeaveNoDanglingStencil) {
  for (int visit = 0; visit < 2; ++visit) {
    state().done.clear();  // a new patient, as patient selection does
    Playarea2* p = enter(1 + visit);
    ASSERT_NO_FATAL_FAILURE(creamByTouches());
    ASSERT_NO_FATAL_FAILURE(plasterByTouches());
    ASSERT_NO_FATAL_FAILURE(openView());
    tapNode(p->view().eraserItem);  // rebuilds the view once more
    h.back();  // the menu button lies under the board
    h.frames(2);
    ASSERT_NE(screen<LevelScreen>(), nullptr);
  }
  EXPECT_TRUE(missingAssets().empty());
}

}  // namespace

namespace {
std::set<std::string>* g_loaded = nullptr;
void recordLoad(const std::string& name, bool) {
  if (g_loaded) g_loaded->insert(name);
}
}  // namespace

// The list kept or decoded ahead is the build's whole list, for every leg and toe.
TEST_F(PlasterTest, TheBuildLoadsOnlyPicturesItsListNames) {
  for (int leg = 1; leg <= 4; ++leg)
    for (int toe = 1; toe <= 5; ++toe) {
      state().leg = leg;
      state().toe = toe;
      std::vector<std::string> list = Playarea2::pictures(state().leg);
      std::set<std::string> listed(list.begin(), list.end()), loaded;
      g_loaded = &loaded;
      pw::TextureCache::shared().setLoadObserver(recordLoad);
      ASSERT_NE(Playarea2::create(context()), nullptr);
      g_loaded = nullptr;
      restoreLoadObserver();
      std::vector<std::string> unlisted;
      std::set_difference(loaded.begin(), loaded.end(), listed.begin(), listed.end(), std::back_inserter(unlisted));
      EXPECT_EQ(unlisted, std::vector<std::string>{}) << "leg " << leg << ", toe " << toe;
      h.frames(1);
    }
}
