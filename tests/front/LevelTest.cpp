// Patient selection: a new patient on every build, the legs and where each one leads, the
// selection timing, and the way back to the title.
#include <cmath>
#include <string>

#include "app/GameState.h"
#include "front/FrontTest.h"
#include "front/HelloWorld.h"
#include "front/LevelScreen.h"
#include "render/Texture.h"
#include "scene/Menu.h"
#include "scene/ParticleSystem.h"
#include "scene/Sprite.h"
#include "treatment/Playarea1.h"

namespace {

class LevelTest : public FrontTest {
 protected:
  // Patient selection with the legs flown in.
  void showSettled() {
    show(LevelScreen::scene(context()));
    // The panels stand in their places by 1.05 s, as LegsFlyInToTheirPlacesAndRock checks, so 1.1
    // s leaves a small margin before a test taps a leg.
    h.advance(1.1f);
  }
  // legName(2, "Item") gives "leg2Item". The Panel node carries a leg's position, while the Item
  // inside is what gets tapped, rotated and scaled.
  std::string legName(int n, const char* what) const { return "leg" + std::to_string(n) + what; }
};

TEST_F(LevelTest, EveryBuildClearsTheFlagsAndAsksForAnAdvertisement) {
  int* flags[] = {&state().done[Step::Injection], &state().done[Step::Spray],      &state().done[Step::Dryer],  &state().done[Step::GermsPinch],
                  &state().done[Step::PusRemover], &state().done[Step::Cotton],    &state().done[Step::Ice],     &state().done[Step::Cream],
                  &state().done[Step::FingerSpray], &state().done[Step::Bandage],  &state().done[Step::Plaster], &state().done[Step::Xray]};
  // The flags are raised again before each round, so the second round proves that a later build
  // clears them too, not just the first.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    for (int* f : flags) *f = 1;
    hostCalls.clear();
    show(LevelScreen::scene(context()));
    for (int* f : flags) EXPECT_EQ(*f, 0);
    EXPECT_EQ(hostMethods(), (std::vector<std::string>{"mainScreenFalse", "showMore", "showInterstitialAd", "sendScreen"}));
    // The EXPECT_EQ above does not stop the test when it fails, so the size is checked before the
    // fourth call is read.
    if (hostCalls.size() == 4) {
      EXPECT_EQ(hostCalls[3].args, (std::vector<std::string>{"Pebblewick_LevelScreen"}));
    }
    show(HelloWorld::scene(context()));  // the next build comes from somewhere else
  }
}

TEST_F(LevelTest, LegsFlyInToTheirPlacesAndRock) {
  show(LevelScreen::scene(context()));
  // Before any time is advanced the legs still wait outside the 768 unit wide design: leg 1 to the
  // left at -364, leg 4 to the right at 844.
  EXPECT_EQ(node("leg1Panel")->getPosition(), (pw::Vec2{-364, 801}));
  EXPECT_EQ(node("leg4Panel")->getPosition(), (pw::Vec2{844, 430}));
  h.advance(1.05f);
  const pw::Vec2 places[] = {{364, 801}, {404, 807}, {373, 418}, {422, 430}};
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(node(legName(n, "Panel"))->getPosition(), places[n - 1]) << n;
  h.advance(0.5f);
  screenshot("level");
  EXPECT_GT(node("leg1Item")->getRotation(), 0.5f) << "rocking towards 5 degrees";
  // Each leg rocks about a top corner: anchor {1, 1} is the top right one, {0, 1} the top left.
  EXPECT_EQ(node("leg1Item")->getAnchorPoint(), (pw::Vec2{1, 1}));
  EXPECT_EQ(node("leg2Item")->getAnchorPoint(), (pw::Vec2{0, 1}));
  // The back button nudges left and back for ever.
  const float x = node("backPanel")->getPositionX();
  EXPECT_GE(x, 120.0f);
  EXPECT_LE(x, 130.0f);
  EXPECT_TRUE(missingAssets().empty());
}

