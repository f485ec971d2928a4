// A picture in memory: straight-alpha RGBA8, row 0 = top. PNG decode (libpng, with size limits;
// corrupt or truncated data fails with a reason, never crashes) and two PNG encoders: the fast
// one the game uses (SUB filter, level 1, deflated in parallel strips: render/PngEncode.h) and
// libpng at its defaults (the baseline the benchmarks compare against). No other formats.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pw {

class Image {
 public:
  static constexpr int kMaxSide = 4096;                      // pixels, either side
  static constexpr size_t kMaxDecodedBytes = 64u << 20;      // RGBA bytes after decoding

  Image() = default;
  Image(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h) * 4, 0) {}

  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // straight RGBA8, row 0 = top
  bool empty() const { return pixels.empty(); }

  // False with a one-line reason in error; out is left empty.
  static bool decodePNG(const uint8_t* data, size_t size, Image& out, std::string& error);
  static bool decodePNGWithLibpng(const uint8_t* data, size_t size, Image& out, std::string& error);  // baseline
  static bool loadPNGFile(const std::string& fullPath, Image& out, std::string& error);

  bool encodePNG(std::vector<uint8_t>& out) const;            // fast: level 1, SUB, strips
  bool encodePNGWithLibpng(std::vector<uint8_t>& out) const;  // libpng defaults (baseline)

  // From what glReadPixels gives (premultiplied, rows bottom-up) to straight, rows top-down.
  static Image fromGLPremultiplied(int w, int h, const uint8_t* bottomUp);
  // The PNG of fromGLPremultiplied(w, h, bottomUp), filtered straight from the GL rows.
  static bool encodePNGFromGL(int w, int h, const uint8_t* bottomUp, std::vector<uint8_t>& out);
};

// In-place alpha (un)premultiplication of RGBA8 runs.
void premultiplyRGBA(uint8_t* px, size_t count);
void unpremultiplyRGBA(uint8_t* px, size_t count);

}  // namespace pw
