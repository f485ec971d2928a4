// The PNG harness's own mutation. A plain byte mutation of a PNG almost always breaks a chunk's
// CRC or the image data's zlib checksum, and the decoders then stop at the check: here the
// checksums of what changed are made right again, the image data is mutated inflated (filter
// bytes, pixels) and deflated again, and header fields and chunks are changed as a PNG can
// have them. Some mutations stay raw, bad checksums and all, for the error paths.
// Header-only: the harness calls it with libFuzzer's own mutator, the tests with their own.
#pragma once
#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace fuzz {

struct PngChunk {
  std::string type;  // four letters
  std::vector<uint8_t> body;
};

// LLVMFuzzerMutate's shape: mutates data[0, size) in place within maxSize, returns the new size.
using ByteMutator = size_t (*)(uint8_t* data, size_t size, size_t maxSize);

namespace png_detail {

inline uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
inline void putBe32(uint8_t* p, uint32_t v) { p[0] = uint8_t(v >> 24), p[1] = uint8_t(v >> 16), p[2] = uint8_t(v >> 8), p[3] = uint8_t(v); }
inline const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t kMaxInflated = 4u << 20;  // image data beyond this is mutated as it stands

inline uint32_t chunkCrc(const uint8_t* typeAndBody, size_t n) {
  return uint32_t(crc32(0, typeAndBody, uInt(n)));
}

// As much as inflates (a damaged stream gives what came before the damage).
inline std::vector<uint8_t> inflateAll(const std::vector<uint8_t>& in) {
  std::vector<uint8_t> out;
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return out;
  z.next_in = const_cast<Bytef*>(in.data());
  z.avail_in = uInt(in.size());
  uint8_t buf[16384];
  int rc = Z_OK;
  while (rc == Z_OK && out.size() < kMaxInflated) {
    z.next_out = buf;
    z.avail_out = sizeof buf;
    rc = inflate(&z, Z_NO_FLUSH);
    out.insert(out.end(), buf, buf + (sizeof buf - z.avail_out));
  }
  inflateEnd(&z);
  return out;
}

inline std::vector<uint8_t> deflateAt(const std::vector<uint8_t>& in, int level) {
  uLongf n = compressBound(uLong(in.size()));
  std::vector<uint8_t> out(n);
  if (compress2(out.data(), &n, in.data(), uLong(in.size()), level) != Z_OK) return {};
  out.resize(n);
  return out;
}

}  // namespace png_detail

// The chunks after the signature and whatever follows the last whole one; false when data does
// not start with the signature.
inline bool splitPng(const uint8_t* data, size_t size, std::vector<PngChunk>& chunks, std::vector<uint8_t>& tail) {
  using namespace png_detail;
  chunks.clear();
  tail.clear();
  if (size < 8 || std::memcmp(data, kSignature, 8) != 0) return false;
  size_t at = 8;
  while (size - at >= 12) {
    uint32_t len = be32(data + at);
    if (len > size - at - 12) break;
    chunks.push_back({std::string(reinterpret_cast<const char*>(data + at + 4), 4),
                      std::vector<uint8_t>(data + at + 8, data + at + 8 + len)});
    at += size_t(len) + 12;
  }
  tail.assign(data + at, data + size);
  return true;
}

// The file of these chunks, each with its right CRC.
inline std::vector<uint8_t> joinPng(const std::vector<PngChunk>& chunks, const std::vector<uint8_t>& tail) {
  using namespace png_detail;
  std::vector<uint8_t> out(kSignature, kSignature + 8);
  for (const PngChunk& c : chunks) {
    size_t at = out.size();
    out.resize(at + 12 + c.body.size());
    putBe32(&out[at], uint32_t(c.body.size()));
    std::memcpy(&out[at + 4], c.type.data(), 4);
    if (!c.body.empty()) std::memcpy(&out[at + 8], c.body.data(), c.body.size());
    putBe32(&out[at + 8 + c.body.size()], chunkCrc(&out[at + 4], c.body.size() + 4));
  }
  out.insert(out.end(), tail.begin(), tail.end());
  return out;
}

// Recomputes, in place, the CRC of every whole chunk after the signature.
inline void fixPngCrcs(uint8_t* data, size_t size) {
  using namespace png_detail;
  if (size < 8 || std::memcmp(data, kSignature, 8) != 0) return;
  for (size_t at = 8; size - at >= 12;) {
    uint32_t len = be32(data + at);
    if (len > size - at - 12) break;
    putBe32(data + at + 8 + len, chunkCrc(data + at + 4, size_t(len) + 4));
    at += size_t(len) + 12;
  }
}

