/*
 * Turns a cairo image surface into the bytes of a PNG file, trying to keep them few.
 * writeSmallPng() takes the pixels out of the surface, drops the alpha channel when nothing is
 * see-through, filters the rows, compresses them with libdeflate and wraps the result in PNG
 * chunks. The effort setting decides how many filter choices are tried. With checking on, the
 * result and cairo's own PNG of the surface are both decoded through libpng and must match byte
 * for byte. Both settings are shared by the whole process, so a change affects pictures on every
 * thread.
 */
#include "pngwrite.h"

#include <libdeflate.h>
#include <png.h>
#include <zlib.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace gen {

namespace {

std::atomic<bool> g_check{false};
std::atomic<PngEffort> g_effort{PngEffort::Smallest};

// Rows of straight RGBA or RGB, as cairo's writer stores them.
struct Pixels {
    int w = 0, h = 0, bpp = 4;  // bytes per pixel: 4 RGBA, 3 RGB (opaque)
    std::vector<uint8_t> rows;  // h rows of w * bpp bytes
};

Pixels straightPixels(cairo_surface_t* s) {
    // cairo may still hold drawing back; the pixel memory is only sure to be up to date after a
    // flush.
    cairo_surface_flush(s);
    Pixels p;
    p.w = cairo_image_surface_get_width(s);
    p.h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const bool hasAlpha = cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32;
    if (!data || (cairo_image_surface_get_format(s) != CAIRO_FORMAT_ARGB32 &&
                  cairo_image_surface_get_format(s) != CAIRO_FORMAT_RGB24))
        throw std::runtime_error("PNG writer: not an RGB image surface");
    // An RGB24 surface skips the scan and counts as opaque, since the top byte of its pixels is
    // undefined. In ARGB32 one pixel with alpha below 0xff settles it.
    bool opaque = true;
    for (int y = 0; y < p.h && opaque && hasAlpha; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < p.w; ++x)
            if ((row[x] >> 24) != 0xff) {
                opaque = false;
                break;
            }
    }
    p.bpp = opaque ? 3 : 4;
    p.rows.resize(size_t(p.w) * size_t(p.h) * size_t(p.bpp));
    uint8_t* out = p.rows.data();
    for (int y = 0; y < p.h; ++y) {
        // cairo stores a pixel as one 32-bit number in native byte order, so the shifts below work
        // on either byte order. Rows are stride bytes apart, which can be more than w * 4.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < p.w; ++x) {
            const uint32_t px = row[x];
            const unsigned a = opaque ? 0xff : px >> 24;
            unsigned r = (px >> 16) & 0xff, g = (px >> 8) & 0xff, b = px & 0xff;
            // Un-premultiplied with cairo's own rounding; a clear pixel is stored as all zeros.
            if (a == 0) {
                r = g = b = 0;
            } else if (a != 0xff) {
                // Adding half of a rounds to nearest: a stored 64 at alpha 128 gives (16320 + 64)
                // / 128 = 128.
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            }
            *out++ = uint8_t(r), *out++ = uint8_t(g), *out++ = uint8_t(b);
            if (!opaque) *out++ = uint8_t(a);
        }
    }
    return p;
}

// Picks whichever of left (a), above (b) and upper left (c) is nearest to a + b - c. For 10, 20,
// 10 the estimate is 20, so b wins. Ties go to a, then b; decoders do the same, so the order
// mustn't change.
inline uint8_t paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return uint8_t(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// One row filtered with filter type f into out (the type byte first).
void filterRow(int f, const uint8_t* cur, const uint8_t* prev, size_t n, int bpp, uint8_t* out) {
    *out++ = uint8_t(f);
    for (size_t i = 0; i < n; ++i) {
        // The left neighbour is one whole pixel back, so red is compared with red. Neighbours
        // outside the picture count as 0, and all three are raw bytes, not filtered ones.
        const int a = i >= size_t(bpp) ? cur[i - size_t(bpp)] : 0;
        const int b = prev ? prev[i] : 0;
        const int c = prev && i >= size_t(bpp) ? prev[i - size_t(bpp)] : 0;
        int v = cur[i];
        switch (f) {
            case 1: v -= a; break;
            case 2: v -= b; break;
            case 3: v -= (a + b) / 2; break;
            case 4: v -= paeth(a, b, c); break;
            default: break;
        }
        // Wraps modulo 256: 5 after 10 is stored as 251 by filter 1, and the decoder gets 10 + 251
        // = 261, which is 5 again.
        out[i] = uint8_t(v);
    }
}

struct Compressor {
    libdeflate_compressor* c;
    explicit Compressor(int level) : c(libdeflate_alloc_compressor(level)) {
        if (!c) throw std::bad_alloc();
    }
    ~Compressor() { libdeflate_free_compressor(c); }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;
    std::vector<uint8_t> zlib(const std::vector<uint8_t>& in) const {
        std::vector<uint8_t> out(libdeflate_zlib_compress_bound(c, in.size()));
        // libdeflate returns 0 when the output doesn't fit; the resize then leaves the vector
        // empty and the next line throws.
        out.resize(libdeflate_zlib_compress(c, in.data(), in.size(), out.data(), out.size()));
        if (out.empty()) throw std::runtime_error("PNG writer: compression failed");
        return out;
    }
};

// The image data filtered row by row: mode 0..4 one filter for every row (on the pack's flat
// pictures none at all usually wins); kSmallestSum each row the filter whose bytes, read as
// signed, sum smallest (libpng's guess at what compresses best).
constexpr int kSmallestSum = 5, kModes = 6;

std::vector<uint8_t> filtered(const Pixels& p, int mode) {
    const size_t n = size_t(p.w) * size_t(p.bpp);
    std::vector<uint8_t> out(size_t(p.h) * (n + 1));
    std::vector<uint8_t> trial(n + 1);
    for (int y = 0; y < p.h; ++y) {
        const uint8_t* cur = p.rows.data() + size_t(y) * n;
        const uint8_t* prev = y ? cur - n : nullptr;
        uint8_t* dst = out.data() + size_t(y) * (n + 1);
        if (mode < kSmallestSum) {
            filterRow(mode, cur, prev, n, p.bpp, dst);
            continue;
        }
        size_t best = SIZE_MAX;
        for (int f = 0; f < 5; ++f) {
            filterRow(f, cur, prev, n, p.bpp, trial.data());
            size_t sum = 0;
            // Starts at 1 to leave out the type byte. Read as signed, 251 is -5 and counts 5, so
            // small steps down cost as little as small steps up.
            for (size_t i = 1; i <= n; ++i) sum += size_t(std::abs(int(int8_t(trial[i]))));
            if (sum < best) best = sum, std::memcpy(dst, trial.data(), n + 1);
        }
    }
    return out;
}

void put32(std::string& s, uint32_t v) {
    // PNG numbers are big-endian: 768 goes out as the bytes 0, 0, 3, 0.
    const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    s.append(b, 4);
}

void chunk(std::string& png, const char* type, const uint8_t* data, size_t n) {
    put32(png, uint32_t(n));
    // Remembers where the type starts, since the CRC covers type and data (n + 4 bytes) but not
    // the length before them.
    const size_t at = png.size();
    png.append(type, 4);
    png.append(reinterpret_cast<const char*>(data), n);
    put32(png, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(png.data() + at), uInt(n + 4))));
}

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

