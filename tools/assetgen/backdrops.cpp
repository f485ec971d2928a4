/*
 * Paints one full-screen picture with cairo, chosen by the Backdrop value. Each painter first
 * covers the whole surface with a gradient or flat colour and then lays shapes over it from back
 * to front, so the order of the calls decides what hides what. Shapes from the canvas helpers
 * collect in the context's current path until a fill or stroke uses them up; several gathered
 * before one translucent fill blend as a single shape. Many positions are fixed numbers that fit
 * 768 x 1024, while others scale with w and h.
 */
#include "backdrops.h"

#include <cmath>

namespace gen {

namespace {

// The gradient runs from y = 0 to h in current coordinates, so call this before any translate or
// scale. The context keeps its own reference to the pattern, which is why it can be destroyed
// here.
void vertical(cairo_t* cr, int h, Rgb top, Rgb bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

// The three puffs and the flat base form one path with one fill; filled one by one at 0.92 alpha,
// their overlaps would show. The cloud spans about 2.95 * s across, so s = 46 gives some 136
// units.
void cloud(cairo_t* cr, double x, double y, double s) {
    circle(cr, x - 0.9 * s, y + 0.15 * s, 0.55 * s);
    circle(cr, x, y - 0.2 * s, 0.8 * s);
    circle(cr, x + 0.9 * s, y + 0.15 * s, 0.6 * s);
    roundRect(cr, x - 1.4 * s, y, 2.9 * s, 0.7 * s, 0.35 * s);
    setColor(cr, pal::white, 0.92);
    cairo_fill(cr);
}

// Petals are inked one at a time, so each overlaps the outline of the one before, and the centre
// goes last to cover where they meet. The flower reaches 1.75 * s from its middle, plus half the
// outline.
void flower(cairo_t* cr, double x, double y, double s, Rgb petals) {
    for (int k = 0; k < 5; ++k) {
        double a = k * 2 * M_PI / 5;
        circle(cr, x + std::cos(a) * s, y + std::sin(a) * s, s * 0.75);
        fillInk(cr, petals, 2.5);
    }
    circle(cr, x, y, s * 0.6);
    fillInk(cr, pal::yellow, 2.5);
}

void clinic(cairo_t* cr, int w, int h) {
    vertical(cr, h, pal::mint, rgb8(170, 230, 210));
    // Rows of tiles are staggered like bricks: row 0 starts at x = -32 and row 1 at 0, so even
    // rows begin with a tile cut by the left edge. The last row (y = 704 at height 1024) runs past
    // the wall's end at 737, and the floor painted next covers the excess.
    for (int y = 0; y < h * 0.72; y += 64)
        for (int x = (y / 64) % 2 * 32 - 32; x < w; x += 64) {
            roundRect(cr, x + 4, y + 4, 56, 56, 10);
            setColor(cr, pal::white, 0.25);
            cairo_fill(cr);
        }
    cairo_rectangle(cr, 0, h * 0.72, w, h * 0.28);
    setColor(cr, rgb8(160, 220, 200));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, h * 0.72, w, 10);
    setColor(cr, pal::ink, 0.3);
    cairo_fill(cr);
}

void meadow(cairo_t* cr, int w, int h) {
    vertical(cr, h, rgb8(110, 196, 255), rgb8(205, 240, 255));
    // The sun with soft rays, at the top right: the settings button and its panel open along
    // the top left.
    cairo_save(cr);
    cairo_translate(cr, 652, 122);
    for (int k = 0; k < 12; ++k) {
        // The turns add up: twelve of 30 degrees make a full circle, which leaves the face drawn
        // below upright. Changing the ray count means changing the angle too. Neighbouring rays
        // overlap only within about 56 units of the centre, where the disc of radius 62 hides the
        // doubled white.
        cairo_rotate(cr, M_PI / 6);
        cairo_move_to(cr, 0, -8);
        cairo_line_to(cr, 150, -26);
        cairo_line_to(cr, 150, 26);
        cairo_close_path(cr);
        setColor(cr, pal::white, 0.3);
        cairo_fill(cr);
    }
    circle(cr, 0, 0, 62);
    fillInk(cr, pal::yellow, 6);
    face(cr, 0, 6, 70);
    cairo_restore(cr);
    cloud(cr, 452, 118, 46);
    cloud(cr, 330, 250, 30);
    cloud(cr, 660, 420, 34);
    // hills, the back one with a little clinic on top
    ellipse(cr, w * 0.85, h * 0.86, w * 0.62, h * 0.2);
    fillInk(cr, rgb8(150, 220, 120), 6);
    // The hills scale with w and h but the building does not. At 768 x 1024 the back hill peaks
    // near (653, 676), so walls from y = 640 to 740 stand on it; other sizes would part them.
    roundRect(cr, 560, 640, 130, 100, 10);
    fillInk(cr, pal::white, 5);
    cairo_move_to(cr, 545, 648);
    cairo_line_to(cr, 625, 585);
    cairo_line_to(cr, 705, 648);
    cairo_close_path(cr);
    fillInk(cr, pal::red, 5);
    cairo_rectangle(cr, 614, 660, 22, 54);
    cairo_rectangle(cr, 598, 676, 54, 22);
    setColor(cr, pal::red);
    cairo_fill(cr);
    ellipse(cr, w * 0.1, h * 0.95, w * 0.75, h * 0.2);
    fillInk(cr, pal::green, 6);
    ellipse(cr, w * 0.5, h * 1.08, w * 0.8, h * 0.16);
    fillInk(cr, pal::darkGreen, 6);
    static const Rgb cs[] = {pal::pink, pal::white, pal::orange, pal::purple};
    Lcg r(7);
    // Flowers stand 58 apart with a random shift, and the last two sit 40 higher: number 8 lands
    // around (494, 840) before its shift.
    for (int i = 0; i < 9; ++i) flower(cr, 30 + i * 58 + r.range(-12, 12), 880 + r.range(-40, 30) - (i > 6) * 40, 9, cs[i % 4]);
}

void party(cairo_t* cr, int w, int h) {
    vertical(cr, h, rgb8(255, 224, 140), rgb8(255, 176, 80));
    Lcg r(11);
    for (int i = 0; i < 14; ++i) {  // big soft balloons of light
        circle(cr, r.range(0, w), r.range(0, h), r.range(40, 110));
        setColor(cr, pal::white, 0.13);
        cairo_fill(cr);
    }
    // bunting along the top
    static const Rgb flags[] = {pal::red, pal::sky, pal::green, pal::pink, pal::purple, pal::yellow};
    cairo_move_to(cr, -10, 40);
    cairo_curve_to(cr, w * 0.3, 110, w * 0.7, 110, w + 10, 40);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    for (int i = 0; i < 11; ++i) {
        // Each flag is centred in one of 11 equal slots. The height is a separate parabola, not
        // read from the string's curve: the middle flag has t = 0.5 and y = 40 + 252 * 0.25 = 103.
        // If the string's control points change, this formula must follow.
        double t = (i + 0.5) / 11, x = t * w, y = 40 + 4 * 60 * t * (1 - t) * 1.05;
        cairo_move_to(cr, x - 26, y);
        cairo_line_to(cr, x + 26, y);
        cairo_line_to(cr, x, y + 50);
        cairo_close_path(cr);
        fillInk(cr, flags[i % 6], 3.5);
    }
    static const Rgb cs[] = {pal::pink, pal::sky, pal::green, pal::white, pal::purple};
    for (int i = 0; i < 70; ++i) {
        double x = r.range(0, w), y = r.range(150, h);
        // Odd pieces are stars, even ones small bars. A five-pointed star looks the same after 72
        // degrees, so that range covers every tilt.
        if (i % 2) star(cr, x, y, r.range(7, 13), r.range(3, 5), 5, r.range(0, 72));
        else roundRect(cr, x, y, 8, 16, 3);
        setColor(cr, cs[i % 5], 0.75);
        cairo_fill(cr);
    }
    // Painted after the confetti so that it hides the pieces that fell in the bottom 70 units.
    cairo_rectangle(cr, 0, h - 70, w, 70);  // a floor strip
    fillInk(cr, rgb8(236, 140, 60), 0);
}

void paper(cairo_t* cr, int w, int h) {
    vertical(cr, h, pal::white, pal::cream);
    for (int y = 32; y < h; y += 32)
        for (int x = 32; x < w; x += 32) {
            circle(cr, x, y, 1.6);
            setColor(cr, pal::sky, 0.5);
            cairo_fill(cr);
        }
    // A 6-wide stroke centred 10 units in covers 7 to 13, so the edge of the picture does not cut
    // it.
    roundRect(cr, 10, 10, w - 20, h - 20, 28);
    setColor(cr, pal::sky, 0.8);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

void board(cairo_t* cr, int w, int h) {
    setColor(cr, rgb8(186, 124, 74));
    cairo_paint(cr);
    Lcg r(3);
    for (int y = 0; y < h; y += 18) {  // wood grain of the frame
        // Each move starts a separate line in the same path, and the single stroke after the loop
        // keeps crossing lines from darkening each other. The panel drawn next covers the grain
        // everywhere but on the frame.
        cairo_move_to(cr, 0, y + r.range(0, 8));
        cairo_curve_to(cr, w * 0.3, y + r.range(-6, 6), w * 0.6, y + r.range(-6, 6), w, y + r.range(0, 8));
    }
    setColor(cr, pal::brown, 0.35);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    roundRect(cr, 34, 34, w - 68, h - 68, 30);
    fillInk(cr, rgb8(222, 178, 122), 8);
    for (int i = 0; i < 700; ++i) {  // cork speckles
        // Centres stay 44 from the edges and radii reach 3, which keeps specks clear of the
        // panel's straight outline, whose inner side is at 38.
        circle(cr, r.range(44, w - 44), r.range(44, h - 44), r.range(1, 3));
        setColor(cr, pal::brown, 0.3);
        cairo_fill(cr);
    }
    static const Rgb pins[] = {pal::red, pal::blue, pal::green, pal::yellow};
    // Writing 70.0 makes these sums double; a plain int expression of w or h would be a narrowing
    // error inside the braces.
    const double corners[4][2] = {{70, 70}, {w - 70.0, 70}, {70, h - 70.0}, {w - 70.0, h - 70.0}};
    for (int i = 0; i < 4; ++i) {
        circle(cr, corners[i][0], corners[i][1], 14);
        fillInk(cr, pins[i], 4);
        shine(cr, corners[i][0] - 4, corners[i][1] - 5, 4, 3, 0.8);
    }
}

void splash(cairo_t* cr, int w, int h) {
    vertical(cr, h, rgb8(255, 214, 120), pal::orange);
    double cx = w / 2.0, cy = h * 0.42;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    for (int k = 0; k < 16; ++k) {
        cairo_rotate(cr, M_PI / 8);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 900, -110);
        cairo_line_to(cr, 900, 110);
        cairo_close_path(cr);
        // Every second ray has zero alpha, which leaves eight visible rays with gaps between them.
        // Their length of 900 carries them past the farthest corner, about 707 away at 768 x 1024.
        setColor(cr, pal::white, k % 2 ? 0.14 : 0.0);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    for (int s : {-1, 1}) {  // ears
        // Multiplying the x offsets by s mirrors one set of numbers to both sides. The ears come
        // before the head so that its disc overlaps their lower ends.
        cairo_move_to(cr, cx + s * 60, cy - 120);
        cairo_line_to(cr, cx + s * 130, cy - 235);
        cairo_line_to(cr, cx + s * 150, cy - 50);
        cairo_close_path(cr);
        fillInk(cr, rgb8(240, 120, 30), 8);
        cairo_move_to(cr, cx + s * 82, cy - 118);
        cairo_line_to(cr, cx + s * 126, cy - 195);
        cairo_line_to(cr, cx + s * 134, cy - 90);
        cairo_close_path(cr);
        fillInk(cr, pal::cream, 0);
    }
    circle(cr, cx, cy, 150);
    fillInk(cr, rgb8(240, 120, 30), 8);
    ellipse(cr, cx, cy + 70, 96, 70);
    fillInk(cr, pal::white, 6);
    ellipse(cr, cx, cy + 30, 22, 15);
    fillInk(cr, pal::ink, 0);
    face(cr, cx, cy - 20, 200);
    for (int s : {-1, 1}) {
        ellipse(cr, cx + s * 95, cy + 30, 22, 13);
        setColor(cr, pal::pink, 0.6);
        cairo_fill(cr);
    }
    label(cr, "Tumblefox", cx, h * 0.7, 80, pal::white, 12);
}

}  // namespace

// There is no default case, so compilers that check enum switches can point out a new Backdrop
// without a painter. A value outside the enum draws nothing.
void drawBackdrop(cairo_t* cr, int w, int h, Backdrop kind) {
    switch (kind) {
    case Backdrop::Clinic: clinic(cr, w, h); break;
    case Backdrop::Meadow: meadow(cr, w, h); break;
    case Backdrop::Party: party(cr, w, h); break;
    case Backdrop::Paper: paper(cr, w, h); break;
    case Backdrop::Board: board(cr, w, h); break;
    case Backdrop::Splash: splash(cr, w, h); break;
    }
}

}  // namespace gen
