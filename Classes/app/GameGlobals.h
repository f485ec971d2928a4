// Process-wide game state shared between screens. Plain globals: they take their values when
// the library loads, survive every scene change and trip to the background, and are never saved.
#pragma once
#include <cstdint>

#include "app/Steps.h"

class WemScroll;
class MaskNode;

// Game flow
extern int sound_On_Off;             // 1 sound on, 0 muted
extern int var_select_leg;           // chosen leg picture "leg_%d.png", 1..4; 0 before the first choice
extern int var_which_finger_select;  // injured toe 1..5; 0 before the first treatment scene
extern int var_appdelegate;          // 1 until the first treatment scene of the process is built
extern int Bandaid_Color_Tag;        // chosen band-aid design "bandage_on_leg_%d.png"
extern bool bandaidSelectionCheck;   // picker closed after a choice, band-aid not yet put on

// Completion flags, 0 or 1
extern int var_CB_injection;
extern int var_CB_spray;
extern int var_CB_drayer;
extern int var_CB_germspinch;
extern int var_CB_pusremover;
extern int var_CB_cutton;
extern int var_CB_ice;
extern int var_CB_cream;
extern int var_CB_fingerspray;
extern int var_CB_bandage;
extern int var_CB_plaster;
extern int var_CB_xray;

// Drawing and plaster screens; the pointers do not own their nodes
extern float getposX, getposY;  // lift point of the last activated strip item, window units
extern WemScroll* Paint1_Button_Panel_Menu;
extern WemScroll* Paint2_Button_Panel_Menu;
extern WemScroll* Brush_Button_Panel_Menu;
extern WemScroll* Buttons_Button_Panel_Menu;
extern WemScroll* Stickers_Button_Panel_Menu;
extern MaskNode* Crop_Bg_Belt;

// View scale from the host, percent
extern float ScalePixels;

// Picks the injured toe for a new treatment scene: toe 1 or 2 the first time in a process,
// any of 1..5 afterwards. Draws once from the game's random source.
void chooseInjuredToe();

// The completion flag of a step, 0 or 1.
int& stepFlag(Step s);

// Every completion flag back to 0 (a new patient).
void clearCompletionFlags();

// Back to the values at load (tests that play several "launches" in one process).
void resetGameGlobals();
