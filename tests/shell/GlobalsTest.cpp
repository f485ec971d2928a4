// The injured-toe rule over many seeded draws, and the globals' values at load.
#include <set>

#include "app/GameGlobals.h"
#include "base/Random.h"
#include "support/GameTest.h"

using GlobalsTest = GameTest;

// Each of the 300 seeds gives one first draw and five later ones, 1500 later draws in all.
// Comparing whole sets proves both that no other toe turns up and that each allowed toe does.
TEST_F(GlobalsTest, FirstTreatmentOfAProcessInjuresToeOneOrTwoLaterOnesAnyOfFive) {
  std::set<int> first, later;
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    // Puts var_appdelegate back to 1, which makes the next draw count as the first of a process;
    // that draw then sets it to 0.
    resetGameGlobals();
    pw::seedAllRandom(seed);
    chooseInjuredToe();
    first.insert(var_which_finger_select);
    EXPECT_EQ(var_appdelegate, 0);
    for (int i = 0; i < 5; ++i) {
      chooseInjuredToe();
      later.insert(var_which_finger_select);
    }
    EXPECT_EQ(var_appdelegate, 0);  // never set back
  }
  EXPECT_EQ(first, (std::set<int>{1, 2}));
  EXPECT_EQ(later, (std::set<int>{1, 2, 3, 4, 5}));
}

TEST_F(GlobalsTest, ValuesAtLoadAndANewPatientClearsOnlyTheCompletionFlags) {
  EXPECT_EQ(sound_On_Off, 1);
  EXPECT_EQ(var_select_leg, 0);
  EXPECT_EQ(var_which_finger_select, 0);
  EXPECT_EQ(var_appdelegate, 1);
  EXPECT_EQ(Bandaid_Color_Tag, 1);
  EXPECT_FALSE(bandaidSelectionCheck);
  EXPECT_FLOAT_EQ(ScalePixels, 100.0f);
  EXPECT_EQ(Crop_Bg_Belt, nullptr);

  // Pointers, so that one list serves to read, set and check the same twelve globals.
  int* flags[] = {&var_CB_injection, &var_CB_spray,   &var_CB_drayer,      &var_CB_germspinch,
                  &var_CB_pusremover, &var_CB_cutton, &var_CB_ice,         &var_CB_cream,
                  &var_CB_fingerspray, &var_CB_bandage, &var_CB_plaster, &var_CB_xray};
  for (int* f : flags) EXPECT_EQ(*f, 0);
  for (int* f : flags) *f = 1;
  // These three differ from their load values of 1, 0 and 1, so a clear that also reset them would
  // be noticed.
  sound_On_Off = 0;
  var_select_leg = 3;
  Bandaid_Color_Tag = 4;
  clearCompletionFlags();
  for (int* f : flags) EXPECT_EQ(*f, 0);
  EXPECT_EQ(sound_On_Off, 0);
  EXPECT_EQ(var_select_leg, 3);
  EXPECT_EQ(Bandaid_Color_Tag, 4);
}
