// The front screens' pictures: the big start and play buttons, the title, the settings and
// sound buttons, the back arrow, the four patient cards, the paint and more buttons.
#include "catalogue.h"
#include "foot.h"
#include "icons.h"

namespace gen {

namespace {

// Registers a callback for each front screen picture, to be run later with the picture's context
// and size. Most callbacks lay down a button face first and then build a path for the symbol,
// which is filled and inked on top. The start and play buttons share one layout built around this
// triangle, and the two sound buttons share one generator. The patient cards reuse the foot
// drawing, shrunk, with the same patient data that colours the card. Many symbols use fixed pixel
// positions, so they depend on the size their picture is given.
void playTriangle(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - s * 0.35, cy - s * 0.45);
    cairo_line_to(cr, cx + s * 0.5, cy);
    cairo_line_to(cr, cx - s * 0.35, cy + s * 0.45);
    cairo_close_path(cr);
    fillInk(cr, pal::white, 5);
}

// A corner radius of half the face's height gives the button fully round ends.
void bigButton(cairo_t* cr, int w, int h, Rgb c, const char* text) {
    buttonFace(cr, 4, 4, w - 8, h - 8, (h - 8) / 2.0, c);
    playTriangle(cr, h * 0.55, h / 2.0 - 3, h * 0.5);
    // the word fills the face right of the triangle, never touching it or the rim
    double x0 = h * 0.8 + 8, x1 = w - 18.0;
    // The triangle's tip lies at 0.55h + 0.25h = 0.8h, which is where the word's space starts,
    // plus a gap of 8. At 300 x 100 the space runs from 88 to 282, so the word is centred on 185
    // with 194 to fill.
    label(cr, text, (x0 + x1) / 2, h / 2.0 - 3, h * 0.36, pal::white, 6, x1 - x0);
}

}  // namespace

