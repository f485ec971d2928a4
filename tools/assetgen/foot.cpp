#include "foot.h"

#include <array>
#include <cmath>

namespace gen {

namespace {

// A toe is a capsule from its root (inside the foot) to the middle of its round end; it is
// made as wide and long as the injuries the game puts on it need, so every wound, germ and
// splinter of that toe lies on it. The overlay centre and the nail stay where the game puts them.
Toe makeToe(Vec centre, Vec nail, Vec root, Vec end, double radius, double nailW, double nailL) {
    Toe t{};
    t.centre = centre;
    t.nail = nail;
    double dx = end.x - root.x, dy = end.y - root.y, len = std::hypot(dx, dy);
    t.dir = {dx / len, dy / len};
    t.radius = radius;
    t.tip = {end.x + t.dir.x * radius, end.y + t.dir.y * radius};
    t.root = root;
    t.nailW = nailW;
    t.nailL = nailL;
    return t;
}

const std::array<Toe, 5>& toes() {
    // Centres and nails are the game's overlay and nail points; root, end and radius cover the
    // places of that toe's injury objects.
    static const std::array<Toe, 5> all = {
        makeToe({174, 558}, {173, 623}, {158, 585}, {179, 671}, 108, 100, 92),
        makeToe({362, 492}, {373, 556}, {350, 452}, {389, 604}, 63, 70, 66),
        makeToe({476, 441}, {494, 497}, {482, 451}, {494, 551}, 61, 62, 58),
        makeToe({557, 358}, {597, 410}, {570, 388}, {593, 428}, 58, 54, 50),
        makeToe({623, 285}, {659, 309}, {621, 309}, {657, 336}, 57, 44, 40),
    };
    return all;
}

// A smooth closed curve through the points (Catmull-Rom as cubic Beziers).
void smoothClosed(cairo_t* cr, const Vec* p, int n) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, p[0].x, p[0].y);
    for (int i = 0; i < n; ++i) {
        Vec p0 = p[(i + n - 1) % n], p1 = p[i], p2 = p[(i + 1) % n], p3 = p[(i + 2) % n];
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6, p2.x - (p3.x - p1.x) / 6,
                       p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
    }
    cairo_close_path(cr);
}

}  // namespace

const Toe& toe(int t) { return toes()[t - 1]; }

void layerFrame(cairo_t* cr, int w, int h, Vec c) {
    cairo_translate(cr, w / 2.0 - c.x, h / 2.0 + c.y);
    cairo_scale(cr, 1, -1);
}

void toeFrame(cairo_t* cr, const Toe& t, Vec p) {
    cairo_translate(cr, p.x, p.y);
    cairo_rotate(cr, std::atan2(t.dir.y, t.dir.x) - M_PI / 2);
}

void footBodyPath(cairo_t* cr) {
    // Top view of a right foot, toes up and fanning to the right, the leg leaving at the bottom.
    // The upper edge runs through the webs between the toes, so the toes grow out of the foot.
    Vec body[16];
    int n = 0;
    body[n++] = {92, 540};
    body[n++] = {100, 430};
    body[n++] = {150, 320};
    body[n++] = {178, 210};
    body[n++] = {170, 60};
    body[n++] = {520, 60};
    body[n++] = {540, 160};
    body[n++] = {630, 215};
    body[n++] = {688, 268};
    for (int t = 5; t >= 2; --t) {
        const Toe& a = toe(t);
        const Toe& b = toe(t - 1);
        body[n++] = {(a.centre.x + b.centre.x) / 2 - (a.dir.x + b.dir.x) * 0.25 * a.radius,
                     (a.centre.y + b.centre.y) / 2 - (a.dir.y + b.dir.y) * 0.25 * a.radius};
    }
    body[n++] = {176, 520};
    smoothClosed(cr, body, n);
}

void toePath(cairo_t* cr, int t) {
    const Toe& o = toe(t);
    Vec end{o.tip.x - o.dir.x * o.radius, o.tip.y - o.dir.y * o.radius};
    capsule(cr, o.root.x, o.root.y, end.x, end.y, o.radius);
}

void nailPath(cairo_t* cr, double w, double l) {
    // Squarish shield: flat-ish base towards the foot, round edge at the tip.
    double hw = w / 2, hl = l / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -hw * 0.85, -hl);
    cairo_curve_to(cr, -hw * 0.3, -hl * 1.12, hw * 0.3, -hl * 1.12, hw * 0.85, -hl);
    cairo_curve_to(cr, hw * 1.05, -hl * 0.2, hw * 1.05, hl * 0.6, hw * 0.7, hl * 0.95);
    cairo_curve_to(cr, hw * 0.3, hl * 1.15, -hw * 0.3, hl * 1.15, -hw * 0.7, hl * 0.95);
    cairo_curve_to(cr, -hw * 1.05, hl * 0.6, -hw * 1.05, -hl * 0.2, -hw * 0.85, -hl);
    cairo_close_path(cr);
}

