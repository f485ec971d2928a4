/*
 * Draws each tool icon as layered cairo shapes around the origin, back to front, so later shapes
 * cover the joins of earlier ones. Callers enter through drawTool, which sets up position, turn
 * and scale, then picks one drawing function; those work in fixed units and may add a rotation of
 * their own. Fill colours pass through g, which either keeps them or turns them into pale greys.
 * The band-aid is drawn separately from real sizes, because the picker and the leg use it in other
 * shapes, and bandAidFit must agree with its outline width.
 */
#include "icons.h"

#include <algorithm>
#include <cmath>

namespace gen {

namespace {

// Takes the weighted brightness and squeezes it into a narrow, slightly blue range: black becomes
// (0.55, 0.56, 0.6) and white (0.85, 0.86, 0.9). A greyed icon therefore keeps its shading but
// loses its hue and most of its contrast.
Rgb g(Rgb c, bool grey) {
    if (!grey) return c;
    double l = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
    return Rgb{0.55 + 0.3 * l, 0.56 + 0.3 * l, 0.6 + 0.3 * l};
}

void syringe(cairo_t* cr, bool gr) {
    // Drawn upright with the needle at negative y; the 45 degree turn then points the needle up
    // and to the right.
    cairo_rotate(cr, M_PI / 4);
    roundRect(cr, -13, -30, 26, 56, 5);
    fillInk(cr, g(pal::white, gr), 4);
    roundRect(cr, -10, -6, 20, 30, 3);
    setColor(cr, g(pal::teal, gr));
    cairo_fill(cr);
    cairo_rectangle(cr, -3, -48, 6, 18);
    fillInk(cr, g(pal::metal, gr), 3);
    roundRect(cr, -20, 26, 40, 7, 3);
    fillInk(cr, g(pal::blue, gr), 3);
    cairo_rectangle(cr, -4, 33, 8, 10);
    fillInk(cr, g(pal::blue, gr), 3);
    roundRect(cr, -14, 42, 28, 7, 3);
    fillInk(cr, g(pal::blue, gr), 3);
}

void sprayGun(cairo_t* cr, Rgb body, Rgb tank, bool gr) {
    roundRect(cr, -30, -8, 40, 50, 10);
    fillInk(cr, g(tank, gr), 4);
    shine(cr, -18, 6, 5, 12);
    cairo_move_to(cr, -24, -8);
    cairo_line_to(cr, -24, -30);
    cairo_line_to(cr, 24, -30);
    cairo_line_to(cr, 34, -22);
    cairo_line_to(cr, 24, -14);
    cairo_line_to(cr, 6, -14);
    cairo_line_to(cr, 6, -8);
    cairo_close_path(cr);
    fillInk(cr, g(body, gr), 4);
    roundRect(cr, 10, -14, 10, 22, 4);
    fillInk(cr, g(body, gr), 3.5);
    circle(cr, 40, -22, 4);
    fillInk(cr, g(pal::sky, gr), 2.5);
}

void dryer(cairo_t* cr, bool gr) {
    roundRect(cr, -6, 0, 18, 44, 7);
    fillInk(cr, g(pal::pink, gr), 4);
    circle(cr, -10, -14, 26);
    fillInk(cr, g(pal::pink, gr), 4);
    roundRect(cr, 8, -28, 36, 28, 6);
    fillInk(cr, g(pal::pink, gr), 4);
    circle(cr, -10, -14, 12);
    fillInk(cr, g(pal::white, gr), 3);
    // The three puffs of air are collected in one path and stroked together below.
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 48, -24 + i * 10);
        cairo_line_to(cr, 58, -26 + i * 10);
    }
    setColor(cr, g(pal::sky, gr));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void tweezers(cairo_t* cr, bool gr) {
    cairo_rotate(cr, -M_PI / 4);
    // The arms are mirror images, s giving the side. Their inner edges end at x = -3 and 3, which
    // leaves a gap of 6 between the tips. The purple joint comes last because it has to cover the
    // ends of both arms.
    for (int s : {-1, 1}) {
        cairo_move_to(cr, 0, 44);
        cairo_curve_to(cr, s * 16, 20, s * 12, -20, s * 3, -46);
        cairo_line_to(cr, s * 9, -46);
        cairo_curve_to(cr, s * 20, -20, s * 24, 20, s * 4, 46);
        cairo_close_path(cr);
        fillInk(cr, g(pal::metal, gr), 3.5);
    }
    roundRect(cr, -8, 36, 16, 12, 4);
    fillInk(cr, g(pal::purple, gr), 3.5);
}

void pusPump(cairo_t* cr, bool gr) {
    ellipse(cr, -22, 0, 22, 26);
    fillInk(cr, g(pal::orange, gr), 4);
    shine(cr, -30, -10, 6, 8);
    roundRect(cr, -4, -7, 46, 14, 6);
    fillInk(cr, g(pal::white, gr), 4);
    cairo_move_to(cr, 42, -4);
    cairo_line_to(cr, 50, -2);
    cairo_line_to(cr, 50, 2);
    cairo_line_to(cr, 42, 4);
    cairo_close_path(cr);
    fillInk(cr, g(pal::metal, gr), 3);
}

void cotton(cairo_t* cr, bool gr) {
    const double p[][3] = {{-16, 6, 18}, {14, 8, 18}, {0, -10, 20}, {-2, 12, 17}};
    // All outlines are stroked before any fill. The white discs of the second pass then hide the
    // ink inside the ball, leaving only the outer 4 units of each 8-unit stroke as one common
    // contour. Doing stroke and fill circle by circle would leave lines across the cotton.
    for (auto& q : p) {
        circle(cr, q[0], q[1], q[2]);
        setColor(cr, pal::ink);
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
    }
    for (auto& q : p) {
        circle(cr, q[0], q[1], q[2]);
        setColor(cr, g(pal::white, gr));
        cairo_fill(cr);
    }
    shine(cr, -6, -16, 8, 4, 0.0);
    circle(cr, 8, 0, 3);
    setColor(cr, g(pal::lightGrey, gr));
    cairo_fill(cr);
}

void ice(cairo_t* cr, bool gr) {
    roundRect(cr, -40, -28, 80, 56, 16);
    fillInk(cr, g(pal::sky, gr), 4);
    for (int i = 0; i < 3; ++i) {
        // Cubes 18 wide start at x -30, -9 and 12, so 3 units separate them; i % 2 drops the
        // middle one by 6.
        roundRect(cr, -30 + i * 21, -14 + (i % 2) * 6, 18, 18, 4);
        fillInk(cr, g(rgb8(220, 244, 255), gr), 3);
    }
    shine(cr, -22, -18, 12, 4);
    roundRect(cr, -12, -36, 24, 10, 4);
    fillInk(cr, g(pal::blue, gr), 3.5);
}

void creamTube(cairo_t* cr, bool gr) {
    cairo_rotate(cr, M_PI / 5);
    cairo_move_to(cr, -18, 40);
    cairo_line_to(cr, 18, 40);
    cairo_line_to(cr, 14, -22);
    cairo_line_to(cr, -14, -22);
    cairo_close_path(cr);
    fillInk(cr, g(pal::white, gr), 4);
    cairo_rectangle(cr, -15, 0, 30, 14);
    setColor(cr, g(pal::green, gr));
    cairo_fill(cr);
    roundRect(cr, -22, 38, 44, 8, 3);
    fillInk(cr, g(pal::lightGrey, gr), 3);
    roundRect(cr, -9, -36, 18, 15, 4);
    fillInk(cr, g(pal::red, gr), 3.5);
    heart(cr, 0, 7, 12);
    setColor(cr, g(pal::white, gr));
    cairo_fill(cr);
}

void medSpray(cairo_t* cr, bool gr) {
    roundRect(cr, -20, -10, 40, 52, 10);
    fillInk(cr, g(pal::green, gr), 4);
    // Both bars of the cross are centred on (0, 19) and filled as one path. Cairo's default
    // winding rule keeps their overlap solid.
    cairo_rectangle(cr, -6, 6, 12, 26);
    cairo_rectangle(cr, -13, 13, 26, 12);
    setColor(cr, g(pal::white, gr));
    cairo_fill(cr);
    roundRect(cr, -8, -24, 16, 15, 3);
    fillInk(cr, g(pal::white, gr), 3.5);
    roundRect(cr, -12, -40, 30, 16, 5);
    fillInk(cr, g(pal::orange, gr), 3.5);
    for (int i = 0; i < 3; ++i) {
        // The droplets grow as they leave the nozzle: radius 3 at (28, -38), 4 at (36, -40) and 5
        // at (44, -30). The i == 1 term lifts the middle one out of line.
        circle(cr, 28 + i * 8, -38 + i * 4 - 6 * (i == 1), 3 + i);
        setColor(cr, g(pal::green, gr), 0.7);
        cairo_fill(cr);
    }
}

void xray(cairo_t* cr, bool gr) {
    circle(cr, -6, -6, 30);
    fillInk(cr, g(pal::navy, gr), 5);
    circle(cr, -6, -6, 20);
    fillInk(cr, g(rgb8(120, 200, 255), gr), 3);
    capsule(cr, -10, -14, -2, 4, 4);
    fillInk(cr, g(pal::white, gr), 2);
    capsule(cr, 18, 18, 40, 40, 9);
    fillInk(cr, g(pal::yellow, gr), 4);
}

void shower(cairo_t* cr, bool gr) {
    roundRect(cr, -6, -46, 12, 40, 5);
    fillInk(cr, g(pal::metal, gr), 4);
    cairo_move_to(cr, -34, 10);
    cairo_curve_to(cr, -30, -16, 30, -16, 34, 10);
    cairo_close_path(cr);
    fillInk(cr, g(pal::teal, gr), 4);
    for (int i = -2; i <= 2; ++i) {
        // The jets start 12 apart and end 15 apart, so they fan out.
        cairo_move_to(cr, i * 12, 18);
        cairo_line_to(cr, i * 15, 40);
    }
    setColor(cr, g(pal::sky, gr));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

void towel(cairo_t* cr, bool gr) {
    roundRect(cr, -40, -28, 80, 56, 8);
    fillInk(cr, g(pal::yellow, gr), 4);
    cairo_set_line_width(cr, 5);
    setColor(cr, g(pal::orange, gr));
    cairo_move_to(cr, -40, 14);
    cairo_line_to(cr, 40, 14);
    cairo_move_to(cr, -40, 22);
    cairo_line_to(cr, 40, 22);
    cairo_stroke(cr);
}

void germ(cairo_t* cr, bool gr) {
    star(cr, 0, 0, 40, 30, 10);
    fillInk(cr, g(pal::green, gr), 4);
    face(cr, 0, 2, 40, false);
}

}  // namespace

// Designs count from 1 and the colours repeat after ten, so 11 looks like 1. d must be at least 1,
// as 0 would give index -1.
Rgb bandAidColor(int d) {
    static const Rgb c[] = {pal::cream, pal::pink, pal::sky, pal::yellow, pal::green,
                            pal::orange, pal::purple, pal::red, pal::teal, pal::lightPink};
    return c[(d - 1) % 10];
}

// Treats the band-aid as a line of length w - h with a disc of radius h / 2 at each end, so w
// should not be less than h. Half the turned line plus the radius and rim gives the half extents
// ex and ey. For 102 x 56 at -12 degrees in a 110 x 70 box, the rim is 3.18, ex about 53.7 and ey
// about 36.0, so the height decides: 35 / 36.0, about 0.97.
double bandAidFit(double boxW, double boxH, double w, double h, double rotDeg) {
    // The outline width here repeats the one drawBandAid uses for the body; change both together.
    double a = rotDeg * M_PI / 180, rim = std::max(2.5, h * 0.06) / 2 + 1.5;
    double ex = std::abs(std::cos(a)) * (w - h) / 2 + h / 2 + rim;
    double ey = std::abs(std::sin(a)) * (w - h) / 2 + h / 2 + rim;
    return std::min({1.0, boxW / 2 / ex, boxH / 2 / ey});
}

void drawBandAid(cairo_t* cr, int d, double cx, double cy, double w, double h, double rotDeg) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, rotDeg * M_PI / 180);
    Rgb body = bandAidColor(d);
    roundRect(cr, -w / 2, -h / 2, w, h, h / 2);
    fillInk(cr, body, std::max(2.5, h * 0.06));
    roundRect(cr, -w * 0.17, -h * 0.34, w * 0.34, h * 0.68, h * 0.12);
    fillInk(cr, pal::white, std::max(2.0, h * 0.04));
    // pattern by design
    cairo_save(cr);
    // The clip to the body's outline trims patterns such as the full-height stripes at the round
    // ends. Cairo can only narrow a clip, so the inner save and restore is what removes it again.
    roundRect(cr, -w / 2, -h / 2, w, h, h / 2);
    cairo_clip(cr);
    // Design 1 has the cream body, on which white decoration would hardly show.
    Rgb deco = (d == 1) ? pal::orange : pal::white;
    setColor(cr, deco, 0.8);
    for (int s : {-1, 1}) {
        // 0.33 w lies about midway between the pad's edge at 0.17 w and the end at 0.5 w.
        double x0 = s * w * 0.33;
        // Five patterns serve ten designs: 2 and 7 both get hearts and differ in body colour.
        switch ((d - 1) % 5) {
        case 0:
            for (int i = 0; i < 3; ++i) circle(cr, x0 + (i - 1) * h * 0.18, (i % 2 ? -1 : 1) * h * 0.14, h * 0.06);
            break;
        case 1: heart(cr, x0, 0, h * 0.45); break;
        case 2: star(cr, x0, 0, h * 0.24, h * 0.1, 5); break;
        case 3:
            for (int i = 0; i < 3; ++i) cairo_rectangle(cr, x0 - h * 0.25 + i * h * 0.2, -h / 2, h * 0.08, h);
            break;
        case 4: circle(cr, x0, 0, h * 0.18); break;
        }
        cairo_fill(cr);
    }
    cairo_restore(cr);
    for (int i = 0; i < 4; ++i) {
        // i % 2 picks the column and the integer division i / 2 the row, giving four holes in the
        // pad.
        circle(cr, -w * 0.08 + (i % 2) * w * 0.16, -h * 0.14 + (i / 2) * h * 0.28, h * 0.035);
        setColor(cr, pal::lightGrey);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void drawTool(cairo_t* cr, Tool t, double cx, double cy, double size, double rotDeg, bool gr) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, rotDeg * M_PI / 180);
    // Scaling comes last, so the icon is sized about its own middle and cx, cy stay in the
    // caller's units. Line widths scale with it: a 4-unit outline is 2 px at size 50.
    cairo_scale(cr, size / 100, size / 100);
    // There is no default case, so a new Tool draws nothing until it gets a case here.
    switch (t) {
    case Tool::Syringe: syringe(cr, gr); break;
    case Tool::WaterSpray: sprayGun(cr, pal::blue, pal::sky, gr); break;
    case Tool::Dryer: dryer(cr, gr); break;
    case Tool::Tweezers: tweezers(cr, gr); break;
    case Tool::PusPump: pusPump(cr, gr); break;
    case Tool::Cotton: cotton(cr, gr); break;
    case Tool::Ice: ice(cr, gr); break;
    case Tool::Cream: creamTube(cr, gr); break;
    case Tool::MedSpray: medSpray(cr, gr); break;
    case Tool::BandAid: drawBandAid(cr, 3, 0, 0, 90, 36, -30); break;
    case Tool::Xray: xray(cr, gr); break;
    case Tool::Plaster: drawBandAid(cr, 1, 0, 0, 56, 80, 0); break;
    case Tool::Shower: shower(cr, gr); break;
    case Tool::Towel: towel(cr, gr); break;
    case Tool::Germ: germ(cr, gr); break;
    }
    cairo_restore(cr);
}

}  // namespace gen
