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

// Where the game shows each toe's x-ray picture over the zoomed view: place, anchor, and scale
// (the zoom's own, so the picture's pixels match the zoomed foot's).
struct Zoom {
    double scale;
    Vec xrayPos, xrayAnchor;
};
constexpr Zoom kZoom[5] = {
    {1.3, {751, 755}, {0.67, 0.65}}, {1.5, {445, 739}, {0.6, 0.6}}, {1.6, {420, 1100}, {0.7, 0.7}},
    {1.9, {558, 916}, {0.9, 0.5}},   {1.7, {318, 868}, {0.9, 0.5}},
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

// The x-ray pictures. The game lays each toe's picture over the zoomed view with the toe's
// place, anchor and scale, and shows it only through the lens, which the tray brings to the
// toe's lens place (on the foot below the hurt toe). So each picture draws that toe's bones where
// its lens lies in it, filling the lens's window: the child sees the hurt toe's bones in the lens.
// The common picture, shown after the tap at whichever toe was hurt, holds every toe's healthy
// bones at its own lens.
constexpr Vec kLens[5] = {{401, 318}, {348, 335}, {356, 429}, {347, 395}, {236, 318}};  // the tray's x-ray places
constexpr double kLensWindow = 78;  // radius of the frame's window ("xray_v2_copy.png"), design units

// Centre of toe t's lens in its x-ray picture (cairo pixels, y down) and the window's radius there.
Vec lensInPicture(int t) {
    const Zoom& z = kZoom[t - 1];
    double x = (kLens[t - 1].x - z.xrayPos.x) / z.scale + z.xrayAnchor.x * kXrayW;
    double y = (kLens[t - 1].y - z.xrayPos.y) / z.scale + z.xrayAnchor.y * kXrayH;
    return {x, kXrayH - y};
}
double lensRadius(int t) { return kLensWindow / kZoom[t - 1].scale; }

void xrayBackdrop(cairo_t* cr) {
    setColor(cr, rgb8(16, 30, 70));
    cairo_paint(cr);
}

// Toe t's bones centred in its lens, along the toe as the zoomed view shows it: the toe's soft
// flesh, the nail's shadow, the phalanges (two in the big toe) and the head of the long foot bone
// coming in from below. A broken toe shows a red crack across its first phalanx.
void drawToeBones(cairo_t* cr, int t, bool broken) {
    const Toe& o = toe(t);
    const Vec c = lensInPicture(t);
    const double r = lensRadius(t);
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_scale(cr, 1, -1);  // y up, as the toe's direction is given
    cairo_rotate(cr, std::atan2(-o.dir.x, o.dir.y));  // +y along the toe, towards its tip
    cairo_scale(cr, r, r);   // units of the lens's window radius
    const bool big = t == 1;
    const double flesh = big ? 0.68 : 0.56, bone = flesh * 0.5;
    auto lw = [&](double px) { return px / r; };

    capsule(cr, 0, -1.6, 0, 0.9 - flesh, flesh);
    setColor(cr, rgb8(70, 112, 186), 0.7);
    cairo_fill_preserve(cr);
    setColor(cr, rgb8(130, 170, 230), 0.8);
    cairo_set_line_width(cr, lw(2.5));
    cairo_stroke(cr);
    roundRect(cr, -flesh * 0.62, 0.56, flesh * 1.24, 0.3, 0.1);
    setColor(cr, rgb8(150, 190, 240), 0.35);
    cairo_fill(cr);

    // A bone: a slim shaft with knobs at its joints, drawn as one shape (ink first, white over
    // it, so the parts show a single outline).
    auto boneShape = [&](double y0, double y1, double w, Rgb fill) {
        capsule(cr, 0, y0 + w * 0.5, 0, y1 - w * 0.5, w * 0.62);
        ellipse(cr, 0, y0 + w * 0.42, w, w * 0.42);
        ellipse(cr, 0, y1 - w * 0.4, w * 0.88, w * 0.4);
        setColor(cr, pal::ink);
        cairo_set_line_width(cr, lw(5));
        cairo_stroke_preserve(cr);
        setColor(cr, fill);
        cairo_fill(cr);
    };
    boneShape(-1.9, -0.5, bone * 1.05, rgb8(222, 234, 252));  // the long foot bone, its head in the lens
    const double proximal0 = -0.42, proximal1 = big ? 0.24 : 0.08;
    boneShape(proximal0, proximal1, bone, rgb8(236, 244, 255));
    if (!big) boneShape(0.16, 0.44, bone * 0.86, rgb8(236, 244, 255));
    boneShape(big ? 0.32 : 0.52, 0.8, bone * 0.8, rgb8(236, 244, 255));

    if (broken) {
        const double y = (proximal0 + proximal1) / 2, w = bone * 1.6;
        circle(cr, 0, y, bone * 1.7);
        setColor(cr, pal::red, 0.22);
        cairo_fill(cr);
        cairo_move_to(cr, -w, y + 0.05);
        cairo_line_to(cr, -w * 0.35, y - 0.06);
        cairo_line_to(cr, w * 0.2, y + 0.07);
        cairo_line_to(cr, w, y - 0.04);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setColor(cr, pal::red);
        cairo_set_line_width(cr, lw(5));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// A green tick at the lower right of toe t's lens window: the bones are fine.
void drawLensTick(cairo_t* cr, int t) {
    const Vec c = lensInPicture(t);
    const double r = lensRadius(t);
    cairo_save(cr);
    cairo_translate(cr, c.x + 0.38 * r, c.y + 0.3 * r);
    cairo_scale(cr, r, r);
    cairo_move_to(cr, -0.2, 0);
    cairo_line_to(cr, -0.06, 0.15);
    cairo_line_to(cr, 0.2, -0.18);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 0.16);
    cairo_stroke_preserve(cr);
    setColor(cr, pal::green);
    cairo_set_line_width(cr, 0.09);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace

std::string numbered(const char* pattern, int n) {
    char buf[128];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

void addFootPictures(Catalogue& c) {
    for (const patients::Patient& p : patients::kPatients) {
        addPicture(c, numbered("leg_%d.png", p.leg), kLegW, kLegH, [&p](cairo_t* cr, int w, int h) {
            layerFrame(cr, w, h, kLegPos);
            drawFoot(cr, skinOf(p), cuffOf(p), p.cuffStyle);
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
            xrayBackdrop(cr);
            drawToeBones(cr, t, true);
        });
    }
    addPicture(c, "common_xray.png", kXrayW, kXrayH, [](cairo_t* cr, int, int) {
        xrayBackdrop(cr);
        for (int t = 1; t <= 5; ++t) drawToeBones(cr, t, false);
        for (int t = 1; t <= 5; ++t) drawLensTick(cr, t);
    });
}

}  // namespace gen
