// The completion board of both play areas, and the band-aid picker overlay.
#include "catalogue.h"
#include "icons.h"

#include <cmath>

namespace gen {

namespace {

// The pad shows at the window centre; its picture spans these design coordinates.
constexpr int kPadW = 540, kPadH = 600;
// With the window centre at (384, 512), the pad's left edge is at 114 and its top at 812.
constexpr double kPadLeft = 384 - kPadW / 2.0, kPadTop = 512 + kPadH / 2.0;
// padX and padY turn design coordinates, with y up, into pixels of the pad picture, with y down.
// The point (225, 605) becomes (111, 207).
double padX(double x) { return x - kPadLeft; }
double padY(double y) { return kPadTop - y; }

// The rows in the order of the check marks: first column top to bottom, then the second.
constexpr Tool kRows[12] = {Tool::Syringe, Tool::WaterSpray, Tool::Dryer, Tool::Germ,  Tool::PusPump, Tool::Cotton,
                            Tool::Ice,     Tool::Cream,      Tool::MedSpray, Tool::BandAid, Tool::Plaster, Tool::Xray};

// Strokes one path twice, wide in ink and then narrower in colour, so the ink left over forms the
// outline. At s = 36 that is about 2.3 px on each side. The first stroke must preserve the path
// for the second.
void tick(cairo_t* cr, double cx, double cy, double s, Rgb c) {
    cairo_move_to(cr, cx - s * 0.4, cy);
    cairo_line_to(cr, cx - s * 0.1, cy + s * 0.32);
    cairo_line_to(cr, cx + s * 0.45, cy - s * 0.35);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, s * 0.3);
    cairo_stroke_preserve(cr);
    setColor(cr, c);
    cairo_set_line_width(cr, s * 0.17);
    cairo_stroke(cr);
}

void closeButton(cairo_t* cr, int w, int h) {
    roundButton(cr, w / 2.0, h / 2.0, w / 2.0 - 2, pal::red);
    // Both bars of the cross reach 17 percent of the width from the centre, and they sit 1 px
    // above it.
    double a = w * 0.17;
    cairo_move_to(cr, w / 2.0 - a, h / 2.0 - a - 1);
    cairo_line_to(cr, w / 2.0 + a, h / 2.0 + a - 1);
    cairo_move_to(cr, w / 2.0 + a, h / 2.0 - a - 1);
    cairo_line_to(cr, w / 2.0 - a, h / 2.0 + a - 1);
    setColor(cr, pal::white);
    cairo_set_line_width(cr, w * 0.1);
    cairo_stroke(cr);
}

}  // namespace

