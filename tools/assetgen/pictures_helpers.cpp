// Small helpers of the treatment screen that are not tray tools: the pointing hand, the skin
// bump of a splinter, the blue germs, the dish for pulled-out things, the medicine spray bottle
// with its mist, and the x-ray lens (its frame and the brush that opens the view through it).
#include "catalogue.h"

#include <cmath>

namespace gen {

namespace {

// A cartoon glove pointing left; the game rocks it sideways to point at the shower.
void pointingHand(cairo_t* cr, int, int) {
    roundRect(cr, 104, 30, 22, 56, 8);
    fillInk(cr, pal::sky, 4);
    capsule(cr, 14, 40, 74, 40, 12);
    fillInk(cr, pal::white, 4.5);
    roundRect(cr, 52, 24, 58, 66, 24);
    fillInk(cr, pal::white, 4.5);
    for (int i = 0; i < 3; ++i) {
        capsule(cr, 50, 56 + i * 12, 70, 56 + i * 12, 7);
        fillInk(cr, pal::white, 3.5);
    }
    capsule(cr, 70, 22, 96, 16, 10);
    fillInk(cr, pal::white, 4);
}

// Blue germ standing on the skin (the game anchors it at its feet): frame 2 is its usual
// startled look, frame 1 the squashed wiggle in between.
void blueGerm(cairo_t* cr, int w, int h, bool squashed) {
    double cx = w * 0.55, bottom = h - 5, top = squashed ? 26.0 : 14.0, r = squashed ? 15.0 : 13.0;
    for (int s : {-1, 1}) {  // feet and feelers
        capsule(cr, cx + s * 5, bottom - 6, cx + s * 11, bottom - 1, 3.2);
        fillInk(cr, pal::blue, 2.5);
        cairo_move_to(cr, cx + s * 4, top + 4);
        cairo_line_to(cr, cx + s * 10, top - 8);
        setColor(cr, pal::ink);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        circle(cr, cx + s * 10, top - 8, 3.5);
        fillInk(cr, pal::sky, 2);
    }
    capsule(cr, cx, top + r, cx, bottom - r, r);
    fillInk(cr, pal::blue, 3);
    shine(cr, cx - r * 0.4, top + r * 0.7, r * 0.25, r * 0.4, 0.5);
    double fy = top + r + 2;
    if (squashed) {
        for (int s : {-1, 1}) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx + s * 6, fy, 3.5, M_PI, 2 * M_PI);
        }
        setColor(cr, pal::ink);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    } else {
        face(cr, cx, fy, 26, false);
    }
}

}  // namespace

void addHelperDrawings(PictureMap& m) {
    m["playarea_hand.png"] = pointingHand;
    // The torn skin around a splinter; the splinter stands in it from the bottom middle.
    m["playarea_fork_skin.png"] = [](cairo_t* cr, int w, int h) {
        cairo_move_to(cr, 2, h - 3.0);
        cairo_curve_to(cr, 4, 4, w - 4, 4, w - 2, h - 3.0);
        cairo_close_path(cr);
        fillInk(cr, rgb8(250, 150, 150), 2.5);
        ellipse(cr, w / 2.0, h - 9.0, 6, 3.5);
        setColor(cr, pal::darkRed);
        cairo_fill(cr);
    };
    m["new_blue_germ_1.png"] = [](cairo_t* cr, int w, int h) { blueGerm(cr, w, h, true); };
    m["new_blue_germ_2.png"] = [](cairo_t* cr, int w, int h) { blueGerm(cr, w, h, false); };
    // A steel kidney dish.
    m["dust_plate.png"] = [](cairo_t* cr, int w, int h) {
        ellipse(cr, w / 2.0, h / 2.0 + 6, w / 2.0 - 4, h / 2.0 - 10);
        setColor(cr, pal::ink, 0.3);
        cairo_fill(cr);
        ellipse(cr, w / 2.0, h / 2.0, w / 2.0 - 4, h / 2.0 - 10);
        fillInk(cr, pal::metal, 4.5);
        ellipse(cr, w / 2.0, h / 2.0 + 2, w / 2.0 - 22, h / 2.0 - 22);
        fillInk(cr, pal::lightGrey, 3);
        shine(cr, w * 0.32, h * 0.3, w * 0.12, 4, 0.9);
    };
    // The medicine bottle: its pump head's nozzle at the top right corner, where the mist leaves.
    m["drug_spray_botel.png"] = [](cairo_t* cr, int w, int h) {
        roundRect(cr, 14, 70, w - 36, h - 76, 18);
        fillInk(cr, pal::green, 5);
        cairo_rectangle(cr, w / 2.0 - 15, 105, 18, 56);
        cairo_rectangle(cr, w / 2.0 - 34, 124, 56, 18);
        setColor(cr, pal::white);
        cairo_fill(cr);
        shine(cr, 28, 110, 6, 24, 0.5);
        roundRect(cr, w / 2.0 - 22, 50, 32, 24, 5);
        fillInk(cr, pal::white, 4);
        roundRect(cr, w / 2.0 - 30, 10, 48, 42, 10);
        fillInk(cr, pal::orange, 4.5);
        roundRect(cr, w / 2.0 + 10, 12, w / 2.0 - 14, 16, 6);
        fillInk(cr, pal::orange, 4);
        circle(cr, w - 9.0, 20, 4);
        fillInk(cr, pal::white, 2.5);
    };
    // The medicine mist: a fan of green droplets from its lower left corner, at the nozzle.
    m["drug_spray.png"] = [](cairo_t* cr, int w, int h) {
        const double ax = 2, ay = h - 8.0;
        cairo_move_to(cr, ax, ay);
        cairo_line_to(cr, w - 8.0, 3);
        cairo_curve_to(cr, w + 2.0, 14, w + 2.0, h - 14.0, w - 8.0, h - 3.0);
        cairo_close_path(cr);
        setColor(cr, pal::mint, 0.75);
        cairo_fill(cr);
        Lcg r(81);
        for (int i = 0; i < 12; ++i) {
            double t = r.range(0.25, 0.95), x = ax + t * (w - 12), y = ay + t * (h / 2.0 - ay) + r.range(-0.4, 0.4) * t * h;
            circle(cr, x, y, 2 + 3 * t);
            fillInk(cr, pal::green, 1.5, 0.9);
        }
    };
    // The x-ray device: a ring around a clear window, the handle towards the bottom right.
    m["xray_v2_copy.png"] = [](cairo_t* cr, int w, int h) {
        double c = w / 2.0;
        capsule(cr, c + 78, c + 78, w - 20.0, h - 20.0, 13);
        fillInk(cr, pal::yellow, 5);
        circle(cr, c, c, 100);
        circle(cr, c, c, 78);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        fillInk(cr, pal::navy, 5);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        for (int k = 0; k < 8; ++k) {
            double a = k * M_PI / 4 + M_PI / 8;
            circle(cr, c + std::cos(a) * 89, c + std::sin(a) * 89, 4);
            setColor(cr, pal::sky);
            cairo_fill(cr);
        }
        cairo_new_sub_path(cr);
        cairo_arc(cr, c, c, 70, M_PI * 1.1, M_PI * 1.45);
        setColor(cr, pal::white, 0.8);
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
    };
    // The brush that opens the window: opaque where the frame's window is, a little wider.
    m["xray_v2.png"] = [](cairo_t* cr, int w, int h) {
        circle(cr, w / 2.0, h / 2.0, 84);
        setColor(cr, pal::white);
        cairo_fill(cr);
    };
}

}  // namespace gen
