// Particle descriptions (XML property lists): bursts of stars, water, spray, sparkle, a star trail.
#include "catalogue.h"

#include <zlib.h>

#include <cmath>
#include <map>
#include <stdexcept>

namespace gen {

namespace {

// Channels run from 0 to 1. The same type also holds variances, where each number is the spread
// around a channel.
struct Color4 {
    double r, g, b, a;
};

// One emitter's settings; the keys are written in this order.
struct Emitter {
    // The defaults suit a plain emitter, so each one in addParticles sets only what differs. Every
    // field is still written out by plist, whether it was changed or not.
    int emitterType = 0;
    int maxParticles = 60;
    // Only the star explosion sets a duration; the other emitters keep -1 and go on emitting.
    double duration = -1;
    double lifespan = 1, lifespanVar = 0.3;
    double angle = 90, angleVar = 10;
    double speed = 100, speedVar = 20;
    double gravityX = 0, gravityY = 0;
    double radialAccel = 0, radialAccelVar = 0, tangentialAccel = 0, tangentialAccelVar = 0;
    double srcVarX = 0, srcVarY = 0;
    // These belong to the circling motion: only the sparkle, with emitterType 1, sets them.
    double maxRadius = 0, maxRadiusVar = 0, minRadius = 0, rotatePerSecond = 0, rotatePerSecondVar = 0;
    double startSize = 20, startSizeVar = 5, finishSize = -1, finishSizeVar = 0;
    double rotStart = 0, rotStartVar = 0, rotEnd = 0, rotEndVar = 0;
    Color4 start{1, 1, 1, 1}, startVar{0, 0, 0, 0}, finish{1, 1, 1, 0}, finishVar{0, 0, 0, 0};
    int blendSrc = 770, blendDst = 1;
    // Each emitter fills one of the two texture fields. The other stays empty but still gets its
    // key in the file.
    std::string textureFile;  // a picture of the pack, or empty
    std::string textureData;  // base64 of a gzipped PNG, or empty
};

// %.6g drops trailing zeros, so 0.85 stays 0.85 and 320 has no decimal point, where std::to_string
// would pad to six decimals.
std::string real(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

// Builds the XML by appending to s through small lambdas, each of which writes a key line and then
// its value line. The order of the calls below is the order in the file.
std::string plist(const Emitter& e) {
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    auto key = [&](const char* k) { s += std::string("\t<key>") + k + "</key>\n"; };
    auto num = [&](const char* k, double v) { key(k); s += "\t<real>" + real(v) + "</real>\n"; };
    auto integer = [&](const char* k, int v) { key(k); s += "\t<integer>" + std::to_string(v) + "</integer>\n"; };
    // Text goes in unescaped, so v must not contain & or <. The base64 alphabet and the picture
    // names used here have neither.
    auto str = [&](const char* k, const std::string& v) { key(k); s += "\t<string>" + v + "</string>\n"; };
    auto color = [&](const char* prefix, Color4 c) {
        const char* parts[] = {"Red", "Green", "Blue", "Alpha"};
        double v[] = {c.r, c.g, c.b, c.a};
        // One colour becomes four keys, for example finishColorRed to finishColorAlpha. The
        // temporary string lives until num returns, which keeps the pointer from c_str valid.
        for (int i = 0; i < 4; ++i) num((std::string(prefix) + parts[i]).c_str(), v[i]);
    };
    num("angle", e.angle);
    num("angleVariance", e.angleVar);
    integer("blendFuncDestination", e.blendDst);
    integer("blendFuncSource", e.blendSrc);
    num("duration", e.duration);
    integer("emitterType", e.emitterType);
    color("finishColor", e.finish);
    color("finishColorVariance", e.finishVar);
    num("finishParticleSize", e.finishSize);
    num("finishParticleSizeVariance", e.finishSizeVar);
    num("gravityx", e.gravityX);
    num("gravityy", e.gravityY);
    integer("maxParticles", e.maxParticles);
    num("maxRadius", e.maxRadius);
    num("maxRadiusVariance", e.maxRadiusVar);
    num("minRadius", e.minRadius);
    num("particleLifespan", e.lifespan);
    num("particleLifespanVariance", e.lifespanVar);
    num("radialAccelVariance", e.radialAccelVar);
    num("radialAcceleration", e.radialAccel);
    num("rotatePerSecond", e.rotatePerSecond);
    num("rotatePerSecondVariance", e.rotatePerSecondVar);
    num("rotationEnd", e.rotEnd);
    num("rotationEndVariance", e.rotEndVar);
    num("rotationStart", e.rotStart);
    num("rotationStartVariance", e.rotStartVar);
    num("sourcePositionVariancex", e.srcVarX);
    num("sourcePositionVariancey", e.srcVarY);
    // The source position is fixed at the origin; srcVarX and srcVarY alone spread the points
    // where particles start.
    num("sourcePositionx", 0);
    num("sourcePositiony", 0);
    num("speed", e.speed);
    num("speedVariance", e.speedVar);
    color("startColor", e.start);
    color("startColorVariance", e.startVar);
    num("startParticleSize", e.startSize);
    num("startParticleSizeVariance", e.startSizeVar);
    num("tangentialAccelVariance", e.tangentialAccelVar);
    num("tangentialAcceleration", e.tangentialAccel);
    str("textureFileName", e.textureFile);
    str("textureImageData", e.textureData);
    s += "</dict>\n</plist>\n";
    return s;
}

// Compresses in one step. A zlib error is thrown as an exception, which main's worker catches and
// reports with the asset's name.
std::string gzip(const std::string& in) {
    z_stream z{};
    // Adding 16 to the 15 window bits makes zlib write a gzip header and trailer in place of its
    // own.
    if (deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK) throw std::runtime_error("zlib");
    // deflateBound needs the initialised stream. It gives the largest possible output, so a single
    // deflate call with Z_FINISH has room to finish.
    std::string out(deflateBound(&z, uLong(in.size())) + 32, '\0');
    // zlib's input pointer is not const here, but deflate only reads from it.
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = uInt(in.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    int rc = deflate(&z, Z_FINISH);
    // total_out is read before deflateEnd releases the stream, and the result is checked after it,
    // so the state is freed on failure too.
    out.resize(z.total_out);
    deflateEnd(&z);
    if (rc != Z_STREAM_END) throw std::runtime_error("gzip failed");
    return out;
}

// Packs three bytes into 24 bits and writes them as four 6-bit characters, with = for missing
// bytes. The bytes 1F 8B make v = 1F8B00 in hex, which splits into 7, 56 and 44 and gives H4s=.
// Empty input gives an empty string.
std::string base64(const std::string& in) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < in.size(); i += 3) {
        // The cast through unsigned char matters: a byte of 0x80 or more in a signed char would
        // otherwise spread its sign over the upper bits.
        unsigned v = unsigned(static_cast<unsigned char>(in[i])) << 16;
        if (i + 1 < in.size()) v |= unsigned(static_cast<unsigned char>(in[i + 1])) << 8;
        if (i + 2 < in.size()) v |= unsigned(static_cast<unsigned char>(in[i + 2]));
        out += abc[(v >> 18) & 63];
        out += abc[(v >> 12) & 63];
        out += i + 1 < in.size() ? abc[(v >> 6) & 63] : '=';
        out += i + 2 < in.size() ? abc[v & 63] : '=';
    }
    return out;
}

// A white five-point star with a soft glow, tinted by the particle colours.
std::string starTexture() {
    std::string png = renderPng(32, 32, [](cairo_t* cr, int, int) {
        // The glow fades from 0.7 opacity near the middle to nothing at radius 16, the picture's
        // edge, so no square border shows.
        cairo_pattern_t* glow = cairo_pattern_create_radial(16, 16, 2, 16, 16, 16);
        cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 0.7);
        cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
        cairo_set_source(cr, glow);
        cairo_paint(cr);
        cairo_pattern_destroy(glow);
        star(cr, 16, 17, 15, 6.5, 5);
        setColor(cr, pal::white);
        cairo_fill(cr);
    });
    return base64(gzip(png));
}

// Stores a function, not the text: the emitter, including any texture it renders, is built only
// when the asset is made. make is captured by value because it is used after this call has
// returned.
void addEmitter(Catalogue& c, const char* name, std::function<Emitter()> make) {
    c.push_back(Asset{name, [make] { return plist(make()); }, false});
}

}  // namespace

