// The drawing screen's pictures: pencils (one white to be tinted), the twelve brush shapes
// (white, tinted by the game), the two sets of stickers, the panels and their category buttons.
#include "catalogue.h"
#include "icons.h"

#include <cmath>

namespace gen {

// Fills the map with one drawing callback per picture name; nothing is painted here, as each
// callback paints when it is later called with a cairo context and the picture's width and height.
// Families of pictures share one body and differ by a captured number: the pencil kind, the brush
// or sticker index, the category. The captures are copies, because the callbacks outlive this call
// and its locals. Inside a callback the order is the stacking order, so fills come before the ink
// and details that lie on them.
void addDrawingScreenDrawings(PictureMap& m) {
    auto pencil = [](int kind) {  // 0 tintable body, 1 outline only, 2 eraser, 3 rainbow
        return [kind](cairo_t* cr, int w, int h) {
            cairo_move_to(cr, 10, 30);
            cairo_line_to(cr, w / 2.0, 4);
            cairo_line_to(cr, w - 10, 30);
            cairo_line_to(cr, w - 10, h - 6);
            cairo_line_to(cr, 10, h - 6);
            cairo_close_path(cr);
            // The tintable body stops here with plain white and no ink, as a tint would colour the
            // outline and the tip too. Kind 1 passes both fills below, so its body stays
            // transparent inside the outline.
            if (kind == 0) {
                setColor(cr, pal::white);
                cairo_fill(cr);
                return;
            }
            if (kind == 2) {
                setColor(cr, pal::pink);
                // The preserving fill keeps the path alive for the ink stroke below; a plain fill
                // would clear it and leave no outline.
                cairo_fill_preserve(cr);
            } else if (kind == 3) {
                cairo_pattern_t* p = cairo_pattern_create_linear(0, 30, 0, h);
                static const Rgb cs[] = {pal::red, pal::orange, pal::yellow, pal::green, pal::blue, pal::purple};
                // Six stops need five steps: 0, 0.2, 0.4 up to 1. The divisor must stay a double,
                // or the integer division would put the first five stops at 0.
                for (int i = 0; i < 6; ++i) cairo_pattern_add_color_stop_rgb(p, i / 5.0, cs[i].r, cs[i].g, cs[i].b);
                cairo_set_source(cr, p);
                cairo_fill_preserve(cr);
                cairo_pattern_destroy(p);
            }
            setColor(cr, pal::ink);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            // The point is laid over the body a second time, so the wood colour hides the eraser's
            // pink or the rainbow above y = 30.
            cairo_move_to(cr, 10, 30);
            cairo_line_to(cr, w / 2.0, 4);
            cairo_line_to(cr, w - 10, 30);
            cairo_close_path(cr);
            fillInk(cr, rgb8(245, 210, 160), 3);
            shine(cr, 20, 60, 4, 20, 0.4);
        };
    };
    m["pencil-icon01.png"] = pencil(0);
    m["pencil-icon02.png"] = pencil(1);
    m["eraser.png"] = pencil(2);
    m["multicolor.png"] = pencil(3);
    for (int i = 1; i <= 12; ++i)
        m[numbered("Main_Brush_%d.png", i)] = [i](cairo_t* cr, int w, int h) {
            double c = w / 2.0;
            setColor(cr, pal::white);
            // The shape repeats after six numbers: 1 and 7 both reach case 0, where 7 gets a
            // radius of 0.5c instead of 0.9c.
            switch ((i - 1) % 6) {
            case 0: circle(cr, c, c, c * (i > 6 ? 0.5 : 0.9)); break;
            case 1: star(cr, c, c, c * 0.95, c * 0.42, 5); break;
            case 2: heart(cr, c, c + 2, w * 0.95); break;
            case 3: roundRect(cr, w * 0.1, h * 0.1, w * 0.8, h * 0.8, 8); break;
            case 4: star(cr, c, c, c * 0.95, c * 0.7, 12); break;
            case 5:
                // The angles are in radians and differ for x and y, which scatters the dots yet
                // gives the same picture on each run. A dot reaches at most 0.55c + 0.25c = 0.8c
                // from the centre along either axis, so none is cut off.
                for (int k = 0; k < 6; ++k) circle(cr, c + std::cos(k) * c * 0.55, c + std::sin(k * 1.7) * c * 0.55, c * 0.25);
                break;
            }
            cairo_fill(cr);
        };
    for (int set = 1; set <= 2; ++set)
        for (int i = 1; i <= 10; ++i)
            m[numbered(set == 1 ? "Category1_Clip_Art_%d.png" : "Category2_Clip_Art_%d.png", i)] = [set, i](cairo_t* cr, int w, int h) {
                // Drawn in the 100 x 100 frame the sticker shows in, at its pictures' finer grain.
                const double fine = w / 100.0;
                cairo_scale(cr, fine, fine);
                // The width has to follow the scale: a 200 pixel picture is scaled by 2, and its
                // centre is then 50, not 100.
                w = 100;
                static const Rgb cs[] = {pal::yellow, pal::pink, pal::sky, pal::green, pal::orange,
                                         pal::purple, pal::red, pal::teal, pal::lightPink, pal::blue};
                // Ten consecutive numbers give each colour once per set, and the set shifts the
                // start: sticker 1 is orange in set 1 (index 4) and teal in set 2 (index 7).
                Rgb col = cs[(i + set * 3) % 10];
                double c = w / 2.0;
                if (set == 1) {
                    switch ((i - 1) % 5) {
                    case 0: star(cr, c, c + 3, 44, 20, 5); break;
                    case 1: heart(cr, c, c + 4, 92); break;
                    case 2: circle(cr, c, c, 40); break;
                    case 3: star(cr, c, c, 44, 34, 9); break;
                    case 4: roundRect(cr, 10, 14, 80, 72, 22); break;
                    }
                    fillInk(cr, col);
                    face(cr, c, c + 4, 40);
                } else {
                    Tool tools[] = {Tool::BandAid, Tool::Syringe, Tool::Germ, Tool::Cotton, Tool::Xray};
                    circle(cr, c, c, 45);
                    fillInk(cr, col);
                    // Stickers 6 to 10 show the same five tools again, told apart by the 20 passed
                    // here and by the disc colour.
                    drawTool(cr, tools[(i - 1) % 5], c, c, 64, i > 5 ? 20 : 0);
                }
            };
    m["Mainpanel.png"] = [](cairo_t* cr, int w, int h) { buttonFace(cr, 2, 2, w - 4, h - 4, 30, pal::purple); };
    m["panel_down.png"] = [](cairo_t* cr, int w, int h) { buttonFace(cr, 2, 2, w - 4, h - 4, 30, pal::blue); };
    Tool cat[5] = {Tool::Cream, Tool::Cotton, Tool::Germ, Tool::BandAid, Tool::Towel};
    for (int i = 1; i <= 5; ++i)
        m[numbered("Mainpanel_%d_paint.png", i)] = [i, cat](cairo_t* cr, int w, int h) {
            static const Rgb cs[] = {pal::yellow, pal::sky, pal::pink, pal::green, pal::red};
            buttonFace(cr, 4, 4, w - 8, h - 8, 24, cs[i - 1]);
            // Button 1 shows the pencil and button 5 an X; 2 to 4 take Cotton, Germ and BandAid
            // from the array.
            if (i == 1) pencilIcon(cr, w, h);
            else if (i == 5) label(cr, "X", w / 2.0, h / 2.0 - 3, 50, pal::white, 6);
            else drawTool(cr, cat[i - 1], w / 2.0, h / 2.0 - 3, 64);
        };
}

// Draws around a local origin at the button's centre, moved up by 3. The translation comes before
// the rotation, so the pencil turns about that origin; 0.7 radians, about 40 degrees, swings its
// point to the lower left. The save and restore keep the caller's transform unchanged.
void pencilIcon(cairo_t* cr, int w, int h) {
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h / 2.0 - 3);
    cairo_rotate(cr, 0.7);
    roundRect(cr, -10, -30, 20, 50, 4);
    fillInk(cr, pal::orange, 4);
    cairo_move_to(cr, -10, 20);
    cairo_line_to(cr, 0, 36);
    cairo_line_to(cr, 10, 20);
    cairo_close_path(cr);
    fillInk(cr, rgb8(245, 210, 160), 3.5);
    cairo_restore(cr);
}

}  // namespace gen
