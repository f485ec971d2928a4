// The list of every file of the asset pack and how to make it. Each group of files (front
// screens, the foot, tools, board, plaster, drawing screen, sounds, particles) adds its entries;
// main runs the makers in parallel. A maker is pure: same bytes every run.
#pragma once

#include "canvas.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace gen {

struct Asset {
    std::string name;                   // file name inside the pack, exactly as the game asks
    std::function<std::string()> make;  // the file's bytes
    bool picture = false;               // true for PNGs (they go on the contact sheet)
};

using Catalogue = std::vector<Asset>;

inline void addPicture(Catalogue& c, std::string name, int w, int h, DrawFn draw) {
    c.push_back(Asset{std::move(name), [w, h, draw] { return renderPng(w, h, draw); }, true});
}

// "name_%d.png" for n in first..last.
std::string numbered(const char* pattern, int n);

// Drawings of single pictures by file name; each group of pictures adds its own.
using PictureMap = std::map<std::string, DrawFn>;
void addSyringeDrawings(PictureMap& m);
void addWoundDrawings(PictureMap& m);
void addHelperDrawings(PictureMap& m);
void addToolSpriteDrawings(PictureMap& m);
void addFrontDrawings(PictureMap& m);
void addPlasterDrawings(PictureMap& m);
void addDrawingScreenDrawings(PictureMap& m);

// A drawing for this picture name, or null.
const DrawFn* specialPicture(const std::string& name);
void pencilIcon(cairo_t* cr, int w, int h);

void addFrontPictures(Catalogue& c);
void addFootPictures(Catalogue& c);
void addToolPictures(Catalogue& c);
void addTrayPictures(Catalogue& c);
void addBoardPictures(Catalogue& c);
void addPlasterPictures(Catalogue& c);
void addDesignPictures(Catalogue& c);
void addSounds(Catalogue& c, const std::string& workDir);
void addParticles(Catalogue& c);

}  // namespace gen
