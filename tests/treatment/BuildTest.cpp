// The build: the injured-toe rule, the germs, parking and placement for every toe, the state
// the scene starts in, and that every picture it asks for is in the pack.
#include <algorithm>
#include <set>

#include "app/GameState.h"
#include "base/Random.h"
#include "kit/MenuPanel.h"
#include "scene/Director.h"
#include "scene/Menu.h"
#include "scene/Sprite.h"
#include "render/Texture.h"
#include "render/TextureCache.h"
#include "treatment/TreatmentTest.h"

namespace {

// Builds Playarea1 from known seeds and a known GameState, then compares what came out with fixed
// tables of positions, scales, tints and picture names. The random toe and germs are checked over
// several seeds, the placement once per toe. Tests that go past the build advance the clock first,
// so that slides and wiggles have run before anything is measured. The last test records picture
// loads during the build and compares them with the lists the scene publishes.
const pw::Vec2 kPark{20000, 200000};
// Indexed by toe - 1. One table serves both nails: on the injured toe the broken nail must stand
// exactly where the whole nail stands on the others.
const pw::Vec2 kNails[5] = {{173, 623}, {373, 556}, {494, 497}, {597, 410}, {659, 309}};
// Indexed by germ kind - 1, so kind 4 takes {35, 75, 212}.
const pw::Color3B kTints[6] = {{251, 161, 10}, {212, 92, 126}, {93, 127, 53},
                               {35, 75, 212},  {65, 135, 139}, {250, 58, 124}};

// Both checks are non-fatal, so a misplaced node reports x and y together, with its name. The
// comparison allows only float rounding.
void expectAt(pw::Node* n, pw::Vec2 p) {
  EXPECT_FLOAT_EQ(n->getPositionX(), p.x) << n->getName();
  EXPECT_FLOAT_EQ(n->getPositionY(), p.y) << n->getName();
}

// The cast is unchecked: pass only nodes that really are sprites.
std::string textureOf(pw::Node* n) { return static_cast<pw::Sprite*>(n)->getTexture()->key(); }

}  // namespace

TEST_F(TreatmentTest, FirstVisitInjuresToeOneOrTwoLaterVisitsAnyToe) {
  std::set<int> first, later;
  for (uint64_t seed = 1; seed <= 24; ++seed) {
    // A fresh GameState makes the next create a first visit. The three creates in the inner loop
    // keep the state, so they count as later visits.
    state() = GameState{};
    // Cycles through the four legs: seed 1 gives leg 2, seed 3 gives leg 4, seed 4 gives leg 1.
    state().leg = int(seed % 4) + 1;
    pw::seedAllRandom(seed);
    auto* a = Playarea1::create(context());
    ASSERT_NE(a, nullptr);
    first.insert(state().toe);
    EXPECT_EQ(state().firstTreatment, 0);
    for (int visit = 0; visit < 3; ++visit) {
      auto* b = Playarea1::create(context());
      ASSERT_NE(b, nullptr);
      later.insert(state().toe);
    }
    h.frames(1);  // the pool frees the unshown layers
  }
  // Set equality checks both ways: no other toe may turn up, and each expected toe must turn up at
  // least once, in 24 first visits here and 72 later ones below. Changing the seeds or how many
  // random numbers the build draws can upset the second half.
  EXPECT_EQ(first, (std::set<int>{1, 2}));
  EXPECT_EQ(later, (std::set<int>{1, 2, 3, 4, 5}));
}

TEST_F(TreatmentTest, FourDifferentGermsEachBlastTintedLikeItsGerm) {
  for (uint64_t seed : {3u, 17u, 99u, 2024u}) {
    pw::seedAllRandom(seed);
    state().leg = 2;
    auto* a = Playarea1::create(context());
    ASSERT_NE(a, nullptr);
    // A sorted copy makes the order irrelevant. Equality with 1 to 6 then proves that the six
    // entries are a permutation, with no kind repeated.
    std::vector<int> kinds(a->germKinds(), a->germKinds() + 6);
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, (std::vector<int>{1, 2, 3, 4, 5, 6})) << "seed " << seed;
    std::set<std::string> pictures;
    for (int i = 0; i < 4; ++i) {
      // Entry 0 is not used by a germ sprite: germ i takes entry i + 1, so the four germs use
      // entries 1 to 4. If entry 1 is 4, germ 0 must show gume_4.png and its blast must have tint
      // kTints[3].
      int kind = a->germKinds()[i + 1];
      EXPECT_EQ(textureOf(a->leg().germSprites[i]), "gume_" + std::to_string(kind) + ".png");
      pictures.insert(textureOf(a->leg().germSprites[i]));
      EXPECT_EQ(a->leg().germBlastSprites[i]->getColor(), kTints[kind - 1]) << "germ " << i;
      EXPECT_FALSE(a->leg().germBlastSprites[i]->isVisible());
    }
    EXPECT_EQ(pictures.size(), 4u);
    h.frames(1);
  }
}

