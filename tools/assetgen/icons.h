// The doctor's tools as flat icons, each drawn in a 100 x 100 box centred on the origin (y down)
// and scaled; the tray buttons, the hints, the board rows and the tool sprites all use them, so a
// tool looks the same wherever the child meets it.
#pragma once

#include "canvas.h"

namespace gen {

enum class Tool { Syringe, WaterSpray, Dryer, Tweezers, PusPump, Cotton, Ice, Cream, MedSpray, BandAid, Xray, Plaster, Shower, Towel, Germ };

// Draws the tool with its middle at (cx, cy), size px across; rotDeg turns it clockwise.
void drawTool(cairo_t* cr, Tool t, double cx, double cy, double size, double rotDeg = 0, bool grey = false);

// A band-aid of design n (1..10): colour and pattern.
void drawBandAid(cairo_t* cr, int design, double cx, double cy, double w, double h, double rotDeg = 0);
// The factor (at most 1) by which a band-aid of w x h turned by rotDeg shrinks to fit, outline
// and a pixel of air included, in a boxW x boxH picture centred on it.
double bandAidFit(double boxW, double boxH, double w, double h, double rotDeg);
Rgb bandAidColor(int design);

}  // namespace gen
