// The title screen: entrance, start button, the settings panel and its timing, sound switch,
// and the share capture.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/GameState.h"
#include "audio/AudioEngine.h"
#include "front/FrontTest.h"
#include "front/HelloWorld.h"
#include "front/LevelScreen.h"
#include "front/SplashActivity.h"
#include "platform/FileUtils.h"
#include "platform/FileWrites.h"
#include "headless/HeadlessGL.h"
#include "render/Image.h"
#include "render/Texture.h"
#include "scene/Menu.h"
#include "scene/Sprite.h"

namespace {

// Centre of the settings button in design units. The panel's buttons lie at this same point while
// the panel is closed, so tests also use it to tell that the panel has slid back in.
constexpr pw::Vec2 kSettings{70, 950};

class TitleTest : public FrontTest {
 protected:
  // The title with its entrance over (title and start button in place).
  void showSettled() {
    show(HelloWorld::scene(context()));
    // After 2 s the title runs no more actions, which the wobble test relies on and checks.
    h.advance(2.0f);
  }
  // The cast is not checked at run time: pass only names of nodes that are MenuItemImage.
  pw::MenuItemImage* item(const char* name) const { return static_cast<pw::MenuItemImage*>(node(name)); }
  // The file name of the picture shown tells which way the sound switch stands:
  // setting_soundon.png or setting_soundof.png.
  std::string soundPicture() const { return item("panelSoundItem")->getNormalImage()->getTexture()->key(); }
  // Opens the panel and waits until its buttons can be used.
  void openPanel() {
    h.tap(kSettings);
    // The buttons are enabled about one second after the tap, so a shorter wait would make the
    // next tap on them do nothing.
    h.advance(1.1f);
  }
};

TEST_F(TitleTest, BuildPlacesEverythingAndTellsTheHost) {
  show(HelloWorld::scene(context()));
  EXPECT_EQ(hostMethods(), (std::vector<std::string>{"mainScreenTrue", "showMore", "sendScreen"}));
  ASSERT_EQ(hostCount("sendScreen"), 1);
  EXPECT_EQ(hostCalls[2].args, (std::vector<std::string>{"Pebblewick_HelloWorld"}));
  h.advance(2.0f);
  screenshot("title");
  EXPECT_EQ(node("titleSprite")->getPosition(), (pw::Vec2{384, 650}));
  EXPECT_EQ(node("startPanel")->getPosition(), (pw::Vec2{384, 170}));
  EXPECT_EQ(centre("settingsItem"), kSettings);
  EXPECT_EQ(centre("panelSoundItem"), kSettings) << "closed panel buttons lie under the settings button";
  EXPECT_EQ(node("settingsMenu")->getZOrder(), 500);
  EXPECT_FALSE(item("panelSoundItem")->isEnabled());
  EXPECT_FALSE(item("shareItem")->isEnabled());
  EXPECT_EQ(soundPicture(), "setting_soundon.png");
  EXPECT_EQ(hostCount("showInterstitialAd"), 0);
  EXPECT_TRUE(missingAssets().empty());
}

// The settings button and the panel it opens cover none of the sun's face in the backdrop.
TEST_F(TitleTest, TheSettingsButtonsLeaveTheSunInSight) {
  showSettled();
  openPanel();
  const char* pack = std::getenv("PW_ASSETS");
  pw::Image bg;
  std::string error;
  ASSERT_TRUE(pw::Image::loadPNGFile(std::string(pack ? pack : "assets") + "/Bg.png", bg, error)) << error;
  ASSERT_EQ(bg.width, 768);
  int sunInBackdrop = 0;
  for (size_t i = 0; i + 3 < bg.pixels.size(); i += 4) {
    const uint8_t* c = &bg.pixels[i];
    // Picks the sun by its yellow: a pixel of 250, 210, 60 counts, while white fails on its green
    // and blue. The same test is applied to the pixels under each button below, and the two must
    // stay alike.
    sunInBackdrop += c[0] > 240 && c[1] > 190 && c[1] < 230 && c[2] < 110;
  }
  // Without this a backdrop with no such yellow would let the zero counts below pass while proving
  // nothing.
  ASSERT_GT(sunInBackdrop, 5000) << "no sun to look for";
  for (const char* name : {"settingsItem", "panelSoundItem", "shareItem"}) {
    const pw::Rect box = node(name)->worldBoundingBox();  // the backdrop lies at the window's centre, unscaled
    int sun = 0;
    for (int y = int(box.minY()); y < int(box.maxY()); ++y)
      for (int x = int(box.minX()); x < int(box.maxX()); ++x) {
        // Picture rows run from the top and design units from the bottom, so y is turned over: in
        // a picture 1024 high, y = 950 reads row 73. Each pixel takes four bytes.
        const uint8_t* c = &bg.pixels[(size_t(bg.height - 1 - y) * size_t(bg.width) + size_t(x)) * 4];
        sun += c[0] > 240 && c[1] > 190 && c[1] < 230 && c[2] < 110;
      }
    EXPECT_EQ(sun, 0) << name << " covers the sun";
  }
}

TEST_F(TitleTest, StartOpensPatientSelectionOneSecondLaterAndOnlyOnce) {
  showSettled();
  // Taken once before the first tap, so both taps go to the same point whatever the button does in
  // between.
  const pw::Vec2 start = centre("startItem");
  h.tap(start);
  h.tap(start);  // the second tap finds the button disabled
  EXPECT_TRUE(played("button_pressed.mp3"));
  h.advance(0.8f);
  EXPECT_NE(screen<HelloWorld>(), nullptr);
  h.advance(0.3f);
  EXPECT_NE(screen<LevelScreen>(), nullptr);
  // Gives a second, late load time to happen before the builds are counted.
  h.advance(2.0f);
  // Each build of patient selection asks for one advertisement and the title asks for none, so the
  // number of requests equals the number of builds.
  EXPECT_EQ(hostCount("showInterstitialAd"), 1) << "patient selection was built once";
  EXPECT_TRUE(missingAssets().empty());
}

TEST_F(TitleTest, TappingTheTitleWobblesItOnlyWhenItIsStill) {
  show(HelloWorld::scene(context()));
  pw::Node* title = node("titleSprite");
  h.advance(0.5f);
  const unsigned dropping = title->numberOfRunningActions();
  h.tap({384, 900});  // wherever it is, it runs its entrance: no wobble added
  // Not an exact match, because part of the entrance may end during the tap; a wobble would have
  // raised the number.
  EXPECT_LE(title->numberOfRunningActions(), dropping);
  h.advance(1.5f);
  ASSERT_EQ(title->numberOfRunningActions(), 0u);
  h.tap({384, 650});
  EXPECT_EQ(title->numberOfRunningActions(), 1u);
  h.tap({384, 650});
  EXPECT_EQ(title->numberOfRunningActions(), 1u) << "no second wobble while one runs";
  // Once the wobble is over the scale must be back at exactly 1, or repeated taps would leave the
  // title deformed.
  h.advance(1.3f);
  EXPECT_FLOAT_EQ(title->getScaleX(), 1.0f);
  EXPECT_FLOAT_EQ(title->getScaleY(), 1.0f);
}

TEST_F(TitleTest, PanelButtonsDoNothingInTheirFirstSecond) {
  showSettled();
  h.tap(kSettings);
  EXPECT_TRUE(played("other button.mp3"));
  h.advance(0.5f);
  // The button is tapped where it is now, halfway through its slide, so the tap is ignored because
  // of the timing and not because it missed.
  h.tap(centre("panelSoundItem"));
  EXPECT_EQ(state().soundOn, 1);
  // Brings the time since the panel was opened to 1.1 s, just past the second in which its buttons
  // are dead.
  h.advance(0.6f);
  screenshot("title-panel-open");
  const pw::Vec2 sound = centre("panelSoundItem"), share = centre("shareItem");
  // The panel opens to the right along one line: sound comes out first, share beyond it, each more
  // than 60 units from its neighbour, with y unchanged.
  EXPECT_GT(sound.x, kSettings.x + 60);
  EXPECT_GT(share.x, sound.x + 60);
  EXPECT_FLOAT_EQ(sound.y, kSettings.y);
  h.tap(sound);
  EXPECT_EQ(state().soundOn, 0);
}

TEST_F(TitleTest, SettingsTappedWhileSlidingOutClosesAndCancelsTheEnabling) {
  showSettled();
  h.tap(kSettings);
  h.advance(0.4f);
  h.tap(kSettings);
  auto* title = screen<HelloWorld>();
  ASSERT_NE(title, nullptr);
  // Closing has to take back the pending enabling. Left scheduled, it could switch the buttons on
  // while they lie hidden under the settings button.
  EXPECT_FALSE(title->isScheduled("EnabledPanel"));
  // Reaches 1.9 s after the first tap, well past the time at which the cancelled enabling was due.
  h.advance(1.5f);
  EXPECT_FALSE(item("panelSoundItem")->isEnabled());
  EXPECT_FALSE(item("shareItem")->isEnabled());
  EXPECT_EQ(centre("panelSoundItem"), kSettings);
  EXPECT_EQ(centre("shareItem"), kSettings);
  h.tap(kSettings);  // opens again from closed
  h.advance(1.1f);
  EXPECT_TRUE(item("panelSoundItem")->isEnabled());
}

TEST_F(TitleTest, MutedSwitchSurvivesLeavingAndTheMusicPlaysOnSilently) {
  show(SplashActivity::scene(context()));
  // The way leads through the splash because its play picture is what starts the music, and the
  // test needs music running.
  h.tap({398, 177});
  h.advance(2.0f);
  ASSERT_NE(screen<HelloWorld>(), nullptr);
  pw::AudioEngine& audio = pw::AudioEngine::shared();
  openPanel();
  h.tap(centre("panelSoundItem"));
  EXPECT_EQ(state().soundOn, 0);
  EXPECT_EQ(soundPicture(), "setting_soundof.png");
  EXPECT_FLOAT_EQ(audio.backgroundMusicVolume(), 0.0f);
  EXPECT_FLOAT_EQ(audio.effectsVolume(), 0.0f);

  h.tap(centre("startItem"));
  h.advance(1.1f);
  ASSERT_NE(screen<LevelScreen>(), nullptr);
  h.back();
  h.frames(1);
  ASSERT_NE(screen<HelloWorld>(), nullptr);
  // Going back builds a new title, which must take its picture from the stored switch and not from
  // a default.
  EXPECT_EQ(soundPicture(), "setting_soundof.png");
  EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << "muting never stops the music";
  // The new title must not raise the volume either, though the music is still playing.
  EXPECT_FLOAT_EQ(audio.backgroundMusicVolume(), 0.0f);

  // The new title runs its entrance again, so it has to settle before the panel is used.
  h.advance(2.0f);
  openPanel();
  h.tap(centre("panelSoundItem"));
  EXPECT_EQ(state().soundOn, 1);
  EXPECT_EQ(soundPicture(), "setting_soundon.png");
  EXPECT_FLOAT_EQ(audio.backgroundMusicVolume(), 1.0f);
  EXPECT_FLOAT_EQ(audio.effectsVolume(), 1.0f);
  EXPECT_TRUE(missingAssets().empty());
}

// Mean absolute difference of the RGB channels of two pictures over a box (design units,
// origin bottom-left; both pictures 768 x 1024, row 0 = top).
double meanDiff(const pw::Image& a, const pw::Image& b, pw::Rect box) {
  double sum = 0;
  long n = 0;
  for (int y = int(box.minY()); y < int(box.maxY()); ++y)
    for (int x = int(box.minX()); x < int(box.maxX()); ++x) {
      // Offset of the pixel's red byte. Row 0 is the top, so y = 1023 reads row 0: the point (2,
      // 1023) gives (0 * 768 + 2) * 4 = 8. Nothing is clamped, so the box must lie within 768 x
      // 1024.
      const size_t i = (size_t(1023 - y) * 768 + size_t(x)) * 4;
      // Channels 0 to 2 only; alpha is left out.
      for (int c = 0; c < 3; ++c) sum += std::abs(int(a.pixels[i + c]) - int(b.pixels[i + c]));
      n += 3;
    }
  // An empty box gives 0 and avoids a division by zero, which also means it reads as no difference
  // at all.
  return n ? sum / double(n) : 0;
}

pw::Image loadPicture(const std::string& path) {
  pw::Image img;
  std::string error;
  // A failed load is reported with the loader's message but does not end the test; the picture is
  // returned all the same.
  EXPECT_TRUE(pw::Image::loadPNGFile(path, img, error)) << error;
  return img;
}

TEST_F(TitleTest, ShareSavesTheTitleWithoutItsButtonsAndOpensTheShareSheet) {
  showSettled();
  openPanel();
  // The boxes are measured with the panel open and serve twice: for the saved capture, and for the
  // frame on screen afterwards.
  const pw::Rect startBox = node("startItem")->worldBoundingBox();
  const pw::Rect settingsBox = node("settingsItem")->worldBoundingBox();
  const pw::Rect titleBox = node("titleSprite")->worldBoundingBox();
  // Drops the calls made while the title was built, so front() below is the first call caused by
  // sharing.
  hostCalls.clear();
  h.tap(centre("shareItem"));
  pw::FileWrites::shared().finish();  // the encoding and the write run on a worker

  const std::string saved = writableDir() + "/Image_Save.png";
  ASSERT_TRUE(std::filesystem::exists(saved));
  if (std::getenv("PW_SCREENSHOTS")) {
    // With an error code the copy does not throw. This picture is only for looking at, so a
    // failure to copy it must not fail the test.
    std::error_code ec;
    std::filesystem::copy_file(saved, "/tmp/front-Image_Save.png", std::filesystem::copy_options::overwrite_existing, ec);
  }
  EXPECT_TRUE(logged("Image Captured Successfully"));
  ASSERT_EQ(hostCount("SaveImageAndroidJNI"), 1);
  for (auto& c : hostCalls)
    if (c.method == "SaveImageAndroidJNI") {
      EXPECT_EQ(c.args, (std::vector<std::string>{"Image_Save.png"}));
    }
  EXPECT_EQ(hostMethods().front(), "hideMore");

  // The capture is the background with the title on it, and nothing of the buttons.
  const pw::Image shot = loadPicture(saved);
  const pw::Image background = loadPicture(pw::FileUtils::shared().fullPathFor("Bg.png"));
  ASSERT_EQ(shot.width, 768);
  ASSERT_EQ(shot.height, 1024);
  // The difference is a mean per channel on a scale of 0 to 255. Below 2 the box holds practically
  // the bare background; above 20 something is clearly drawn over it.
  EXPECT_LT(meanDiff(shot, background, startBox), 2.0) << "start button in the capture";
  EXPECT_LT(meanDiff(shot, background, settingsBox), 2.0) << "settings panel in the capture";
  EXPECT_GT(meanDiff(shot, background, titleBox), 20.0) << "title missing from the capture";

  // The screen itself kept its buttons.
  h.frames(1);
  screenshot("title-after-share");
  std::vector<uint8_t> rgba;
  ASSERT_TRUE(pw::HeadlessGL::shared().readPixels(rgba));
  pw::Image frame(768, 1024);
  frame.pixels = rgba;
  // The same boxes must now differ from the background, which shows that the buttons were missing
  // from the capture alone.
  EXPECT_GT(meanDiff(frame, background, startBox), 20.0);
  EXPECT_GT(meanDiff(frame, background, settingsBox), 20.0);

  // Touch and the start button come back after 2 s, the host's more button after 0.5 s.
  EXPECT_FALSE(item("startItem")->isEnabled());
  EXPECT_FALSE(item("shareItem")->isEnabled());
  // 0.55 s passes the 0.5 s mark of the more button, and the 1.5 s after it pass the 2 s mark of
  // the touch and the start button.
  h.advance(0.55f);
  EXPECT_EQ(hostCount("showMore"), 1);
  h.advance(1.5f);
  EXPECT_TRUE(item("startItem")->isEnabled());
  EXPECT_TRUE(item("shareItem")->isEnabled());
  EXPECT_TRUE(screen<HelloWorld>()->isTouchEnabled());
  EXPECT_TRUE(missingAssets().empty());
}

TEST_F(TitleTest, FailedSaveOpensNoShareSheet) {
  showSettled();
  openPanel();
  // A regular file where the directory should be: nothing can be written under it.
  const std::string blocker = writableDir() + "/blocker";
  // The temporary stream is closed at the end of this statement, so the file is in place before
  // the path is pointed below it.
  std::ofstream(blocker) << "x";
  pw::FileUtils::shared().setWritablePath(blocker + "/sub");
  h.tap(centre("shareItem"));
  pw::FileWrites::shared().finish();
  EXPECT_EQ(hostCount("SaveImageAndroidJNI"), 0);
  // The folder is read back instead of repeated here, so the expected line has the path in the
  // form that FileUtils keeps. The file name is joined on without a separator.
  EXPECT_TRUE(logged("cannot write " + pw::FileUtils::shared().writablePath() + "Image_Save.png"));
  EXPECT_FALSE(logged("Image Captured Successfully"));
  EXPECT_TRUE(logged("share sheet not opened"));
  // The capture leaves the buttons out, so a failed save must also end with them visible again.
  EXPECT_TRUE(node("startItem")->isVisible());
  EXPECT_TRUE(node("settingsItem")->isVisible());
}

TEST_F(TitleTest, BackKeyCallsTheHostAndStays) {
  showSettled();
  h.back();
  h.frames(2);
  EXPECT_NE(screen<HelloWorld>(), nullptr);
  // The count covers the whole life of the screen, so it also shows that building the title makes
  // no such call.
  EXPECT_EQ(hostCount("getInstance"), 1);
  EXPECT_TRUE(logged("Open Web View......"));
  EXPECT_TRUE(logged("Back Key Click"));
}

}  // namespace
