// Interim tiles for pictures whose group is not drawn yet: right size, labelled.
#include "catalogue.h"
#include "icons.h"

#include <cmath>
#include <map>

namespace gen {

namespace {
struct Tile {
    const char* name;
    int w, h;
};
// Full-screen backdrops: a sky or wall, soft shapes, one accent colour per screen.
void backdrop(cairo_t* cr, int w, int h, Rgb top, Rgb bottom, int style, unsigned seed) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    Lcg r(seed);
    if (style == 0) {  // clinic: tiles on the wall, a floor
        for (int y = 0; y < h * 0.72; y += 64)
            for (int x = (y / 64) % 2 * 32 - 32; x < w; x += 64) {
                roundRect(cr, x + 4, y + 4, 56, 56, 10);
                setColor(cr, pal::white, 0.25);
                cairo_fill(cr);
            }
        cairo_rectangle(cr, 0, h * 0.72, w, h * 0.28);
        setColor(cr, rgb8(160, 220, 200));
        cairo_fill(cr);
        cairo_rectangle(cr, 0, h * 0.72, w, 10);
        setColor(cr, pal::ink, 0.3);
        cairo_fill(cr);
    } else if (style == 1) {  // outdoors: clouds and hills
        for (int i = 0; i < 5; ++i) {
            double x = r.range(0, w), y = r.range(60, h * 0.45);
            for (int k = 0; k < 3; ++k) circle(cr, x + k * 40 - 40, y - (k == 1) * 20, 36 + (k == 1) * 12);
            setColor(cr, pal::white, 0.85);
            cairo_fill(cr);
        }
        ellipse(cr, w * 0.2, h * 1.02, w * 0.7, h * 0.25);
        setColor(cr, pal::green);
        cairo_fill(cr);
        ellipse(cr, w * 0.9, h * 1.05, w * 0.6, h * 0.22);
        setColor(cr, pal::darkGreen);
        cairo_fill(cr);
    } else if (style == 2) {  // confetti
        for (int i = 0; i < 60; ++i) {
            static const Rgb cs[] = {pal::yellow, pal::pink, pal::sky, pal::green, pal::orange};
            star(cr, r.range(0, w), r.range(0, h), r.range(6, 14), r.range(3, 6), 5, r.range(0, 72));
            setColor(cr, cs[i % 5], 0.6);
            cairo_fill(cr);
        }
    } else if (style == 3) {  // paper
        for (int y = 40; y < h; y += 40) {
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, w, y);
        }
        setColor(cr, pal::sky, 0.35);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    } else {  // cork board
        for (int i = 0; i < 900; ++i) {
            circle(cr, r.range(0, w), r.range(0, h), r.range(1, 3));
            setColor(cr, pal::brown, 0.25);
            cairo_fill(cr);
        }
        roundRect(cr, 14, 14, w - 28, h - 28, 30);
        setColor(cr, pal::ink);
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
    }
}

// Tools drawn as sprites at their size; anything else a labelled tile.
const std::map<std::string, Tool>& toolSprites() {
    static const std::map<std::string, Tool> m = {
        {"view1_shower.png", Tool::Shower}, {"view1_towel.png", Tool::Towel}, {"water_spray.png", Tool::WaterSpray},
        {"water_dryer_obj.png", Tool::Dryer}, {"germs_remover.png", Tool::Tweezers}, {"pus_remover1.png", Tool::PusPump},
        {"ice.png", Tool::Ice}, {"drug_spray_botel.png", Tool::MedSpray}, {"cutton.png", Tool::Cotton},
        {"cream_pest.png", Tool::Cream}, {"cream_cutton.png", Tool::Cotton}, {"injection_gray_hint.png", Tool::Syringe},
        {"xray_v2_copy.png", Tool::Xray}, {"first_to_zoom_view.png", Tool::Xray},
    };
    return m;
}

