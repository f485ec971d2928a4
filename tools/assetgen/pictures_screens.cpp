// The pictures of each screen with their sizes, and how each is drawn: a drawing of its own, a
// tool icon at sprite size, or a backdrop.
#include "backdrops.h"
#include "catalogue.h"
#include "icons.h"

#include "content/Patients.h"

#include <cstdio>
#include <map>

namespace gen {

namespace {
struct Tile {
    const char* name;
    int w, h;
};
// Tools drawn as sprites at their size.
const std::map<std::string, Tool>& toolSprites() {
    // Built on the first call, then shared. tile() calls this twice for one lookup, and an
    // iterator may only be compared with end() of the same map, so this has to return a reference,
    // not a copy.
    static const std::map<std::string, Tool> m = {
        {"view1_towel.png", Tool::Towel}, {"ice.png", Tool::Ice}, {"cutton.png", Tool::Cotton},
        {"cream_pest.png", Tool::Cream}, {"cream_cutton.png", Tool::Cotton}, {"first_to_zoom_view.png", Tool::Xray},
    };
    return m;
}

// Tries the sources in a fixed order: special drawings, tool sprites, backdrops, then the plain
// tile. The first match wins, so a special drawing overrides a row for the same name in the tables
// here. The w and h inside the lambdas are their own parameters, not these.
void tile(Catalogue& c, const char* name, int w, int h) {
    std::string n = name;
    // The pointer aims at an entry of a static map that is complete before its first lookup and
    // constant afterwards, so it stays valid.
    if (const DrawFn* f = specialPicture(n)) {
        addPicture(c, n, w, h, *f);
        return;
    }
    auto tool = toolSprites().find(n);
    if (tool != toolSprites().end()) {
        Tool t = tool->second;
        bool grey = n.find("gray") != std::string::npos;
        // Captured by value, so the drawing needs nothing from this call's locals. For ice.png,
        // 130 x 120, the icon is centred on (65, 60) at size 114, the shorter side times 0.95.
        addPicture(c, n, w, h, [t, grey](cairo_t* cr, int w, int h) {
            drawTool(cr, t, w / 2.0, h / 2.0, std::min(w, h) * 0.95, 0, grey);
        });
        return;
    }
    // The match is exact, case included, so a key has to repeat the name in the size tables below
    // letter for letter, or the picture ends as a plain tile.
    static const std::map<std::string, Backdrop> backdrops = {
        {"playarea_bg.png", Backdrop::Clinic}, {"Bg.png", Backdrop::Meadow}, {"Level_Bg.png", Backdrop::Party},
        {"Background_Drawing.png", Backdrop::Paper}, {"BG_Plaster_Board.png", Backdrop::Board},
        {"splash_tumblefox_portarit.png", Backdrop::Splash}};
    auto bd = backdrops.find(n);
    if (bd != backdrops.end()) {
        Backdrop kind = bd->second;
        addPicture(c, n, w, h, [kind](cairo_t* cr, int w, int h) { drawBackdrop(cr, w, h, kind); });
        return;
    }
    // Not drawn yet: a plain tile of the right size, and a line for whoever runs the generator.
    std::fprintf(stderr, "pw_assetgen: no drawing for %s, using a tile\n", n.c_str());
    // A missing drawing doesn't stop the run; the picture is still added. At 90 x 90 the box is 84
    // x 84 with corners of radius 22.5.
    addPicture(c, n, w, h, [n](cairo_t* cr, int w, int h) {
        roundRect(cr, 3, 3, w - 6, h - 6, std::min(w, h) / 4.0);
        fillInk(cr, pal::yellow, 4);
        shine(cr, w * 0.35, h * 0.25, w * 0.2, h * 0.08);
    });
}
}  // namespace

void addFrontPictures(Catalogue& c) {
    static const Tile t[] = {
        {"splash_tumblefox_portarit.png", 768, 1024}, {"play_portrait.png", 220, 120}, {"Bg.png", 768, 1024},
        {"New_Title.png", 620, 300}, {"start.png", 280, 120}, {"setting_setting.png", 90, 90},
        {"setting_soundon.png", 90, 90}, {"setting_soundof.png", 90, 90}, {"setting_share.png", 90, 90},
        {"Level_Bg.png", 768, 1024}, {"Level_Back.png", 110, 90},
    };
    for (auto& x : t) tile(c, x.name, x.w, x.h);
    // The names come from the game's patient list, so a new patient gets a picture with no change
    // here, though a plain tile until a drawing is entered under that name.
    for (const patients::Patient& p : patients::kPatients) tile(c, p.button, 300, 340);
}
// Several of these drawings use fixed pixel positions, so a size changed here has to be matched
// there: the water spray's nozzle sits at (190, 14) of 200 x 170. The grey pump is 248 wide, not
// 160, because its tip lands at x = 124 - 25.2 + 4 = 102.8, close to the normal pump's 100, which
// leaves it about the same room on the left.
void addToolPictures(Catalogue& c) {
    static const Tile t[] = {
        {"playarea_bg.png", 768, 1024}, {"view1_shower.png", 220, 300}, {"view1_towel.png", 200, 140},
        {"playarea_indicate.png", 40, 40}, {"playarea_hand.png", 130, 110}, {"view1_water_drop.png", 56, 76},
        {"first_to_zoom_view.png", 140, 140}, {"injection_part1.png", 76, 216}, {"injection_part2.png", 40, 150},
        {"injection_part3.png", 70, 140}, {"injection_gray_hint.png", 80, 300}, {"water_spray.png", 200, 170},
        {"water_after_spray.png", 200, 200}, {"water_dryer_obj.png", 230, 190}, {"germs_remover.png", 200, 240},
        {"pus_remover1.png", 160, 120}, {"pus_remover_gray.png", 248, 120}, {"ice.png", 130, 120},
        {"drug_spray_botel.png", 110, 200}, {"drug_spray.png", 70, 56}, {"cutton.png", 90, 80},
        {"cutton_color.png", 90, 80}, {"cloting_ring.png", 120, 70}, {"red_injury.png", 150, 80},
        {"white_injury.png", 150, 80}, {"swelling.png", 130, 120}, {"painimage.png", 150, 130},
        {"blood.png", 30, 40}, {"playarea_fork.png", 22, 80}, {"playarea_fork_skin.png", 40, 30},
        {"new_blue_germ_1.png", 40, 70}, {"new_blue_germ_2.png", 40, 70}, {"dust_plate.png", 160, 80},
        {"xray_v2.png", 180, 180}, {"xray_v2_copy.png", 240, 240},
    };
    for (auto& x : t) tile(c, x.name, x.w, x.h);
    // The string from numbered() is a temporary that lives until the end of the statement; tile()
    // makes its own copy of the name.
    for (int i = 1; i <= 6; ++i) tile(c, numbered("gume_%d.png", i).c_str(), 44, 44);
    // The fifth burst has an outer radius of 12 + 5 * 5 = 37, which just fits the half size of 40.
    for (int i = 1; i <= 5; ++i) tile(c, numbered("germs_blast_%d.png", i).c_str(), 80, 80);
}
void addPlasterPictures(Catalogue& c) {
    static const Tile t[] = {
        {"BG_Plaster_Board.png", 768, 1024}, {"BTN_Plaster_Eraser.png", 130, 130}, {"BTN_Plaster_Right.png", 130, 130},
        {"BTN_Plaster_Secer.png", 130, 130}, {"Plaster_Knife1.png", 120, 120}, {"Plaster_Knife2.png", 120, 120},
        {"VaccumeDot.png", 64, 64}, {"gopaint_new.png", 200, 110}, {"cream.png", 110, 80},
        {"cream_pest.png", 90, 200}, {"cream_cutton.png", 120, 100}, {"Plaster.png", 180, 200},
        {"Plaster_2.png", 140, 170}, {"Plaster_3.png", 130, 160}, {"Plaster_4.png", 120, 140}, {"Plaster_5.png", 100, 110},
        {"Thumb_Plaster.png", 100, 110}, {"Thumb_Plaster_2.png", 80, 95}, {"Thumb_Plaster_3.png", 75, 90},
        {"Thumb_Plaster_4.png", 70, 80}, {"Thumb_Plaster_5.png", 60, 65},
    };
    for (auto& x : t) tile(c, x.name, x.w, x.h);
    for (int i = 1; i <= 10; ++i) tile(c, numbered("Color%d_Bottle.png", i).c_str(), 90, 110);
}
void addDesignPictures(Catalogue& c) {
    static const Tile t[] = {
        {"Background_Drawing.png", 768, 1024}, {"Mainpanel.png", 640, 112}, {"panel_down.png", 640, 110},
        {"Home_More.png", 110, 110}, {"eraser.png", 56, 100}, {"multicolor.png", 56, 100},
        {"pencil-icon01.png", 56, 100}, {"pencil-icon02.png", 56, 100},
    };
    for (auto& x : t) tile(c, x.name, x.w, x.h);
    for (int i = 1; i <= 5; ++i) tile(c, numbered("Mainpanel_%d_paint.png", i).c_str(), 100, 100);
    for (int i = 1; i <= 12; ++i) tile(c, numbered("Main_Brush_%d.png", i).c_str(), 56, 56);
    // The stickers show at 100 x 100 and the pinch makes them up to three times as big: drawn
    // three times finer (the game shows them at a third of their pixels).
    for (int i = 1; i <= 10; ++i) tile(c, numbered("Category1_Clip_Art_%d.png", i).c_str(), 300, 300);
    for (int i = 1; i <= 10; ++i) tile(c, numbered("Category2_Clip_Art_%d.png", i).c_str(), 300, 300);
}

}  // namespace gen
