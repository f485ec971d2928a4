// Faults that must lose nothing: a pack whose every picture is damaged, a save killed half-way,
// and a writable directory that takes no file. Each plays the game by touches.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "design/Design.h"
#include "front/HelloWorld.h"
#include "front/LevelScreen.h"
#include "front/SplashActivity.h"
#include "plaster/Playarea2.h"
#include "platform/FileUtils.h"
#include "platform/SettingsStore.h"
#include "render/Image.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "render/Texture.h"
#include "scene/Node.h"
#include "scene/Sprite.h"
#include "support/GameTest.h"
#include "treatment/Playarea1.h"

namespace fs = std::filesystem;

class FaultsTest : public GameTest {
 protected:
  void tapNode(const std::string& name) {
    pw::Rect b = node(name)->worldBoundingBox();
    h.tap({b.midX(), b.midY()});
  }
  // Splash to the drawing screen by the shortest way: play, start, a leg, the next shortcut,
  // the paint button.
  void playToDrawing() {
    show(SplashActivity::scene(context()));
    tapNode("playSprite");
    h.advance(2.5f);
    ASSERT_NE(screen<HelloWorld>(), nullptr);
    tapNode("startItem");
    h.advance(2);
    ASSERT_NE(screen<LevelScreen>(), nullptr);
    tapNode("leg1Item");
    h.advance(3);
    ASSERT_NE(screen<Playarea1>(), nullptr);
    tapNode("nextShortcutItem");
    h.advance(1);
    ASSERT_NE(screen<Playarea2>(), nullptr);
    h.advance(2);
    tapNode("goPaintSprite");
    h.advance(2);
    ASSERT_NE(screen<Design>(), nullptr);
  }
  std::string packDir() const { return std::getenv("PW_ASSETS") ? std::getenv("PW_ASSETS") : "assets"; }
};

TEST_F(FaultsTest, EveryPictureTruncatedTheGameStillGoesToTheDrawingScreenAndNamesEachBadFile) {
  fs::path copy = fs::path(writableDir()) / "damaged-pack";
  fs::create_directories(copy);
  std::set<std::string> pictures;
  for (const auto& f : fs::directory_iterator(packDir())) {
    fs::path to = copy / f.path().filename();
    fs::copy_file(f.path(), to);
    if (to.extension() == ".png") {
      fs::resize_file(to, fs::file_size(to) / 2);
      pictures.insert(to.filename().string());
    }
  }
  ASSERT_GT(pictures.size(), 100u);
  pw::FileUtils::shared().setSearchPaths({copy.string()});
  pw::TextureCache::shared().removeAllTextures();

  playToDrawing();
  h.advance(1);

  // Every picture the game asked for came out as a placeholder, each with its own line.
  int asked = 0;
  for (const std::string& p : pictures) {
    pw::Texture* t = pw::TextureCache::shared().textureForKey(p);
    if (!t) continue;
    ++asked;
    EXPECT_TRUE(t->isPlaceholder()) << p;
    EXPECT_TRUE(logged("cannot load picture " + p + ":")) << p;
  }
  EXPECT_GT(asked, 20);
}

TEST_F(FaultsTest, ASaveKilledHalfWayLeavesThePreviousPictureReadable) {
  std::string path = pw::FileUtils::shared().writablePath() + "Image_Save1.png";
  pw::Image before(64, 64), after(1024, 1024);
  for (size_t i = 0; i < after.pixels.size(); ++i) after.pixels[i] = uint8_t(i * 7919u >> 3);
  std::vector<uint8_t> oldPng, newPng;
  ASSERT_TRUE(before.encodePNG(oldPng));
  ASSERT_TRUE(after.encodePNG(newPng));
  // Rounds of a writer killed at different moments: old or new, never a broken file.
  for (int round = 0; round < 12; ++round) {
    ASSERT_TRUE(pw::FileUtils::shared().writeFileAtomic(path, oldPng.data(), oldPng.size()));
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (;;) pw::FileUtils::shared().writeFileAtomic(path, newPng.data(), newPng.size());
    }
    usleep(useconds_t(300 + 700 * round));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    pw::Image read;
    std::string error;
    ASSERT_TRUE(pw::Image::loadPNGFile(path, read, error)) << "round " << round << ": " << error;
    EXPECT_TRUE(read.width == 64 || read.width == 1024) << read.width;
  }
}

TEST_F(FaultsTest, AWritableDirectoryThatTakesNoFileLetsTheGamePlayOnAndLogsEachWrite) {
  // A plain file where the directory should be: no write can succeed, not even as root.
  std::string blocker = writableDir() + "/not-a-directory";
  std::ofstream(blocker) << "x";
  pw::FileUtils::shared().setWritablePath(blocker + "/pebblewick");
  pw::SettingsStore::shared().open(pw::FileUtils::shared().writablePath() + "settings.txt");
  pw::SettingsStore::shared().setFloat("Scale_Ratio", 1.0f);
  EXPECT_FALSE(pw::SettingsStore::shared().flush());
  EXPECT_TRUE(logged("settings.txt"));

  playToDrawing();
  EXPECT_TRUE(logged("cannot write " + pw::FileUtils::shared().writablePath() + "Image_Save1.png"));
  EXPECT_FALSE(logged("Image Captured Successfully"));
  EXPECT_EQ(screen<Design>()->background()->getTexture()->key(), "Background_Drawing.png")
      << "a picture that was not saved is not shown as if it had been";
  h.advance(1);
  tapNode("homeImage");
  h.advance(1);
  EXPECT_NE(screen<HelloWorld>(), nullptr);
}
