/*
 * Renders drawing callbacks to PNG bytes and supplies the cairo shapes, colours and finished parts
 * they draw with. The plain shape functions only add a closed outline to the current path; the
 * caller then fills or strokes it, often through fillInk, which also empties the path. Composite
 * parts such as buttons, faces and labels do their own painting. Colour and line width set by a
 * helper mostly stay on the context, so set them again before painting.
 */
#include "canvas.h"

#include "pngwrite.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace gen {

std::string encodePng(cairo_surface_t* surface) { return writeSmallPng(surface); }

std::string renderPng(int w, int h, const DrawFn& draw) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    // Round joins and caps become the starting style for whatever the callback strokes.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    draw(cr, w, h);
    cairo_destroy(cr);
    // Pending drawing must reach the pixels before the encoder reads them, and the surface must
    // live until encoding is done.
    cairo_surface_flush(s);
    std::string png = encodePng(s);
    cairo_surface_destroy(s);
    return png;
}

void setColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// Alpha applies to the fill alone; the ink outline is opaque. The stroke is centred on the path,
// so a width of 6 adds 3 units outside the shape. A width of zero or less gives no outline. The
// path is used up either way.
void fillInk(cairo_t* cr, Rgb c, double lw, double alpha) {
    setColor(cr, c, alpha);
    if (lw <= 0) {
        cairo_fill(cr);
        return;
    }
    cairo_fill_preserve(cr);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side so the corner arcs cannot cross: a 40 x 10 box
    // asked for 8 gets 5 and ends in half circles.
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

// Only the path is built under the scaling. Restoring before anyone strokes it keeps the outline
// evenly thick, and the path survives because cairo does not save it with the state. Neither
// radius may be zero, as cairo rejects a scale that cannot be inverted.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotDeg) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate, half a step apart: five points make ten corners 36 degrees
        // apart. At rotDeg 0 the first tip points right; -90 turns it to the top.
        double a = rotDeg * M_PI / 180 + i * M_PI / points;
        double r = (i % 2 == 0) ? outer : inner;
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// Four curves run from the bottom tip up the left side to the notch at cy - 0.22 * s and back down
// the right. The heart is about 0.9 * s wide and high, centred on the given point.
void heart(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + 0.45 * s);
    cairo_curve_to(cr, cx - 0.55 * s, cy + 0.05 * s, cx - 0.55 * s, cy - 0.45 * s, cx - 0.25 * s, cy - 0.45 * s);
    cairo_curve_to(cr, cx - 0.1 * s, cy - 0.45 * s, cx, cy - 0.35 * s, cx, cy - 0.22 * s);
    cairo_curve_to(cr, cx, cy - 0.35 * s, cx + 0.1 * s, cy - 0.45 * s, cx + 0.25 * s, cy - 0.45 * s);
    cairo_curve_to(cr, cx + 0.55 * s, cy - 0.45 * s, cx + 0.55 * s, cy + 0.05 * s, cx, cy + 0.45 * s);
    cairo_close_path(cr);
}

// Draws a half circle around each end, turned to the segment's direction, and lets cairo join them
// with the straight sides. If both ends coincide the angle is 0 and the result is a circle.
void capsule(cairo_t* cr, double x0, double y0, double x1, double y1, double r) {
    double a = std::atan2(y1 - y0, x1 - x0);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x1, y1, r, a - M_PI / 2, a + M_PI / 2);
    cairo_arc(cr, x0, y0, r, a + M_PI / 2, a + 3 * M_PI / 2);
    cairo_close_path(cr);
}

void shine(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    ellipse(cr, cx, cy, rx, ry);
    setColor(cr, pal::white, alpha);
    cairo_fill(cr);
}

void label(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill,
           double outline, double maxWidth) {
    cairo_save(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    if (maxWidth > 0 && e.width + outline > maxWidth && e.width > 0) {
        // Shrinks in proportion and measures again, since centring needs the new extents. With
        // size 40, width 300, outline 10 and maxWidth 155 the size becomes 40 * 145 / 300, about
        // 19. A positive maxWidth must exceed the outline.
        cairo_set_font_size(cr, size * (maxWidth - outline) / e.width);
        cairo_text_extents(cr, text.c_str(), &e);
    }
    // Subtracting the bearings centres the visible ink, not the baseline or the advance width.
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
    cairo_text_path(cr, text.c_str());
    if (outline > 0) {
        setColor(cr, pal::ink);
        cairo_set_line_width(cr, outline);
        // The outline goes first so that the fill covers its inner half and the letters keep their
        // full weight.
        cairo_stroke_preserve(cr);
    }
    setColor(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

void buttonFace(cairo_t* cr, double x, double y, double w, double h, double r, Rgb c) {
    // The shadow ends at y + h and the face at y + h - 6, so a 6-unit lip shows below the button,
    // all inside the given box.
    roundRect(cr, x + 2, y + 6, w - 4, h - 6, r);
    setColor(cr, pal::ink, 0.35);
    cairo_fill(cr);
    roundRect(cr, x + 3, y + 3, w - 6, h - 9, r);
    fillInk(cr, c);
    // the shine stays inside the outline, also where the corners are round
    cairo_save(cr);
    roundRect(cr, x + 6, y + 6, w - 12, h - 15, std::max(0.0, r - 3));
    cairo_clip(cr);
    roundRect(cr, x + 12, y + 9, w - 24, (h - 9) * 0.3, r * 0.6);
    setColor(cr, pal::white, 0.35);
    cairo_fill(cr);
    cairo_restore(cr);
}

void roundButton(cairo_t* cr, double cx, double cy, double radius, Rgb c) {
    circle(cr, cx, cy + 3, radius - 3);
    setColor(cr, pal::ink, 0.35);
    cairo_fill(cr);
    circle(cr, cx, cy - 1, radius - 4);
    fillInk(cr, c);
    shine(cr, cx - radius * 0.3, cy - radius * 0.45, radius * 0.35, radius * 0.18, 0.45);
}

void face(cairo_t* cr, double cx, double cy, double s, bool smile) {
    for (int side : {-1, 1}) {
        ellipse(cr, cx + side * 0.22 * s, cy - 0.08 * s, 0.13 * s, 0.16 * s);
        fillInk(cr, pal::white, std::max(1.5, s * 0.04));
        // The 0.03 * s shift is not mirrored, so both pupils look the same way.
        circle(cr, cx + side * 0.22 * s + 0.03 * s, cy - 0.05 * s, 0.07 * s);
        setColor(cr, pal::ink);
        cairo_fill(cr);
    }
    cairo_set_line_width(cr, std::max(1.5, s * 0.06));
    setColor(cr, pal::ink);
    cairo_new_sub_path(cr);
    // Angles grow clockwise on screen because y points down: the smile takes the lower part of its
    // circle, the frown the upper part of one set lower.
    if (smile)
        cairo_arc(cr, cx, cy + 0.1 * s, 0.16 * s, 0.15 * M_PI, 0.85 * M_PI);
    else
        cairo_arc(cr, cx, cy + 0.32 * s, 0.14 * s, 1.2 * M_PI, 1.8 * M_PI);
    cairo_stroke(cr);
}

}  // namespace gen