void tile(Catalogue& c, const char* name, int w, int h) {
    std::string n = name;
    if (const DrawFn* f = specialPicture(n)) {
        addPicture(c, n, w, h, *f);
        return;
    }
    auto tool = toolSprites().find(n);
    if (tool != toolSprites().end()) {
        Tool t = tool->second;
        bool grey = n.find("gray") != std::string::npos;
        addPicture(c, n, w, h, [t, grey](cairo_t* cr, int w, int h) {
            drawTool(cr, t, w / 2.0, h / 2.0, std::min(w, h) * 0.95, 0, grey);
        });
        return;
    }
    if (w == 768 && h == 1024) {
        static const std::map<std::string, int> styles = {
            {"playarea_bg.png", 0}, {"Bg.png", 1}, {"Level_Bg.png", 2}, {"Background_Drawing.png", 3},
            {"BG_Plaster_Board.png", 4}, {"splash_tumblefox_portarit.png", 2}};
        int style = styles.count(n) ? styles.at(n) : 3;
        addPicture(c, n, w, h, [n, style](cairo_t* cr, int w, int h) {
            Rgb top = style == 0 ? pal::mint : style == 1 ? pal::sky : style == 2 ? rgb8(255, 214, 120)
                    : style == 4 ? rgb8(214, 170, 120) : pal::white;
            Rgb bottom = style == 0 ? rgb8(170, 230, 210) : style == 1 ? rgb8(200, 240, 255)
                       : style == 2 ? pal::orange : style == 4 ? rgb8(200, 150, 100) : pal::cream;
            backdrop(cr, w, h, top, bottom, style, unsigned(n.size()));
            if (n == "splash_tumblefox_portarit.png") {
                // the maker's fox
                circle(cr, w / 2.0, h * 0.42, 150);
                fillInk(cr, pal::orange, 8);
                for (int s : {-1, 1}) {
                    cairo_move_to(cr, w / 2.0 + s * 70, h * 0.42 - 110);
                    cairo_line_to(cr, w / 2.0 + s * 130, h * 0.42 - 230);
                    cairo_line_to(cr, w / 2.0 + s * 140, h * 0.42 - 60);
                    cairo_close_path(cr);
                    fillInk(cr, pal::orange, 8);
                }
                ellipse(cr, w / 2.0, h * 0.42 + 70, 90, 70);
                fillInk(cr, pal::white, 6);
                face(cr, w / 2.0, h * 0.42, 200);
                label(cr, "Tumblefox", w / 2.0, h * 0.7, 80, pal::white, 10);
            }
        });
        return;
    }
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
        {"Level_Bg.png", 768, 1024}, {"Level_Back.png", 110, 90}, {"level_leg_1.png", 300, 340},
        {"level_leg_2.png", 300, 340}, {"level_leg_3.png", 300, 340}, {"level_leg_4.png", 300, 340},
    };
    for (auto& x : t) tile(c, x.name, x.w, x.h);
}
void addToolPictures(Catalogue& c) {
    static const Tile t[] = {
        {"playarea_bg.png", 768, 1024}, {"view1_shower.png", 220, 300}, {"view1_towel.png", 200, 140},
        {"playarea_indicate.png", 40, 40}, {"playarea_hand.png", 130, 110}, {"view1_water_drop.png", 28, 38},
        {"first_to_zoom_view.png", 140, 140}, {"injection_part1.png", 76, 216}, {"injection_part2.png", 40, 150},
        {"injection_part3.png", 70, 140}, {"injection_gray_hint.png", 80, 300}, {"water_spray.png", 200, 170},
        {"water_after_spray.png", 200, 200}, {"water_dryer_obj.png", 230, 190}, {"germs_remover.png", 200, 240},
        {"pus_remover1.png", 160, 120}, {"pus_remover_gray.png", 160, 120}, {"ice.png", 130, 120},
        {"drug_spray_botel.png", 110, 200}, {"drug_spray.png", 70, 56}, {"cutton.png", 90, 80},
        {"cutton_color.png", 90, 80}, {"cloting_ring.png", 120, 70}, {"red_injury.png", 150, 80},
        {"white_injury.png", 150, 80}, {"swelling.png", 130, 120}, {"painimage.png", 150, 130},
        {"blood.png", 30, 40}, {"playarea_fork.png", 22, 80}, {"playarea_fork_skin.png", 40, 30},
        {"new_blue_germ_1.png", 40, 70}, {"new_blue_germ_2.png", 40, 70}, {"dust_plate.png", 160, 80},
        {"xray_v2.png", 180, 180}, {"xray_v2_copy.png", 240, 240},
    };
    for (auto& x : t) tile(c, x.name, x.w, x.h);
    for (int i = 1; i <= 6; ++i) tile(c, numbered("gume_%d.png", i).c_str(), 44, 44);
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
    for (int i = 1; i <= 10; ++i) tile(c, numbered("Category1_Clip_Art_%d.png", i).c_str(), 100, 100);
    for (int i = 1; i <= 10; ++i) tile(c, numbered("Category2_Clip_Art_%d.png", i).c_str(), 100, 100);
}



}  // namespace gen
