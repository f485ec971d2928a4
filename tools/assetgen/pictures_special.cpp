// The one table of every picture that has a drawing of its own: each screen's group adds its
// entries; the small marks of the treatment (germs, their bursts, blood, drops, the marker and the
// splinter) are drawn here.
#include "catalogue.h"

namespace gen {

namespace {

const PictureMap& special() {
    static const PictureMap m = [] {
        PictureMap m;
        static const Rgb germs[6] = {rgb8(251, 161, 10), rgb8(212, 92, 126), rgb8(93, 127, 53),
                                     rgb8(35, 75, 212), rgb8(65, 135, 139), rgb8(250, 58, 124)};
        for (int i = 1; i <= 6; ++i) {
            Rgb col = germs[i - 1];
            m[numbered("gume_%d.png", i)] = [col, i](cairo_t* cr, int w, int h) {
                star(cr, w / 2.0, h / 2.0, w / 2.0 - 3, w / 2.0 - 9, 7 + i, i * 10.0);
                fillInk(cr, col, 3);
                face(cr, w / 2.0, h / 2.0 + 1, w * 0.5, false);
            };
        }
        for (int i = 1; i <= 5; ++i)
            m[numbered("germs_blast_%d.png", i)] = [i](cairo_t* cr, int w, int h) {
                star(cr, w / 2.0, h / 2.0, 12 + i * 5.0, 6 + i * 3.0, 9);
                fillInk(cr, pal::white, 3, 1.0 - 0.12 * (i - 1));
            };
        m["blood.png"] = [](cairo_t* cr, int w, int h) {
            cairo_move_to(cr, w / 2.0, 2);
            cairo_curve_to(cr, w - 2, h * 0.5, w - 2, h - 2, w / 2.0, h - 2);
            cairo_curve_to(cr, 2, h - 2, 2, h * 0.5, w / 2.0, 2);
            fillInk(cr, pal::red, 2.5);
        };
        // Big and bold enough to be found on every skin and hit by the towel's middle: its box
        // is what the towel wipes.
        m["view1_water_drop.png"] = [](cairo_t* cr, int w, int h) {
            cairo_move_to(cr, w / 2.0, 3);
            cairo_curve_to(cr, w - 3, h * 0.5, w - 3, h - 3, w / 2.0, h - 3);
            cairo_curve_to(cr, 3, h - 3, 3, h * 0.5, w / 2.0, 3);
            fillInk(cr, rgb8(96, 176, 255), 4);
            shine(cr, w * 0.36, h * 0.62, w * 0.1, h * 0.12, 0.85);
        };
        m["playarea_indicate.png"] = [](cairo_t* cr, int w, int h) {
            circle(cr, w / 2.0, h / 2.0, w / 2.0 - 3);
            fillInk(cr, pal::white, 3);
            circle(cr, w / 2.0, h / 2.0, w / 4.0);
            fillInk(cr, pal::red, 2.5);
        };
        m["playarea_fork.png"] = [](cairo_t* cr, int w, int h) {
            cairo_move_to(cr, w / 2.0 - 6, h - 2);
            cairo_line_to(cr, w / 2.0 + 6, h - 2);
            cairo_line_to(cr, w / 2.0 + 2, 4);
            cairo_line_to(cr, w / 2.0 - 3, 4);
            cairo_close_path(cr);
            fillInk(cr, pal::brown, 3);
        };
        addFrontDrawings(m);
        addPlasterDrawings(m);
        addDrawingScreenDrawings(m);
        addSyringeDrawings(m);
        addWoundDrawings(m);
        addHelperDrawings(m);
        addToolSpriteDrawings(m);
        return m;
    }();
    return m;
}

}  // namespace

// Returns null for an unknown name. A pointer it does return stays good for the rest of the run,
// because the map is static and does not change once built.
const DrawFn* specialPicture(const std::string& name) {
    auto it = special().find(name);
    return it == special().end() ? nullptr : &it->second;
}

}  // namespace gen