void addFrontDrawings(PictureMap& m) {
    m["start.png"] = [](cairo_t* cr, int w, int h) { bigButton(cr, w, h, pal::green, "Start"); };
    m["play_portrait.png"] = [](cairo_t* cr, int w, int h) { bigButton(cr, w, h, pal::green, "Play"); };
    m["New_Title.png"] = [](cairo_t* cr, int w, int h) {
        label(cr, "Pebblewick", w / 2.0, h * 0.36, 92, pal::yellow, 14);
        label(cr, "Foot Doctor", w / 2.0, h * 0.72, 58, pal::white, 10);
        // The plasters mirror each other in place and angle, and come after the words so that they
        // lie on top where they meet.
        drawBandAid(cr, 2, w * 0.1, h * 0.72, 90, 36, -30);
        drawBandAid(cr, 3, w * 0.9, h * 0.72, 90, 36, 30);
    };
    m["setting_setting.png"] = [](cairo_t* cr, int w, int h) {
        roundButton(cr, w / 2.0, h / 2.0, 42, pal::blue);
        // Eight points with close radii, 26 and 18, read as the teeth of a cog; the circle in the
        // button's own blue then looks like its hole.
        star(cr, w / 2.0, h / 2.0 - 1, 26, 18, 8, 0);
        fillInk(cr, pal::white, 3);
        circle(cr, w / 2.0, h / 2.0 - 1, 8);
        fillInk(cr, pal::blue, 3);
    };
    // The state is captured by value, since the parameter is gone when the picture is drawn. The
    // symbol is centred on y = 44 whatever the height, so it lines up with the button only in a
    // picture about 88 high.
    auto speaker = [](bool on) {
        return [on](cairo_t* cr, int w, int h) {
            roundButton(cr, w / 2.0, h / 2.0, 42, on ? pal::green : pal::grey);
            cairo_move_to(cr, 24, 36);
            cairo_line_to(cr, 34, 36);
            cairo_line_to(cr, 48, 24);
            cairo_line_to(cr, 48, 64);
            cairo_line_to(cr, 34, 52);
            cairo_line_to(cr, 24, 52);
            cairo_close_path(cr);
            fillInk(cr, pal::white, 3);
            cairo_set_line_width(cr, 5);
            if (on) {
                setColor(cr, pal::white);
                // An arc is joined by a line to any current point, so a new sub-path is begun
                // before each sound wave.
                cairo_new_sub_path(cr);
                cairo_arc(cr, 50, 44, 12, -0.8, 0.8);
                cairo_stroke(cr);
                cairo_new_sub_path(cr);
                cairo_arc(cr, 50, 44, 22, -0.8, 0.8);
                cairo_stroke(cr);
            } else {
                setColor(cr, pal::red);
                cairo_move_to(cr, 56, 34);
                cairo_line_to(cr, 72, 54);
                cairo_move_to(cr, 72, 34);
                cairo_line_to(cr, 56, 54);
                cairo_stroke(cr);
            }
        };
    };
    m["setting_soundon.png"] = speaker(true);
    m["setting_soundof.png"] = speaker(false);
    m["setting_share.png"] = [](cairo_t* cr, int w, int h) {
        roundButton(cr, w / 2.0, h / 2.0, 42, pal::pink);
        // The first entry names the pair type and the other two take it from there.
        for (auto p : {std::pair{30.0, 44.0}, {58.0, 28.0}, {58.0, 60.0}}) {
            circle(cr, p.first, p.second, 8);
            fillInk(cr, pal::white, 3);
        }
        // The links end about 7 from the dots' centres, inside their radius of 8. Drawn after the
        // dots, they cut through the ink rims and join white to white.
        cairo_move_to(cr, 36, 40);
        cairo_line_to(cr, 52, 31);
        cairo_move_to(cr, 36, 48);
        cairo_line_to(cr, 52, 57);
        setColor(cr, pal::white);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    };
    m["Level_Back.png"] = [](cairo_t* cr, int w, int h) {
        buttonFace(cr, 4, 4, w - 8, h - 8, 30, pal::purple);
        // The tip follows the height while the other corners are fixed around y = 43, so the arrow
        // is symmetric at a height of 92.
        cairo_move_to(cr, 22, h / 2.0 - 3);
        cairo_line_to(cr, 52, 18);
        cairo_line_to(cr, 52, 34);
        cairo_line_to(cr, 88, 34);
        cairo_line_to(cr, 88, 52);
        cairo_line_to(cr, 52, 52);
        cairo_line_to(cr, 52, 68);
        cairo_close_path(cr);
        fillInk(cr, pal::white, 4);
    };
    for (const patients::Patient& p : patients::kPatients) {
        // The reference is to the element in the patients table, not to a loop copy, so it stays
        // good after the loop ends.
        m[p.button] = [&p](cairo_t* cr, int w, int h) {
            buttonFace(cr, 4, 4, w - 8, h - 8, 36, colourOf(p.card));
            cairo_save(cr);
            // These transforms build up, and the last one set acts first on the foot's points. The
            // translation already sets the centre, so the layer frame gets a size of 0 by 0. The
            // restore must come before the face, which is placed in card pixels.
            cairo_translate(cr, w / 2.0, h / 2.0 + 10);
            cairo_scale(cr, 0.4, 0.4);
            layerFrame(cr, 0, 0, kLegPos);
            drawFoot(cr, skinOf(p), cuffOf(p), p.cuffStyle);
            cairo_restore(cr);
            face(cr, w / 2.0, 48, 50);
        };
    }
    m["gopaint_new.png"] = [](cairo_t* cr, int w, int h) {
        buttonFace(cr, 4, 4, w - 8, h - 8, 30, pal::purple);
        static const Rgb dots[] = {pal::red, pal::yellow, pal::green, pal::sky};
        // the palette on the left, the word in the rest of the face
        ellipse(cr, 52, h / 2.0 - 2, 34, 28);
        fillInk(cr, pal::white, 4);
        for (int i = 0; i < 4; ++i) {
            // The remainder picks the column and the quotient the row: dot 3 lands at x = 65, y =
            // h/2 + 8. The columns 39 and 65 sit evenly about the palette's centre at 52.
            circle(cr, 39 + (i % 2) * 26, h / 2.0 - 13 + (i / 2) * 21, 7.5);
            fillInk(cr, dots[i], 2.5);
        }
        // A width of 86 around 136 starts at 93, clear of the palette's edge at 86.
        label(cr, "Paint", 136, h / 2.0 - 3, 34, pal::white, 6, 86);
    };
    m["Home_More.png"] = [](cairo_t* cr, int w, int h) {
        roundButton(cr, w / 2.0, h / 2.0, 52, pal::orange);
        // Roof and walls are one closed path, so no ink line runs between them. Only x follows the
        // picture's size; the heights are fixed.
        cairo_move_to(cr, w / 2.0, 26);
        cairo_line_to(cr, w / 2.0 + 32, 54);
        cairo_line_to(cr, w / 2.0 + 22, 54);
        cairo_line_to(cr, w / 2.0 + 22, 80);
        cairo_line_to(cr, w / 2.0 - 22, 80);
        cairo_line_to(cr, w / 2.0 - 22, 54);
        cairo_line_to(cr, w / 2.0 - 32, 54);
        cairo_close_path(cr);
        fillInk(cr, pal::white, 4);
    };
}

}  // namespace gen