void addParticles(Catalogue& c) {
    // Stars bursting out in every direction, once.
    addEmitter(c, "starsExplosion.plist", [] {
        Emitter e;
        e.maxParticles = 80;
        // Emission lasts 0.15 s and a star lives at most 1.5 s, so the burst is over after about
        // 1.65 s.
        e.duration = 0.15;
        e.lifespan = 1.1, e.lifespanVar = 0.4;
        // A spread of 180 either side of the mean covers the full circle.
        e.angle = 90, e.angleVar = 180;
        e.speed = 320, e.speedVar = 120;
        e.gravityY = -260;
        e.startSize = 34, e.startSizeVar = 14, e.finishSize = 10, e.finishSizeVar = 4;
        e.rotStart = 0, e.rotStartVar = 180, e.rotEnd = 360, e.rotEndVar = 180;
        // The large spread in blue turns the gold into anything from deep yellow to nearly white.
        e.start = {1, 0.85, 0.25, 1}, e.startVar = {0, 0.15, 0.6, 0};
        e.finish = {1, 0.5, 0.8, 0}, e.finishVar = {0, 0.3, 0.2, 0};
        e.textureData = starTexture();
        return e;
    });
    // The shower: a steady fall of water drops.
    addEmitter(c, "shower_view1_particle.plist", [] {
        Emitter e;
        e.maxParticles = 90;
        e.lifespan = 0.9, e.lifespanVar = 0.2;
        // Angles run anticlockwise from the right with y up, so 270 is straight down and negative
        // gravity speeds the drops up. At mean values a drop falls 220 * 0.9 + 250 * 0.81, about
        // 400 units.
        e.angle = 270, e.angleVar = 12;
        e.speed = 220, e.speedVar = 40;
        e.gravityY = -500;
        // Drops start along a strip 90 wide and 8 high, like the holes of a shower head.
        e.srcVarX = 45, e.srcVarY = 4;
        e.startSize = 18, e.startSizeVar = 6, e.finishSize = 12;
        e.start = {0.55, 0.8, 1, 0.95}, e.startVar = {0.1, 0.1, 0, 0};
        e.finish = {0.75, 0.9, 1, 0.2};
        e.blendSrc = 770, e.blendDst = 771;
        e.textureFile = "view1_water_drop.png";
        return e;
    });
    // The water spray: a jet up and to the right, towards the toe.
    addEmitter(c, "toungwater_particle.plist", [] {
        Emitter e;
        e.maxParticles = 120;
        e.lifespan = 0.6, e.lifespanVar = 0.15;
        // At mean values a drop gets about 161 units right and 107 up in its 0.6 s. It is still
        // rising when it fades, so the jet bends without turning down.
        e.angle = 45, e.angleVar = 9;
        e.speed = 380, e.speedVar = 60;
        e.gravityY = -300;
        e.srcVarX = 3, e.srcVarY = 3;
        e.startSize = 14, e.startSizeVar = 5, e.finishSize = 26, e.finishSizeVar = 6;
        e.start = {0.6, 0.85, 1, 0.9};
        e.finish = {0.85, 0.95, 1, 0};
        e.blendSrc = 770, e.blendDst = 771;
        e.textureFile = "view1_water_drop.png";
        return e;
    });
    // The medicine spray: a soft green mist puffing right.
    addEmitter(c, "drug_spray_particle.plist", [] {
        Emitter e;
        e.maxParticles = 70;
        e.lifespan = 0.7, e.lifespanVar = 0.2;
        e.angle = 20, e.angleVar = 16;
        e.speed = 230, e.speedVar = 50;
        e.gravityY = -40;
        // The puffs grow almost fourfold while their opacity goes to 0, which makes them melt into
        // a mist.
        e.startSize = 16, e.startSizeVar = 6, e.finishSize = 60, e.finishSizeVar = 14;
        e.start = {0.55, 0.95, 0.7, 0.8}, e.startVar = {0.1, 0.05, 0.1, 0};
        e.finish = {0.8, 1, 0.9, 0};
        e.textureFile = "VaccumeDot.png";
        return e;
    });
    // Sparkle round the board button: twinkles circling, for as long as the emitter lives.
    addEmitter(c, "cmplete_bord_particle.plist", [] {
        Emitter e;
        e.emitterType = 1;
        e.maxParticles = 30;
        e.lifespan = 1.2, e.lifespanVar = 0.4;
        e.angle = 90, e.angleVar = 180;
        // Twinkles start anywhere on a ring of about 70 and spiral in to radius 20. At 120 degrees
        // per second a mean life of 1.2 s carries them through 144 degrees.
        e.maxRadius = 70, e.maxRadiusVar = 12, e.minRadius = 20;
        e.rotatePerSecond = 120, e.rotatePerSecondVar = 40;
        e.startSize = 22, e.startSizeVar = 8, e.finishSize = 4;
        e.start = {1, 0.95, 0.5, 1}, e.startVar = {0, 0.05, 0.4, 0};
        e.finish = {1, 1, 1, 0};
        e.textureFile = "VaccumeDot.png";
        return e;
    });
    // A trail of small stars behind the painting finger.
    addEmitter(c, "STAR_MOVE_PART.plist", [] {
        Emitter e;
        e.maxParticles = 40;
        e.lifespan = 0.6, e.lifespanVar = 0.2;
        e.angle = 90, e.angleVar = 180;
        // Slow and short-lived: a star drifts about 24 units, so the trail stays close to the
        // finger's path.
        e.speed = 40, e.speedVar = 20;
        e.gravityY = -60;
        e.srcVarX = 6, e.srcVarY = 6;
        e.startSize = 22, e.startSizeVar = 8, e.finishSize = 6;
        e.rotStartVar = 180, e.rotEnd = 180, e.rotEndVar = 90;
        e.start = {1, 0.9, 0.3, 1}, e.startVar = {0, 0.1, 0.7, 0};
        e.finish = {1, 0.6, 0.9, 0};
        e.textureData = starTexture();
        return e;
    });
}

}  // namespace gen
