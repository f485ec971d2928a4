// Buttons, titles, plasters, bottles, pencils, brushes and stickers drawn at their layout sizes.
#include "catalogue.h"
#include "foot.h"
#include "icons.h"

#include <cmath>
#include <map>

namespace gen {

namespace {

void playTriangle(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - s * 0.35, cy - s * 0.45);
    cairo_line_to(cr, cx + s * 0.5, cy);
    cairo_line_to(cr, cx - s * 0.35, cy + s * 0.45);
    cairo_close_path(cr);
    fillInk(cr, pal::white, 5);
}

void bigButton(cairo_t* cr, int w, int h, Rgb c, const char* text) {
    buttonFace(cr, 4, 4, w - 8, h - 8, (h - 8) / 2.0, c);
    playTriangle(cr, h * 0.55, h / 2.0 - 3, h * 0.5);
    label(cr, text, w * 0.6, h / 2.0 - 3, h * 0.36, pal::white, 6);
}

// The plaster of toe t, turned along the toe, as the toe shows it.
void toePlaster(cairo_t* cr, int w, int h, int t, double scale) {
    const Toe& o = toe(t);
    double len = o.radius * 2.6 * scale, wid = o.radius * 2.25 * scale;
    double ang = std::atan2(o.dir.x, o.dir.y) * 180 / M_PI;  // clockwise from up
    drawBandAid(cr, 1, w / 2.0, h / 2.0, len, wid, ang - 90);
}

const std::map<std::string, DrawFn>& special() {
    static const std::map<std::string, DrawFn> m = [] {
        std::map<std::string, DrawFn> m;
        m["start.png"] = [](cairo_t* cr, int w, int h) { bigButton(cr, w, h, pal::green, "Start"); };
        m["play_portrait.png"] = [](cairo_t* cr, int w, int h) { bigButton(cr, w, h, pal::green, "Play"); };
        m["New_Title.png"] = [](cairo_t* cr, int w, int h) {
            label(cr, "Pebblewick", w / 2.0, h * 0.36, 92, pal::yellow, 14);
            label(cr, "Foot Doctor", w / 2.0, h * 0.72, 58, pal::white, 10);
            drawBandAid(cr, 2, w * 0.1, h * 0.72, 90, 36, -30);
            drawBandAid(cr, 3, w * 0.9, h * 0.72, 90, 36, 30);
        };
        m["setting_setting.png"] = [](cairo_t* cr, int w, int h) {
            roundButton(cr, w / 2.0, h / 2.0, 42, pal::blue);
            star(cr, w / 2.0, h / 2.0 - 1, 26, 18, 8, 0);
            fillInk(cr, pal::white, 3);
            circle(cr, w / 2.0, h / 2.0 - 1, 8);
            fillInk(cr, pal::blue, 3);
        };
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
            for (auto p : {std::pair{30.0, 44.0}, {58.0, 28.0}, {58.0, 60.0}}) {
                circle(cr, p.first, p.second, 8);
                fillInk(cr, pal::white, 3);
            }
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
        static const int legOf[4] = {1, 3, 2, 4};  // the button leads to this leg picture
        for (int i = 1; i <= 4; ++i) {
            int leg = legOf[i - 1];
            m[numbered("level_leg_%d.png", i)] = [leg](cairo_t* cr, int w, int h) {
                static const Rgb cards[] = {pal::sky, pal::lightPink, pal::mint, pal::yellow};
                buttonFace(cr, 4, 4, w - 8, h - 8, 36, cards[(leg - 1) & 3]);
                cairo_save(cr);
                cairo_translate(cr, w / 2.0, h / 2.0 + 10);
                cairo_scale(cr, 0.4, 0.4);
                layerFrame(cr, 0, 0, kLegPos);
                drawFoot(cr, skinTone(leg), cuffColor(leg), leg - 1);
                cairo_restore(cr);
                face(cr, w / 2.0, 48, 50);
            };
        }
        for (int t = 1; t <= 5; ++t) {
            std::string p = t == 1 ? "Plaster.png" : numbered("Plaster_%d.png", t);
            std::string q = t == 1 ? "Thumb_Plaster.png" : numbered("Thumb_Plaster_%d.png", t);
            m[p] = [t](cairo_t* cr, int w, int h) { toePlaster(cr, w, h, t, 1.0); };
            m[q] = [t](cairo_t* cr, int w, int h) { toePlaster(cr, w, h, t, 0.55); };
        }
        static const Rgb bottles[10] = {rgb8(228, 32, 87), rgb8(56, 212, 21), rgb8(114, 57, 255), rgb8(0, 65, 223),
                                        rgb8(118, 18, 73), rgb8(219, 41, 155), rgb8(27, 90, 57), rgb8(0, 169, 223),
                                        rgb8(179, 57, 255), rgb8(229, 29, 51)};
        for (int i = 1; i <= 10; ++i) {
            Rgb col = bottles[i - 1];
            m[numbered("Color%d_Bottle.png", i)] = [col](cairo_t* cr, int w, int h) {
                roundRect(cr, 10, 34, w - 20, h - 40, 18);
                fillInk(cr, col, 5);
                roundRect(cr, w / 2.0 - 16, 8, 32, 30, 6);
                fillInk(cr, pal::white, 4);
                shine(cr, 30, 58, 8, 16);
            };
        }
        m["BTN_Plaster_Eraser.png"] = [](cairo_t* cr, int w, int h) {
            roundButton(cr, w / 2.0, h / 2.0, w / 2.0 - 2, pal::sky);
            roundRect(cr, 36, 46, 58, 36, 8);
            fillInk(cr, pal::pink, 4);
        };
        m["BTN_Plaster_Secer.png"] = [](cairo_t* cr, int w, int h) {
            roundButton(cr, w / 2.0, h / 2.0, w / 2.0 - 2, pal::orange);
            for (int s : {-1, 1}) {
                cairo_move_to(cr, w / 2.0, h / 2.0);
                cairo_line_to(cr, w / 2.0 + s * 22, 24);
                setColor(cr, pal::ink);
                cairo_set_line_width(cr, 9);
                cairo_stroke(cr);
                circle(cr, w / 2.0 - s * 16, h / 2.0 + 24, 12);
                fillInk(cr, pal::white, 5);
            }
        };
        m["BTN_Plaster_Right.png"] = [](cairo_t* cr, int w, int h) {
            roundButton(cr, w / 2.0, h / 2.0, w / 2.0 - 2, pal::green);
            cairo_move_to(cr, 36, 66);
            cairo_line_to(cr, 56, 86);
            cairo_line_to(cr, 94, 44);
            setColor(cr, pal::white);
            cairo_set_line_width(cr, 14);
            cairo_stroke(cr);
        };
        for (int k = 1; k <= 2; ++k)
            m[numbered("Plaster_Knife%d.png", k)] = [k](cairo_t* cr, int w, int h) {
                cairo_translate(cr, w / 2.0, h / 2.0);
                cairo_rotate(cr, (k == 1 ? -0.6 : -0.75));
                cairo_move_to(cr, -8, -50);
                cairo_line_to(cr, 10, -50);
                cairo_line_to(cr, 10, 10);
                cairo_line_to(cr, -8, 2);
                cairo_close_path(cr);
                fillInk(cr, pal::metal, 4);
                roundRect(cr, -10, 8, 22, 44, 8);
                fillInk(cr, pal::red, 4);
            };
        m["VaccumeDot.png"] = [](cairo_t* cr, int w, int h) {
            cairo_pattern_t* p = cairo_pattern_create_radial(w / 2.0, h / 2.0, 0, w / 2.0, h / 2.0, w / 2.0);
            cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
            cairo_pattern_add_color_stop_rgba(p, 0.7, 1, 1, 1, 0.9);
            cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
            cairo_set_source(cr, p);
            cairo_paint(cr);
            cairo_pattern_destroy(p);
        };
        m["gopaint_new.png"] = [](cairo_t* cr, int w, int h) {
            buttonFace(cr, 4, 4, w - 8, h - 8, 30, pal::purple);
            static const Rgb dots[] = {pal::red, pal::yellow, pal::green, pal::sky};
            ellipse(cr, 60, h / 2.0 - 2, 40, 32);
            fillInk(cr, pal::white, 4);
            for (int i = 0; i < 4; ++i) {
                circle(cr, 44 + (i % 2) * 30, h / 2.0 - 14 + (i / 2) * 22, 8);
                fillInk(cr, dots[i], 2.5);
            }
            label(cr, "Paint", 145, h / 2.0 - 2, 34, pal::white, 6);
        };
        m["Home_More.png"] = [](cairo_t* cr, int w, int h) {
            roundButton(cr, w / 2.0, h / 2.0, 52, pal::orange);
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
        auto pencil = [](int kind) {  // 0 tintable body, 1 outline only, 2 eraser, 3 rainbow
            return [kind](cairo_t* cr, int w, int h) {
                cairo_move_to(cr, 10, 30);
                cairo_line_to(cr, w / 2.0, 4);
                cairo_line_to(cr, w - 10, 30);
                cairo_line_to(cr, w - 10, h - 6);
                cairo_line_to(cr, 10, h - 6);
                cairo_close_path(cr);
                if (kind == 0) {
                    setColor(cr, pal::white);
                    cairo_fill(cr);
                    return;
                }
                if (kind == 2) {
                    setColor(cr, pal::pink);
                    cairo_fill_preserve(cr);
                } else if (kind == 3) {
                    cairo_pattern_t* p = cairo_pattern_create_linear(0, 30, 0, h);
                    static const Rgb cs[] = {pal::red, pal::orange, pal::yellow, pal::green, pal::blue, pal::purple};
                    for (int i = 0; i < 6; ++i) cairo_pattern_add_color_stop_rgb(p, i / 5.0, cs[i].r, cs[i].g, cs[i].b);
                    cairo_set_source(cr, p);
                    cairo_fill_preserve(cr);
                    cairo_pattern_destroy(p);
                }
                setColor(cr, pal::ink);
                cairo_set_line_width(cr, 4);
                cairo_stroke(cr);
                cairo_move_to(cr, 10, 30);
                cairo_line_to(cr, w / 2.0, 4);
                cairo_line_to(cr, w - 10, 30);
                cairo_close_path(cr);
                fillInk(cr, rgb8(245, 210, 160), 3);
                shine(cr, 20, 60, 4, 20, 0.4);
            };
        };
        m["pencil-icon01.png"] = pencil(0);
        m["pencil-icon02.png"] = pencil(1);
        m["eraser.png"] = pencil(2);
        m["multicolor.png"] = pencil(3);
        for (int i = 1; i <= 12; ++i)
            m[numbered("Main_Brush_%d.png", i)] = [i](cairo_t* cr, int w, int h) {
                double c = w / 2.0;
                setColor(cr, pal::white);
                switch ((i - 1) % 6) {
                case 0: circle(cr, c, c, c * (i > 6 ? 0.5 : 0.9)); break;
                case 1: star(cr, c, c, c * 0.95, c * 0.42, 5); break;
                case 2: heart(cr, c, c + 2, w * 0.95); break;
                case 3: roundRect(cr, w * 0.1, h * 0.1, w * 0.8, h * 0.8, 8); break;
                case 4: star(cr, c, c, c * 0.95, c * 0.7, 12); break;
                case 5:
                    for (int k = 0; k < 6; ++k) circle(cr, c + std::cos(k) * c * 0.55, c + std::sin(k * 1.7) * c * 0.55, c * 0.25);
                    break;
                }
                cairo_fill(cr);
            };
        for (int set = 1; set <= 2; ++set)
            for (int i = 1; i <= 10; ++i)
                m[numbered(set == 1 ? "Category1_Clip_Art_%d.png" : "Category2_Clip_Art_%d.png", i)] = [set, i](cairo_t* cr, int w, int h) {
                    static const Rgb cs[] = {pal::yellow, pal::pink, pal::sky, pal::green, pal::orange,
                                             pal::purple, pal::red, pal::teal, pal::lightPink, pal::blue};
                    Rgb col = cs[(i + set * 3) % 10];
                    double c = w / 2.0;
                    if (set == 1) {
                        switch ((i - 1) % 5) {
                        case 0: star(cr, c, c + 3, 44, 20, 5); break;
                        case 1: heart(cr, c, c + 4, 92); break;
                        case 2: circle(cr, c, c, 40); break;
                        case 3: star(cr, c, c, 44, 34, 9); break;
                        case 4: roundRect(cr, 10, 14, 80, 72, 22); break;
                        }
                        fillInk(cr, col);
                        face(cr, c, c + 4, 40);
                    } else {
                        Tool tools[] = {Tool::BandAid, Tool::Syringe, Tool::Germ, Tool::Cotton, Tool::Xray};
                        circle(cr, c, c, 45);
                        fillInk(cr, col);
                        drawTool(cr, tools[(i - 1) % 5], c, c, 64, i > 5 ? 20 : 0);
                    }
                };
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
                star(cr, w / 2.0, h / 2.0, 12 + i * 5.5, 6 + i * 3.0, 9);
                fillInk(cr, pal::white, 3, 1.0 - 0.12 * (i - 1));
            };
        m["blood.png"] = [](cairo_t* cr, int w, int h) {
            cairo_move_to(cr, w / 2.0, 2);
            cairo_curve_to(cr, w - 2, h * 0.5, w - 2, h - 2, w / 2.0, h - 2);
            cairo_curve_to(cr, 2, h - 2, 2, h * 0.5, w / 2.0, 2);
            fillInk(cr, pal::red, 2.5);
        };
        m["view1_water_drop.png"] = [](cairo_t* cr, int w, int h) {
            cairo_move_to(cr, w / 2.0, 2);
            cairo_curve_to(cr, w - 2, h * 0.5, w - 2, h - 2, w / 2.0, h - 2);
            cairo_curve_to(cr, 2, h - 2, 2, h * 0.5, w / 2.0, 2);
            fillInk(cr, pal::sky, 2.5);
            shine(cr, w * 0.38, h * 0.6, 3, 5, 0.8);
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
        m["Mainpanel.png"] = [](cairo_t* cr, int w, int h) { buttonFace(cr, 2, 2, w - 4, h - 4, 30, pal::purple); };
        m["panel_down.png"] = [](cairo_t* cr, int w, int h) { buttonFace(cr, 2, 2, w - 4, h - 4, 30, pal::blue); };
        Tool cat[5] = {Tool::Cream, Tool::Cotton, Tool::Germ, Tool::BandAid, Tool::Towel};
        for (int i = 1; i <= 5; ++i)
            m[numbered("Mainpanel_%d_paint.png", i)] = [i, cat](cairo_t* cr, int w, int h) {
                static const Rgb cs[] = {pal::yellow, pal::sky, pal::pink, pal::green, pal::red};
                buttonFace(cr, 4, 4, w - 8, h - 8, 24, cs[i - 1]);
                if (i == 1) pencilIcon(cr, w, h);
                else if (i == 5) label(cr, "X", w / 2.0, h / 2.0 - 3, 50, pal::white, 6);
                else drawTool(cr, cat[i - 1], w / 2.0, h / 2.0 - 3, 64);
            };
        addSyringeDrawings(m);
        addWoundDrawings(m);
        addHelperDrawings(m);
        addToolSpriteDrawings(m);
        return m;
    }();
    return m;
}

}  // namespace

void pencilIcon(cairo_t* cr, int w, int h) {
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h / 2.0 - 3);
    cairo_rotate(cr, 0.7);
    roundRect(cr, -10, -30, 20, 50, 4);
    fillInk(cr, pal::orange, 4);
    cairo_move_to(cr, -10, 20);
    cairo_line_to(cr, 0, 36);
    cairo_line_to(cr, 10, 20);
    cairo_close_path(cr);
    fillInk(cr, rgb8(245, 210, 160), 3.5);
    cairo_restore(cr);
}

const DrawFn* specialPicture(const std::string& name) {
    auto it = special().find(name);
    return it == special().end() ? nullptr : &it->second;
}

}  // namespace gen
