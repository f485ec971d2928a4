// A host that keeps its last picture up and draws straight into its surface: on a surface that
// keeps its picture (here the headless frame, as a preserving EGL surface) a frame redraws only
// what changed, and the picture is the one the frame drawn whole gives.
#include <vector>

#include "headless/HeadlessGL.h"
#include "render/GLRenderer.h"
#include "render/Renderer.h"
#include "render/Texture.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"
#include "shell/ShellTest.h"

TEST_F(ShellTest, AHostKeepingItsPictureGetsFramesRedrawnWhereTheyChangedAndThePictureOfAWholeFrame) {
  launch();
  pw::HeadlessGL& gl = pw::HeadlessGL::shared();
  const auto shadedBy = [&](auto&& frames) {
    const double before = gl.renderer()->fragments().frame;
    frames();
    return gl.renderer()->fragments().frame - before;
  };
  const double whole = shadedBy([] { hostEntry::frame(0); });
  hostEntry::setDrawing(hostEntry::Drawing::OnlyChanges);
  ASSERT_NE(pw::Renderer::current(), gl.renderer()) << "a kept frame in front of the renderer";
  EXPECT_EQ(loggedCount("the surface keeps its picture"), 1);
  // A still screen with one sprite moved over its backdrop, in a corner.
  std::vector<uint8_t> px(40 * 30 * 4, 200);
  pw::Sprite* moved = pw::Sprite::createWithTexture(pw::Texture::createWithRGBA(40, 30, px.data()));
  moved->setPosition(40, 40);
  running()->addChild(moved);
  EXPECT_TRUE(hostEntry::frame(0)) << "the first frame is drawn whole";
  bool drew = true;
  EXPECT_EQ(shadedBy([&] { drew = hostEntry::frame(0); }), 0);
  EXPECT_FALSE(drew) << "a frame that changed no pixel is not presented";
  moved->setPosition(44, 37);
  EXPECT_LE(shadedBy([&] { drew = hostEntry::frame(0); }), 2 * 2 * 42 * 32) << "a frame drawn whole shades " << whole;
  EXPECT_TRUE(drew);

  std::vector<uint8_t> kept, drawnWhole;
  ASSERT_TRUE(gl.readPixels(kept));
  hostEntry::setDrawing(hostEntry::Drawing::EveryFrame);
  EXPECT_EQ(pw::Renderer::current(), gl.renderer()) << "a host swapping every frame draws every frame whole";
  EXPECT_TRUE(hostEntry::frame(0));
  ASSERT_TRUE(gl.readPixels(drawnWhole));
  EXPECT_TRUE(kept == drawnWhole) << "the kept picture differs from the frame drawn whole";

  // A new surface holds nothing: its first frame is drawn whole.
  hostEntry::setDrawing(hostEntry::Drawing::OnlyChanges);
  hostEntry::frame(0);
  hostEntry::surfaceCreated(768, 1024);
  hostEntry::setDrawing(hostEntry::Drawing::OnlyChanges);
  drew = false;
  EXPECT_GE(shadedBy([&] { drew = hostEntry::frame(0); }), whole);
  EXPECT_TRUE(drew) << "a new surface gets its picture";
}