TEST_F(LevelTest, EachLegLeadsToItsPictureTwoSecondsAfterTheTap) {
  struct Case {
    int button;
    int storedLeg;
    pw::Vec2 chosenPlace;
  };
  // Buttons 2 and 3 are crossed: a tap on leg2Item stores leg 3 and so leads to leg_3.png, while
  // leg3Item stores leg 2. Buttons 1 and 4 store their own number.
  const Case cases[] = {{1, 1, {550, 674}}, {2, 3, {196, 670}}, {3, 2, {556, 653}}, {4, 4, {238, 687}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Cleared so that the leg stored by the case before cannot satisfy the check at the end of
    // this one.
    state().leg = 0;
    showSettled();
    sounds.clear();
    h.tap(centre(legName(c.button, "Item")));
    EXPECT_TRUE(played("button_pressed.mp3"));
    // The two checks enclose the 1 s mark: no stars at 0.9 s, stars at 1.05 s.
    h.advance(0.9f);
    EXPECT_EQ(findNode("starsParticle"), nullptr);
    h.advance(0.15f);
    pw::Node* stars = findNode("starsParticle");
    ASSERT_NE(stars, nullptr) << "star burst 1 s after the tap";
    EXPECT_EQ(stars->getPosition(), (pw::Vec2{116, 762}));
    EXPECT_EQ(stars->getZOrder(), 30);
    EXPECT_TRUE(static_cast<pw::ParticleSystem*>(stars)->isLoaded()) << "starsExplosion.plist could not be read";
    EXPECT_EQ(node(legName(c.button, "Panel"))->getPosition(), c.chosenPlace);
    EXPECT_FLOAT_EQ(node(legName(c.button, "Item"))->getScale(), 1.3f);
    // Seconds since the tap: 0.9 + 0.15. The round for button 2 spends 0.3 s more on its picture,
    // and counting that here keeps the later checks at the same moment for every leg.
    float waited = 1.05f;
    if (c.button == 2) {
      h.advance(0.3f);
      waited += 0.3f;
      screenshot("level-selected");
    }
    for (int other = 1; other <= patients::kPatientCount; ++other) {
      if (other != c.button) {
        // The legs that were not chosen have gone far out to either side, hence the absolute
        // value.
        EXPECT_GE(std::abs(node(legName(other, "Panel"))->getPositionX()), 2000.0f);
      }
    }

    // Stops 1.9 s after the tap in every round: 0.85 s more for most legs, 0.55 s more for button
    // 2. The 0.15 s that follow cross the 2 s mark.
    h.advance(1.9f - waited);
    EXPECT_NE(screen<LevelScreen>(), nullptr);
    // Emptied just before the change of screen, so front() below is the first call made during
    // that change.
    hostCalls.clear();
    h.advance(0.15f);
    ASSERT_NE(screen<Playarea1>(), nullptr) << "treatment 2 s after the tap";
    EXPECT_EQ(state().leg, c.storedLeg);
    EXPECT_EQ(hostMethods().front(), "hideMore");
    auto* leg = dynamic_cast<pw::Sprite*>(findNode("legSprite"));
    ASSERT_NE(leg, nullptr);
    EXPECT_EQ(leg->getTexture()->key(), "leg_" + std::to_string(c.storedLeg) + ".png");
    EXPECT_TRUE(missingAssets().empty());
  }
}

TEST_F(LevelTest, BackKeyAndBackButtonAlwaysGoToTheTitle) {
  struct Case {
    const char* what;
    float settle;     // seconds before acting
    bool tapLegFirst; // leave during the selection animation
    bool useButton;
  };
  const Case cases[] = {
      {"key at once", 0, false, false},
      {"key after fly-in", 1.2f, false, false},
      {"key during selection", 1.2f, true, false},
      {"button", 1.2f, false, true},
      {"button during selection", 1.2f, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    show(LevelScreen::scene(context()));
    h.advance(c.settle);
    if (c.tapLegFirst) {
      h.tap(centre("leg3Item"));
      // 1.5 s after the tap lies between the star burst at 1 s and the load at 2 s, so the screen
      // is left with the load still pending.
      h.advance(1.5f);
    }
    // Cleared after the leg was tapped, since that tap plays a sound of its own.
    sounds.clear();
    if (c.useButton) h.tap(centre("backItem"));
    else h.back();
    h.frames(1);
    EXPECT_NE(screen<HelloWorld>(), nullptr);
    EXPECT_TRUE(sounds.empty()) << "leaving makes no sound";
    // With a leg tapped, this reaches about 2.5 s after the tap, past the moment when the
    // treatment would have opened.
    h.advance(1.0f);
    EXPECT_NE(screen<HelloWorld>(), nullptr) << "a pending leg load died with the screen";
  }
}

}  // namespace
