// A quick decoder for the plain PNGs pictures usually are (8-bit RGBA or RGB, not interlaced):
// libdeflate inflates the whole image data at once, several times faster than libpng's zlib
// path. Anything else, and anything damaged or odd at all (a bad checksum, a missing end,
// extra data), is left to libpng, so what is accepted and how failures read stay libpng's.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pw {

// Straight-alpha RGBA8, row 0 the top. False (out untouched) when the file is not one this
// decoder takes: the caller then decodes it with libpng. maxSide and maxBytes bound the picture.
bool decodePlainPNG(const uint8_t* data, size_t size, int maxSide, size_t maxBytes, int& width, int& height,
                    std::vector<uint8_t>& rgba);

}  // namespace pw
