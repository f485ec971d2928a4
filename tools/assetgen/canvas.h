// Drawing toolkit of the asset generator: the palette, outlined flat shapes and PNG encoding.
// Every picture of the pack is drawn with these, so the whole pack shares one look: thick ink
// outlines, flat saturated fills, one white shine. Coordinates are cairo's (pixels, y down) unless
// a helper says it works in design space. Not a general graphics library.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>

namespace gen {

struct Rgb {
    double r, g, b;  // 0..1
};

constexpr Rgb rgb8(int r, int g, int b) { return Rgb{r / 255.0, g / 255.0, b / 255.0}; }

// The one palette of the pack.
namespace pal {
constexpr Rgb ink = rgb8(46, 42, 79);        // outlines
constexpr Rgb white = rgb8(255, 255, 255);
constexpr Rgb cream = rgb8(255, 249, 235);
constexpr Rgb red = rgb8(240, 84, 79);
constexpr Rgb darkRed = rgb8(176, 38, 52);
constexpr Rgb orange = rgb8(255, 159, 28);
constexpr Rgb yellow = rgb8(255, 210, 63);
constexpr Rgb green = rgb8(107, 203, 119);
constexpr Rgb darkGreen = rgb8(46, 140, 84);
constexpr Rgb mint = rgb8(200, 242, 226);
constexpr Rgb teal = rgb8(0, 187, 199);
constexpr Rgb sky = rgb8(120, 200, 255);
constexpr Rgb blue = rgb8(77, 150, 255);
constexpr Rgb navy = rgb8(36, 52, 110);
constexpr Rgb purple = rgb8(155, 93, 229);
constexpr Rgb pink = rgb8(241, 91, 181);
constexpr Rgb lightPink = rgb8(255, 200, 221);
constexpr Rgb brown = rgb8(150, 96, 60);
constexpr Rgb mud = rgb8(128, 92, 58);
constexpr Rgb grey = rgb8(170, 176, 196);
constexpr Rgb lightGrey = rgb8(226, 230, 240);
constexpr Rgb metal = rgb8(205, 214, 230);
}  // namespace pal

constexpr double kInk = 5.0;  // standard outline width, px

using DrawFn = std::function<void(cairo_t*, int w, int h)>;

// Draws a w x h transparent picture and returns it encoded as PNG.
std::string renderPng(int w, int h, const DrawFn& draw);
// Encodes a cairo image surface as PNG bytes.
std::string encodePng(cairo_surface_t* surface);

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);
// Fills the current path with c, then strokes it with ink of width lw (0: no outline).
void fillInk(cairo_t* cr, Rgb c, double lw = kInk, double alpha = 1.0);

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void circle(cairo_t* cr, double cx, double cy, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotDeg = -90);
void heart(cairo_t* cr, double cx, double cy, double size);
// A stadium from p0 to p1 of radius r.
void capsule(cairo_t* cr, double x0, double y0, double x1, double y1, double r);
// A soft white shine, for the glossy look of buttons and bottles.
void shine(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.55);
// Centred bold text with an ink outline; smaller than size where it would be wider than maxWidth
// (outline included; 0: no limit).
void label(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill,
           double outline = 0.0, double maxWidth = 0.0);
// A round-cornered button face: shadow, body in c, ink outline, shine.
void buttonFace(cairo_t* cr, double x, double y, double w, double h, double r, Rgb c);
// A round button face.
void roundButton(cairo_t* cr, double cx, double cy, double radius, Rgb c);
// Two cute eyes and a smile, for germs and stickers.
void face(cairo_t* cr, double cx, double cy, double size, bool smile = true);

// Deterministic random numbers for scattered detail (dirt spots, sparkles).
struct Lcg {
    unsigned state;
    explicit Lcg(unsigned seed) : state(seed * 2654435761u + 12345u) {}
    unsigned next() { state = state * 1664525u + 1013904223u; return state >> 8; }
    double unit() { return (next() & 0xFFFFFF) / double(0x1000000); }  // [0, 1)
    double range(double a, double b) { return a + (b - a) * unit(); }
};

}  // namespace gen
