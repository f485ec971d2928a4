// The fast PNG writer behind Image::encodePNG and the screen captures: 8-bit RGBA, SUB filter,
// the picture cut into strips of rows that are filtered and deflated on their own threads and
// joined into one zlib stream (each strip but the last ends on a sync-flush boundary; the
// checksums are combined). Rows come from a call-back so a capture is filtered straight from
// the GL read-back buffer. It does not read PNG, and writes no other colour type.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace pw {

// Writes picture row y (0 = top) as straight RGBA8 into rgba (width * 4 bytes). Called from
// several threads at once, each with its own rows.
using PngRowSource = std::function<void(int y, uint8_t* rgba)>;

// False (out empty) for a size out of range or a compressor failure. strips 0 = pngStripCount;
// 1 = one thread, libdeflate; more = that many zlib strips (at most one per row).
bool encodePNGRows(int width, int height, const PngRowSource& rows, std::vector<uint8_t>& out, int strips = 0);

// Strips a picture of this height is cut into (1 = one thread). Fixed per machine.
int pngStripCount(int height);

}  // namespace pw
