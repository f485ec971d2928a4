// Per-toe places and thresholds of the treatment gestures, in design units (768 x 1024), for
// toes 1..5 as rows 0..4. The gesture code scales them by the scene's ratios. Nothing here
// knows the scene; the build's own placement tables live with the build.
#pragma once

namespace treatment {

struct Point {
  float x, y;
};

// 0..4 for a toe 1..5, -1 for anything else (the gestures then leave toe objects alone).
inline int toeRow(int toe) { return toe >= 1 && toe <= 5 ? toe - 1 : -1; }

// Syringe once the needle is on its spot: part 1 (raw, unscaled), part 2, part 3, plunger marker.
struct SyringePlace {
  Point part1, part2, part3, target;
};
inline constexpr SyringePlace kSyringePlaces[5] = {
    {{195, 659}, {225, 608}, {105, 816}, {102, 823}}, {{244, 574}, {271, 519}, {155, 730}, {159, 720}},
    {{244, 559}, {272, 508}, {152, 718}, {159, 720}}, {{342, 643}, {372, 590}, {251, 799}, {251, 799}},
    {{245, 523}, {273, 473}, {153, 680}, {153, 680}},
};
// The plunger counts as pushed once part 3 is at or below this y.
inline constexpr float kPlungerDoneY[5] = {752, 670, 653, 740, 620};

// Where the germ remover snaps when its tip meets germ 0..3.
inline constexpr Point kGermSnap[5][4] = {
    {{300, 620}, {303, 573}, {304, 526}, {316, 496}}, {{296, 523}, {332, 504}, {279, 470}, {327, 452}},
    {{340, 643}, {339, 586}, {382, 553}, {385, 615}}, {{439, 558}, {406, 526}, {367, 523}, {389, 553}},
    {{308, 341}, {282, 338}, {257, 352}, {284, 360}},
};

// The band-aid put on the toe; rotation and scale 0 mean "leave as it is".
struct BandagePlace {
  float rotation, scale;
  Point bandage, marker;
};
inline constexpr BandagePlace kBandagePlaces[5] = {
    {0, 0, {151, 500}, {340, 434}},     {0, 0.5f, {363, 472}, {353, 397}}, {0, 0.3f, {477, 426}, {391, 499}},
    {20, 0.3f, {553, 374}, {381, 494}}, {20, 0.3f, {620, 297}, {271, 366}},
};
inline constexpr bool kBandageRotates[5] = {false, false, false, true, true};

// A band-aid let go before it reached the toe goes back here.
inline constexpr Point kBandageReturn[5] = {{190, 290}, {386, 526}, {450, 220}, {550, 200}, {700, 200}};

// Pulled-out objects: where a fork and a blue germ land, where the plate waits, and the height
// the fork and the plate leave at.
inline constexpr Point kForkLanding[5] = {{257, 302}, {456, 302}, {540, 200}, {540, 200}, {750, 150}};
inline constexpr Point kForkPlate[5] = {{267, 302}, {456, 302}, {550, 200}, {550, 200}, {750, 160}};
inline constexpr float kForkExitY[5] = {403, 514, 408, 408, 240};

struct BlueGermExit {
  Point landing;
  float offset, plateY, germY, seconds;
};
inline constexpr Point kBlueGermPlate[5] = {{267, 302}, {456, 302}, {550, 200}, {550, 200}, {750, 160}};
inline constexpr BlueGermExit kBlueGermExits[5] = {
    {{257, 302}, 750, 379, 400, 0.3f}, {{456, 302}, 800, 408, 408, 0.2f}, {{540, 200}, 500, 408, 408, 0.2f},
    {{540, 200}, 500, 408, 408, 0.2f}, {{750, 150}, 800, 240, 240, 0.2f},
};

}  // namespace treatment
