// The foot and everything drawn onto a toe: legs, nails, wounds, dirt, pus, red toes, x-rays.
#include "catalogue.h"
#include "foot.h"

#include <cmath>
#include <cstdio>

namespace gen {

namespace {

// Mud and dirt: dark, greyish earth with pale grit, so it shows on the lightest and on the
// darkest skin alike.
constexpr Rgb kEarth = rgb8(62, 52, 34), kWetEarth = rgb8(84, 70, 44), kClod = rgb8(40, 33, 22),
              kGrit = rgb8(214, 204, 170);

// Where the game puts each toe's wound, dirt and pus in the leg layer (toes 1..5).
constexpr Vec kInjury[5] = {{208, 626}, {359, 557}, {499, 496}, {591, 420}, {659, 317}};
constexpr Vec kDust[5] = {{203, 623}, {358, 557}, {500, 497}, {588, 421}, {658, 316}};
constexpr Vec kPus[5] = {{230, 622}, {347, 561}, {505, 505}, {591, 422}, {655, 320}};

// The zoom onto each toe: pivot anchor of the 768 x 1024 leg layer, scale, and the layer's
// position after the zoom; and where the game shows the toe's x-ray picture.
struct Zoom {
    Vec anchor;
    double scale;
    Vec layerPos;
    Vec xrayPos, xrayAnchor;
};
constexpr Zoom kZoom[5] = {
    {{0.7, 0.7}, 1.3, {300, 0}, {751, 755}, {0.67, 0.65}},
    {{0.6, 0.6}, 1.5, {50, 0}, {445, 739}, {0.6, 0.6}},
    {{0.7, 0.7}, 1.6, {-50, 250}, {420, 1100}, {0.7, 0.7}},
    {{0.9, 0.5}, 1.9, {-50, 250}, {558, 916}, {0.9, 0.5}},
    {{0.9, 0.5}, 1.7, {-300, 220}, {318, 868}, {0.9, 0.5}},
};
constexpr int kXrayW = 640, kXrayH = 768;  // tall enough to fill the lens at every toe, wobble included

// Side of the square reddened-toe picture, centred on the toe's overlay point, that holds the
// whole toe.
int toeBox(int t) {
    const Toe& o = toe(t);
    Vec end{o.tip.x - o.dir.x * o.radius, o.tip.y - o.dir.y * o.radius};
    double a = std::hypot(end.x - o.centre.x, end.y - o.centre.y);
    double b = std::hypot(o.root.x - o.centre.x, o.root.y - o.centre.y);
    return int(2 * (std::max(a, b) + o.radius) + 12) & ~1;
}

void drawNail(cairo_t* cr, const Toe& o, bool broken) {
    cairo_save(cr);
    toeFrame(cr, o, o.nail);
    double w = o.nailW, l = o.nailL;
    if (!broken) {
        nailPath(cr, w, l);
        fillInk(cr, rgb8(255, 232, 232), 3.5);
        // the white tip and a shine
        cairo_save(cr);
        nailPath(cr, w, l);
        cairo_clip(cr);
        cairo_rectangle(cr, -w, l * 0.28, 2 * w, l);
        setColor(cr, pal::white);
        cairo_fill(cr);
        cairo_restore(cr);
        ellipse(cr, -w * 0.2, -l * 0.05, w * 0.1, l * 0.25);
        setColor(cr, pal::white, 0.8);
        cairo_fill(cr);
    } else {
        // A cracked nail with a chip off its tip.
        cairo_new_sub_path(cr);
        cairo_move_to(cr, -w * 0.42, -l * 0.5);
        cairo_line_to(cr, w * 0.42, -l * 0.5);
        cairo_line_to(cr, w * 0.5, l * 0.1);
        cairo_line_to(cr, w * 0.3, l * 0.22);
        cairo_line_to(cr, w * 0.38, l * 0.4);
        cairo_line_to(cr, w * 0.08, l * 0.32);
        cairo_line_to(cr, -w * 0.1, l * 0.5);
        cairo_line_to(cr, -w * 0.28, l * 0.3);
        cairo_line_to(cr, -w * 0.5, l * 0.38);
        cairo_line_to(cr, -w * 0.5, -l * 0.2);
        cairo_close_path(cr);
        fillInk(cr, rgb8(236, 214, 176), 3.5);
        setColor(cr, pal::ink);
        cairo_set_line_width(cr, 3);
        cairo_move_to(cr, w * 0.08, l * 0.32);
        cairo_line_to(cr, -w * 0.02, l * 0.05);
        cairo_line_to(cr, w * 0.12, -l * 0.12);
        cairo_line_to(cr, -w * 0.05, -l * 0.35);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void drawWound(cairo_t* cr, double size, bool healed, unsigned seed) {
    Lcg rnd(seed);
    if (!healed) {
        ellipse(cr, 0, 0, size * 0.42, size * 0.32);
        fillInk(cr, pal::red, 3);
        ellipse(cr, size * 0.02, size * 0.02, size * 0.26, size * 0.17);
        setColor(cr, pal::darkRed);
        cairo_fill(cr);
        for (int i = 0; i < 5; ++i) {
            circle(cr, rnd.range(-0.3, 0.3) * size, rnd.range(-0.22, 0.22) * size, size * rnd.range(0.03, 0.06));
            setColor(cr, rgb8(120, 20, 36));
            cairo_fill(cr);
        }
        shine(cr, -size * 0.15, -size * 0.14, size * 0.1, size * 0.05, 0.6);
    } else {
        ellipse(cr, 0, 0, size * 0.34, size * 0.24);
        fillInk(cr, rgb8(255, 170, 170), 3);
        cairo_set_line_width(cr, 3);
        setColor(cr, rgb8(214, 96, 110));
        cairo_move_to(cr, -size * 0.2, 0);
        cairo_line_to(cr, size * 0.2, 0);
        for (int i = -2; i <= 2; ++i) {
            cairo_move_to(cr, i * size * 0.08, -size * 0.06);
            cairo_line_to(cr, i * size * 0.08, size * 0.06);
        }
        cairo_stroke(cr);
    }
}

void drawDirt(cairo_t* cr, double size, unsigned seed, double alphaScale) {
    Lcg rnd(seed);
    for (int i = 0; i < 14; ++i) {
        double x = rnd.range(-0.36, 0.36) * size, y = rnd.range(-0.36, 0.36) * size;
        double r = size * rnd.range(0.06, 0.14);
        ellipse(cr, x, y, r * 1.2, r);
        setColor(cr, i % 3 == 0 ? kWetEarth : kEarth, 0.85 * alphaScale);
        cairo_fill(cr);
    }
    for (int i = 0; i < 10; ++i) {
        circle(cr, rnd.range(-0.42, 0.42) * size, rnd.range(-0.42, 0.42) * size, size * 0.03);
        setColor(cr, i % 2 ? kClod : kGrit, 0.9 * alphaScale);
        cairo_fill(cr);
    }
}

void drawPus(cairo_t* cr, double size) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4;
        double r = size * (i % 2 ? 0.34 : 0.42);
        cairo_arc(cr, r * std::cos(a) * 0.6, r * std::sin(a) * 0.6, size * 0.2, a - 1.2, a + 1.2);
    }
    cairo_close_path(cr);
    fillInk(cr, rgb8(214, 226, 90), 3);
    circle(cr, size * 0.05, size * 0.05, size * 0.16);
    setColor(cr, rgb8(240, 240, 150));
    cairo_fill(cr);
    shine(cr, -size * 0.12, -size * 0.14, size * 0.08, size * 0.05, 0.7);
}

// The foot's bones for the x-ray, in leg-layer units.
void drawBones(cairo_t* cr, bool healedAll, int brokenToe) {
    setColor(cr, rgb8(16, 30, 70));
    cairo_paint(cr);
    // Soft glow of the flesh.
    footBodyPath(cr);
    for (int t = 1; t <= 5; ++t) toePath(cr, t);
    setColor(cr, rgb8(60, 100, 170), 0.55);
    cairo_fill(cr);
    for (int t = 1; t <= 5; ++t) {
        const Toe& o = toe(t);
        double len = std::hypot(o.tip.x - o.root.x, o.tip.y - o.root.y);
        cairo_save(cr);
        toeFrame(cr, o, o.root);
        double w = o.radius * 0.42;
        // Metatarsal running down into the foot, then three phalanges up the toe.
        capsule(cr, 0, -len * 1.1, 0, -len * 0.12, w * 0.9);
        fillInk(cr, rgb8(236, 244, 255), 2.5);
        double seg[3] = {0.34, 0.28, 0.22};
        double y = 0.0;
        for (int k = 0; k < 3; ++k) {
            double y1 = y + len * seg[k];
            bool crack = (t == brokenToe && k == 2 && !healedAll);
            capsule(cr, 0, y + w * 0.8, 0, y1 - w * 0.2, w * (1.0 - 0.12 * k));
            fillInk(cr, crack ? rgb8(255, 190, 190) : rgb8(236, 244, 255), 2.5);
            if (crack) {
                setColor(cr, pal::red);
                cairo_set_line_width(cr, 4);
                cairo_move_to(cr, -w, (y + y1) / 2 - 4);
                cairo_line_to(cr, -w * 0.2, (y + y1) / 2 + 5);
                cairo_line_to(cr, w * 0.3, (y + y1) / 2 - 5);
                cairo_line_to(cr, w, (y + y1) / 2 + 3);
                cairo_stroke(cr);
            }
            y = y1 + w * 0.4;
        }
        cairo_restore(cr);
    }
    // Ankle bones.
    ellipse(cr, 340, 170, 110, 60);
    fillInk(cr, rgb8(220, 232, 250), 2.5);
    ellipse(cr, 300, 290, 70, 45);
    fillInk(cr, rgb8(220, 232, 250), 2.5);
    ellipse(cr, 440, 270, 60, 40);
    fillInk(cr, rgb8(220, 232, 250), 2.5);
}

// Sets cr so that leg-layer drawing lands in the x-ray picture of toe t, as the zoomed view shows it.
void xrayFrame(cairo_t* cr, int t) {
    const Zoom& z = kZoom[t - 1];
    Vec pivot{768 * z.anchor.x, 1024 * z.anchor.y};
    // screen = layerPos + pivot + s (p - pivot); the x-ray picture is drawn at the same scale.
    Vec q{(z.xrayPos.x - z.layerPos.x - pivot.x) / z.scale + pivot.x,
          (z.xrayPos.y - z.layerPos.y - pivot.y) / z.scale + pivot.y};
    Vec centre{q.x + (0.5 - z.xrayAnchor.x) * kXrayW, q.y + (0.5 - z.xrayAnchor.y) * kXrayH};
    layerFrame(cr, kXrayW, kXrayH, centre);
}

}  // namespace

std::string numbered(const char* pattern, int n) {
    char buf[128];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

void addFootPictures(Catalogue& c) {
    for (int leg = 1; leg <= 4; ++leg) {
        addPicture(c, numbered("leg_%d.png", leg), kLegW, kLegH, [leg](cairo_t* cr, int w, int h) {
            layerFrame(cr, w, h, kLegPos);
            drawFoot(cr, skinTone(leg), cuffColor(leg), leg - 1);
        });
    }
    // The clay stands 49 units below the leg and must still cover the tip of the big toe.
    addPicture(c, "view1_leg_clay.png", kClayW, kClayH, [](cairo_t* cr, int w, int h) {
        layerFrame(cr, w, h, {385, 361});
        footBodyPath(cr);
        for (int t = 1; t <= 5; ++t) toePath(cr, t);
        cairo_clip(cr);
        Lcg rnd(7);
        for (int i = 0; i < 64; ++i) {
            double x = rnd.range(60, 720), y = rnd.range(170, 800), r = rnd.range(14, 38);
            ellipse(cr, x, y, r * 1.3, r);
            setColor(cr, i % 3 ? kEarth : kWetEarth, 0.9);
            cairo_fill(cr);
        }
        for (int i = 0; i < 84; ++i) {
            circle(cr, rnd.range(60, 720), rnd.range(170, 800), rnd.range(3, 7));
            setColor(cr, i % 2 ? kClod : kGrit, 0.9);
            cairo_fill(cr);
        }
    });
    for (int t = 1; t <= 5; ++t) {
        const Toe& o = toe(t);
        int ns = int(std::max(o.nailW, o.nailL) * 1.45 + 12) & ~1;
        addPicture(c, numbered("nail_%d.png", t), ns, ns, [t, &o](cairo_t* cr, int w, int h) {
            layerFrame(cr, w, h, o.nail);
            drawNail(cr, o, false);
        });
        addPicture(c, numbered("broken_nail_%d.png", t), ns, ns, [&o](cairo_t* cr, int w, int h) {
            layerFrame(cr, w, h, o.nail);
            drawNail(cr, o, true);
        });
        int tb = toeBox(t);
        addPicture(c, numbered("red_finger%d.png", t), tb, tb, [t, &o](cairo_t* cr, int w, int h) {
            layerFrame(cr, w, h, o.centre);
            toePath(cr, t);
            setColor(cr, rgb8(236, 40, 50), 0.6);
            cairo_fill(cr);
        });
        int is = int(o.nailW * 1.05 + 10) & ~1;
        Vec inj = kInjury[t - 1];
        addPicture(c, numbered("injury_%d.png", t), is, is, [t, is, inj, &o](cairo_t* cr, int w, int h) {
            layerFrame(cr, w, h, inj);
            toeFrame(cr, o, inj);
            drawWound(cr, is - 8, false, 100 + t);
        });
        addPicture(c, numbered("injury_%d_1.png", t), is, is, [t, is, inj, &o](cairo_t* cr, int w, int h) {
            layerFrame(cr, w, h, inj);
            toeFrame(cr, o, inj);
            drawWound(cr, is - 8, true, 100 + t);
        });
        int ds = int(o.radius * 2.1) & ~1;
        // Dirt only on the toe it sits on, never on the wall beside it.
        addPicture(c, numbered("dust_%d.png", t), ds, ds, [t, ds](cairo_t* cr, int w, int h) {
            Vec at = kDust[t - 1];
            layerFrame(cr, w, h, at);
            toePath(cr, t);
            cairo_clip(cr);
            cairo_translate(cr, at.x, at.y);
            drawDirt(cr, ds, 200 + t, 1.0);
        });
        int ps = int(o.nailW * 0.8 + 12) & ~1;
        addPicture(c, numbered("pus_%d.png", t), ps, ps, [ps](cairo_t* cr, int w, int h) {
            cairo_translate(cr, w / 2.0, h / 2.0);
            drawPus(cr, ps - 10);
        });
        addPicture(c, numbered("finger%d_xray.png", t), kXrayW, kXrayH, [t](cairo_t* cr, int, int) {
            xrayFrame(cr, t);
            drawBones(cr, false, t);
        });
    }
    addPicture(c, "common_xray.png", kXrayW, kXrayH, [](cairo_t* cr, int w, int h) {
        cairo_save(cr);
        xrayFrame(cr, 1);
        drawBones(cr, true, 0);
        cairo_restore(cr);
        // a big friendly tick: the bones are fine
        cairo_set_line_width(cr, 18);
        setColor(cr, pal::green);
        cairo_move_to(cr, w - 140, h - 110);
        cairo_line_to(cr, w - 100, h - 60);
        cairo_line_to(cr, w - 30, h - 160);
        cairo_stroke(cr);
    });
}

}  // namespace gen
