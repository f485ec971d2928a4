/*
 * Converts pixels between straight and premultiplied alpha, and moves pictures between PNG bytes
 * and top-down rows of 8-bit RGBA. Decoding checks the signature, tries decodePlainPNG and falls
 * back to libpng when that returns false; a failed decode leaves an empty picture and a message.
 * Encoding normally goes through encodePNGRows, which gets its rows from a callback, with a
 * separate libpng route beside it. Pictures read from GL arrive bottom-up and premultiplied, so
 * they are flipped and unpremultiplied row by row on the way. libpng reports errors by longjmp,
 * which shapes how the helpers share state through their callers' objects.
 */
#include "render/Image.h"

#include <png.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include "platform/FileUtils.h"
#include "render/PngEncode.h"
#include "render/PngFastDecode.h"

namespace pw {

// Works in place, rounding to nearest: colour 200 at alpha 128 gives (25600 + 127) / 255 = 100.
// Alpha 0 turns the colour black, so that colour can't be recovered later.
void premultiplyRGBA(uint8_t* px, size_t count) {
  for (size_t i = 0; i < count; ++i, px += 4) {
    unsigned a = px[3];
    if (a == 255) continue;
    px[0] = uint8_t((px[0] * a + 127) / 255);
    px[1] = uint8_t((px[1] * a + 127) / 255);
    px[2] = uint8_t((px[2] * a + 127) / 255);
  }
}

namespace {
// straight[a][c] = round(c * 255 / a), clamped: the same values as dividing, a table lookup.
const uint8_t* unpremultiplyTable() {
  // Built once, on the first call, then shared: 64 KB indexed by a * 256 + c.
  static const std::vector<uint8_t> t = [] {
    std::vector<uint8_t> v(256 * 256, 0);
    for (unsigned a = 1; a < 256; ++a)
      for (unsigned c = 0; c < 256; ++c) {
        // Rounding loses a little: 100 at alpha 128 gives 25564 / 128 = 199, where 200 went in. A
        // colour above its alpha, such as 120 at alpha 100, gives 306 and is clamped to 255.
        unsigned x = (c * 255u + a / 2) / a;
        v[a * 256 + c] = uint8_t(x > 255 ? 255 : x);
      }
    return v;
  }();
  return t.data();
}

// One GL row (premultiplied) to straight RGBA.
void unpremultiplyRow(const uint8_t* src, uint8_t* dst, size_t count) {
  const uint8_t* table = unpremultiplyTable();
  for (size_t i = 0; i < count; ++i, src += 4, dst += 4) {
    unsigned a = src[3];
    if (a == 255) {
      std::memcpy(dst, src, 4);
      continue;
    }
    const uint8_t* t = table + a * 256;  // row 0 is all zeros: a transparent pixel turns black
    dst[0] = t[src[0]]; dst[1] = t[src[1]]; dst[2] = t[src[2]]; dst[3] = uint8_t(a);
  }
}
}  // namespace

void unpremultiplyRGBA(uint8_t* px, size_t count) { unpremultiplyRow(px, px, count); }

// bottomUp must hold w * h * 4 bytes with no padding between rows. Output row y comes from row h -
// 1 - y, so with h = 3 the top row is read from row 2.
Image Image::fromGLPremultiplied(int w, int h, const uint8_t* bottomUp) {
  Image img;
  img.width = w;
  img.height = h;
  img.pixels.resize(size_t(w) * h * 4);
  size_t row = size_t(w) * 4;
  for (int y = 0; y < h; ++y) unpremultiplyRow(bottomUp + size_t(h - 1 - y) * row, &img.pixels[size_t(y) * row], size_t(w));
  return img;
}

// Flips and converts inside the row callback, so no second whole picture is built here.
bool Image::encodePNGFromGL(int w, int h, const uint8_t* bottomUp, std::vector<uint8_t>& out) {
  size_t row = size_t(w) * 4;
  return encodePNGRows(w, h, [&](int y, uint8_t* rgba) { unpremultiplyRow(bottomUp + size_t(h - 1 - y) * row, rgba, size_t(w)); }, out);
}

namespace {

// Serves as both the read and the error pointer given to libpng. It owns only rows, whose entries
// point into out->pixels; the rest belongs to the caller.
struct ReadCtx {
  const uint8_t* data;
  size_t size;
  size_t pos;
  std::string* error;
  Image* out;
  std::vector<png_bytep> rows;
};

void readFn(png_structp png, png_bytep dst, png_size_t n) {
  auto* c = static_cast<ReadCtx*>(png_get_io_ptr(png));
  // pos never passes size, so the subtraction can't wrap, whereas pos + n could. png_error doesn't
  // return, so the copy runs only when n bytes remain.
  if (c->size - c->pos < n) png_error(png, "truncated data");
  std::memcpy(dst, c->data + c->pos, n);
  c->pos += n;
}

void errorFn(png_structp png, png_const_charp msg) {
  auto* c = static_cast<ReadCtx*>(png_get_error_ptr(png));
  // Keeps the first message, then jumps to the setjmp in decodeInner; libpng requires that an
  // error handler never returns.
  if (c->error->empty()) *c->error = msg;
  png_longjmp(png, 1);
}
void warnFn(png_structp, png_const_charp) {}

// libpng only warns about an ancillary chunk longer than the chunk limit and then allocates
// its declared length before reading it: a damaged file of a few hundred bytes asked for
// 1.2 GB. No block it needs is larger than twice the limit (a palette suggestion's table).
constexpr size_t kChunkLimit = 16u << 20;
png_voidp allocFn(png_structp, png_alloc_size_t n) { return n > 2 * kChunkLimit ? nullptr : std::malloc(n); }
void freeFn(png_structp, png_voidp p) { std::free(p); }

// All C++ objects live in the caller's ReadCtx, so the longjmp skips no destructor.
bool decodeInner(png_structp png, png_infop info, ReadCtx* c) {
  // Returns 0 when first called and nonzero when errorFn jumps back here; the caller then frees
  // the libpng structs.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, c, readFn);
  png_set_chunk_malloc_max(png, kChunkLimit);
  png_read_info(png, info);
  png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  // Checked before the pixels are allocated, since the header alone can claim huge sides. The
  // sides are tested first, so the product is only computed for bounded values.
  if (w == 0 || h == 0 || w > unsigned(Image::kMaxSide) || h > unsigned(Image::kMaxSide) ||
      size_t(w) * h * 4 > Image::kMaxDecodedBytes) {
    *c->error = "picture of " + std::to_string(w) + " x " + std::to_string(h) + " is too large";
    return false;
  }
  int type = png_get_color_type(png, info), depth = png_get_bit_depth(png, info);
  // From here to the filler, every colour type is brought to 8-bit RGBA: 16-bit samples are cut to
  // 8, palettes and greys become RGB, tRNS becomes alpha, and pictures still without alpha get
  // 255.
  if (depth == 16) png_set_strip_16(png);
  if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  // Makes png_get_rowbytes report the row size after the conversions. Each row pointer below has
  // room for just w * 4 bytes, so any other size is refused before reading.
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != size_t(w) * 4) {
    *c->error = "unsupported pixel format";
    return false;
  }
  c->out->width = int(w);
  c->out->height = int(h);
  c->out->pixels.assign(size_t(w) * h * 4, 0);
  c->rows.resize(h);
  // Taken after assign, because resizing pixels could move them and leave these pointers dangling.
  for (png_uint_32 y = 0; y < h; ++y) c->rows[y] = &c->out->pixels[size_t(y) * w * 4];
  png_read_image(png, c->rows.data());
  // Reads the chunks after the pixels; an error there fails the whole decode, even though every
  // row has been filled.
  png_read_end(png, nullptr);
  return true;
}

void writeFn(png_structp png, png_bytep data, png_size_t n) {
  auto* v = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  v->insert(v->end(), data, data + n);
}
void flushFn(png_structp) {}

// out and rows belong to the caller, so a longjmp back to the setjmp here skips no destructor of
// theirs.
bool encodeInner(png_structp png, png_infop info, const Image* img, std::vector<uint8_t>* out,
                 std::vector<png_bytep>* rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, out, writeFn, flushFn);
  png_set_IHDR(png, info, png_uint_32(img->width), png_uint_32(img->height), 8, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows->data());
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

bool Image::decodePNG(const uint8_t* data, size_t size, Image& out, std::string& error) {
  out = Image();
  error.clear();
  // The length is tested first because png_sig_cmp reads 8 bytes.
  if (size < 8 || png_sig_cmp(data, 0, 8) != 0) {
    error = "not a PNG file";
    return false;
  }
  if (decodePlainPNG(data, size, kMaxSide, kMaxDecodedBytes, out.width, out.height, out.pixels)) return true;
  return decodePNGWithLibpng(data, size, out, error);
}

bool Image::decodePNGWithLibpng(const uint8_t* data, size_t size, Image& out, std::string& error) {
  out = Image();
  error.clear();
  if (size < 8 || png_sig_cmp(data, 0, 8) != 0) {
    error = "not a PNG file";
    return false;
  }
  ReadCtx c{data, size, 0, &error, &out, {}};
  png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &c, errorFn, warnFn, nullptr, allocFn, freeFn);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = info && decodeInner(png, info, &c);
  // Runs after success and failure alike; info is null when creating either struct failed.
  png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  if (!ok) {
    if (error.empty()) error = "corrupt PNG data";
    out = Image();
  }
  return ok;
}

