// The plaster screen's pictures: the plaster of each toe and its thumb, the ten paint bottles,
// the round eraser, scissors and done buttons, the two knives and the soft dot of the brush.
#include "catalogue.h"
#include "foot.h"
#include "icons.h"

#include <cmath>

namespace gen {

namespace {

// The plaster of toe t, turned along the toe, as the toe shows it.
void toePlaster(cairo_t* cr, int w, int h, int t, double scale) {
    // The sizes follow the toe's radius r: at scale 1.0 the plaster is 2.6 r long and 2.25 r wide,
    // at 0.55 it is 1.43 r by about 1.24 r.
    const Toe& o = toe(t);
    double len = o.radius * 2.6 * scale, wid = o.radius * 2.25 * scale;
    // x comes before y so that a toe along +y gives 0 and one along +x gives 90. Both calls below
    // take the angle less 90, so 0 becomes -90.
    double ang = std::atan2(o.dir.x, o.dir.y) * 180 / M_PI;  // clockwise from up
    // the picture's box is the layout's: the strip shrinks rather than being cut by its edge
    double fit = bandAidFit(w, h, len, wid, ang - 90);
    // One factor shrinks length and width alike, which keeps the proportions. The angle must be
    // the one given to bandAidFit, since the fit was worked out for that turn.
    drawBandAid(cr, 1, w / 2.0, h / 2.0, len * fit, wid * fit, ang - 90);
}

}  // namespace

// Fills the map by picture name and draws nothing yet. The names must match the size table in
// addPlasterPictures letter for letter, or the lookup misses and the picture ends up as a plain
// tile.
void addPlasterDrawings(PictureMap& m) {
    for (int t = 1; t <= 5; ++t) {
        // Toe 1 has no number in its file names; toes 2 to 5 do, as in Plaster_2.png.
        std::string p = t == 1 ? "Plaster.png" : numbered("Plaster_%d.png", t);
        std::string q = t == 1 ? "Thumb_Plaster.png" : numbered("Thumb_Plaster_%d.png", t);
        // t is captured by value because the function is kept in the map and runs after the loop
        // has ended.
        m[p] = [t](cairo_t* cr, int w, int h) { toePlaster(cr, w, h, t, 1.0); };
        m[q] = [t](cairo_t* cr, int w, int h) { toePlaster(cr, w, h, t, 0.55); };
    }
    static const Rgb bottles[10] = {rgb8(228, 32, 87), rgb8(56, 212, 21), rgb8(114, 57, 255), rgb8(0, 65, 223),
                                    rgb8(118, 18, 73), rgb8(219, 41, 155), rgb8(27, 90, 57), rgb8(0, 169, 223),
                                    rgb8(179, 57, 255), rgb8(229, 29, 51)};
    // Bottles count from 1 and the colours from 0, hence i - 1. Another bottle needs a colour
    // here, a larger bound, and a larger bound in addPlasterPictures too.
    for (int i = 1; i <= 10; ++i) {
        Rgb col = bottles[i - 1];
        m[numbered("Color%d_Bottle.png", i)] = [col](cairo_t* cr, int w, int h) {
            roundRect(cr, 10, 34, w - 20, h - 40, 18);
            fillInk(cr, col, 5);
            // The neck is drawn after the body and reaches from y 8 to 38, lapping 4 over the
            // body's top at 34, so no gap shows between them.
            roundRect(cr, w / 2.0 - 16, 8, 32, 30, 6);
            fillInk(cr, pal::white, 4);
            shine(cr, 30, 58, 8, 16);
        };
    }
    m["BTN_Plaster_Eraser.png"] = [](cairo_t* cr, int w, int h) {
        roundButton(cr, w / 2.0, h / 2.0, w / 2.0 - 2, pal::sky);
        // These are fixed pixels for a 130 by 130 picture: 36 + 58 / 2 = 65 is the middle across.
        // The round button follows w and h but the eraser does not, so a new size needs new
        // numbers.
        roundRect(cr, 36, 46, 58, 36, 8);
        fillInk(cr, pal::pink, 4);
    };
    m["BTN_Plaster_Secer.png"] = [](cairo_t* cr, int w, int h) {
        roundButton(cr, w / 2.0, h / 2.0, w / 2.0 - 2, pal::orange);
        // Each pass draws one half: the blade leans to side s and its ring sits on the opposite
        // side, so the two halves cross at the centre.
        for (int s : {-1, 1}) {
            cairo_move_to(cr, w / 2.0, h / 2.0);
            cairo_line_to(cr, w / 2.0 + s * 22, 24);
            setColor(cr, pal::ink);
            cairo_set_line_width(cr, 9);
            cairo_stroke(cr);
            circle(cr, w / 2.0 - s * 16, h / 2.0 + 24, 12);
            fillInk(cr, pal::white, 5);
        }
    };
    m["BTN_Plaster_Right.png"] = [](cairo_t* cr, int w, int h) {
        roundButton(cr, w / 2.0, h / 2.0, w / 2.0 - 2, pal::green);
        // The tick is one path, so its two strokes join at the corner. It is also in fixed pixels,
        // spanning 36 to 94 across and 44 to 86 down, centred on 65 both ways.
        cairo_move_to(cr, 36, 66);
        cairo_line_to(cr, 56, 86);
        cairo_line_to(cr, 94, 44);
        setColor(cr, pal::white);
        cairo_set_line_width(cr, 14);
        cairo_stroke(cr);
    };
    for (int k = 1; k <= 2; ++k)
        m[numbered("Plaster_Knife%d.png", k)] = [k](cairo_t* cr, int w, int h) {
            // The origin moves to the middle first, so the turn is about the picture's centre and
            // the shapes below can use coordinates around zero.
            cairo_translate(cr, w / 2.0, h / 2.0);
            // Radians, and negative turns anticlockwise: about 34 degrees for knife 1 and 43 for
            // knife 2.
            cairo_rotate(cr, (k == 1 ? -0.6 : -0.75));
            cairo_move_to(cr, -8, -50);
            cairo_line_to(cr, 10, -50);
            cairo_line_to(cr, 10, 10);
            cairo_line_to(cr, -8, 2);
            cairo_close_path(cr);
            fillInk(cr, pal::metal, 4);
            roundRect(cr, -10, 8, 22, 44, 8);
            fillInk(cr, pal::red, 4);
        };
    m["VaccumeDot.png"] = [](cairo_t* cr, int w, int h) {
        // Both circles share the centre, so the fade depends only on distance from it. At 64
        // pixels the radius is 32: nearly solid out to 22.4, then falling to nothing. The corners
        // lie beyond the last stop and stay clear.
        cairo_pattern_t* p = cairo_pattern_create_radial(w / 2.0, h / 2.0, 0, w / 2.0, h / 2.0, w / 2.0);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(p, 0.7, 1, 1, 1, 0.9);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        // The context holds its own reference to the pattern once it is the source; this gives up
        // the one from the create call, which would otherwise leak.
        cairo_pattern_destroy(p);
    };
}

}  // namespace gen
