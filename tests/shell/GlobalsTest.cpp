// The injured-toe rule over many seeded draws, and the state's values at a fresh launch.
#include <set>

#include "app/GameState.h"
#include "base/Random.h"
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