void addBoardPictures(Catalogue& c) {
    addPicture(c, "NB_pad.png", kPadW, kPadH, [](cairo_t* cr, int w, int h) {
        // clipboard: brown board, white sheet, a clip on top, twelve rows with check boxes
        buttonFace(cr, 4, 22, w - 8, h - 26, 30, pal::brown);
        roundRect(cr, 30, 70, w - 60, h - 110, 14);
        fillInk(cr, pal::cream, 4);
        roundRect(cr, w / 2.0 - 80, 6, 160, 52, 14);
        fillInk(cr, pal::metal, 5);
        circle(cr, w / 2.0, 30, 9);
        fillInk(cr, pal::white, 3);
        label(cr, "Check-up", w / 2.0, 108, 34, pal::blue, 6);
        for (int i = 0; i < 12; ++i) {
            double x = i < 6 ? 225 : 435, y = 605 - 56 * (i % 6);
            double px = padX(x), py = padY(y);
            roundRect(cr, px - 22, py - 22, 44, 44, 10);
            fillInk(cr, pal::white, 3.5);
            drawTool(cr, kRows[i], px + 62, py, 46);
            cairo_move_to(cr, px + 96, py + 18);
            cairo_line_to(cr, px + 170, py + 18);
            setColor(cr, pal::lightGrey);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
        // the track of the progress bar
        roundRect(cr, padX(210) - 8, padY(241) - 18, 350 + 16, 36, 18);
        fillInk(cr, pal::lightGrey, 4);
        star(cr, padX(210) + 350 + 34, padY(241), 24, 11, 5);
        fillInk(cr, pal::yellow, 3.5);
    });
    addPicture(c, "NB_time.png", 350, 28, [](cairo_t* cr, int w, int h) {
        roundRect(cr, 0, 0, w, h, h / 2.0);
        setColor(cr, pal::green);
        cairo_fill(cr);
        roundRect(cr, 6, 4, w - 12, h * 0.3, h * 0.15);
        setColor(cr, pal::white, 0.5);
        cairo_fill(cr);
    });
    addPicture(c, "NB_right.png", 48, 48, [](cairo_t* cr, int w, int h) { tick(cr, w / 2.0 - 1, h / 2.0, 36, pal::green); });
    addPicture(c, "NB_pad_button.png", 100, 100, [](cairo_t* cr, int w, int h) {
        // Drawn smaller and a little down and left within the frame: zoomed onto the big toe,
        // the next two toes' nails reach into the frame's top-left corner and its right edge.
        cairo_translate(cr, 47, 54);
        cairo_scale(cr, 0.83, 0.83);
        cairo_translate(cr, -w / 2.0, -h / 2.0);
        roundButton(cr, w / 2.0, h / 2.0, 48, pal::orange);
        roundRect(cr, 28, 26, 44, 54, 6);
        fillInk(cr, pal::cream, 3.5);
        roundRect(cr, 40, 20, 20, 12, 4);
        fillInk(cr, pal::metal, 3);
        for (int i = 0; i < 3; ++i) tick(cr, 42, 42 + i * 13, 10, pal::green);
    });
    addPicture(c, "playarea_injury_complete_bg.png", 768, 1024, [](cairo_t* cr, int, int) {
        setColor(cr, pal::navy, 0.6);
        cairo_paint(cr);
    });
    addPicture(c, "playarea_injury_complete_close.png", 80, 80, [](cairo_t* cr, int w, int h) { closeButton(cr, w, h); });
    addPicture(c, "playarea_bandaid_close.png", 80, 80, [](cairo_t* cr, int w, int h) { closeButton(cr, w, h); });
    // Picker plate: two rows of five thumbnails at y 640 and 400, x 130..630 step 125.
    addPicture(c, "playarea_bandaid_plate.png", 660, 500, [](cairo_t* cr, int w, int h) {
        buttonFace(cr, 4, 4, w - 8, h - 8, 40, pal::sky);
        roundRect(cr, 24, 70, w - 48, h - 96, 26);
        fillInk(cr, pal::white, 4);
        label(cr, "Pick a band-aid!", w / 2.0, 40, 32, pal::yellow, 6);
        for (int r = 0; r < 2; ++r)
            for (int k = 0; k < 5; ++k) {
                double x = 130 + 125 * k - (384 - w / 2.0), y = (512 + h / 2.0) - (r ? 400 : 640);
                ellipse(cr, x, y + 4, 56, 40);
                setColor(cr, pal::mint);
                cairo_fill(cr);
            }
    });
    for (int i = 1; i <= 10; ++i) {
        addPicture(c, numbered("bandaid_thumb_%d.png", i), 110, 70,
                   [i](cairo_t* cr, int w, int h) {
                       double f = bandAidFit(w, h, w - 8, h - 14, -12);
                       drawBandAid(cr, i, w / 2.0, h / 2.0, (w - 8) * f, (h - 14) * f, -12);
                   });
        addPicture(c, numbered("bandage_on_leg_%d.png", i), 260, 100,
                   [i](cairo_t* cr, int w, int h) { drawBandAid(cr, i, w / 2.0, h / 2.0, w - 8, h - 8); });
    }
}

}  // namespace gen
