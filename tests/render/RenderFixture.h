// Shared helpers of the render tests: the one headless context (made in main), small solid
// textures, pixel reads in world coordinates (y up) and a log catcher.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "render/Image.h"
#include "render/Texture.h"
#include "scene/RenderTarget.h"

namespace pwtest {

struct RGBA {
  int r, g, b, a;
  bool operator==(const RGBA&) const = default;
};
std::ostream& operator<<(std::ostream& os, const RGBA& c);

const std::string& fixtureDir();  // temp dir on the search paths, also the writable path

pw::Texture* solidTexture(int w, int h, RGBA c);
// Pixel of an image (row 0 = top) at world point (x, y) of a target of the image's size.
RGBA at(const pw::Image& img, int x, int y);
// Near: each channel within tol.
bool near(RGBA a, RGBA b, int tol = 2);

// Collects log lines while alive.
class LogCatcher {
 public:
  LogCatcher();
  ~LogCatcher();
  std::vector<std::string> lines;
  int count(const std::string& fragment) const;
};

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes);

// How particle files embed a picture: gzip, then base64.
std::vector<uint8_t> gzipOf(const std::vector<uint8_t>& in);
std::string base64Of(const std::vector<uint8_t>& in);

}  // namespace pwtest
