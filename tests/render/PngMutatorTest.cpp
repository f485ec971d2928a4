// The PNG fuzz harness's mutation (fuzz/PngMutator.h): what it changes keeps its checksums, so
// the decoders look past them; changed image data reaches the quick decoder's unfiltering, and
// a changed header comes with image data that fits it.
#include <gtest/gtest.h>
#include <zlib.h>

#include "../../fuzz/PngMutator.h"
#include "render/Image.h"
#include "render/PngFastDecode.h"

using namespace pw;

namespace {

size_t flipMiddleByte(uint8_t* data, size_t size, size_t) {
  if (size) data[size / 2] ^= 0x5A;
  return size;
}

// Every whole chunk after the signature carries its right CRC.
bool crcsRight(const std::vector<uint8_t>& png) {
  auto be32 = [&](size_t at) { return uint32_t(png[at]) << 24 | uint32_t(png[at + 1]) << 16 | uint32_t(png[at + 2]) << 8 | png[at + 3]; };
  for (size_t at = 8; png.size() - at >= 12;) {
    uint32_t len = be32(at);
    if (len > png.size() - at - 12) break;
    if (crc32(0, &png[at + 4], uInt(len) + 4) != be32(at + 8 + len)) return false;
    at += size_t(len) + 12;
  }
  return true;
}

}  // namespace

TEST(PngMutator, MutatedChunksKeepTheirChecksumsAndChangedPicturesDecode) {
  Image src(24, 16);
  for (size_t i = 0; i < src.pixels.size(); ++i) src.pixels[i] = uint8_t(i * 7 + i / 13);
  std::vector<uint8_t> png;
  ASSERT_TRUE(src.encodePNG(png));
  const unsigned kRuns = 400;
  unsigned right = 0, decodedOtherPixels = 0, decodedOtherShape = 0;
  for (unsigned seed = 0; seed < kRuns; ++seed) {
    std::vector<uint8_t> buf(png);
    buf.resize(png.size() * 2 + 4096);
    buf.resize(fuzz::mutatePng(buf.data(), png.size(), buf.size(), seed, flipMiddleByte));
    right += crcsRight(buf);
    Image out;
    if (decodePlainPNG(buf.data(), buf.size(), Image::kMaxSide, Image::kMaxDecodedBytes, out.width, out.height,
                       out.pixels) &&
        out.pixels != src.pixels)
      ++decodedOtherPixels;
    std::string err;
    if (Image::decodePNG(buf.data(), buf.size(), out, err) && (out.width != src.width || out.height != src.height))
      ++decodedOtherShape;
  }
  EXPECT_GT(right, kRuns * 3 / 4);  // one mutation in eight stays raw
  EXPECT_GT(decodedOtherPixels, kRuns / 10);
  EXPECT_GT(decodedOtherShape, kRuns / 40);
}
