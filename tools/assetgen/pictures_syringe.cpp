// The syringe in three pieces (barrel with needle, the medicine inside, the plunger) and its grey
// ghost. Drawn needle up; the game turns them 150 degrees, so the needle points down-right. The
// pieces line up when all three sit on one point with the plunger 68 units behind it: the needle
// tip is then 104 units ahead of that point, where the game keeps its needle-tip marker.
#include "catalogue.h"

namespace gen {

namespace {

constexpr double kBarrelW = 50;  // outer width of the barrel, px

// Needle, hub, barrel and finger grip; y0 is the needle tip, the picture's axis is x = cx.
void barrel(cairo_t* cr, double cx, double y0, Rgb glass, Rgb grip, Rgb steel, double alpha) {
    roundRect(cr, cx - 2.5, y0, 5, 40, 2);
    fillInk(cr, steel, 2.5, alpha);
    roundRect(cr, cx - 9, y0 + 30, 18, 14, 4);
    fillInk(cr, grip, 3.5, alpha);
    roundRect(cr, cx - kBarrelW / 2, y0 + 40, kBarrelW, 146, 8);
    fillInk(cr, glass, 4.5, alpha);
    for (int i = 0; i < 6; ++i) {  // scale marks
        cairo_move_to(cr, cx + 8, y0 + 62 + i * 20);
        cairo_line_to(cr, cx + kBarrelW / 2 - 6, y0 + 62 + i * 20);
    }
    setColor(cr, pal::ink, 0.45 * alpha);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    roundRect(cr, cx - 33, y0 + 180, 66, 12, 6);
    fillInk(cr, grip, 3.5, alpha);
    roundRect(cr, cx - kBarrelW / 2 + 6, y0 + 50, 7, 100, 3.5);
    setColor(cr, pal::white, 0.8 * alpha);
    cairo_fill(cr);
}

// Rubber stopper, rod and thumb pad; y0 is the stopper's front.
void plunger(cairo_t* cr, double cx, double y0, Rgb rubber, Rgb rod, double alpha) {
    roundRect(cr, cx - 7, y0 + 12, 14, 114, 4);
    fillInk(cr, rod, 3.5, alpha);
    roundRect(cr, cx - 20, y0 + 2, 40, 14, 5);
    fillInk(cr, rubber, 3.5, alpha);
    roundRect(cr, cx - 31, y0 + 122, 62, 12, 6);
    fillInk(cr, rod, 4, alpha);
}

}  // namespace

void addSyringeDrawings(PictureMap& m) {
    m["injection_part1.png"] = [](cairo_t* cr, int w, int) {
        barrel(cr, w / 2.0, 4, rgb8(236, 250, 255), pal::blue, pal::metal, 1.0);
    };
    // The medicine, centred on the barrel; the game shrinks it towards the needle as it goes in.
    m["injection_part2.png"] = [](cairo_t* cr, int w, int) {
        roundRect(cr, w / 2.0 - 17, 28, 34, 47, 5);
        setColor(cr, pal::teal, 0.9);
        cairo_fill(cr);
        roundRect(cr, w / 2.0 - 12, 32, 6, 36, 3);
        setColor(cr, pal::white, 0.6);
        cairo_fill(cr);
    };
    m["injection_part3.png"] = [](cairo_t* cr, int w, int) {
        plunger(cr, w / 2.0, 2, pal::darkRed, pal::blue, 1.0);
    };
    // Where to put the syringe: the whole syringe, plunger pulled out, pale.
    m["injection_gray_hint.png"] = [](cairo_t* cr, int w, int) {
        Rgb pale = rgb8(214, 218, 232);
        barrel(cr, w / 2.0, 12, pal::white, pal::grey, pale, 0.55);
        plunger(cr, w / 2.0, 150, pal::grey, pal::grey, 0.55);
    };
}

}  // namespace gen