class ToeTest : public TreatmentTest, public ::testing::WithParamInterface<int> {};

TEST_P(ToeTest, OnlyTheInjuredToeIsPlacedAndItsNailLeaves) {
  int toe = GetParam();
  // Toes 1 to 5 get legs 2, 3, 4, 1, 2, so the five runs cover all four legs. The leg picture
  // check further down repeats this formula and must change with it.
  showToe(toe, (toe % 4) + 1);
  ASSERT_NE(p, nullptr);
  for (int u = 1; u <= 5; ++u) {
    int i = u - 1;
    if (u == toe) {
      // The injured toe's whole nail has a parking place of its own, not kPark.
      expectAt(p->leg().nailSprites[i], {2000, 20000});
      expectAt(p->leg().brokenNailSprites[i], kNails[i]);
      // These need only have left kPark; their exact places are not checked here. The casts give
      // the braced list one element type, without which it would not compile.
      for (pw::Node* n : {(pw::Node*)p->leg().redFingerSprites[i], (pw::Node*)p->leg().injurySprites[i],
                          (pw::Node*)p->leg().clottingRingSprites[i], (pw::Node*)p->leg().dustSprites[i],
                          (pw::Node*)p->leg().pusSprites[i], (pw::Node*)p->leg().redInjurySprites[i],
                          (pw::Node*)p->leg().swellingSprites[i], (pw::Node*)p->leg().swellingOverlaySprites[i]})
        EXPECT_NE(n->getPosition(), kPark) << n->getName();
      continue;
    }
    expectAt(p->leg().nailSprites[i], kNails[i]);
    for (pw::Node* n : {(pw::Node*)p->leg().redFingerSprites[i], (pw::Node*)p->leg().brokenNailSprites[i],
                        (pw::Node*)p->leg().injurySprites[i], (pw::Node*)p->leg().clottingRingSprites[i],
                        (pw::Node*)p->leg().dustSprites[i], (pw::Node*)p->leg().pusSprites[i],
                        (pw::Node*)p->leg().redInjurySprites[i], (pw::Node*)p->leg().swellingSprites[i],
                        (pw::Node*)p->leg().swellingOverlaySprites[i]})
      expectAt(n, kPark);
  }
  // The swelling array has a sixth entry beyond the five toes, which the loop above does not
  // reach; it stays parked whichever toe is injured.
  expectAt(p->leg().swellingSprites[5], kPark);

  // Scales the placement changes only for some toes.
  float redInjury = toe <= 2 ? 0.6f : 0.4f;
  EXPECT_FLOAT_EQ(p->leg().redInjurySprites[toe - 1]->getScaleX(), redInjury);
  // The germs and their blasts must share one scale: 0.7 on toe 4, 0.5 on toe 5, full size on the
  // rest.
  float germ = toe == 4 ? 0.7f : toe == 5 ? 0.5f : 1.0f;
  for (int k = 0; k < 4; ++k) {
    EXPECT_FLOAT_EQ(p->leg().germSprites[k]->getScaleX(), germ);
    EXPECT_FLOAT_EQ(p->leg().germBlastSprites[k]->getScaleX(), germ);
  }
  const float base[5] = {1, 1, 0.7f, 0.7f, 0.6f};
  // The stored base scale and the scale the sprites actually have are checked against the same
  // entry, so the two cannot drift apart.
  EXPECT_FLOAT_EQ(p->tool<BlueGermPullOut>()->blueGermBaseScale, base[toe - 1]);
  for (auto* g : p->tool<BlueGermPullOut>()->blueGermSprites) EXPECT_FLOAT_EQ(g->getScaleY(), base[toe - 1]);
  EXPECT_FLOAT_EQ(p->leg().clottingRingSprites[toe - 1]->getScaleX(), toe == 1 ? 1.0f : toe == 4 ? 0.6f : toe == 5 ? 0.65f : 0.8f);
  EXPECT_EQ(p->leg().clottingRingSprites[toe - 1]->isFlipY(), toe == 5);
  // Index 0 is meant, whatever the toe: with toe 3 injured, the first injury sprite must still
  // carry injury_3.png.
  EXPECT_EQ(textureOf(p->leg().injurySprites[0]), "injury_" + std::to_string(toe) + ".png");
  EXPECT_EQ(textureOf(p->tool<XrayTool>()->fingerXraySprite), "finger" + std::to_string(toe) + "_xray.png");
  EXPECT_EQ(textureOf(p->leg().legSprite), "leg_" + std::to_string((toe % 4) + 1) + ".png");
  const float plateY[5] = {379, 549, 408, 408, 408};
  expectAt(p->leg().dustPlateSprite, {1200, plateY[toe - 1]});

  // The tools wait far away; the first view is in place.
  for (pw::Node* n : {(pw::Node*)p->tool<CottonTool>()->cottonSprite, (pw::Node*)p->tool<IceTool>()->iceSprite, (pw::Node*)p->tool<DryerTool>()->dryerSprite,
                      (pw::Node*)p->tool<FingerSprayTool>()->sprayBottleSprite, (pw::Node*)p->tool<BandageTool>()->bandageOnLegSprite})
    expectAt(n, kPark);
  expectAt(p->tool<SyringeTool>()->injectionPart2Sprite, {200000, 200000});
  expectAt(p->tool<XrayTool>()->xrayFrameSprite, {456456, 456456});
  expectAt(p->tool<Washing>()->towelSprite, {1000, 204});
  EXPECT_FALSE(p->tool<BandageTool>()->bandageOnLegSprite->isVisible());

  // Idle animations run: germ k needs 2 (k + 1) s for a full wiggle; blood drips.
  h.advance(0.5f);
  // Half a second is only a sixteenth of the 8 s wiggle of germ 3, yet even that one must already
  // have turned.
  for (int k = 0; k < 4; ++k) EXPECT_NE(p->leg().germSprites[k]->getRotation(), 0.f) << k;
  EXPECT_EQ(p->tool<BlueGermPullOut>()->blueGermSprites[0]->numberOfRunningActions(), 1u);

  // Open every tray group and the x-ray and the board, so their pictures are asked for too.
  h.advance(0.5f);
  p->gotoZoomViewMethod();
  h.advance(2);
  p->Item_selecton(p->toolItem(11));
  p->Item_selecton(p->toolItem(10));
  p->open_complete_board(nullptr);
  h.advance(1.5f);
  // The streamed front() is evaluated only when the check fails, which is when the list has an
  // entry, so an empty list is never read.
  EXPECT_TRUE(missingAssets().empty()) << missingAssets().front();
}