namespace png_detail {

// Where each row of the image data starts (at its filter byte) for the header h, and the
// total: rows of the seven interlace passes when interlaced. False for a header no decoder takes
// or data beyond kMaxInflated.
inline bool rowStarts(const uint8_t* h, std::vector<size_t>& starts, size_t& total) {
  static const int kChannels[7] = {1, 0, 3, 1, 2, 0, 4};
  static const uint32_t kPasses[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                         {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  static const uint32_t kWhole[1][4] = {{0, 0, 1, 1}};
  uint32_t w = be32(h), ht = be32(h + 4);
  int bits = (h[9] < 7 ? kChannels[h[9]] : 0) * h[8];
  if (!bits || !w || !ht || h[12] > 1) return false;
  starts.clear();
  total = 0;
  const auto* passes = h[12] ? kPasses : kWhole;
  for (int i = 0; i < (h[12] ? 7 : 1); ++i) {
    const uint32_t* p = passes[i];
    if (w <= p[0] || ht <= p[1]) continue;
    uint64_t pw = (w - p[0] + p[2] - 1) / p[2], ph = (ht - p[1] + p[3] - 1) / p[3], row = (pw * bits + 7) / 8 + 1;
    if (row > kMaxInflated || ph > kMaxInflated || total + row * ph > kMaxInflated) return false;
    for (uint64_t y = 0; y < ph; ++y) starts.push_back(total + y * row);
    total += row * ph;
  }
  return true;
}

// The inflated image data mutated: a row's filter byte set (the unfiltering's five cases and a
// bad one), or the bytes mutated by `mutate`; deflated again and put back as one to three IDATs.
inline bool mutateImageData(std::vector<PngChunk>& chunks, std::minstd_rand& rng, ByteMutator mutate) {
  std::vector<uint8_t> packed;
  size_t first = chunks.size();
  const PngChunk* header = nullptr;
  for (size_t i = 0; i < chunks.size(); ++i) {
    if (chunks[i].type == "IHDR" && chunks[i].body.size() == 13 && !header) header = &chunks[i];
    if (chunks[i].type != "IDAT") continue;
    first = std::min(first, i);
    packed.insert(packed.end(), chunks[i].body.begin(), chunks[i].body.end());
  }
  if (!header) return false;
  std::vector<uint8_t> raw = inflateAll(packed);
  if (raw.size() >= kMaxInflated) return false;
  std::vector<size_t> starts;
  size_t total = 0;
  if (rng() % 2 && rowStarts(header->body.data(), starts, total) && !starts.empty() && starts[0] < raw.size()) {
    size_t row = rng() % starts.size();
    while (starts[row] >= raw.size()) row /= 2;
    raw[starts[row]] = uint8_t(rng() % 6);
  } else {
    if (raw.empty()) raw.push_back(0);
    size_t n = raw.size();
    raw.resize(n + 64);
    raw.resize(mutate(raw.data(), n, raw.size()));
  }
  std::vector<uint8_t> repacked = deflateAt(raw, int(rng() % 10));
  if (repacked.empty()) return false;
  std::vector<PngChunk> out;
  for (size_t i = 0; i < chunks.size(); ++i) {
    if (i == first || (first == chunks.size() && chunks[i].type == "IEND")) {
      size_t pieces = 1 + rng() % 3, at = 0;
      for (size_t p = 0; p < pieces; ++p) {
        size_t end = p + 1 == pieces ? repacked.size() : at + (repacked.size() - at) / (pieces - p);
        out.push_back({"IDAT", std::vector<uint8_t>(repacked.begin() + long(at), repacked.begin() + long(end))});
        at = end;
      }
    }
    if (chunks[i].type != "IDAT") out.push_back(chunks[i]);
  }
  if (first == chunks.size() && out.size() == chunks.size()) out.push_back({"IDAT", repacked});
  chunks = std::move(out);
  return true;
}

// The image data made the size the header asks for (kept bytes, then random ones), each row
// with a valid filter byte, and a palette where the header wants one: a changed header then
// gives a whole picture to decode, not a short read.
inline void fitImageData(std::vector<PngChunk>& chunks, const uint8_t* h, std::minstd_rand& rng) {
  std::vector<size_t> starts;
  size_t total = 0;
  if (!rowStarts(h, starts, total)) return;
  std::vector<uint8_t> packed;
  bool palette = false;
  for (const PngChunk& c : chunks) {
    if (c.type == "IDAT") packed.insert(packed.end(), c.body.begin(), c.body.end());
    palette = palette || c.type == "PLTE";
  }
  std::vector<uint8_t> raw = inflateAll(packed);
  size_t kept = std::min(raw.size(), total);
  raw.resize(total);
  for (size_t i = kept; i < total; ++i) raw[i] = uint8_t(rng());
  for (size_t at : starts) raw[at] %= 5;
  std::vector<uint8_t> repacked = deflateAt(raw, int(rng() % 10));
  if (repacked.empty()) return;
  std::vector<PngChunk> out;
  bool placed = false;
  for (PngChunk& c : chunks) {
    if (c.type == "IDAT" || (c.type == "IEND" && !placed)) {
      if (!placed) {
        if (h[9] == 3 && !palette) {
          PngChunk plte{"PLTE", std::vector<uint8_t>(3 * (1 + rng() % (h[8] >= 8 ? 256 : 1u << h[8])))};
          for (uint8_t& b : plte.body) b = uint8_t(rng());
          out.push_back(std::move(plte));
        }
        out.push_back({"IDAT", repacked});
        placed = true;
      }
      if (c.type == "IDAT") continue;
    }
    out.push_back(std::move(c));
  }
  if (!placed) out.push_back({"IDAT", std::move(repacked)});
  chunks = std::move(out);
}

// One header field set to another value a PNG may have (or, now and then, may not); mostly
// with the image data refitted to it.
inline bool mutateHeader(std::vector<PngChunk>& chunks, std::minstd_rand& rng) {
  auto it = std::find_if(chunks.begin(), chunks.end(), [](const PngChunk& c) { return c.type == "IHDR"; });
  if (it == chunks.end() || it->body.size() != 13) return false;
  uint8_t* h = it->body.data();
  static const uint8_t kDepths[] = {1, 2, 4, 8, 16}, kTypes[] = {0, 2, 3, 4, 6};
  switch (rng() % 6) {
    case 0: putBe32(h + 4 * (rng() % 2), uint32_t(1 + rng() % (rng() % 4 ? 64 : 512))); break;
    case 1: { uint8_t* f = h + 4 * (rng() % 2); putBe32(f, be32(f) + (rng() % 2 ? 1 : uint32_t(-1))); break; }
    case 2: h[8] = kDepths[rng() % 5]; break;
    case 3: h[9] = kTypes[rng() % 5]; break;
    case 4: h[12] = uint8_t(rng() % 8 ? rng() % 2 : rng()); break;
    default: h[10 + rng() % 2] = uint8_t(rng()); break;
  }
  if (rng() % 4) {
    uint8_t header[13];
    std::memcpy(header, h, 13);  // fitting moves the chunks
    fitImageData(chunks, header, rng);
  }
  return true;
}

// A chunk dropped, repeated, moved, or one of the kinds the decoders treat specially put in.
inline bool mutateChunks(std::vector<PngChunk>& chunks, std::minstd_rand& rng) {
  if (chunks.empty()) return false;
  size_t i = rng() % chunks.size(), j = rng() % (chunks.size() + 1);
  switch (rng() % 4) {
    case 0: chunks.erase(chunks.begin() + long(i)); break;
    case 1: chunks.insert(chunks.begin() + long(j), PngChunk(chunks[i])); break;
    case 2: std::swap(chunks[i], chunks[j % chunks.size()]); break;
    default: {
      static const char* kTypes[] = {"tRNS", "PLTE", "tEXt", "gAMA", "sBIT", "bKGD", "IEND", "IDAT", "zzZz", "ZZZZ"};
      PngChunk c{kTypes[rng() % 10], std::vector<uint8_t>(rng() % 3 ? 3 * (rng() % 9) : rng() % 800)};
      for (uint8_t& b : c.body) b = uint8_t(rng());
      chunks.insert(chunks.begin() + long(j), std::move(c));
    }
  }
  return true;
}

}  // namespace png_detail

// Mutates the PNG in data[0, size) in place within maxSize; returns its new size. `mutate` does
// the plain byte mutations (libFuzzer's LLVMFuzzerMutate in the harness).
inline size_t mutatePng(uint8_t* data, size_t size, size_t maxSize, unsigned seed, ByteMutator mutate) {
  using namespace png_detail;
  std::minstd_rand rng(seed);
  unsigned kind = rng() % 16;
  std::vector<PngChunk> chunks;
  std::vector<uint8_t> tail;
  if (kind >= 6 && splitPng(data, size, chunks, tail)) {
    bool changed = kind < 11 ? mutateImageData(chunks, rng, mutate)
                   : kind < 14 ? mutateHeader(chunks, rng)
                               : mutateChunks(chunks, rng);
    if (changed) {
      std::vector<uint8_t> out = joinPng(chunks, tail);
      if (out.size() <= maxSize) {
        std::memcpy(data, out.data(), out.size());
        return out.size();
      }
    }
  }
  size_t n = mutate(data, size, maxSize);
  if (kind >= 2) fixPngCrcs(data, n);  // one in eight stays raw
  return n;
}

}  // namespace fuzz
