// What the treatment scene has in hand: the modes of Playarea1::selectedTool. The numbers are
// the scene's own (scripts and the state event read them as ints); a tray tool has an in-hand
// value and, once its work is finished, a done value that hideObjectMethod turns into a flag.
// Each mode belongs to one tool (a row of content/ToolCatalogue.h): the scene finds the tool in
// hand by it.
#pragma once

enum class Tool : int {
  None = 0,
  Shower = 1,  // first view
  Towel = 2,
  Syringe = 3,  // tray tools, in hand
  WaterSpray = 4,
  Dryer = 5,
  GermRemover = 6,
  PusRemover = 7,
  Cotton = 8,
  Ice = 9,
  FingerSpray = 11,
  Bandage = 12,
  ForkHeld = 14,  // pull-outs
  BlueGermHeld = 15,
  SyringePlaced = 100,  // the needle reached its spot
  PlungerHeld = 101,    // the finger is on the placed syringe's plunger
  SyringeDone = 102,
  WaterSprayDone = 200,
  DryerDone = 300,
  GermRemoverOnGerm = 600,  // the tip sits on a germ; the next tap pinches
  PusRemoverDone = 700,
  CottonDone = 800,
  IceDone = 900,
  FingerSprayDone = 1100,
  BandageDone = 1200,
  Xray = 1300,
};

inline constexpr int toolNumber(Tool t) { return static_cast<int>(t); }
