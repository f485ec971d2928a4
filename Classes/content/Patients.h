// The patients as rows: for each leg button of the patient selection screen, its pictures, the
// skin its foot is drawn in, where its button flies in, rocks and goes. The selection screen,
// the play areas' checks of the chosen leg and the asset generator read these rows; a new
// patient is a row here and its pictures. Plain data (the asset generator reads it too).
#pragma once

namespace patients {

struct Point {
  float x, y;
};
struct Colour {
  unsigned char r, g, b;
};

struct Patient {
  const char* button;      // the selection screen's picture, "level_leg_1.png"
  const char* itemName;    // its button's node name, "leg1Item"
  const char* panelName;   // its panel's node name, "leg1Panel"
  int leg;                 // the play areas' picture it leads to: "leg_%d.png"
  Colour skin, cuff;       // the foot's skin and the trouser cuff it is drawn with
  int cuffStyle;           // the cuff's cut, 0..3
  Colour card;             // the face of its button
  Point anchor;            // of the button
  Point start;             // off-screen, design units
  Point place;             // after flying in
  float angle;             // rocking: to +angle, then to -angle
  float firstTime, secondTime;  // seconds of the two rotations
  Point chosen;            // where it goes when it is the one tapped
  float awayX;             // where it goes (y 807) when another one is tapped
};

// Legs 1 and 3 hang left of the centre line, 2 and 4 right; 1 and 2 above, 3 and 4 below.
// Buttons 2 and 3 show the legs that the play areas draw as pictures 3 and 2.
inline constexpr Patient kPatients[] = {
    {"level_leg_1.png", "leg1Item", "leg1Panel", 1, {255, 214, 176}, {77, 150, 255}, 0, {120, 200, 255}, {1, 1}, {-364, 801}, {364, 801},
     5, 1.5f, 1.5f, {550, 674}, -2000},
    {"level_leg_2.png", "leg2Item", "leg2Panel", 3, {198, 134, 90}, {107, 203, 119}, 2, {200, 242, 226}, {0, 1}, {808, 807}, {404, 807},
     3, 1.7f, 1.7f, {196, 670}, 2000},
    {"level_leg_3.png", "leg3Item", "leg3Panel", 2, {240, 182, 134}, {241, 91, 181}, 1, {255, 200, 221}, {1, 1}, {-373, 418}, {373, 418},
     5, 1.3f, 1.7f, {556, 653}, -2000},
    {"level_leg_4.png", "leg4Item", "leg4Panel", 4, {141, 92, 62}, {255, 159, 28}, 3, {255, 210, 63}, {0, 1}, {844, 430}, {422, 430},
     6, 1.6f, 1.6f, {238, 687}, 2000},
};
inline constexpr int kPatientCount = int(sizeof kPatients / sizeof kPatients[0]);

// The row whose play-area picture is leg, or null (no patient chosen yet).
constexpr const Patient* patientOfLeg(int leg) {
  for (const Patient& p : kPatients)
    if (p.leg == leg) return &p;
  return nullptr;
}

}  // namespace patients