struct Reader {
    const std::string& png;
    size_t at = 0;
};

void readFn(png_structp png, png_bytep out, png_size_t n) {
    auto* r = static_cast<Reader*>(png_get_io_ptr(png));
    // png_error doesn't return: it jumps to the setjmp in decodePngRgba(), so the copy below runs
    // only when enough bytes are left.
    if (r->at + n > r->png.size()) png_error(png, "truncated");
    std::memcpy(out, r->png.data() + r->at, n);
    r->at += n;
}

std::string pngFile(const Pixels& p, const std::vector<uint8_t>& idat);

std::string encode(const Pixels& p) {
    // Each filter choice tried at a quick level; the best compressed at the strongest.
    static thread_local Compressor quick(6), strongest(12);
    if (g_effort == PngEffort::Quick) return pngFile(p, quick.zlib(filtered(p, kSmallestSum)));
    int bestMode = kSmallestSum;
    size_t bestSize = SIZE_MAX;
    // The quick sizes only rank the modes; on a tie the lower mode stays. The winner is filtered
    // again afterwards, which saves keeping the filtered copy of each mode.
    for (int mode = 0; mode < kModes; ++mode) {
        const size_t n = quick.zlib(filtered(p, mode)).size();
        if (n < bestSize) bestSize = n, bestMode = mode;
    }
    return pngFile(p, strongest.zlib(filtered(p, bestMode)));
}

std::string pngFile(const Pixels& p, const std::vector<uint8_t>& idat) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string ihdr;
    put32(ihdr, uint32_t(p.w));
    put32(ihdr, uint32_t(p.h));
    const char rest[5] = {8, char(p.bpp == 4 ? 6 : 2), 0, 0, 0};  // 8 bits, RGBA or RGB
    ihdr.append(rest, 5);
    chunk(png, "IHDR", reinterpret_cast<const uint8_t*>(ihdr.data()), ihdr.size());
    chunk(png, "IDAT", idat.data(), idat.size());
    chunk(png, "IEND", nullptr, 0);
    return png;
}

}  // namespace

void setPngEffort(PngEffort effort) { g_effort = effort; }
void setCheckPng(bool on) { g_check = on; }
bool checkPng() { return g_check; }

std::string writeCairoPng(cairo_surface_t* surface) {
    std::string out;
    if (cairo_surface_write_to_png_stream(surface, appendBytes, &out) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("PNG encoding failed");
    return out;
}

// Returns false when libpng can't read the data; w, h and rgba may already have been changed by
// then.
bool decodePngRgba(const std::string& data, int& w, int& h, std::vector<uint8_t>& rgba) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    Reader r{data};
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &r, readFn);
    png_read_info(png, info);
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    // Adds an alpha of 255 only where the picture has none, so RGB and RGBA files of the same
    // opaque picture decode to equal bytes. These settings must come before
    // png_read_update_info(), which works out the row layout from them.
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    w = int(png_get_image_width(png, info));
    h = int(png_get_image_height(png, info));
    rgba.assign(size_t(w) * size_t(h) * 4, 0);
    std::vector<png_bytep> rows(static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) rows[size_t(y)] = rgba.data() + size_t(y) * size_t(w) * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

std::string writeSmallPng(cairo_surface_t* surface) {
    std::string png = encode(straightPixels(surface));
    if (g_check) {
        int w0 = 0, h0 = 0, w1 = 0, h1 = 0;
        std::vector<uint8_t> want, got;
        if (!decodePngRgba(writeCairoPng(surface), w0, h0, want) || !decodePngRgba(png, w1, h1, got))
            throw std::runtime_error("PNG check: a picture does not decode");
        // The comparison is exact, so the rounding and the zeroing of clear pixels in
        // straightPixels() have to give the same values as cairo's writer.
        if (w0 != w1 || h0 != h1 || want != got)
            throw std::runtime_error("PNG check: the picture decodes to other pixels than cairo's PNG of it");
    }
    return png;
}

}  // namespace gen
