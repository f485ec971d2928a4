/*
 * Composes already encoded pack pictures into screens of 768 by 1024 and writes the results as PNG
 * files. Both public writers first decode the catalogue's pictures into a map from name to cairo
 * surface, draw from that map, and destroy the surfaces at the end. A Stage borrows a cairo
 * context and the map and places pictures in design units with y up; its leg-layer transform
 * starts at the whole-leg view, and zoomTo moves it to one toe. writePreviews saves one file per
 * screen, while writeToeSheet shrinks 45 screens into one sheet. Catalogue and bytes run in
 * parallel: entry i is decoded from bytes[i].
 */
#include "preview.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>

namespace gen {

namespace {

// A read cursor over PNG bytes held elsewhere. The string is only borrowed, so it has to stay
// alive and unchanged until the decode call returns.
struct Reader {
    const std::string* data;
    size_t pos = 0;
};

// Called by cairo repeatedly, each time for the next length bytes. A request is met in full or not
// at all: one that ends exactly at the end of the string succeeds, one byte more fails and leaves
// pos where it was.
cairo_status_t readBytes(void* closure, unsigned char* out, unsigned int length) {
    auto* r = static_cast<Reader*>(closure);
    if (r->pos + length > r->data->size()) return CAIRO_STATUS_READ_ERROR;
    std::copy_n(r->data->data() + r->pos, length, out);
    r->pos += length;
    return CAIRO_STATUS_SUCCESS;
}

// Draws pictures the way the game's sprites do: design space, y up, anchor, scale, rotation.
struct Stage {
    // Borrowed, like the map after it: whoever makes the Stage destroys the context. Stages are
    // built as Stage{cr, pics}, so these two members must stay first and in this order.
    cairo_t* cr;
    std::map<std::string, cairo_surface_t*>& pics;
    // Leg-layer transform: screen = pos + pivot + s (p - pivot).
    double layerX = 0, layerY = -100, pivotX = 0, pivotY = 0, scale = 1;

