// The patient's foot, shared by every picture that must line up with it: the leg pictures, the
// nails, injuries, dirt, plasters, x-rays. Geometry is in the leg layer's design space (units, y
// up) in which the game places the leg picture at (379, 410) and each toe's nail, injury and
// red overlay at fixed points; the toes here are built around those points.
#pragma once

#include "canvas.h"
#include "content/Patients.h"

namespace gen {

struct Vec {
    double x, y;
};

struct Toe {
    Vec centre;    // middle of the toe (where the game puts the reddened-toe overlay)
    Vec nail;      // centre of the nail
    Vec dir;       // unit vector from the toe's root to its tip
    double radius; // half the toe's width
    Vec tip;       // the tip of the toe
    Vec root;      // where the toe joins the foot
    double nailW, nailL;  // nail size across and along the toe
};

const Toe& toe(int t);  // t = 1 (big toe) .. 5 (little toe)

constexpr Vec kLegPos{379, 410};      // where the game puts "leg_%d.png" in the leg layer
constexpr int kLegW = 720, kLegH = 780;  // size of the leg pictures: the big toe reaches y 784
constexpr int kClayW = 736, kClayH = 880;  // the mud over the leg, centred at (385, 361)

// Sets cr so that drawing in leg-layer units (y up) lands in a w x h picture whose centre shows
// the leg-layer point c.
void layerFrame(cairo_t* cr, int w, int h, Vec c);
// In a toe-local frame: origin at p, +y along the toe towards its tip (in a layer frame).
void toeFrame(cairo_t* cr, const Toe& t, Vec p);

void footBodyPath(cairo_t* cr);
void toePath(cairo_t* cr, int t);
// The whole foot: outline, skin, toe creases, nail beds; cuff of the patient's trousers.
void drawFoot(cairo_t* cr, Rgb skin, Rgb cuff, int cuffStyle);
// A nail shape centred on the toe's nail point (in a toe frame at the nail, local units).
void nailPath(cairo_t* cr, double w, double l);

// A patient's colours, from the game's patient rows.
Rgb colourOf(patients::Colour c);
Rgb skinOf(const patients::Patient& p);
Rgb cuffOf(const patients::Patient& p);

}  // namespace gen
