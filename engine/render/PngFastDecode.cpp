/*
 * Walks the chunks of a PNG held in memory, gathers its image data, inflates it in one call and
 * undoes the row filters, ending with four bytes per pixel. decodePlainPNG works in its own
 * buffers and sets the caller's width, height and rgba only after the checks have passed, so an
 * early return leaves them alone. unfilter runs in place on the inflated bytes, and the final loop
 * then drops the filter byte before each row and fills in alpha where the file has none.
 */
#include "render/PngFastDecode.h"

#include <libdeflate.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace pw {
namespace {

uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

struct DecompressorFree {
  void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// Picks whichever neighbour lies nearest to a + b - c, with ties going to a, then b, in that fixed
// order because the encoder predicted the same way. With a = 10, b = 20, c = 10 the estimate is
// 20, so b wins.
uint8_t paeth(int a, int b, int c) {
  int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return uint8_t(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Undoes the row filters in place; false for an unknown filter type.
bool unfilter(uint8_t* data, int w, int h, int bpp) {
  const size_t stride = size_t(w) * bpp;
  // Rows must go top to bottom: prev points at the row above with its filter already undone.
  // Neighbours outside the picture count as 0, so type 2 leaves row 0 as it is.
  const uint8_t* prev = nullptr;
  for (int y = 0; y < h; ++y) {
    uint8_t* row = data + size_t(y) * (stride + 1);
    uint8_t type = row[0];
    uint8_t* px = row + 1;
    switch (type) {
      case 0: break;
      case 1: for (size_t i = size_t(bpp); i < stride; ++i) px[i] = uint8_t(px[i] + px[i - bpp]); break;
      case 2: if (prev) for (size_t i = 0; i < stride; ++i) px[i] = uint8_t(px[i] + prev[i]); break;
      case 3:
        for (size_t i = 0; i < stride; ++i) {
          int left = i >= size_t(bpp) ? px[i - bpp] : 0, up = prev ? prev[i] : 0;
          px[i] = uint8_t(px[i] + ((left + up) >> 1));
        }
        break;
      case 4:
        for (size_t i = 0; i < stride; ++i) {
          int left = i >= size_t(bpp) ? px[i - bpp] : 0, up = prev ? prev[i] : 0;
          int upLeft = prev && i >= size_t(bpp) ? prev[i - bpp] : 0;
          px[i] = uint8_t(px[i] + paeth(left, up, upLeft));
        }
        break;
      default: return false;
    }
    prev = px;
  }
  return true;
}

}  // namespace

bool decodePlainPNG(const uint8_t* data, size_t size, int maxSide, size_t maxBytes, int& width, int& height,
                    std::vector<uint8_t>& rgba) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // Room for the signature and a whole IHDR chunk: 4 length, 4 type, 13 data and 4 checksum bytes
  // make the 25.
  if (size < 8 + 25 || std::memcmp(data, kSignature, 8) != 0) return false;
  uint32_t w = 0, h = 0;
  int bpp = 0;
  std::vector<uint8_t> packed;
  bool seenHeader = false, seenEnd = false, inData = false, dataDone = false;
  for (size_t at = 8; at < size && !seenEnd;) {
    if (size - at < 12) return false;
    uint32_t len = be32(data + at);
    // Subtracting from the remainder, already known to be at least 12, keeps a huge len from
    // wrapping a sum.
    if (len > size - at - 12) return false;
    const uint8_t* type = data + at + 4;
    const uint8_t* body = type + 4;
    if (libdeflate_crc32(0, type, len + 4) != be32(body + len)) return false;
    bool isData = std::memcmp(type, "IDAT", 4) == 0;
    if (!seenHeader) {
      if (std::memcmp(type, "IHDR", 4) != 0 || len != 13) return false;
      w = be32(body), h = be32(body + 4);
      // 8-bit RGB or RGBA, deflate, standard filters, not interlaced.
      if (body[8] != 8 || (body[9] != 2 && body[9] != 6) || body[10] || body[11] || body[12]) return false;
      bpp = body[9] == 6 ? 4 : 3;
      if (w == 0 || h == 0 || w > unsigned(maxSide) || h > unsigned(maxSide) || size_t(w) * h * 4 > maxBytes) return false;
      seenHeader = true;
    } else if (isData) {
      if (dataDone) return false;  // image data split by other chunks: libpng's call
      inData = true;
      packed.insert(packed.end(), body, body + len);
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      seenEnd = true;
    } else if (!(type[0] & 0x20) || std::memcmp(type, "tRNS", 4) == 0) {
      return false;  // another critical chunk (a palette), or transparency to expand
    } else if (inData) {
      dataDone = true;
    }
    at += size_t(len) + 12;
  }
  if (!seenEnd || packed.empty()) return false;
  const size_t stride = size_t(w) * bpp;
  std::vector<uint8_t> raw((stride + 1) * h);
  std::unique_ptr<libdeflate_decompressor, DecompressorFree> d(libdeflate_alloc_decompressor());
  size_t in = 0, out = 0;
  // raw has exactly the size the header promises, so a stream that is shorter, longer or followed
  // by spare bytes is turned down.
  if (!d || libdeflate_zlib_decompress_ex(d.get(), packed.data(), packed.size(), raw.data(), raw.size(), &in, &out) !=
                LIBDEFLATE_SUCCESS ||
      in != packed.size() || out != raw.size())
    return false;
  if (!unfilter(raw.data(), int(w), int(h), bpp)) return false;
  rgba.resize(size_t(w) * h * 4);
  for (uint32_t y = 0; y < h; ++y) {
    const uint8_t* src = raw.data() + size_t(y) * (stride + 1) + 1;
    uint8_t* dst = rgba.data() + size_t(y) * w * 4;
    if (bpp == 4) {
      std::memcpy(dst, src, stride);
    } else {
      for (uint32_t x = 0; x < w; ++x, src += 3, dst += 4) dst[0] = src[0], dst[1] = src[1], dst[2] = src[2], dst[3] = 255;
    }
  }
  width = int(w), height = int(h);
  return true;
}

}  // namespace pw