    // The anchor (ax, ay) is a fraction of the picture counted from its lower left corner, and it
    // is the point that lands on (x, y). With onLeg the position and size go through the leg
    // layer; without it x and y are screen units and the zoom has no effect.
    void put(const std::string& name, double x, double y, bool onLeg = true, double ax = 0.5, double ay = 0.5,
             double s = 1, double rotDeg = 0, double alpha = 1) {
        // A lookup with find, because operator[] would add a null surface under an unknown name. A
        // name that is not in the map draws nothing and the rest of the screen goes on.
        auto it = pics.find(name);
        if (it == pics.end()) return;
        cairo_surface_t* p = it->second;
        int w = cairo_image_surface_get_width(p), h = cairo_image_surface_get_height(p);
        double sx = x, sy = y, ss = s;
        if (onLeg) {
            // With toe 1's zoom (0.7, 0.7, 1.3, 300, 100) the pivot is (537.6, 716.8) and the
            // layer (300, 0). A wound at (208, 626) then lands at x = 837.6 - 1.3 * 329.6 = 409.12
            // and y = 716.8 - 1.3 * 90.8 = 598.76.
            sx = layerX + pivotX + scale * (x - pivotX);
            sy = layerY + pivotY + scale * (y - pivotY);
            ss = s * scale;
        }
        cairo_save(cr);
        // Cairo's y runs down from the top, so the height is taken from 1024 here. The picture
        // itself is not mirrored, and a positive angle below turns it clockwise on the screen.
        cairo_translate(cr, sx, 1024 - sy);
        cairo_rotate(cr, rotDeg * M_PI / 180);
        cairo_scale(cr, ss, ss);
        // Comes last so that the offset is in the picture's own pixels and the turn and scale
        // happen about the anchor. A 100 by 40 picture with anchor (0.5, 0) is shifted by (-50,
        // -40): the middle of its bottom edge sits on the point.
        cairo_translate(cr, -ax * w, -(1 - ay) * h);
        cairo_set_source_surface(cr, p, 0, 0);
        // Paints with whatever operator the context has set; the x-ray view relies on this to cut
        // a hole with an ordinary put().
        cairo_paint_with_alpha(cr, alpha);
        cairo_restore(cr);
    }
    // The box of a picture placed as put() places it, as a line of colour c.
    void outline(const std::string& name, double x, double y, double ax, double ay, double s, double rotDeg, Rgb c) {
        auto it = pics.find(name);
        if (it == pics.end()) return;
        int w = cairo_image_surface_get_width(it->second), h = cairo_image_surface_get_height(it->second);
        // The leg layer is applied without a switch, so this suits only objects that put() draws
        // with onLeg set.
        double sx = layerX + pivotX + scale * (x - pivotX), sy = layerY + pivotY + scale * (y - pivotY);
        cairo_save(cr);
        cairo_translate(cr, sx, 1024 - sy);
        cairo_rotate(cr, rotDeg * M_PI / 180);
        cairo_scale(cr, s * scale, s * scale);
        cairo_rectangle(cr, -ax * w, -(1 - ay) * h, w, h);
        // The path is not part of the state that cairo saves, so the rectangle survives the
        // restore, already turned and scaled. Stroking after the restore keeps the line equally
        // thick at every zoom; stroking before it would scale the pen too.
        cairo_restore(cr);
        setColor(cr, c);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    // Sets the layer afresh from its arguments, so repeated calls do not add up. ax and ay are
    // fractions of the screen, and dy is counted from the -100 at which the unzoomed layer rests.
    void zoomTo(double ax, double ay, double s, double dx, double dy) {
        pivotX = 768 * ax;
        pivotY = 1024 * ay;
        scale = s;
        layerX = dx;
        layerY = -100 + dy;
    }
};

// The surface stays the caller's. Binary mode keeps the PNG bytes from being changed by newline
// translation on Windows.
void save(const std::string& path, cairo_surface_t* s) {
    std::string png = encodePng(s);
    std::ofstream(path, std::ios::binary).write(png.data(), std::streamsize(png.size()));
}

constexpr double kNails[5][2] = {{173, 623}, {373, 556}, {494, 497}, {597, 410}, {659, 309}};
// The same points as the injury entries of kToeObjects. The toe previews read this table and the
// toe sheet reads the other, so a moved wound has to be changed in both.
constexpr double kInjury[5][2] = {{208, 626}, {359, 557}, {499, 496}, {591, 420}, {659, 317}};
// Each row holds the five arguments of zoomTo in order: pivot fractions, scale, then the layer's
// offset. The scale in the third place also sizes the x-ray picture.
constexpr double kZoom[5][5] = {
    {0.7, 0.7, 1.3, 300, 100}, {0.6, 0.6, 1.5, 50, 100}, {0.7, 0.7, 1.6, -50, 350},
    {0.9, 0.5, 1.9, -50, 350}, {0.9, 0.5, 1.7, -300, 320}};

// Where the treatment puts the injured toe's objects (leg-layer units): the wound, the pus, the
// swelling (place, rotation, scale), four germs (and their scale), three splinters (place,
// rotation) and three blue germs (place, rotation, and their scale).
struct ToeObjects {
    // The table below is filled by position, so the order of these fields matters. The swelling
    // holds x, y, degrees, scale, with the rotation before the scale, the reverse of put()'s
    // parameters.
    double injury[2], pus[2], swelling[4], germs[4][2], germScale, forks[3][3], blueGerms[3][3], blueScale;
};
constexpr ToeObjects kToeObjects[5] = {
    {{208, 626}, {230, 622}, {236, 669, 0, 0.8}, {{169, 675}, {174, 637}, {175, 603}, {182, 575}}, 1,
     {{85, 500, 0}, {228, 508, 20}, {84, 630, 0}}, {{235, 657, 50}, {242, 660, 0}, {244, 664, -50}}, 1},
    {{359, 557}, {347, 561}, {368, 607, -40, 0.7}, {{357, 579}, {383, 568}, {354, 547}, {374, 534}}, 1,
     {{301, 412, 0}, {397, 450, 20}, {389, 410, 0}}, {{357, 594, 50}, {363, 595, 0}, {365, 599, 90}}, 1},
    {{499, 496}, {505, 505}, {517, 524, 0, 0.7}, {{475, 535}, {475, 500}, {503, 484}, {507, 521}}, 1,
     {{449, 513, 0}, {442, 423, 0}, {513, 390, 0}}, {{515, 505, 50}, {524, 513, 0}, {506, 507, 90}}, 0.7},
    {{591, 420}, {591, 422}, {593, 444, -30, 0.5}, {{613, 427}, {597, 405}, {577, 406}, {588, 425}}, 0.7,
     {{529, 354, 0}, {581, 320, 0}, {612, 345, 0}}, {{588, 434, 0}, {593, 445, -50}, {588, 435, 50}}, 0.7},
    {{659, 317}, {655, 320}, {649, 330, -40, 0.5}, {{674, 304}, {659, 304}, {646, 310}, {660, 318}}, 0.5,
     {{688, 280, 0}, {638, 243, 0}, {604, 296, 0}}, {{663, 326, 0}, {664, 331, -40}, {653, 324, 50}}, 0.6},
};
constexpr double kToeCentres[5][2] = {{174, 558}, {362, 492}, {476, 441}, {557, 358}, {623, 285}};
// The x-ray view per toe: the lens's place (brush and frame), the picture's place and anchor; its
// scale is the zoom's.
constexpr double kXrayLens[5][2] = {{401, 318}, {348, 335}, {356, 429}, {347, 395}, {236, 318}};
constexpr double kXrayPicture[5][4] = {
    {751, 755, 0.67, 0.65}, {445, 739, 0.6, 0.6}, {420, 1100, 0.7, 0.7}, {558, 916, 0.9, 0.5}, {318, 868, 0.9, 0.5}};

}  // namespace

void writeToeSheet(const Catalogue& cat, const std::vector<std::string>& bytes, const std::string& path) {
    std::map<std::string, cairo_surface_t*> pics;
    // Sounds share the catalogue and carry a false picture flag; they are skipped, but their
    // places still count in the index into bytes.
    for (size_t i = 0; i < cat.size(); ++i)
        if (cat[i].picture) pics[cat[i].name] = decodePng(bytes[i]);
    // One cell per patient and toe (rows), at half size. The first four columns: the zoomed
    // view of each patient, the toe's outline tinted, its objects drawn and their boxes
    // outlined. The next four: the x-ray as the game shows it for each patient, the lens at its
    // place showing the toe's x-ray picture through its hole; the last: the same after the tap
    // on the lens, with the common picture.
    const int cellW = 384, cellH = 512, columns = 9;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, columns * cellW, 5 * cellH);
    cairo_t* out = cairo_create(sheet);
    // Draws the scene for both halves of the sheet, so the x-ray columns show the same toe as the
    // plain ones. Later calls cover earlier ones: background, leg, nails, tint, then the wound's
    // objects. leg runs from 1 to 4 and t from 1 to 5, hence the t - 1 in the table lookups.
    auto zoomedToe = [&](Stage& st, int leg, int t) {
        const double* z = kZoom[t - 1];
        st.zoomTo(z[0], z[1], z[2], z[3], z[4]);
        st.put("playarea_bg.png", 384, 512, false);
        st.put("leg_" + std::to_string(leg) + ".png", 379, 410);
        for (int k = 0; k < 5; ++k)
            st.put((k == t - 1 ? "broken_nail_" : "nail_") + std::to_string(k + 1) + ".png", kNails[k][0], kNails[k][1]);
        const std::string n = std::to_string(t);
        st.put("red_finger" + n + ".png", kToeCentres[t - 1][0], kToeCentres[t - 1][1], true, 0.5, 0.5, 1, 0, 0.3);
        const ToeObjects& o = kToeObjects[t - 1];
        st.put("injury_" + n + ".png", o.injury[0], o.injury[1]);
        st.put("pus_" + n + ".png", o.pus[0], o.pus[1]);
        st.put("swelling.png", o.swelling[0], o.swelling[1], true, 0.5, 0.5, o.swelling[3], o.swelling[2], 0.8);
        // The loop variable is a reference into the array, so subtracting the array's start gives
        // the germ's index: the four germs use gume_1 to gume_4. A loop by value would break this.
        for (auto& g : o.germs) st.put("gume_" + std::to_string(1 + int(&g - o.germs) % 6) + ".png", g[0], g[1], true, 0.5, 0.5, o.germScale);
        // Anchored at the middle of the bottom edge, so the splinter turns about its lower end,
        // which stays on the table's point.
        for (auto& f : o.forks) st.put("playarea_fork.png", f[0], f[1], true, 0.5, 0, 1, f[2]);
        for (auto& b : o.blueGerms) st.put("new_blue_germ_1.png", b[0], b[1], true, 0.55, 0, o.blueScale, b[2]);
    };
    // The shift comes before the halving and is therefore in sheet pixels: column 4, toe 2 starts
    // at (1536, 512). A 768 by 1024 screen at half size fills its 384 by 512 cell exactly.
    auto place = [&](cairo_surface_t* s, int column, int t) {
        cairo_save(out);
        cairo_translate(out, column * cellW, (t - 1) * cellH);
        cairo_scale(out, 0.5, 0.5);
        cairo_set_source_surface(out, s, 0, 0);
        cairo_paint(out);
        cairo_restore(out);
    };
    for (int leg = 1; leg <= 4; ++leg)
        for (int t = 1; t <= 5; ++t) {
            cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 768, 1024);
            cairo_t* cr = cairo_create(s);
            Stage st{cr, pics};
            zoomedToe(st, leg, t);
            const ToeObjects& o = kToeObjects[t - 1];
            const std::string n = std::to_string(t);
            const Rgb box = pal::white;
            // The boxes go over the finished scene so that no picture hides them. Anchor, scale
            // and rotation repeat what zoomedToe passes to put(); a change there needs the same
            // change here.
            st.outline("injury_" + n + ".png", o.injury[0], o.injury[1], 0.5, 0.5, 1, 0, box);
            st.outline("pus_" + n + ".png", o.pus[0], o.pus[1], 0.5, 0.5, 1, 0, box);
            st.outline("swelling.png", o.swelling[0], o.swelling[1], 0.5, 0.5, o.swelling[3], o.swelling[2], box);
            for (auto& g : o.germs) st.outline("gume_1.png", g[0], g[1], 0.5, 0.5, o.germScale, 0, rgb8(255, 230, 0));
            for (auto& f : o.forks) st.outline("playarea_fork.png", f[0], f[1], 0.5, 0, 1, f[2], rgb8(0, 255, 120));
            for (auto& b : o.blueGerms) st.outline("new_blue_germ_1.png", b[0], b[1], 0.55, 0, o.blueScale, b[2], rgb8(0, 200, 255));
            cairo_destroy(cr);
            place(s, leg - 1, t);
            cairo_surface_destroy(s);
        }
    // The x-ray view: the picture on the scene layer, over it the copy of the scene on black
    // with the brush's shape taken out, then the frame.
    for (int column = 4; column < columns; ++column)
        for (int t = 1; t <= 5; ++t) {
            const bool tapped = column == columns - 1;
            // Columns 4 to 7 show patients 1 to 4; column 8, the tapped view, uses patient 1.
            const int leg = tapped ? 1 : column - 3;
            cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 768, 1024);
            cairo_t* cr = cairo_create(s);
            Stage st{cr, pics};
            const double* xp = kXrayPicture[t - 1];
            // This Stage is never zoomed: the picture is placed in screen units and gets the toe's
            // zoom scale as a plain argument.
            st.put(tapped ? "common_xray.png" : "finger" + std::to_string(t) + "_xray.png", xp[0], xp[1], false, xp[2], xp[3],
                   kZoom[t - 1][2]);
            // The scene gets a surface of its own because the hole is cut by erasing; cutting on
            // the main surface would erase the x-ray picture along with the scene. The black
            // ground makes the copy opaque, so the x-ray shows only where the brush has removed
            // it.
            cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 768, 1024);
            cairo_t* cc = cairo_create(copy);
            cairo_set_source_rgb(cc, 0, 0, 0);
            cairo_paint(cc);
            Stage sc{cc, pics};
            zoomedToe(sc, leg, t);
            // From here on drawing removes: what stays is the old pixel times one minus the
            // brush's alpha, so a solid brush pixel clears it and a half-transparent one leaves
            // half. It has to follow zoomedToe, whose pictures would otherwise erase too.
            cairo_set_operator(cc, CAIRO_OPERATOR_DEST_OUT);
            sc.put("xray_v2.png", kXrayLens[t - 1][0], kXrayLens[t - 1][1], false);
            cairo_destroy(cc);
            cairo_set_source_surface(cr, copy, 0, 0);
            cairo_paint(cr);
            cairo_surface_destroy(copy);
            // Uses the same point and default anchor as the brush, which keeps the frame centred
            // on the hole.
            st.put("xray_v2_copy.png", kXrayLens[t - 1][0], kXrayLens[t - 1][1], false);
            cairo_destroy(cr);
            place(s, column, t);
            cairo_surface_destroy(s);
        }
    cairo_destroy(out);
    save(path, sheet);
    cairo_surface_destroy(sheet);
    for (auto& p : pics) cairo_surface_destroy(p.second);
}

