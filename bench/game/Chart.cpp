/*
 * Turns benchmark result files into one bar chart image. Each LABEL=path argument is parsed into a
 * map from screen to its three timings, and the largest timing sets the vertical scale before
 * drawing starts. Grid, bars, target lines and legend are then painted in that order, later ones
 * over earlier ones, all placed through the same millisecond-to-pixel mapping.
 */
#include "Chart.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

namespace bench {
namespace {

struct Bars {
  double ours = 0, plain = 0, sdl = 0;
};

// screen -> bars, from the "Frame, SCREEN: whole frame, GL done" rows.
std::map<std::string, Bars> readRun(const std::string& path) {
  std::map<std::string, Bars> m;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> f;
    std::stringstream ss(line);
    std::string cell;
    while (std::getline(ss, cell, '\t')) f.push_back(cell);
    // Skips short rows, since cell 4 is read below, and rows that are not about frames.
    if (f.size() < 5 || f[0].rfind("Frame, ", 0) != 0) continue;
    size_t colon = f[0].find(": ");
    // "Frame, title: whole frame, GL done" has its colon at 12, so the screen is the 5 characters
    // from 7, "title".
    std::string screen = f[0].substr(7, colon - 7), what = f[0].substr(colon + 2);
    if (what == "whole frame, GL done") {
      m[screen].ours = std::stod(f[1]);
      m[screen].plain = std::stod(f[4]);
    } else if (what == "whole frame, GL done (vs SDL_Renderer)") {
      // Only the baseline cell is taken; our own time comes from the other row.
      m[screen].sdl = std::stod(f[4]);
    }
  }
  return m;
}

}  // namespace

bool drawFrameChart(const std::string& outPng, const std::vector<std::string>& runs) {
  const char* screens[] = {"title", "treatment", "plaster", "drawing"};
  std::vector<std::pair<std::string, std::map<std::string, Bars>>> data;
  // Starting at 17 keeps the 16.7 ms line on the chart even when every bar is shorter.
  double top = 17;
  for (auto& r : runs) {
    // Splits at the first '=', so a path may contain more of them. An argument without one is
    // skipped.
    size_t eq = r.find('=');
    if (eq == std::string::npos) continue;
    data.push_back({r.substr(0, eq), readRun(r.substr(eq + 1))});
    for (auto& [s, b] : data.back().second) top = std::max({top, b.ours, b.plain, b.sdl});
  }
  if (data.empty()) return false;
  top *= 1.1;
  const int W = 960, H = 540, left = 70, right = 20, topPad = 60, bottom = 90;
  cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
  cairo_t* cr = cairo_create(surf);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  // Cairo's y grows downwards: 0 ms maps to 450, the value of top to 60, and half of top to 255.
  auto yOf = [&](double ms) { return double(H - bottom) - ms / top * double(H - bottom - topPad); };
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_font_size(cr, 18);
  cairo_move_to(cr, left, 30);
  cairo_show_text(cr, "Whole frame at each screen's heaviest moment (ms, median; llvmpipe)");
  cairo_set_font_size(cr, 12);
  for (double ms = 0; ms <= top; ms += 2) {  // grid
    cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
    cairo_move_to(cr, left, yOf(ms));
    cairo_line_to(cr, W - right, yOf(ms));
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
    char t[16];
    std::snprintf(t, sizeof t, "%.0f", ms);
    cairo_move_to(cr, left - 28, yOf(ms) + 4);
    cairo_show_text(cr, t);
  }
  const double colours[3][3] = {{0.16, 0.5, 0.73}, {0.85, 0.4, 0.2}, {0.5, 0.5, 0.5}};
  const char* names[3] = {"ours (batched, culled)", "one draw per sprite, no culling", "SDL_Renderer GLES2"};
  const int groups = 4 * int(data.size());
  // One run gives 4 groups of 217.5 pixels with bars on a 51.8 pixel pitch; three bars and the 15%
  // margin leave a gap before the next group.
  const double gw = double(W - left - right) / groups, bw = gw / 4.2;
  for (int s = 0; s < 4; ++s)
    for (size_t r = 0; r < data.size(); ++r) {
      // Runs of one screen stand side by side: with two runs, screen 1 of run 1 takes slot 3.
      double x = left + gw * (s * double(data.size()) + double(r)) + gw * 0.15;
      auto it = data[r].second.find(screens[s]);
      // A screen absent from a run keeps its slot and labels, with bars of zero height.
      Bars b = it == data[r].second.end() ? Bars{} : it->second;
      double v[3] = {b.ours, b.plain, b.sdl};
      for (int k = 0; k < 3; ++k) {
        cairo_set_source_rgb(cr, colours[k][0], colours[k][1], colours[k][2]);
        cairo_rectangle(cr, x + bw * k, yOf(v[k]), bw * 0.92, yOf(0) - yOf(v[k]));
        cairo_fill(cr);
      }
      cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_move_to(cr, x, H - bottom + 16);
      cairo_show_text(cr, screens[s]);
      cairo_move_to(cr, x, H - bottom + 30);
      cairo_show_text(cr, data[r].first.c_str());
    }
  for (double target : {8.3, 16.7}) {  // 120 Hz and 60 Hz
    cairo_set_source_rgb(cr, 0.8, 0, 0);
    const double dash[2] = {6, 4};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_move_to(cr, left, yOf(target));
    cairo_line_to(cr, W - right, yOf(target));
    cairo_stroke(cr);
    char t[32];
    std::snprintf(t, sizeof t, "%.1f ms", target);
    cairo_move_to(cr, W - right - 50, yOf(target) - 4);
    cairo_show_text(cr, t);
  }
  // The dash pattern stays in the context until it is cleared.
  cairo_set_dash(cr, nullptr, 0, 0);
  for (int k = 0; k < 3; ++k) {  // legend
    double x = left + 250.0 * k;
    cairo_set_source_rgb(cr, colours[k][0], colours[k][1], colours[k][2]);
    cairo_rectangle(cr, x, H - 40, 14, 14);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, x + 20, H - 28);
    cairo_show_text(cr, names[k]);
  }
  cairo_destroy(cr);
  // The surface outlives the context through its own reference, and must be written before that is
  // released.
  bool ok = cairo_surface_write_to_png(surf, outPng.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surf);
  return ok;
}

}  // namespace bench
