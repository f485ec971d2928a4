/*
 * Defines the shared globals and gives the completion flags a second way in, by Step. One table
 * ties each step to the address of its flag, so access by step and access by variable name reach
 * the same int. Clearing walks that table, and the full reset clears through it too.
 */
#include "app/GameGlobals.h"

#include "base/Log.h"
#include "base/Random.h"

int sound_On_Off = 1;
int var_select_leg = 0;
int var_which_finger_select = 0;
int var_appdelegate = 1;
int Bandaid_Color_Tag = 1;
bool bandaidSelectionCheck = false;

int var_CB_injection = 0;
int var_CB_spray = 0;
int var_CB_drayer = 0;
int var_CB_germspinch = 0;
int var_CB_pusremover = 0;
int var_CB_cutton = 0;
int var_CB_ice = 0;
int var_CB_cream = 0;
int var_CB_fingerspray = 0;
int var_CB_bandage = 0;
int var_CB_plaster = 0;
int var_CB_xray = 0;

float getposX = 0, getposY = 0;
WemScroll* Paint1_Button_Panel_Menu = nullptr;
WemScroll* Paint2_Button_Panel_Menu = nullptr;
WemScroll* Brush_Button_Panel_Menu = nullptr;
WemScroll* Buttons_Button_Panel_Menu = nullptr;
WemScroll* Stickers_Button_Panel_Menu = nullptr;
MaskNode* Crop_Bg_Belt = nullptr;

float ScalePixels = 100.0f;

// The draw comes before the branch, so either path uses up exactly one number and a seeded run
// stays in step. With r = 7 the first call gives 7 & 1 = 1, toe 2; a later call gives 7 % 5 = 2,
// toe 3.
void chooseInjuredToe() {
  uint32_t r = pw::gameRandom().next();
  if (var_appdelegate == 1) {
    var_appdelegate = 0;
    var_which_finger_select = int(r & 1u) + 1;
  } else {
    var_which_finger_select = int(r % 5u) + 1;
  }
}

namespace {

struct StepRow {
  const char* name;
  int* flag;
};

// Rows must stand in the order of the Step values, because row() uses the value as the index. A
// missing row would leave a null flag pointer, which clearing would write through.
const StepRow kSteps[kStepCount] = {
    {"var_CB_injection", &var_CB_injection},     {"var_CB_spray", &var_CB_spray},
    {"var_CB_drayer", &var_CB_drayer},           {"var_CB_germspinch", &var_CB_germspinch},
    {"var_CB_pusremover", &var_CB_pusremover},   {"var_CB_cutton", &var_CB_cutton},
    {"var_CB_ice", &var_CB_ice},                 {"var_CB_cream", &var_CB_cream},
    {"var_CB_fingerspray", &var_CB_fingerspray}, {"var_CB_bandage", &var_CB_bandage},
    {"var_CB_plaster", &var_CB_plaster},         {"var_CB_xray", &var_CB_xray},
};

const StepRow& row(Step s) {
  int i = static_cast<int>(s);
  PW_ASSERT(i >= 0 && i < kStepCount, "no such treatment step");
  return kSteps[i];
}

}  // namespace

const char* stepName(Step s) { return row(s).name; }

// Returns the global itself, so assigning to the result changes the flag.
int& stepFlag(Step s) { return *row(s).flag; }

void clearCompletionFlags() {
  for (const StepRow& r : kSteps) *r.flag = 0;
}

// Repeats the initial values given above; a changed default has to be changed in both places.
void resetGameGlobals() {
  sound_On_Off = 1;
  var_select_leg = 0;
  var_which_finger_select = 0;
  var_appdelegate = 1;
  Bandaid_Color_Tag = 1;
  bandaidSelectionCheck = false;
  clearCompletionFlags();
  getposX = getposY = 0;
  // Only the pointers are dropped; the nodes are not deleted here.
  Paint1_Button_Panel_Menu = Paint2_Button_Panel_Menu = Brush_Button_Panel_Menu = nullptr;
  Buttons_Button_Panel_Menu = Stickers_Button_Panel_Menu = nullptr;
  Crop_Bg_Belt = nullptr;
  ScalePixels = 100.0f;
}
