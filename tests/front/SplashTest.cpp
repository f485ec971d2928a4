// The splash: only a tap on the play picture moves on, and it starts the music.
#include "audio/AudioEngine.h"
#include "front/FrontTest.h"
#include "front/HelloWorld.h"
#include "front/SplashActivity.h"
#include "scene/Sprite.h"

namespace {

using SplashTest = FrontTest;

TEST_F(SplashTest, PlayPictureSitsAtItsDesignPlace) {
  show(SplashActivity::scene(context()));
  screenshot("splash");
  EXPECT_EQ(node("playSprite")->getPosition(), (pw::Vec2{398, 177}));
  EXPECT_EQ(node("splashSprite")->getPosition(), (pw::Vec2{384, 512}));
  EXPECT_EQ(hostMethods(), (std::vector<std::string>{"hideMore"}));
  EXPECT_TRUE(missingAssets().empty());
}

TEST_F(SplashTest, TapsOffThePlayPictureOnlyLog) {
  show(SplashActivity::scene(context()));
  const pw::Rect play = node("playSprite")->boundingBox();
  // Two points lie well away from the picture. The other two are 3 units outside its left and top
  // edges, so a touch area larger than the picture would show up here.
  const pw::Vec2 offs[] = {{20, 1000}, {384, 700}, {play.minX() - 3, play.origin.y + 5}, {398, play.maxY() + 3}};
  for (pw::Vec2 p : offs) h.tap(p);
  h.advance(5);
  EXPECT_NE(screen<SplashActivity>(), nullptr) << "the splash never moves on by itself";
  EXPECT_TRUE(sounds.empty());
  int lines = 0;
  // Counts by tag, so lines logged by other parts do not disturb the count of one line for each of
  // the four taps.
  for (auto& [tag, text] : logs) lines += tag == "SplashActivity";
  EXPECT_EQ(lines, 4) << "one position line per tap";
  EXPECT_TRUE(logged("20,1000"));
  // This line is logged when the play picture is hit, as the next test shows, so its absence means
  // that none of the taps counted as a hit.
  EXPECT_FALSE(logged("method called"));
}

TEST_F(SplashTest, PlayTapStartsTheMusicAtFullVolumeAndShowsTheTitle) {
  show(SplashActivity::scene(context()));
  pw::AudioEngine::shared().setBackgroundMusicVolume(0.3f);  // whatever it was before
  h.tap({398, 177});
  h.frames(1);
  EXPECT_NE(screen<HelloWorld>(), nullptr);
  EXPECT_TRUE(played("other button.mp3"));
  ASSERT_TRUE(played("background.m4a"));
  // Other effects may be recorded as well; the loop flag matters for the music entries alone.
  for (auto& e : sounds)
    if (e.op == "music") {
      EXPECT_TRUE(e.loop);
    }
  EXPECT_FLOAT_EQ(pw::AudioEngine::shared().backgroundMusicVolume(), 1.0f);
  EXPECT_TRUE(logged("method called"));
  EXPECT_TRUE(logged("398,177"));
  EXPECT_TRUE(missingAssets().empty());
}

TEST_F(SplashTest, BackKeyCallsTheHostAndStays) {
  show(SplashActivity::scene(context()));
  h.back();
  h.frames(2);
  EXPECT_NE(screen<SplashActivity>(), nullptr);
  // An ASSERT, because back() on an empty vector in the line below would be undefined.
  ASSERT_EQ(hostCount("getInstance"), 1);
  EXPECT_EQ(hostCalls.back().className, "com/tumblefox/pebblewick/pebblewick");
  EXPECT_TRUE(logged("Open Web View......"));
  EXPECT_TRUE(logged("Back Key Click"));
}

}  // namespace