// Range leaves out its end, so this runs toes 1 to 5.
INSTANTIATE_TEST_SUITE_P(AllToes, ToeTest, ::testing::Range(1, 6));

TEST_F(TreatmentTest, StartsInTheWholeLegViewWithTheTrayAway) {
  showToe(3);
  EXPECT_EQ(int(p->selectedTool()), 0);
  EXPECT_EQ(p->zoomViewActive(), 0);
  EXPECT_EQ(p->kitState(), 1);
  EXPECT_EQ(p->nextBunch(), 0);
  EXPECT_EQ(p->hintNumber(), 1);
  EXPECT_EQ(p->loopSoundReady(), 1);
  EXPECT_EQ(p->tool<BlueGermPullOut>()->blueGermToAnimate, 100);
  EXPECT_FALSE(p->suitcaseNextMenu()->isVisible());
  EXPECT_FALSE(p->suitcaseNextMenu()->isEnabled());
  // Visibility and enabling are separate flags, so each item is checked for both.
  for (auto* it : {p->kitButtonItem(), p->toolItem(1), p->toolItem(5), p->toolItem(9), p->toolItem(10), p->toolItem(11)}) {
    EXPECT_FALSE(it->isVisible()) << it->getName();
    EXPECT_FALSE(it->isEnabled()) << it->getName();
  }
  expectAt(p->hintSprite(), {868, 863});
  expectAt(p->levelMenuShortcutMenu(), {70, 900});
  expectAt(p->nextShortcutMenu(), {70, 800});
  EXPECT_EQ(p->levelMenuShortcutMenu()->getZOrder(), 100);
  EXPECT_EQ(p->nextShortcutItem()->getTag(), 1002);
  for (auto* d : p->tool<Washing>()->waterDropSprites) EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(p->completeBoard().isCreated(), false);
  // Exactly one call: a build that reports the screen twice fails as well as one that does not
  // report it.
  EXPECT_EQ(hostCallsTo("sendScreen").size(), 1u);

  // The foot slides up, the shower drops in, the kit button slides to its place.
  h.advance(1.3f);
  expectAt(p->leg().legLayer, {0, -100});
  expectAt(p->tool<Washing>()->showerSprite, {374, 860});
  expectAt(p->kitButtonItem(), {-300, -430});
  EXPECT_TRUE(missingAssets().empty());
}

