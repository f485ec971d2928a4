/*
 * Turns rows pulled from a call-back into a complete PNG in memory. encodePNGRows checks the size,
 * settles how many strips to use, has zlibOneThread or zlibStriped filter and compress the rows,
 * and then wraps the result in chunks. Both routes yield one whole zlib stream, so the chunk code
 * need not know which one ran. The threads share the call-back and the strip array, where each
 * writes its own entry, and they are joined before the pieces are read.
 */
#include "render/PngEncode.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <thread>

namespace pw {
namespace {

constexpr int kMaxSide = 1 << 14;      // pixels; far past any target, keeps sizes in 32 bits
constexpr int kRowsPerStrip = 48;      // fewer rows per thread cost more to start than they save
constexpr int kMaxStrips = 16;

void put32(std::vector<uint8_t>& v, uint32_t x) {
  v.push_back(uint8_t(x >> 24)); v.push_back(uint8_t(x >> 16)); v.push_back(uint8_t(x >> 8)); v.push_back(uint8_t(x));
}

// The length field counts the data alone, while the checksum covers type and data, hence n + 4.
// The start is kept as an index because the inserts may move the vector's storage.
void putChunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, size_t n) {
  put32(out, uint32_t(n));
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  if (n) out.insert(out.end(), data, data + n);
  put32(out, uint32_t(libdeflate_crc32(0, &out[start], n + 4)));
}

// Filter bytes of rows [y0, y1): per row the SUB filter tag, then each byte minus the one 4 back.
void filterRows(int width, int y0, int y1, const PngRowSource& rows, uint8_t* dst) {
  const size_t row = size_t(width) * 4;
  std::unique_ptr<uint8_t[]> line(new uint8_t[row]);
  for (int y = y0; y < y1; ++y, dst += row + 1) {
    rows(y, line.get());
    dst[0] = 1;
    std::memcpy(dst + 1, line.get(), 4);
    // Differences wrap modulo 256: red 10 followed by red 7 is stored as 253, and the decoder's
    // addition wraps back to 7. The first pixel has no left neighbour, so it was copied as it is.
    for (size_t i = 4; i < row; ++i) dst[1 + i] = uint8_t(line[i] - line[i - 4]);
  }
}

struct Strip {
  int y0 = 0, y1 = 0;
  std::vector<uint8_t> z;  // raw deflate, ends on a byte boundary (sync flush) or the final block
  uint32_t adler = 1;
  size_t rawBytes = 0;
  bool ok = false;
};

void encodeStrip(int width, const PngRowSource& rows, bool last, Strip& s) {
  const size_t row = size_t(width) * 4 + 1;
  s.rawBytes = row * size_t(s.y1 - s.y0);
  std::unique_ptr<uint8_t[]> filtered(new uint8_t[s.rawBytes]);
  filterRows(width, s.y0, s.y1, rows, filtered.get());
  s.adler = libdeflate_adler32(1, filtered.get(), s.rawBytes);
  z_stream zs{};
  // Negative window bits give raw deflate without header or checksum, since zlibStriped writes one
  // of each for the whole picture. A fresh stream per strip also means no strip refers back to
  // bytes of another. On failure ok stays false.
  if (deflateInit2(&zs, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
  s.z.resize(deflateBound(&zs, uLong(s.rawBytes)) + 16);
  zs.next_in = filtered.get();
  zs.avail_in = uInt(s.rawBytes);
  zs.next_out = s.z.data();
  zs.avail_out = uInt(s.z.size());
  int rc = deflate(&zs, last ? Z_FINISH : Z_SYNC_FLUSH);
  s.ok = last ? rc == Z_STREAM_END : (rc == Z_OK && zs.avail_in == 0);
  s.z.resize(zs.total_out);
  deflateEnd(&zs);
}

bool zlibOneThread(int width, int height, const PngRowSource& rows, std::vector<uint8_t>& z) {
  const size_t raw = (size_t(width) * 4 + 1) * size_t(height);
  std::unique_ptr<uint8_t[]> filtered(new uint8_t[raw]);
  filterRows(width, 0, height, rows, filtered.get());
  libdeflate_compressor* comp = libdeflate_alloc_compressor(1);
  if (!comp) return false;
  z.resize(libdeflate_zlib_compress_bound(comp, raw));
  size_t n = libdeflate_zlib_compress(comp, filtered.get(), raw, z.data(), z.size());
  libdeflate_free_compressor(comp);
  z.resize(n);
  return n > 0;
}

bool zlibStriped(int width, int height, int count, const PngRowSource& rows, std::vector<uint8_t>& z) {
  std::vector<Strip> strips(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    // Neighbours share a boundary, so no row is lost or done twice: height 100 in 3 strips gives
    // 0-33, 33-66 and 66-100.
    strips[size_t(i)].y0 = int(int64_t(height) * i / count);
    strips[size_t(i)].y1 = int(int64_t(height) * (i + 1) / count);
  }
  std::vector<std::thread> helpers;
  helpers.reserve(size_t(count - 1));
  for (int i = 1; i < count; ++i)
    helpers.emplace_back([&, i] { encodeStrip(width, rows, i == count - 1, strips[size_t(i)]); });
  encodeStrip(width, rows, count == 1, strips[0]);
  for (auto& t : helpers) t.join();

  size_t total = 6;
  for (auto& s : strips) {
    if (!s.ok) return false;
    total += s.z.size();
  }
  z.clear();
  z.reserve(total);
  z.push_back(0x78);  // deflate, 32 KiB window
  z.push_back(0x01);  // fastest, no dictionary; (0x78 << 8 | 0x01) % 31 == 0
  uint32_t adler = strips[0].adler;
  z.insert(z.end(), strips[0].z.begin(), strips[0].z.end());
  for (size_t i = 1; i < strips.size(); ++i) {
    // Combining needs the uncompressed length of the right-hand strip, not its deflated size, and
    // must go in picture order.
    adler = uint32_t(adler32_combine(adler, strips[i].adler, z_off_t(strips[i].rawBytes)));
    z.insert(z.end(), strips[i].z.begin(), strips[i].z.end());
  }
  put32(z, adler);
  return true;
}

}  // namespace

int pngStripCount(int height) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  const int cores = 1;  // a browser build without threads cannot start one
#else
  static const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
#endif
  // Height 480 on 8 cores gives min(8, 10) = 8; height 40 divides to 0 and is raised to 1.
  return std::clamp(std::min(cores, height / kRowsPerStrip), 1, kMaxStrips);
}

bool encodePNGRows(int width, int height, const PngRowSource& rows, std::vector<uint8_t>& out, int strips) {
  out.clear();
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
  if (strips <= 0) strips = pngStripCount(height);
  strips = std::min(strips, height);
  std::vector<uint8_t> z;
  if (!(strips == 1 ? zlibOneThread(width, height, rows, z) : zlibStriped(width, height, strips, rows, z))) return false;

  static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // Signature, chunk framing and the header fields take 57 bytes beyond the data, so 64 spare
  // bytes avoid a reallocation.
  out.reserve(z.size() + 64);
  out.insert(out.end(), sig, sig + 8);
  uint8_t ihdr[13];
  for (int i = 0; i < 4; ++i) ihdr[i] = uint8_t(uint32_t(width) >> (24 - 8 * i));
  for (int i = 0; i < 4; ++i) ihdr[4 + i] = uint8_t(uint32_t(height) >> (24 - 8 * i));
  ihdr[8] = 8; ihdr[9] = 6; ihdr[10] = 0; ihdr[11] = 0; ihdr[12] = 0;  // 8-bit RGBA
  putChunk(out, "IHDR", ihdr, 13);
  putChunk(out, "IDAT", z.data(), z.size());
  putChunk(out, "IEND", nullptr, 0);
  return true;
}

}  // namespace pw
