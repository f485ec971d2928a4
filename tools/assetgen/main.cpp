// pw_assetgen: draws the game's whole asset pack into one folder.
//   pw_assetgen [--check-png] <pack dir> <contact sheet.png>
// Writes every picture, sound and particle file the game loads, "manifest.txt" (a first line
// "pebblewick-pack 1", then name TAB bytes TAB CRC-32 in 8 hex digits, one line per file, sorted;
// the game checks its pack against it at start-up) and a contact sheet of all pictures.
// --check-png also writes each picture with cairo's own writer and stops at any pixel that
// decodes otherwise.
#include "catalogue.h"
#include "pngwrite.h"
#include "preview.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

namespace fs = std::filesystem;

namespace {

// A read cursor over one encoded picture. It only points at the string, which must stay alive and
// unchanged while cairo reads from it; pos counts the bytes already handed out.
struct PngReader {
    const std::string* data;
    size_t pos = 0;
};

// Cairo's stream callback must deliver exactly length bytes or fail. A request past the end copies
// nothing and returns an error, so cut-off data is never read beyond the string.
cairo_status_t readBytes(void* closure, unsigned char* out, unsigned int length) {
    auto* r = static_cast<PngReader*>(closure);
    if (r->pos + length > r->data->size()) return CAIRO_STATUS_READ_ERROR;
    std::copy_n(r->data->data() + r->pos, length, out);
    r->pos += length;
    return CAIRO_STATUS_SUCCESS;
}

// bytes[i] must hold the file made by cat[i]. Only indices are filtered and sorted here, so that
// pairing survives.
void writeContactSheet(const gen::Catalogue& cat, const std::vector<std::string>& bytes, const fs::path& path) {
    const int cell = 150, labelH = 22, cols = 12;
    std::vector<size_t> pics;
    for (size_t i = 0; i < cat.size(); ++i)
        if (cat[i].picture) pics.push_back(i);
    std::sort(pics.begin(), pics.end(), [&](size_t a, size_t b) { return cat[a].name < cat[b].name; });
    // Rounds up so that a part-filled last row gets its space: 25 pictures give (25 + 11) / 12 = 3
    // rows.
    int rows = int(pics.size() + cols - 1) / cols;
    int W = cols * cell, H = rows * (cell + labelH);
    std::string png = gen::renderPng(W, H, [&](cairo_t* cr, int, int) {
        gen::setColor(cr, gen::rgb8(250, 250, 252));
        cairo_paint(cr);
        for (size_t k = 0; k < pics.size(); ++k) {
            // Fills row by row: k = 14 is column 2 of row 1, so x = 300 and y = 172.
            int x = int(k % cols) * cell, y = int(k / cols) * (cell + labelH);
            // checkerboard shows transparency
            for (int cy = 0; cy < cell; cy += 15)
                for (int cx = 0; cx < cell; cx += 15)
                    if (((cx + cy) / 15) % 2) cairo_rectangle(cr, x + cx, y + cy, 15, 15);
            // The loops above only gather squares into one path; this colours them all in a single
            // fill.
            gen::setColor(cr, gen::rgb8(225, 228, 236));
            cairo_fill(cr);
            PngReader rd{&bytes[pics[k]]};
            cairo_surface_t* s = cairo_image_surface_create_from_png_stream(readBytes, &rd);
            int iw = cairo_image_surface_get_width(s), ih = cairo_image_surface_get_height(s);
            // Leaves at least 4 px free on each side and never enlarges: a 720 x 780 picture gets
            // 142 / 780 = 0.18, while a 48 x 48 one stays at 1.
            double sc = std::min(1.0, std::min((cell - 8.0) / iw, (cell - 8.0) / ih));
            cairo_save(cr);
            cairo_translate(cr, x + (cell - iw * sc) / 2, y + (cell - ih * sc) / 2);
            cairo_scale(cr, sc, sc);
            cairo_set_source_surface(cr, s, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
            cairo_surface_destroy(s);
            std::string label = cat[pics[k]].name + " " + std::to_string(iw) + "x" + std::to_string(ih);
            cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
            // Inside this block fs is the font size and hides the namespace alias.
            double fs = 10;
            cairo_set_font_size(cr, fs);
            cairo_text_extents_t e;
            cairo_text_extents(cr, label.c_str(), &e);
            // Text width grows roughly in step with font size, so a 200 px caption drops to 10 *
            // 146 / 200 = 7.3 and fits its column.
            if (e.width > cell - 4) {
                fs = 10 * (cell - 4) / e.width;
                cairo_set_font_size(cr, fs);
            }
            gen::setColor(cr, gen::pal::ink);
            cairo_move_to(cr, x + 2, y + cell + 14);
            cairo_show_text(cr, label.c_str());
        }
    });
    std::ofstream(path, std::ios::binary).write(png.data(), std::streamsize(png.size()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--check-png") {
        gen::setCheckPng(true);
        // Drops the flag so that argv[1] and argv[2] mean the same in both forms of the call.
        --argc, ++argv;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s [--check-png] <pack dir> <contact sheet.png>\n", argv[0]);
        return 2;
    }
    auto start = std::chrono::steady_clock::now();
    fs::path dir = argv[1];
    fs::create_directories(dir);
    // A bare file name has no parent, and an empty path is nothing to create.
    if (fs::path(argv[2]).has_parent_path()) fs::create_directories(fs::path(argv[2]).parent_path());
    fs::path work = dir / ".work";
    fs::create_directories(work);

    gen::Catalogue cat;
    gen::addFrontPictures(cat);
    gen::addFootPictures(cat);
    gen::addToolPictures(cat);
    gen::addTrayPictures(cat);
    gen::addBoardPictures(cat);
    gen::addPlasterPictures(cat);
    gen::addDesignPictures(cat);
    gen::addSounds(cat, work.string());
    gen::addParticles(cat);

    // Sized before the threads start, so the vector never reallocates and each worker can fill its
    // own slots without a lock.
    std::vector<std::string> bytes(cat.size());
    std::atomic<size_t> next{0};
    std::mutex errMutex;
    std::string firstError;
    // hardware_concurrency may return 0 when the count is unknown, which gives 2 threads here; 64
    // cores are held to 16.
    unsigned n = std::max(2u, std::min(16u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned i = 0; i < n; ++i)
        pool.emplace_back([&] {
            // The atomic increment gives each index to exactly one worker, so slow and quick
            // makers balance out by themselves.
            for (size_t k; (k = next++) < cat.size();) {
                try {
                    bytes[k] = cat[k].make();
                } catch (const std::exception& e) {
                    // An exception leaving a thread function would end the process, so it is
                    // turned into text here. Several makers can fail at once; the lock keeps the
                    // first message whole, and the other entries still run.
                    std::lock_guard<std::mutex> lock(errMutex);
                    if (firstError.empty()) firstError = cat[k].name + ": " + e.what();
                }
            }
        });
    // Joining comes before anything reads bytes or firstError, and before the work folder that
    // addSounds was given is removed.
    for (auto& t : pool) t.join();
    fs::remove_all(work);
    // A failed maker ends the run before any pack file or manifest is written.
    if (!firstError.empty()) {
        std::fprintf(stderr, "pw_assetgen: %s\n", firstError.c_str());
        return 1;
    }

    std::vector<size_t> order(cat.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Sorts indices by name, so the manifest's order does not depend on the order in which entries
    // were added or finished.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return cat[a].name < cat[b].name; });
    std::string manifest = "pebblewick-pack 1\n";
    size_t total = 0;
    for (size_t i : order) {
        std::ofstream(dir / cat[i].name, std::ios::binary).write(bytes[i].data(), std::streamsize(bytes[i].size()));
        char crc[16];
        // Pads with zeros to the fixed eight digits: 0x1a2b becomes 00001a2b.
        std::snprintf(crc, sizeof crc, "%08lx",
                      crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes[i].data()), uInt(bytes[i].size())));
        manifest += cat[i].name + "\t" + std::to_string(bytes[i].size()) + "\t" + crc + "\n";
        total += bytes[i].size();
    }
    // Equal names are neighbours after the sort, so comparing each with the one before finds every
    // duplicate. The return comes before this run writes its manifest.
    for (size_t k = 1; k < order.size(); ++k)
        if (cat[order[k]].name == cat[order[k - 1]].name) {
            std::fprintf(stderr, "pw_assetgen: %s is made twice\n", cat[order[k]].name.c_str());
            return 1;
        }
    std::ofstream(dir / "manifest.txt", std::ios::binary) << manifest;
    // The contact sheet is encoded through renderPng too. These settings change only now, when the
    // pack's bytes are finished and no worker is running, so they cannot affect the pack.
    gen::setCheckPng(false);
    gen::setPngEffort(gen::PngEffort::Quick);
    writeContactSheet(cat, bytes, argv[2]);
    gen::writePreviews(cat, bytes, fs::path(argv[2]).parent_path().string());
    // With a bare sheet name the parent path is empty, and this sheet lands in the current
    // directory.
    gen::writeToeSheet(cat, bytes, (fs::path(argv[2]).parent_path() / "assets-toe-sheet.png").string());
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("pw_assetgen: %zu files, %.1f KiB, %.1f s\n", cat.size(), total / 1024.0, secs);
    return 0;
}