Rgb colourOf(patients::Colour c) { return rgb8(c.r, c.g, c.b); }
Rgb skinOf(const patients::Patient& p) { return colourOf(p.skin); }
Rgb cuffOf(const patients::Patient& p) { return colourOf(p.cuff); }

void drawFoot(cairo_t* cr, Rgb skin, Rgb cuff, int cuffStyle) {
    Rgb shade{skin.r * 0.86, skin.g * 0.8, skin.b * 0.78};
    // Outline of the union: thick ink strokes first, skin fills over them.
    auto allShapes = [&] {
        footBodyPath(cr);
        for (int t = 1; t <= 5; ++t) toePath(cr, t);
    };
    allShapes();
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, kInk * 2);
    cairo_stroke(cr);
    footBodyPath(cr);
    setColor(cr, skin);
    cairo_fill(cr);
    // Toes: a soft shade line where each toe meets the foot, then the toe over the body.
    for (int t = 5; t >= 1; --t) {
        toePath(cr, t);
        setColor(cr, pal::ink);
        cairo_set_line_width(cr, 3);
        cairo_stroke_preserve(cr);
        setColor(cr, skin);
        cairo_fill(cr);
    }
    // Hide the crease lines inside the body below the toes so the toes grow out of the foot.
    cairo_save(cr);
    footBodyPath(cr);
    cairo_clip(cr);
    for (int t = 1; t <= 5; ++t) {
        const Toe& o = toe(t);
        cairo_save(cr);
        toeFrame(cr, o, o.root);
        ellipse(cr, 0, -o.radius * 0.3, o.radius * 1.02, o.radius * 1.25);
        setColor(cr, skin);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_restore(cr);
    // Knuckle lines and nail beds.
    for (int t = 1; t <= 5; ++t) {
        const Toe& o = toe(t);
        cairo_save(cr);
        toeFrame(cr, o, o.centre);
        setColor(cr, shade);
        cairo_set_line_width(cr, 3);
        for (int k = 0; k < 1; ++k) {
            double y = -o.radius * 0.05;
            cairo_move_to(cr, -o.radius * 0.35, y);
            cairo_curve_to(cr, -o.radius * 0.1, y - 4, o.radius * 0.1, y - 4, o.radius * 0.35, y);
            cairo_stroke(cr);
        }
        cairo_restore(cr);
        cairo_save(cr);
        toeFrame(cr, o, o.nail);
        nailPath(cr, o.nailW * 0.96, o.nailL * 0.96);
        setColor(cr, Rgb{skin.r * 0.95, skin.g * 0.78, skin.b * 0.78});
        cairo_fill(cr);
        cairo_restore(cr);
        // A hint of roundness on each toe.
        cairo_save(cr);
        toeFrame(cr, o, o.centre);
        ellipse(cr, -o.radius * 0.55, o.radius * 0.2, o.radius * 0.12, o.radius * 0.45);
        setColor(cr, pal::white, 0.25);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // Ankle bones and a little arch shading.
    setColor(cr, shade);
    cairo_set_line_width(cr, 4);
    cairo_move_to(cr, 215, 215);
    cairo_curve_to(cr, 235, 240, 265, 240, 280, 220);
    cairo_stroke(cr);
    cairo_move_to(cr, 470, 175);
    cairo_curve_to(cr, 485, 200, 505, 200, 515, 185);
    cairo_stroke(cr);
    // Trouser cuff across the bottom, where the leg leaves the picture.
    cairo_save(cr);
    cairo_move_to(cr, 150, 60);
    cairo_line_to(cr, 160, 150);
    cairo_curve_to(cr, 280, 175, 420, 175, 545, 140);
    cairo_line_to(cr, 545, 60);
    cairo_close_path(cr);
    fillInk(cr, cuff);
    cairo_move_to(cr, 150, 60);
    cairo_line_to(cr, 160, 150);
    cairo_curve_to(cr, 280, 175, 420, 175, 545, 140);
    cairo_line_to(cr, 545, 60);
    cairo_close_path(cr);
    cairo_clip(cr);
    setColor(cr, pal::white, 0.8);
    if (cuffStyle == 0) {
        cairo_set_line_width(cr, 8);
        cairo_move_to(cr, 150, 128);
        cairo_curve_to(cr, 280, 150, 420, 150, 550, 118);
        cairo_stroke(cr);
    } else if (cuffStyle == 1) {
        for (int i = 0; i < 12; ++i) circle(cr, 175 + (i % 6) * 65 + (i / 6) * 30, 95 + (i / 6) * 35, 9);
        cairo_fill(cr);
    } else if (cuffStyle == 2) {
        cairo_set_line_width(cr, 12);
        for (int i = 0; i < 8; ++i) {
            cairo_move_to(cr, 150 + i * 55, 60);
            cairo_line_to(cr, 190 + i * 55, 180);
        }
        cairo_stroke(cr);
    } else {
        for (int i = 0; i < 6; ++i) star(cr, 190 + i * 65, 105 + (i % 2) * 18, 14, 6, 5);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

}  // namespace gen
