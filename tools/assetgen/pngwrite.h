// The pack's PNG writer: the pixels cairo's own writer would store (straight alpha, 8 bits, RGB
// where the picture is opaque), made as small as a careful encoder makes them: each picture
// tries several row-filter choices, keeps the one that compresses best, and is compressed with
// libdeflate's strongest level. Decoded, every pixel is the one cairo's PNG gives (checkPng).
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace gen {

// A cairo ARGB32 (or RGB24) image surface as PNG bytes.
std::string writeSmallPng(cairo_surface_t* surface);
// cairo's own PNG of the surface (the reference the check compares with).
std::string writeCairoPng(cairo_surface_t* surface);

// Straight-alpha RGBA8 of a PNG, decoded with libpng; false if it does not decode.
bool decodePngRgba(const std::string& png, int& w, int& h, std::vector<uint8_t>& rgba);

// The pictures to check by eye (contact sheets, previews) are not shipped: written quickly.
enum class PngEffort { Smallest, Quick };
void setPngEffort(PngEffort effort);

// Turned on by `pw_assetgen --check-png`: every picture written is also written by cairo, both
// are decoded and any pixel that differs stops the generator.
void setCheckPng(bool on);
bool checkPng();

}  // namespace gen