// Cairo reads the whole stream before it returns, so the local Reader suffices. Bytes that cannot
// be decoded give a surface in an error state, not a null pointer.
cairo_surface_t* decodePng(const std::string& bytes) {
    Reader rd{&bytes};
    return cairo_image_surface_create_from_png_stream(readBytes, &rd);
}

void writePreviews(const Catalogue& cat, const std::vector<std::string>& bytes, const std::string& dir) {
    std::map<std::string, cairo_surface_t*> pics;
    for (size_t i = 0; i < cat.size(); ++i)
        if (cat[i].picture) pics[cat[i].name] = decodePng(bytes[i]);

    // Gives each screen a fresh surface and Stage, so a zoom set in one preview does not carry
    // over to the next. The Stage is valid only during the call to draw.
    auto frame = [&](const std::string& file, auto&& draw) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 768, 1024);
        cairo_t* cr = cairo_create(s);
        Stage st{cr, pics};
        draw(st);
        cairo_destroy(cr);
        save(dir + "/" + file, s);
        cairo_surface_destroy(s);
    };

    // Whole-leg view: the foot with all five nails, the wounds of every toe at once.
    frame("preview-leg.png", [&](Stage& st) {
        st.put("playarea_bg.png", 384, 512, false);
        st.put("leg_1.png", 379, 410);
        for (int t = 0; t < 5; ++t) st.put("nail_" + std::to_string(t + 1) + ".png", kNails[t][0], kNails[t][1]);
        st.put("view1_leg_clay.png", 385, 361, true, 0.5, 0.5, 1, 0, 0.6);
        st.put("view1_shower.png", 374, 860, false, 0.5, 0.2);
        st.put("playarea_hand.png", 606, 870, false);
        st.put("view1_towel.png", 650, 204, false);
        st.put("first_to_zoom_view.png", 627, 97, false);
        st.put("setting_menu.png", 70, 900, false);
        st.put("share_next_btn.png", 70, 800, false);
    });
    // Each toe zoomed with its wound objects, as the treatment shows them.
    for (int t = 1; t <= 5; ++t) {
        frame("preview-toe" + std::to_string(t) + ".png", [&](Stage& st) {
            const double* z = kZoom[t - 1];
            st.zoomTo(z[0], z[1], z[2], z[3], z[4]);
            st.put("playarea_bg.png", 384, 512, false);
            // Toes 1 to 5 are shown on legs 1, 3, 3, 4 and 4.
            st.put(t == 2 ? "leg_3.png" : "leg_" + std::to_string(t == 5 ? 4 : t) + ".png", 379, 410);
            for (int k = 0; k < 5; ++k)
                st.put((k == t - 1 ? "broken_nail_" : "nail_") + std::to_string(k + 1) + ".png", kNails[k][0], kNails[k][1]);
            std::string n = std::to_string(t);
            st.put("injury_" + n + ".png", kInjury[t - 1][0], kInjury[t - 1][1]);
            // The buttons stand 130 apart from x = 234, and the fourth is moved 10 further: 234,
            // 364, 494, 634.
            for (int i = 1; i <= 4; ++i) st.put("iteam_btn_" + std::to_string(i) + ".png", 384 - 150 + (i - 1) * 130 + (i == 4 ? 10 : 0), 82, false);
            st.put("setting_close.png", 84, 82, false);
            st.put("Suitcase_Next btn.png", 692, 873, false);
            st.put("NB_pad_button.png", 698, 450, false);
            st.put("hint_1.png", 668, 863, false);
        });
    }
    // Toe 1 with its treatment objects at their places: the syringe's hint and the syringe as
    // it is carried (left), pushed in (right), and the marks the tools work on.
    frame("preview-treat.png", [&](Stage& st) {
        st.zoomTo(0.7, 0.7, 1.3, 300, 100);
        st.put("playarea_bg.png", 384, 512, false);
        st.put("leg_1.png", 379, 410);
        st.put("broken_nail_1.png", 173, 623);
        st.put("injury_1.png", 208, 626);
        st.put("cloting_ring.png", 205, 404);
        st.put("red_injury.png", 152, 504, true, 0.5, 0.5, 0.6);
        st.put("swelling.png", 236, 669, true, 0.5, 0.5, 0.8, 0, 0.8);
        st.put("painimage.png", 250, 742, true, 0.2, 0, 0.7);
        const double forks[3][3] = {{85, 500, 0}, {228, 508, 20}, {84, 630, 0}};
        for (auto& f : forks) {
            // Drawn before the splinter so that it lies beneath it, with the same turn. The 5 is
            // in leg units, which the zoom of 1.3 makes 6.5 on the screen.
            st.put("playarea_fork_skin.png", f[0], f[1] + 5, true, 0.5, 0, 0.7, f[2]);
            st.put("playarea_fork.png", f[0], f[1], true, 0.5, 0, 1, f[2]);
        }
        const double germs[3][3] = {{235, 657, 50}, {242, 660, 0}, {244, 664, -50}};
        for (int i = 0; i < 3; ++i)
            st.put(i == 1 ? "new_blue_germ_1.png" : "new_blue_germ_2.png", germs[i][0], germs[i][1], true, 0.55, 0, 1, germs[i][2]);
        st.put("water_after_spray.png", 418, 591, false, 0.5, 0.5, 1, 0, 0.5);
        st.put("injection_gray_hint.png", 175, 694, false, 0.5, 0.5, 1, 150);
        st.put("playarea_indicate.png", 245, 575, false, 0.5, 0.5, 0.5);
        // The carried syringe hangs on this point: its parts share one rotation and are placed
        // relative to it, so changing tx and ty moves them and their marker together.
        const double tx = 110, ty = 420;
        st.put("injection_part1.png", tx, ty, false, 0.5, 0.5, 1, 150);
        st.put("injection_part2.png", tx, ty, false, 0.5, 0.5, 1, 150);
        st.put("injection_part3.png", tx - 33, ty + 60, false, 0.5, 0.5, 1, 150);
        st.put("playarea_indicate.png", tx + 50, ty - 90, false, 0.5, 0.5, 0.1);
        // The pushed-in syringe has its own part positions, all shifted by (420, -300) to stand to
        // the right of the carried one; part 1 comes to (615, 359).
        st.put("injection_part1.png", 195 + 420, 659 - 300, false, 0.5, 0.5, 1, 150);
        st.put("injection_part2.png", 225 + 420, 608 - 300, false, 0.5, 0.78, 0.7, 150);
        st.put("injection_part3.png", 105 + 420 + 2.7 * 6, 816 - 300 - 30, false, 0.5, 0, 1, 150);
        st.put("drug_spray_botel.png", 560, 180, false);
        st.put("drug_spray.png", 560 + 85, 180 + 110, false);
        st.put("dust_plate.png", 640, 900, false);
        st.put("playarea_hand.png", 620, 760, false);
        st.put("xray_v2_copy.png", 401, 318, false);
    });
    // The dragged tools, each held at one point, with the marker the game checks beside it.
    frame("preview-tools.png", [&](Stage& st) {
        st.put("playarea_bg.png", 384, 512, false);
        struct Held {
            const char* pic;
            double ax, ay, mx, my, ms;  // anchor; marker offset and scale
        };
        // Entry i is drawn at at[i], so both lists must keep the same order and length. The anchor
        // is the point by which the tool is held.
        const Held tools[] = {{"water_spray.png", 0.87, 0.7, 250, 150, 2.5}, {"water_dryer_obj.png", 0.87, 0.7, 180, 200, 2.5},
                              {"germs_remover.png", 0.2, 0.8, 60, 45, 0.1}, {"pus_remover1.png", 0.1, 0.3, 80, 30, 0.5},
                              {"view1_shower.png", 0.5, 0.2, 1, -95, 0.3}};
        const double at[5][2] = {{160, 700}, {430, 640}, {120, 280}, {420, 300}, {640, 300}};
        for (int i = 0; i < 5; ++i) {
            const Held& t = tools[i];
            st.put(t.pic, at[i][0], at[i][1], false, t.ax, t.ay);
            // The marker's offset is counted from the held point with y up: the shower at (640,
            // 300) with offset (1, -95) has its marker at (641, 205). The smaller marker drawn
            // next shows the held point itself.
            st.put("playarea_indicate.png", at[i][0] + t.mx, at[i][1] + t.my, false, 0.5, 0.5, t.ms, 0, 0.6);
            st.put("playarea_indicate.png", at[i][0], at[i][1], false, 0.5, 0.5, 0.2);
        }
    });
    for (auto& p : pics) cairo_surface_destroy(p.second);
}

}  // namespace gen
