// Layout previews: a few screens put together from the pack's pictures at the game's places, to
// check by eye that pictures line up (nails on toes, wounds on nails, x-ray over the toe).
#pragma once

#include "catalogue.h"

#include <string>
#include <vector>

namespace gen {

cairo_surface_t* decodePng(const std::string& bytes);  // caller destroys
// Writes preview-*.png into dir; names and bytes are the generated pack.
void writePreviews(const Catalogue& cat, const std::vector<std::string>& bytes, const std::string& dir);
// Writes the zoomed view of every patient and toe with the toe's objects and their boxes, to
// check by eye that each lies on its toe, and the x-ray view of each, before and after the tap.
void writeToeSheet(const Catalogue& cat, const std::vector<std::string>& bytes, const std::string& path);

}  // namespace gen
