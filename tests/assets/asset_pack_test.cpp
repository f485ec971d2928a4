// The generated asset pack: every file the game can ask for is listed in the manifest with its
// true size, and every file decodes (PNG pictures, particle property lists, sounds).
#include <gtest/gtest.h>

#include <expat.h>
#include <png.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/Patients.h"
#include "content/ToolCatalogue.h"

namespace fs = std::filesystem;

namespace {

// Without the variable the pack is looked up relative to the working directory of the test run.
fs::path packDir() {
    const char* p = std::getenv("PW_ASSETS");
    return p ? fs::path(p) : fs::path("assets");
}

// A line is a name, a tab and a byte count; the tab can separate them because names such as
// "Suitcase_Next btn.png" contain spaces. A manifest that cannot be opened gives an empty map, not
// an error, so tests that loop over the result also need a count at the end, or they would pass
// without checking a single file.
std::map<std::string, long> readManifest() {
    std::map<std::string, long> m;
    std::ifstream f(packDir() / "manifest.txt");
    std::string line;
    while (std::getline(f, line)) {
        size_t tab = line.find('\t');
        // Lines without a tab, blank ones included, are skipped.
        if (tab == std::string::npos) continue;
        // std::stol throws when no number follows the tab, and ignores characters after the
        // digits, such as a carriage return. If a name is listed twice, the later size wins.
        m[line.substr(0, tab)] = std::stol(line.substr(tab + 1));
    }
    return m;
}

// Every name the game loads; "%d" patterns carry the numbers the game can ask for.
struct Range {
    // A printf format that takes exactly one int, since expectedNames() passes just the number.
    // Both ends of the range are included: {"Plaster_%d.png", 2, 5} stands for Plaster_2.png to
    // Plaster_5.png.
    const char* pattern;
    int first, last;
};
// The two plaster ranges start at 2 because their first pictures carry no number: Plaster.png and
// Thumb_Plaster.png are in kNames.
const Range kRanges[] = {
    {"nail_%d.png", 1, 5}, {"broken_nail_%d.png", 1, 5},
    {"gume_%d.png", 1, 6}, {"germs_blast_%d.png", 1, 5}, {"bandaid_thumb_%d.png", 1, 10},
    {"bandage_on_leg_%d.png", 1, 10}, {"Color%d_Bottle.png", 1, 10}, {"Main_Brush_%d.png", 1, 12},
    {"Mainpanel_%d_paint.png", 1, 5}, {"Category1_Clip_Art_%d.png", 1, 10}, {"Category2_Clip_Art_%d.png", 1, 10},
    {"finger%d_xray.png", 1, 5}, {"red_finger%d.png", 1, 5}, {"injury_%d.png", 1, 5}, {"injury_%d_1.png", 1, 5},
    {"pus_%d.png", 1, 5}, {"dust_%d.png", 1, 5}, {"new_blue_germ_%d.png", 1, 2}, {"Plaster_Knife%d.png", 1, 2},
    {"Plaster_%d.png", 2, 5}, {"Thumb_Plaster_%d.png", 2, 5},
    {"injection_part%d.png", 1, 3},
};
// Names are matched exactly, with their spaces, capitals and odd spellings. The 17 sounds here are
// tied to the exact count in the sound test, so adding or removing one means changing both.
const char* const kNames[] = {
    "BG_Plaster_Board.png", "BTN_Plaster_Eraser.png", "BTN_Plaster_Right.png", "BTN_Plaster_Secer.png",
    "Background_Drawing.png", "Bg.png", "Home_More.png", "Level_Back.png", "Level_Bg.png", "Mainpanel.png",
    "NB_pad.png", "NB_pad_button.png", "NB_right.png", "NB_time.png", "New_Title.png", "Plaster.png",
    "Suitcase_Next btn.png", "Thumb_Plaster.png", "VaccumeDot.png", "blood.png", "cloting_ring.png", "common_xray.png",
    "cream.png", "cream_cutton.png", "cream_pest.png", "cutton.png", "cutton_color.png", "drug_spray.png",
    "drug_spray_botel.png", "dust_plate.png", "eraser.png", "first_to_zoom_view.png", "germs_remover.png",
    "gopaint_new.png", "ice.png", "injection_gray_hint.png", "item_btn_blank.png",
    "multicolor.png", "painimage.png", "panel_down.png", "pencil-icon01.png", "pencil-icon02.png",
    "play_portrait.png", "playarea_bandaid_close.png", "playarea_bandaid_plate.png", "playarea_bg.png",
    "playarea_fork.png", "playarea_fork_skin.png", "playarea_hand.png", "playarea_indicate.png",
    "playarea_injury_complete_bg.png", "playarea_injury_complete_close.png", "pus_remover1.png",
    "pus_remover_gray.png", "red_injury.png", "setting_close.png", "setting_menu.png", "setting_open.png",
    "setting_open_dummy.png", "setting_setting.png", "setting_share.png", "setting_soundof.png",
    "setting_soundon.png", "share_next_btn.png", "splash_tumblefox_portarit.png", "start.png", "swelling.png",
    "view1_leg_clay.png", "view1_shower.png", "view1_towel.png", "view1_water_drop.png", "water_after_spray.png",
    "water_dryer_obj.png", "water_spray.png", "white_injury.png", "xray_v2.png", "xray_v2_copy.png",
    "Button.m4a", "Thank_You.mp3", "background.m4a", "bandaid add.mp3", "button_pressed.mp3", "clapping sound.mp3",
    "dryer_sound.mp3", "first_view_shower.m4a", "fork_remove.m4a", "germ.mp3", "nepkin_move.mp3",
    "other button.mp3", "ouch_sound.mp3", "plaster_voice.mp3", "small_girms_kill.m4a", "spray.mp3",
    "xray_sound_effect.mp3", "STAR_MOVE_PART.plist", "cmplete_bord_particle.plist", "drug_spray_particle.plist",
    "shower_view1_particle.plist", "starsExplosion.plist", "toungwater_particle.plist",
};

// Merges the fixed names, the expanded ranges and the pictures named by the game's own patient and
// tray tables. The set folds a name that several sources give into one entry.
std::set<std::string> expectedNames() {
    std::set<std::string> s(std::begin(kNames), std::end(kNames));
    for (const Range& r : kRanges)
        for (int n = r.first; n <= r.last; ++n) {
            char buf[128];
            // Numbers are not padded: "nail_%d.png" with 1 gives "nail_1.png". A name of 128
            // characters or more would be cut short.
            std::snprintf(buf, sizeof buf, r.pattern, n);
            s.insert(buf);
        }
    // Each patient's two pictures, each tray button's picture and hint.
    for (const patients::Patient& p : patients::kPatients) {
        s.insert(p.button);
        s.insert("leg_" + std::to_string(p.leg) + ".png");
    }
    // Walking the catalogue itself means that a button added there is expected in the pack without
    // a change here.
    tools::forEachTrayButton([&](const tools::TrayButton& b) {
        s.insert(b.picture);
        // A hint of 0 means the button has no hint picture; 4 would ask for "hint_4.png".
        if (b.hint) s.insert("hint_" + std::to_string(b.hint) + ".png");
    });
    return s;
}

bool endsWith(const std::string& s, const char* suffix) {
    size_t n = std::char_traits<char>::length(suffix);
    // The length test must come first: for a string shorter than the suffix, s.size() - n would
    // wrap round to a huge position and compare() would throw.
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// Decodes a whole PNG; returns "" or what went wrong. Reports the size.
std::string decodePng(const fs::path& path, unsigned& w, unsigned& h) {
    png_image img{};
    // libpng's simplified API refuses an image whose version is not set, and expects the other
    // fields to start at zero.
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) return img.message;
    // Must be set between the two read calls: it selects the output layout, and PNG_IMAGE_SIZE
    // depends on it. At four bytes per pixel, a 768x1024 picture needs 3,145,728 bytes.
    img.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> px(PNG_IMAGE_SIZE(img));
    // A row stride of 0 means tightly packed rows, which matches the buffer size above. No
    // background colour is needed because the output keeps its alpha.
    if (!png_image_finish_read(&img, nullptr, px.data(), 0, nullptr)) return img.message;
    w = img.width;
    h = img.height;
    bool anyVisible = false;
    // Byte 3 is the alpha of the first pixel and each step of 4 reaches the next one; the scan
    // stops at the first pixel that is not fully transparent.
    for (size_t i = 3; i < px.size() && !anyVisible; i += 4) anyVisible = px[i] != 0;
    return anyVisible ? "" : "picture is fully transparent";
}

struct PlistState {
    // text gathers the characters since the last opening tag; lastKey is the key that the next
    // value will be stored under.
    std::string text, lastKey;
    std::map<std::string, std::string> values;
    bool inKey = false;
};

// Flattens the property list into key and text pairs. For <key>angle</key><real>90</real>, the
// closing key tag saves "angle" and the closing real tag stores values["angle"] = "90". Nesting is
// not tracked, so a repeated key keeps its last value, and only real, integer and string values
// are kept. A missing file reads as empty data, which expat reports as an error.
std::string parsePlist(const fs::path& path, std::map<std::string, std::string>& values) {
    std::ifstream f(path, std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    PlistState st;
    XML_Parser p = XML_ParserCreate(nullptr);
    XML_SetUserData(p, &st);
    // Clearing at each opening tag keeps the line breaks and indentation between elements out of
    // the next key or value.
    XML_SetElementHandler(
        p, [](void* u, const XML_Char*, const XML_Char**) { static_cast<PlistState*>(u)->text.clear(); },
        [](void* u, const XML_Char* name) {
            auto* s = static_cast<PlistState*>(u);
            std::string n = name;
            if (n == "key")
                s->lastKey = s->text;
            else if (n == "real" || n == "integer" || n == "string")
                s->values[s->lastKey] = s->text;
        });
    // Expat may hand over one run of text in several pieces, so they are appended; assigning would
    // keep only the last piece of a long embedded texture.
    XML_SetCharacterDataHandler(p, [](void* u, const XML_Char* t, int len) {
        static_cast<PlistState*>(u)->text.append(t, size_t(len));
    });
    std::string err;
    // The final 1 marks the end of the input, so an element left open counts as an error. The
    // message has to be fetched before the parser is freed.
    if (XML_Parse(p, data.data(), int(data.size()), 1) == XML_STATUS_ERROR) err = XML_ErrorString(XML_GetErrorCode(p));
    XML_ParserFree(p);
    values = st.values;
    return err;
}

// Opens the sound and decodes its first frames; returns "" or what went wrong.
std::string decodeSound(const fs::path& path, double& seconds) {
    AVFormatContext* fmt = nullptr;
    // A failed open frees the context itself, so this early return leaves nothing behind. Later
    // failures only set err and run on to the shared cleanup at the end.
    if (avformat_open_input(&fmt, path.c_str(), nullptr, nullptr) < 0) return "cannot open";
    std::string err;
    int stream = -1;
    const AVCodec* codec = nullptr;
    AVCodecContext* ctx = nullptr;
    AVPacket* pkt = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    int frames = 0;
    // The stream search runs only if the stream info could be read. It also picks the decoder, so
    // an audio stream that has no decoder available ends up in this branch too.
    if (avformat_find_stream_info(fmt, nullptr) < 0 ||
        (stream = av_find_best_stream(fmt, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0)) < 0) {
        err = "no audio stream";
    } else {
        ctx = avcodec_alloc_context3(codec);
        // The parameters have to be copied before the decoder is opened: AAC in an MP4 container
        // keeps its setup data there and not in the packets.
        avcodec_parameters_to_context(ctx, fmt->streams[stream]->codecpar);
        if (avcodec_open2(ctx, codec, nullptr) < 0) err = "cannot open decoder";
        // The length is the container's figure, not a count of decoded samples. It is in
        // microseconds, so 15,000,000 becomes 15.0; an unknown length is negative and becomes 0,
        // which fails the callers' lower limits.
        seconds = fmt->duration > 0 ? double(fmt->duration) / AV_TIME_BASE : 0;
        // Eight frames are enough to show that the decoder works. The count can pass 8, because
        // the inner loop takes every frame a packet yields.
        while (err.empty() && frames < 8 && av_read_frame(fmt, pkt) >= 0) {
            // Packets of other streams, such as cover art, are passed over, and a packet the
            // decoder rejects does not end the loop.
            if (pkt->stream_index == stream && avcodec_send_packet(ctx, pkt) >= 0)
                while (avcodec_receive_frame(ctx, frame) >= 0) ++frames;
            // Each packet read holds its own data reference, which must be dropped before the next
            // read, whether or not the packet was decoded.
            av_packet_unref(pkt);
        }
        if (err.empty() && frames == 0) err = "no frame decoded";
    }
    av_frame_free(&frame);
    av_packet_free(&pkt);
    // ctx is still null if no audio stream was found; the call accepts that.
    avcodec_free_context(&ctx);
    avformat_close_input(&fmt);
    return err;
}

}  // namespace

// Checks two directions: each expected name is listed, and each listed file exists with the stated
// size. A file that lies in the pack but is not listed goes unnoticed.
TEST(AssetPack, ManifestListsEveryNameWithItsTrueSize) {
    auto manifest = readManifest();
    ASSERT_FALSE(manifest.empty()) << "no manifest in " << packDir();
    for (const std::string& name : expectedNames()) EXPECT_TRUE(manifest.count(name)) << "missing " << name;
    for (const auto& [name, bytes] : manifest) {
        std::error_code ec;
        // With an error code the call does not throw for a missing file but returns the largest
        // unsigned value, so the size comparison below fails as well.
        auto size = fs::file_size(packDir() / name, ec);
        EXPECT_FALSE(ec) << name << " is in the manifest but not in the pack";
        EXPECT_EQ(long(size), bytes) << name;
        EXPECT_GT(bytes, 0) << name;
    }
}

TEST(AssetPack, EveryPictureDecodes) {
    int pictures = 0;
    for (const auto& [name, bytes] : readManifest()) {
        if (!endsWith(name, ".png")) continue;
        // These stay 0 when decoding fails, so the size limits pass and only the decoding error is
        // reported.
        unsigned w = 0, h = 0;
        EXPECT_EQ(decodePng(packDir() / name, w, h), "") << name;
        EXPECT_LE(w, 1024u) << name;
        EXPECT_LE(h, 1024u) << name;
        ++pictures;
    }
    // Makes an empty or badly shortened manifest fail instead of passing with nothing decoded.
    EXPECT_GE(pictures, 230);
}

TEST(AssetPack, PicturesHaveTheSizesTheLayoutNeeds) {
    struct Want {
        const char* name;
        unsigned minW, maxW, minH, maxH;
    };
    // Limits are inclusive, so equal ones demand an exact size. For the paint panels, five at the
    // widest plus the four gaps between them come to 5 x 120 + 4 x 35 = 740, which is within 768.
    const Want wants[] = {
        {"playarea_bg.png", 768, 768, 1024, 1024},   // full screen
        {"playarea_indicate.png", 20, 60, 20, 60},   // a small marker: tools scale it up to 2.5x
        {"iteam_btn_1.png", 90, 128, 90, 128},       // tray slots are 130 apart
        {"NB_pad.png", 450, 600, 500, 700},          // carries the twelve check rows
        {"leg_1.png", 600, 768, 560, 800},           // foot at (379, 410) of the leg layer
        {"Main_Brush_1.png", 40, 80, 40, 80},        // brushes share one size
        {"Main_Brush_12.png", 40, 80, 40, 80},
        {"Mainpanel_1_paint.png", 60, 120, 60, 120},  // five fit the 768 width with 35 gaps
        {"ice.png", 60, 200, 60, 200},                // a tool is at least a finger wide
    };
    for (const Want& w : wants) {
        unsigned pw = 0, ph = 0;
        ASSERT_EQ(decodePng(packDir() / w.name, pw, ph), "") << w.name;
        EXPECT_TRUE(pw >= w.minW && pw <= w.maxW && ph >= w.minH && ph <= w.maxH)
            << w.name << " is " << pw << "x" << ph;
    }
}

TEST(AssetPack, EveryParticleFileIsAWellFormedEmitter) {
    const char* required[] = {"maxParticles", "duration", "particleLifespan", "angle", "startParticleSize",
                              "finishParticleSize", "startColorRed", "startColorAlpha", "finishColorAlpha",
                              "blendFuncSource", "blendFuncDestination", "emitterType"};
    int embedded = 0, named = 0;
    for (const auto& [name, bytes] : readManifest()) {
        if (!endsWith(name, ".plist")) continue;
        std::map<std::string, std::string> v;
        ASSERT_EQ(parsePlist(packDir() / name, v), "") << name;
        // count() is used here because operator[] would insert the missing key and hide its
        // absence.
        for (const char* k : required) EXPECT_TRUE(v.count(k)) << name << " lacks " << k;
        // A missing or non-numeric value reads as 0 and fails.
        EXPECT_GT(std::atoi(v["maxParticles"].c_str()), 0) << name;
        const std::string& file = v["textureFileName"];
        // This lookup may insert an entry, but a std::map insertion leaves the reference taken
        // above valid.
        const std::string& data = v["textureImageData"];
        EXPECT_TRUE(!file.empty() || !data.empty()) << name << " has no texture";
        if (!data.empty()) {
            // rfind with position 0 can match only at the very start, so this is a prefix test.
            EXPECT_EQ(data.rfind("H4sI", 0), 0u) << name << ": embedded texture is not gzip";
            ++embedded;
        }
        if (!file.empty()) {
            EXPECT_TRUE(fs::exists(packDir() / file)) << name << " names a missing picture " << file;
            ++named;
        }
    }
    // Both ways of supplying a texture must occur in the pack, so neither check above is left
    // without a case. A file with both counts in each.
    EXPECT_GE(embedded, 1);
    EXPECT_GE(named, 1);
}

TEST(AssetPack, EverySoundDecodesInTheFormatItsNameSays) {
    int sounds = 0;
    for (const auto& [name, bytes] : readManifest()) {
        bool mp3 = endsWith(name, ".mp3"), m4a = endsWith(name, ".m4a");
        if (!mp3 && !m4a) continue;
        double seconds = 0;
        EXPECT_EQ(decodeSound(packDir() / name, seconds), "") << name;
        EXPECT_GT(seconds, 0.05) << name;
        EXPECT_LT(seconds, 25.0) << name;
        // the container must match the extension
        AVFormatContext* fmt = nullptr;
        // decodeSound() has closed its own context, so the file is opened again just to ask which
        // container FFmpeg recognised.
        ASSERT_GE(avformat_open_input(&fmt, (packDir() / name).c_str(), nullptr, nullptr), 0) << name;
        std::string format = fmt->iformat->name;
        avformat_close_input(&fmt);
        if (mp3) {
            EXPECT_EQ(format, "mp3") << name;
        }
        if (m4a) {
            // FFmpeg names this demuxer with a comma-separated list of formats, so "mp4" is
            // searched for within it, not compared with the whole.
            EXPECT_NE(format.find("mp4"), std::string::npos) << name << " is " << format;
        }
        ++sounds;
    }
    // An exact count, so an extra sound in the manifest fails just as a missing one does.
    EXPECT_EQ(sounds, 17);
}

// Judges the length given by the container; the decoding itself covers only the opening frames.
TEST(AssetPack, BackgroundMusicIsALoopOfTenToTwentySeconds) {
    double seconds = 0;
    ASSERT_EQ(decodeSound(packDir() / "background.m4a", seconds), "");
    EXPECT_GE(seconds, 10.0);
    EXPECT_LE(seconds, 20.5);
}
