/*
 * Loads all the pictures first, then lays them out row by row, in the order given, on one opaque
 * sheet and writes that as a PNG. Every cell has the same size, shaped after the first picture
 * that loads, so a picture of other proportions is stretched to fit.
 */
#include "ContactSheet.h"

#include <algorithm>

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "render/Image.h"

namespace {
constexpr int kGap = 8;  // pixels around and between cells
constexpr uint8_t kBackground = 48;

// Box filter: each cell pixel averages the source pixels it covers.
void shrinkInto(const pw::Image& src, pw::Image& sheet, int x0, int y0, int cw, int ch) {
  for (int y = 0; y < ch; ++y) {
    // Shrinking 1024 rows to 320, cell row 1 averages source rows 3 to 5. When the source is
    // smaller than the cell the range would be empty; the max keeps one row in it, so n is never 0
    // below.
    int sy0 = y * src.height / ch, sy1 = std::max(sy0 + 1, (y + 1) * src.height / ch);
    for (int x = 0; x < cw; ++x) {
      int sx0 = x * src.width / cw, sx1 = std::max(sx0 + 1, (x + 1) * src.width / cw);
      unsigned sum[4] = {0, 0, 0, 0}, n = 0;
      for (int sy = sy0; sy < sy1; ++sy)
        for (int sx = sx0; sx < sx1; ++sx, ++n)
          for (int k = 0; k < 4; ++k) sum[k] += src.pixels[(size_t(sy) * src.width + sx) * 4 + k];
      uint8_t* d = &sheet.pixels[(size_t(y0 + y) * sheet.width + x0 + x) * 4];
      // Over the dark background, so transparent parts of a frame show as such.
      unsigned a = sum[3] / n;
      // An average colour of 200 at alpha 128 gives (200 * 128 + 48 * 127) / 255 = 124.
      for (int k = 0; k < 3; ++k) d[k] = uint8_t((sum[k] / n * a + kBackground * (255 - a)) / 255);
      d[3] = 255;
    }
  }
}
}  // namespace

bool makeContactSheet(const std::string& outPath, const std::vector<std::string>& pictures, int columns,
                      int cellWidth) {
  std::vector<pw::Image> images(pictures.size());
  int readable = 0;
  int cellHeight = cellWidth * 4 / 3;  // portrait frames
  for (size_t i = 0; i < pictures.size(); ++i) {
    std::string why;
    if (!pw::Image::loadPNGFile(pictures[i], images[i], why)) {
      pw::logLine("ContactSheet", "cannot read %s: %s", pictures[i].c_str(), why.c_str());
      continue;
    }
    // A first readable picture of 768 by 1024 at cell width 240 makes every cell 320 high.
    if (readable++ == 0) cellHeight = std::max(1, cellWidth * images[i].height / std::max(1, images[i].width));
  }
  if (readable == 0) {
    pw::logLine("ContactSheet", "no picture to put on %s", outPath.c_str());
    return false;
  }
  int cols = std::min<int>(columns, int(pictures.size()));
  // Rounds up, so 6 pictures in 4 columns take 2 rows.
  int rows = int((pictures.size() + size_t(cols) - 1) / size_t(cols));
  pw::Image sheet(kGap + cols * (cellWidth + kGap), kGap + rows * (cellHeight + kGap));
  for (size_t i = 0; i < sheet.pixels.size(); i += 4) {
    sheet.pixels[i] = sheet.pixels[i + 1] = sheet.pixels[i + 2] = kBackground;
    sheet.pixels[i + 3] = 255;
  }
  for (size_t i = 0; i < images.size(); ++i) {
    int x0 = kGap + int(i % size_t(cols)) * (cellWidth + kGap);
    int y0 = kGap + int(i / size_t(cols)) * (cellHeight + kGap);
    // The unread picture keeps its slot, so later ones stay where their index puts them.
    if (images[i].empty()) {
      for (int y = 0; y < cellHeight; ++y)
        for (int x = 0; x < cellWidth; ++x) {
          uint8_t* d = &sheet.pixels[(size_t(y0 + y) * sheet.width + x0 + x) * 4];
          d[0] = d[1] = d[2] = 128;
        }
      continue;
    }
    shrinkInto(images[i], sheet, x0, y0, cellWidth, cellHeight);
  }
  std::vector<uint8_t> png;
  if (!sheet.encodePNG(png)) {
    pw::logLine("ContactSheet", "cannot encode %s", outPath.c_str());
    return false;
  }
  return pw::FileUtils::shared().writeFileAtomic(outPath, png.data(), png.size());
}
