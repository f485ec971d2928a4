// The injured-toe rule over many seeded draws, the state's values at a fresh launch, and a
// screen working on the state it was handed.
#include <set>

#include "app/GameContext.h"
#include "app/GameState.h"
#include "base/Random.h"
#include "front/LevelScreen.h"
#include "scene/Director.h"
#include "support/GameTest.h"

using GlobalsTest = GameTest;

TEST_F(GlobalsTest, FirstTreatmentOfAProcessInjuresToeOneOrTwoLaterOnesAnyOfFive) {
  std::set<int> first, later;
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    state() = GameState{};
    pw::seedAllRandom(seed);
    state().chooseInjuredToe(pw::gameRandom().next());
    first.insert(state().toe);
    EXPECT_EQ(state().firstTreatment, 0);
    for (int i = 0; i < 5; ++i) {
      state().chooseInjuredToe(pw::gameRandom().next());
      later.insert(state().toe);
    }
    EXPECT_EQ(state().firstTreatment, 0);  // never set back
  }
  EXPECT_EQ(first, (std::set<int>{1, 2}));
  EXPECT_EQ(later, (std::set<int>{1, 2, 3, 4, 5}));
}

TEST_F(GlobalsTest, ValuesAtLoadAndANewPatientClearsOnlyTheCompletionFlags) {
  EXPECT_EQ(state().soundOn, 1);
  EXPECT_EQ(state().leg, 0);
  EXPECT_EQ(state().toe, 0);
  EXPECT_EQ(state().firstTreatment, 1);
  EXPECT_EQ(state().bandaidColour, 1);
  EXPECT_FALSE(state().bandaidChosen);
  EXPECT_FLOAT_EQ(state().viewScalePercent, 100.0f);

  int* flags[kStepCount];
  for (int i = 0; i < kStepCount; ++i) flags[i] = &state().done[Step(i)];
  for (int* f : flags) EXPECT_EQ(*f, 0);
  for (int* f : flags) *f = 1;
  state().soundOn = 0;
  state().leg = 3;
  state().bandaidColour = 4;
  state().done.clear();
  for (int* f : flags) EXPECT_EQ(*f, 0);
  EXPECT_EQ(state().soundOn, 0);
  EXPECT_EQ(state().leg, 3);
  EXPECT_EQ(state().bandaidColour, 4);
}

// A screen works on the state it was handed, not on one it finds: patient selection clears the
// steps of its own state only.
TEST_F(GlobalsTest, AScreenWorksOnTheStateItWasMadeWith) {
  GameState own;
  own.done[Step::Ice] = 1;
  state().done[Step::Ice] = 1;
  GameContext& app = context();
  GameContext mine{own, app.audio, app.textures, app.files, app.writes, app.settings, app.notifications, app.director};
  show(LevelScreen::scene(mine));
  EXPECT_EQ(own.done[Step::Ice], 0) << "a new patient";
  EXPECT_EQ(state().done[Step::Ice], 1) << "the application's state is not the screen's";
  pw::Director::shared()->reset();  // the screen goes before the state it was made with
}