bool Image::loadPNGFile(const std::string& fullPath, Image& out, std::string& error) {
  std::vector<uint8_t> bytes;
  if (fullPath.empty() || !FileUtils::shared().readFile(fullPath, bytes)) {
    error = "file not found";
    out = Image();
    return false;
  }
  return decodePNG(bytes.data(), bytes.size(), out, error);
}

bool Image::encodePNG(std::vector<uint8_t>& out) const {
  out.clear();
  // The buffer must match the size exactly, since the callback copies whole rows by offset. On
  // refusal out stays empty.
  if (width <= 0 || height <= 0 || pixels.size() != size_t(width) * height * 4) return false;
  size_t row = size_t(width) * 4;
  return encodePNGRows(width, height, [&](int y, uint8_t* rgba) { std::memcpy(rgba, &pixels[size_t(y) * row], row); }, out);
}

bool Image::encodePNGWithLibpng(std::vector<uint8_t>& out) const {
  out.clear();
  if (width <= 0 || height <= 0 || pixels.size() != size_t(width) * height * 4) return false;
  std::vector<png_bytep> rows(height);
  // libpng's row type isn't const, but writing only reads the pixels.
  for (int y = 0; y < height; ++y) rows[y] = const_cast<uint8_t*>(&pixels[size_t(y) * width * 4]);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = info && encodeInner(png, info, this, &out, &rows);
  png_destroy_write_struct(&png, info ? &info : nullptr);
  // writeFn may have appended part of a file before the error; none of it is handed back.
  if (!ok) out.clear();
  return ok;
}

}  // namespace pw
