// The tools the child drags over the toe, at sprite size. Each is turned and placed so that its
// working end (nozzle, tips, mouth) sits where the game puts the tool's hit marker relative to
// the finger: the sprays and the dryer blow up and to the right, the tweezers pinch at the top.
#include "catalogue.h"
#include "icons.h"

#include <cmath>

namespace gen {

namespace {

// Draws tool t of the given size turned by rotDeg so that its icon point (lx, ly) (100-unit
// icon space) lands on (px, py) of the picture.
void toolWithTipAt(cairo_t* cr, Tool t, double lx, double ly, double px, double py, double size, double rotDeg,
                   bool grey = false) {
    double a = rotDeg * M_PI / 180, s = size / 100;
    double ox = (lx * std::cos(a) - ly * std::sin(a)) * s, oy = (lx * std::sin(a) + ly * std::cos(a)) * s;
    drawTool(cr, t, px - ox, py - oy, size, rotDeg, grey);
}

// The pus pump, 160 x 120, held at its anchor (0.1, 0.3) = (16, 84) with its nozzle at (100, 54):
// the game's tool marker sits 80 right and 30 up of the finger, 4 short of the nozzle.
constexpr double kPumpTipX = 100, kPumpTipY = 54, kPumpMarkerToTipX = 4;
void pusPump(cairo_t* cr, double tipX, double tipY, bool grey) {
    toolWithTipAt(cr, Tool::PusPump, 50, 0, tipX, tipY, 100, -22, grey);
}

// The grey hint shows the pump where its marker meets the game's target marker. The game centres
// the hint at a per-toe place from which the target lies on average (-25, +12) units (y up, the
// five toes within 13 of it, inside the markers' 20-unit reach); the picture is widened around
// its centre so the pump, drawn that far left, keeps its bulb.
constexpr double kHintToTargetX = -25.2, kHintToTargetY = 12.4;
void pusPumpHint(cairo_t* cr, int w, int h) {
    pusPump(cr, w / 2.0 + kHintToTargetX + kPumpMarkerToTipX, h / 2.0 - kHintToTargetY, true);
}

}  // namespace

void addToolSpriteDrawings(PictureMap& m) {
    m["water_spray.png"] = [](cairo_t* cr, int, int) { toolWithTipAt(cr, Tool::WaterSpray, 44, -22, 190, 14, 155, -35); };
    m["water_dryer_obj.png"] = [](cairo_t* cr, int, int) { toolWithTipAt(cr, Tool::Dryer, 46, -14, 204, 30, 160, -35); };
    m["germs_remover.png"] = [](cairo_t* cr, int, int) { toolWithTipAt(cr, Tool::Tweezers, -32, -32, 100, 18, 215, 22); };
    m["pus_remover1.png"] = [](cairo_t* cr, int, int) { pusPump(cr, kPumpTipX, kPumpTipY, false); };
    m["pus_remover_gray.png"] = pusPumpHint;
    // The shower hangs from the top of the screen: pipe down to its head at the bottom, where the
    // game holds it and lets the water out below.
    m["view1_shower.png"] = [](cairo_t* cr, int w, int h) {
        double c = w / 2.0;
        roundRect(cr, c - 10, -10, 20, h - 60.0, 8);
        fillInk(cr, pal::metal, 5);
        roundRect(cr, c - 18, h - 96.0, 36, 22, 6);
        fillInk(cr, pal::metal, 4.5);
        cairo_move_to(cr, c - 96, h - 20.0);
        cairo_curve_to(cr, c - 90, h - 92.0, c + 90, h - 92.0, c + 96, h - 20.0);
        cairo_close_path(cr);
        fillInk(cr, pal::teal, 5);
        roundRect(cr, c - 100, h - 26.0, 200, 18, 9);
        fillInk(cr, pal::metal, 4.5);
        for (int i = -3; i <= 3; ++i) {
            circle(cr, c + i * 24, h - 17.0, 3.5);
            setColor(cr, pal::blue);
            cairo_fill(cr);
        }
        shine(cr, c - 40, h - 62.0, 26, 8, 0.5);
    };
}

}  // namespace gen