// A touch the system takes (a swipe from the screen's edge, a palm) lets go of the shower as a
// lift does: its loop sound stops and it goes back.
TEST_F(TreatmentTest, TheShowerLetGoByALiftOrACancelStopsItsSoundAndGoesBack) {
  for (bool cancelled : {false, true}) {
    SCOPED_TRACE(cancelled ? "cancelled" : "lifted");
    // Each way of letting go starts from a newly shown scene, so the second pass inherits no drag
    // from the first.
    showToe(3);
    h.advance(1.3f);
    // The grab point is read after the drop-in has finished; taken earlier, it would be where the
    // shower was still passing.
    const pw::Vec2 at = centre(p->tool<Washing>()->showerSprite), over{400, 760};
    h.down(at);
    h.move({at.x, at.y - 10});
    h.move(over);
    // Without a loop that has started, the stop expected below would prove nothing.
    ASSERT_TRUE(played("first_view_shower.m4a"));
    // Drops the events so far, so that only a stopAll caused by the release can satisfy the check.
    sounds.clear();
    if (cancelled) h.cancel(over);
    else h.up(over);
    EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(), [](const pw::AudioEvent& e) { return e.op == "stopAll"; }));
    h.advance(0.6f);
    // The resting place after a release is y 800, 60 below the 860 where the shower first drops
    // in.
    expectAt(p->tool<Washing>()->showerSprite, {374, 800});
  }
}

TEST_F(TreatmentTest, EveryMemberNodeCarriesItsName) {
  showToe(1);
  for (const char* name : {"backgroundSprite", "legLayer", "legSprite", "towelMarker", "showerParticle",
                           "waterDropSprites[19]", "forkSprites[2]", "blueGermSprites[0]", "germBlastSprites[3]",
                           "xrayRenderTarget", "fingerXraySprite", "toolMenu", "toolItem11", "suitcaseNextItem",
                           "levelMenuShortcutItem", "nextShortcutMenu", "hintSprite", "swellingSprites[5]",
                           "sprayParticle", "bandageMarker", "painSprite", "dustPlateSprite"})
    EXPECT_NE(findNode(name), nullptr) << name;
}

TEST_F(TreatmentTest, NoPatientChosenFallsBackToTheFirstLeg) {
  state().leg = 0;
  show(Playarea1::scene(context()));
  auto* a = screen<Playarea1>();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(textureOf(a->leg().legSprite), "leg_1.png");
  // The log must show the 0 that was chosen, although the picture is that of leg 1.
  EXPECT_TRUE(logged("var_select_leg 0"));
  EXPECT_TRUE(missingAssets().empty());
}

namespace {
// Where recordLoad puts names; null turns recording off.
std::set<std::string>* g_loaded = nullptr;
void recordLoad(const std::string& name, bool) {
  if (g_loaded) g_loaded->insert(name);
}
}  // namespace

// The lists decoded ahead are the build's whole list: whatever the leg, the toe and the germs,
// the first frame decodes nothing itself.
TEST_F(TreatmentTest, TheBuildLoadsOnlyPicturesItsListNames) {
  for (int leg = 1; leg <= 4; ++leg) {
    std::vector<std::string> list = Playarea1::pictures(leg, state().bandaidColour), xrays = Playarea1::xrayPictures();
    list.insert(list.end(), xrays.begin(), xrays.end());
    // Sets drop repeated names and keep both sides sorted, which set_difference requires.
    std::set<std::string> listed(list.begin(), list.end()), loaded;
    g_loaded = &loaded;
    pw::TextureCache::shared().setLoadObserver(recordLoad);
    for (int toe = 1; toe <= 5; ++toe)
      for (uint64_t seed : {seedForToe(toe), seedForToe(toe) + 1000}) {
        state().leg = leg;
        // Set before each create so that it counts as a later visit; a first visit draws only toe
        // 1 or 2, and the pictures of toes 3 to 5 would go unchecked.
        state().firstTreatment = 0;
        pw::seedAllRandom(seed);
        ASSERT_NE(Playarea1::create(context()), nullptr);
      }
    g_loaded = nullptr;
    restoreLoadObserver();
    std::vector<std::string> unlisted;
    // One direction only: a picture loaded but not listed fails, while one listed but not loaded
    // passes. Comparing the result with an empty vector prints the offending names.
    std::set_difference(loaded.begin(), loaded.end(), listed.begin(), listed.end(), std::back_inserter(unlisted));
    EXPECT_EQ(unlisted, std::vector<std::string>{}) << "leg " << leg;
    h.frames(1);
  }
}
