// The tool tray, its kit buttons, the hints and the shortcut buttons of the play areas.
#include "catalogue.h"
#include "icons.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "content/ToolCatalogue.h"

namespace gen {

namespace {

// The drawing of each tray button, by its tag (the buttons themselves are the rows of the
// game's tool catalogue).
struct ButtonArt {
    int tag;
    Tool tool;
    Rgb face;
};
constexpr ButtonArt kButtonArt[] = {
    {5001, Tool::Syringe, pal::yellow}, {5002, Tool::WaterSpray, pal::sky}, {5003, Tool::Dryer, pal::lightPink},
    {5004, Tool::Tweezers, pal::mint},  {5005, Tool::PusPump, pal::yellow}, {5006, Tool::Cotton, pal::sky},
    {5007, Tool::Ice, pal::mint},       {5008, Tool::Cream, pal::lightPink}, {5009, Tool::MedSpray, pal::yellow},
    {5010, Tool::BandAid, pal::sky},    {5011, Tool::Xray, pal::mint},      {5012, Tool::Plaster, pal::lightPink},
};

// Returns a reference into the constant table, so it stays valid. A tray button whose tag has no
// row ends the whole run with status 1, so a new button in the game's catalogue needs a row above.
const ButtonArt& artOf(const tools::TrayButton& b) {
    for (const ButtonArt& a : kButtonArt)
        if (a.tag == b.tag) return a;
    std::fprintf(stderr, "pw_assetgen: no drawing for the tray button %s\n", b.name);
    std::exit(1);
}

void kitCase(cairo_t* cr, int w, int h, bool open) {
    // The case takes what is left below y, 8 px short of the bottom. At 130 x 120 it is 82 high
    // when closed and 72 when open, where the lid fills y = 6 to 40 and meets the case.
    double x = 10, y = open ? 40 : 30, cw = w - 20, ch = h - y - 8;
    // The handle goes first because the case face is painted over its lower end, and the open lid
    // over the rest. The white box inside the dark one makes it look hollow.
    roundRect(cr, w / 2.0 - 22, y - 18, 44, 24, 8);
    fillInk(cr, pal::ink, 0);
    roundRect(cr, w / 2.0 - 14, y - 12, 28, 14, 5);
    setColor(cr, pal::white);
    cairo_fill(cr);
    if (open) {
        roundRect(cr, x + 6, 6, cw - 12, 34, 8);
        fillInk(cr, rgb8(220, 70, 70));
    }
    buttonFace(cr, x, y, cw, ch, 16, pal::red);
    double cx = w / 2.0, cy = y + ch / 2.0, a = ch * 0.22;
    // Two bars in one path, filled once. Both run the same way round, so under cairo's default
    // winding rule their overlap in the middle is filled too. For ch = 82, a is about 18, giving
    // bars about 36 long and 14 wide.
    cairo_rectangle(cr, cx - a / 2.5, cy - a, a / 1.25, 2 * a);
    cairo_rectangle(cr, cx - a, cy - a / 2.5, 2 * a, a / 1.25);
    setColor(cr, pal::white);
    cairo_fill(cr);
}

void arrow(cairo_t* cr, double cx, double cy, double s, Rgb c) {
    cairo_move_to(cr, cx - s * 0.45, cy - s * 0.18);
    cairo_line_to(cr, cx + s * 0.05, cy - s * 0.18);
    cairo_line_to(cr, cx + s * 0.05, cy - s * 0.42);
    cairo_line_to(cr, cx + s * 0.48, cy);
    cairo_line_to(cr, cx + s * 0.05, cy + s * 0.42);
    cairo_line_to(cr, cx + s * 0.05, cy + s * 0.18);
    cairo_line_to(cr, cx - s * 0.45, cy + s * 0.18);
    cairo_close_path(cr);
    fillInk(cr, c, 4);
}

}  // namespace

void addTrayPictures(Catalogue& c) {
    tools::forEachTrayButton([&](const tools::TrayButton& b) {
        const ButtonArt art = artOf(b);
        addPicture(c, b.picture, 120, 120, [art](cairo_t* cr, int w, int h) {
            buttonFace(cr, 4, 4, w - 8, h - 8, 26, art.face);
            drawTool(cr, art.tool, w / 2.0, h / 2.0 - 2, 82);
        });
    });
    addPicture(c, "item_btn_blank.png", 120, 120, [](cairo_t* cr, int w, int h) {
        roundRect(cr, 8, 8, w - 16, h - 16, 24);
        setColor(cr, pal::white, 0.35);
        cairo_fill_preserve(cr);
        double dash[] = {10, 8};
        // Ten units on, eight off. The dash stays set on the context, so a line stroked after it
        // in this drawing would be dashed too.
        cairo_set_dash(cr, dash, 2, 0);
        setColor(cr, pal::ink, 0.6);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    });
    tools::forEachTrayButton([&](const tools::TrayButton& b) {
        // Zero means the button has no hint; any other value numbers the file, so 3 gives
        // hint_3.png.
        if (!b.hint) return;
        const Tool tool = artOf(b).tool;
        addPicture(c, numbered("hint_%d.png", b.hint), 180, 150, [tool](cairo_t* cr, int w, int h) {
            // speech bubble with its tail to the left, the tool and a "rub here" swoosh
            cairo_move_to(cr, 8, h * 0.62);
            cairo_line_to(cr, 34, h * 0.5);
            cairo_line_to(cr, 34, h * 0.72);
            cairo_close_path(cr);
            fillInk(cr, pal::white, 4);
            roundRect(cr, 28, 8, w - 36, h - 16, 30);
            fillInk(cr, pal::white, 5);
            cairo_move_to(cr, 34, h * 0.5);
            cairo_line_to(cr, 34, h * 0.72);
            setColor(cr, pal::white);
            cairo_set_line_width(cr, 6);
            cairo_stroke(cr);
            drawTool(cr, tool, w * 0.45, h * 0.5, 84);
            setColor(cr, pal::orange);
            cairo_set_line_width(cr, 6);
            cairo_new_sub_path(cr);
            // cairo's y axis points down, so the arc runs clockwise on screen, from 108 degrees
            // before the rightmost point to 108 after it, and ends at the lower left.
            cairo_arc(cr, w * 0.72, h * 0.5, 26, -M_PI * 0.6, M_PI * 0.6);
            cairo_stroke(cr);
            // An open arrowhead of two strokes at the arc's end: at 180 x 150 the arc stops near
            // (121.6, 99.7) and the head's corner lies near (117.6, 103.7).
            cairo_move_to(cr, w * 0.72 - 8 + 26 * std::cos(M_PI * 0.6), h * 0.5 + 26 * std::sin(M_PI * 0.6) - 14);
            cairo_line_to(cr, w * 0.72 + 26 * std::cos(M_PI * 0.6) - 4, h * 0.5 + 26 * std::sin(M_PI * 0.6) + 4);
            cairo_line_to(cr, w * 0.72 + 26 * std::cos(M_PI * 0.6) + 14, h * 0.5 + 26 * std::sin(M_PI * 0.6) - 6);
            cairo_stroke(cr);
        });
    });
    addPicture(c, "setting_close.png", 130, 120, [](cairo_t* cr, int w, int h) { kitCase(cr, w, h, false); });
    addPicture(c, "setting_open.png", 130, 120, [](cairo_t* cr, int w, int h) { kitCase(cr, w, h, true); });
    addPicture(c, "setting_open_dummy.png", 150, 150, [](cairo_t* cr, int w, int h) {
        kitCase(cr, w, h, true);
        star(cr, 30, 30, 14, 6, 5);
        star(cr, w - 26, 40, 10, 4, 5);
        setColor(cr, pal::yellow);
        cairo_fill(cr);
    });
    addPicture(c, "Suitcase_Next btn.png", 120, 110, [](cairo_t* cr, int w, int h) {
        // With 10 px less height the case ends at y = 92 of 110, and the arrow, reaching down to
        // about 105, hangs over its corner.
        kitCase(cr, w, h - 10, false);
        arrow(cr, w - 30, h - 22, 40, pal::green);
    });
    addPicture(c, "setting_menu.png", 90, 90, [](cairo_t* cr, int w, int h) {
        roundButton(cr, w / 2.0, h / 2.0, 42, pal::purple);
        for (int i = 0; i < 4; ++i) {
            // i % 2 picks the column and i / 2 the row, so i = 3 lands at (47, 46). A step of 22
            // leaves 5 px between the 17 px squares.
            roundRect(cr, 25 + (i % 2) * 22, 24 + (i / 2) * 22, 17, 17, 4);
            fillInk(cr, pal::white, 2.5);
        }
    });
    addPicture(c, "share_next_btn.png", 90, 90, [](cairo_t* cr, int w, int h) {
        roundButton(cr, w / 2.0, h / 2.0, 42, pal::green);
        arrow(cr, w / 2.0 + 2, h / 2.0 - 1, 48, pal::white);
    });
}

}  // namespace gen
