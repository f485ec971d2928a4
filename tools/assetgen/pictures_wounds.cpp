// What the treatment puts on or takes off the skin: the bruise ring, the scrape and its sprayed
// state, the swelling and its pain flash, the cream, the blood-stained cotton and the wet film.
// Skin marks are softer than tools (thin ink, some transparency) so the toe shows through.
#include "catalogue.h"
#include "icons.h"

#include <cmath>

namespace gen {

namespace {

// A ragged closed blob around (cx, cy); the same seed gives the same outline.
void blob(cairo_t* cr, double cx, double cy, double rx, double ry, unsigned seed, double rough = 0.12) {
    Lcg r(seed);
    const int n = 14;
    double k[n];
    for (double& v : k) v = 1 + r.range(-rough, rough);
    cairo_new_sub_path(cr);
    for (int i = 0; i <= n; ++i) {
        double a0 = (i - 1) * 2 * M_PI / n, a1 = i * 2 * M_PI / n;
        double x1 = cx + std::cos(a1) * rx * k[i % n], y1 = cy + std::sin(a1) * ry * k[i % n];
        if (i == 0) {
            cairo_move_to(cr, x1, y1);
            continue;
        }
        double x0 = cx + std::cos(a0) * rx * k[(i - 1) % n], y0 = cy + std::sin(a0) * ry * k[(i - 1) % n];
        double am = (a0 + a1) / 2, km = (k[(i - 1) % n] + k[i % n]) / 2 * 1.04;
        cairo_curve_to(cr, (x0 + cx + std::cos(am) * rx * km) / 2, (y0 + cy + std::sin(am) * ry * km) / 2,
                       (x1 + cx + std::cos(am) * rx * km) / 2, (y1 + cy + std::sin(am) * ry * km) / 2, x1, y1);
    }
    cairo_close_path(cr);
}

// The scrape: a long graze with scratch lines; sprayed, it turns pale and foamy.
void scrape(cairo_t* cr, int w, int h, bool sprayed) {
    blob(cr, w / 2.0, h / 2.0, w * 0.44, h * 0.36, 21);
    fillInk(cr, sprayed ? rgb8(255, 226, 226) : rgb8(250, 120, 110), 3, 0.92);
    blob(cr, w / 2.0 + 4, h / 2.0 + 2, w * 0.3, h * 0.2, 22, 0.2);
    setColor(cr, sprayed ? pal::white : pal::red, 0.9);
    cairo_fill(cr);
    Lcg r(23);
    for (int i = 0; i < 6; ++i) {
        double x = w * (0.2 + 0.12 * i), y = h * r.range(0.35, 0.6);
        cairo_move_to(cr, x - 12, y + 4);
        cairo_line_to(cr, x + 12, y - 4);
    }
    setColor(cr, sprayed ? rgb8(240, 170, 176) : pal::darkRed);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    if (sprayed)
        for (int i = 0; i < 9; ++i) {
            circle(cr, w * r.range(0.18, 0.82), h * r.range(0.25, 0.75), r.range(4, 8));
            fillInk(cr, pal::white, 1.5);
        }
}

}  // namespace

void addWoundDrawings(PictureMap& m) {
    // A bruise ring across the toe's root, where the blood has clotted.
    m["cloting_ring.png"] = [](cairo_t* cr, int w, int h) {
        blob(cr, w / 2.0, h / 2.0, w * 0.46, h * 0.42, 31);
        setColor(cr, rgb8(150, 70, 160), 0.7);
        cairo_fill(cr);
        blob(cr, w / 2.0, h / 2.0, w * 0.3, h * 0.22, 32, 0.2);
        setColor(cr, rgb8(214, 90, 120), 0.75);
        cairo_fill(cr);
        blob(cr, w / 2.0, h / 2.0, w * 0.46, h * 0.42, 31);
        setColor(cr, pal::ink, 0.5);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    };
    m["red_injury.png"] = [](cairo_t* cr, int w, int h) { scrape(cr, w, h, false); };
    m["white_injury.png"] = [](cairo_t* cr, int w, int h) { scrape(cr, w, h, true); };
    // A puffy red swelling; the ice squeezes it flat from the top.
    m["swelling.png"] = [](cairo_t* cr, int w, int h) {
        blob(cr, w / 2.0, h / 2.0, w * 0.45, h * 0.44, 41, 0.06);
        fillInk(cr, rgb8(255, 120, 130), 3, 0.75);
        blob(cr, w / 2.0 + 3, h / 2.0 + 4, w * 0.28, h * 0.26, 42, 0.08);
        setColor(cr, rgb8(235, 70, 90), 0.6);
        cairo_fill(cr);
        shine(cr, w * 0.35, h * 0.3, w * 0.12, h * 0.07, 0.7);
    };
    // Pain flashes fanning up and right from the bottom-left, where the game anchors it.
    m["painimage.png"] = [](cairo_t* cr, int, int h) {
        const double ox = 30, oy = h - 4;
        for (int k = 0; k < 3; ++k) {
            double a = (-80 + k * 35) * M_PI / 180, len = 100 - k * 6;
            double ux = std::cos(a), uy = std::sin(a), nx = -uy, ny = ux;
            cairo_move_to(cr, ox + ux * 26, oy + uy * 26);
            for (int j = 1; j <= 4; ++j) {
                double d = 26 + (len - 26) * j / 4, s = (j % 2 ? 9 : -9);
                cairo_line_to(cr, ox + ux * d + nx * s, oy + uy * d + ny * s);
            }
            setColor(cr, pal::ink);
            cairo_set_line_width(cr, 13);
            cairo_stroke_preserve(cr);
            setColor(cr, k == 1 ? pal::yellow : pal::red);
            cairo_set_line_width(cr, 6);
            cairo_stroke(cr);
        }
        star(cr, 118, 28, 14, 6, 4, 0);
        fillInk(cr, pal::yellow, 3);
    };
    // A dollop of cream on the toe.
    m["cream.png"] = [](cairo_t* cr, int w, int h) {
        blob(cr, w / 2.0, h / 2.0 + 4, w * 0.44, h * 0.36, 51, 0.1);
        fillInk(cr, rgb8(236, 252, 246), 3.5);
        ellipse(cr, w / 2.0, h / 2.0 - 2, w * 0.26, h * 0.2);
        fillInk(cr, pal::white, 3);
        cairo_new_sub_path(cr);
        cairo_arc(cr, w / 2.0, h / 2.0 - 2, w * 0.12, 0.3, 4.6);
        setColor(cr, pal::mint);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        shine(cr, w * 0.33, h * 0.34, 8, 4, 0.9);
    };
    // The cotton after wiping the wound: the same cotton, stained red.
    m["cutton_color.png"] = [](cairo_t* cr, int w, int h) {
        double s = std::min(w, h) * 0.95 / 100;
        drawTool(cr, Tool::Cotton, w / 2.0, h / 2.0, s * 100);
        const double spots[][3] = {{-8, 4, 13}, {10, 10, 9}, {2, -8, 7}};
        for (int i = 0; i < 3; ++i) {
            blob(cr, w / 2.0 + spots[i][0] * s, h / 2.0 + spots[i][1] * s, spots[i][2] * s, spots[i][2] * s * 0.8, 60 + i, 0.25);
            setColor(cr, i ? pal::red : pal::darkRed, 0.85);
            cairo_fill(cr);
        }
    };
    // The film of water on the finger after the spray; the game fades it in and makes it sway.
    m["water_after_spray.png"] = [](cairo_t* cr, int w, int h) {
        blob(cr, w / 2.0, h / 2.0, w * 0.46, h * 0.46, 71, 0.08);
        setColor(cr, pal::sky, 0.45);
        cairo_fill_preserve(cr);
        setColor(cr, pal::blue, 0.6);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        Lcg r(72);
        for (int i = 0; i < 12; ++i) {
            double x = w * r.range(0.2, 0.8), y = h * r.range(0.2, 0.8), s = r.range(5, 11);
            cairo_move_to(cr, x, y - s * 1.5);
            cairo_curve_to(cr, x + s, y - s * 0.2, x + s, y + s, x, y + s);
            cairo_curve_to(cr, x - s, y + s, x - s, y - s * 0.2, x, y - s * 1.5);
            fillInk(cr, rgb8(200, 236, 255), 2, 0.9);
            circle(cr, x - s * 0.3, y + s * 0.1, s * 0.25);
            setColor(cr, pal::white);
            cairo_fill(cr);
        }
        shine(cr, w * 0.32, h * 0.26, w * 0.14, h * 0.05, 0.6);
    };
}

}  // namespace gen
