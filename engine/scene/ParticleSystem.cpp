/*
 * Turns a property-list description into moving, textured quads. Creation reads the settings and
 * finds the texture once; after that each update emits from stored time credit, ages and moves the
 * particles and drops the dead ones, and drawing turns what remains into quads without changing
 * it. Base values and variances stay fixed after loading, while a particle carries its own drawn
 * values and per-second rates. Stopping only ends emission, so updates go on until the list is
 * empty, and then the emitter removes or unschedules itself.
 */
#include "scene/ParticleSystem.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "base/Random.h"
#include "platform/FileUtils.h"
#include "render/Image.h"
#include "render/PropertyList.h"
#include "render/Texture.h"
#include "render/TextureCache.h"

namespace pw {
namespace {

constexpr float kPi = 3.14159265358979f;
float rnd() { return effectsRandom().minus1to1(); }
float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

// Collects six bits per character and puts out a byte whenever eight are waiting. For "TWFu", T
// and W (19 and 22) give 1238 in 12 bits; shifted right by 4 that is 77, 'M', with four bits left
// over. Whitespace is skipped, the first '=' ends the input, and an empty result counts as
// failure.
bool base64Decode(const std::string& in, std::vector<uint8_t>& out) {
  out.clear();
  unsigned acc = 0;
  int bits = 0;
  for (char ch : in) {
    int v;
    if (ch >= 'A' && ch <= 'Z') v = ch - 'A';
    else if (ch >= 'a' && ch <= 'z') v = ch - 'a' + 26;
    else if (ch >= '0' && ch <= '9') v = ch - '0' + 52;
    else if (ch == '+') v = 62;
    else if (ch == '/') v = 63;
    else if (ch == '=') break;
    else if (ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t') continue;
    else return false;
    acc = (acc << 6) | unsigned(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      // The cast keeps the low eight bits, so bits of acc already put out need no clearing.
      out.push_back(uint8_t(acc >> bits));
    }
  }
  return !out.empty();
}

// gzip or zlib stream, at most limit bytes out; false when truncated, corrupt or too large.
bool inflateAll(const std::vector<uint8_t>& in, std::vector<uint8_t>& out, size_t limit, std::string& error) {
  z_stream zs{};
  // 15 allows the largest window; adding 32 makes zlib detect a gzip or zlib header by itself.
  if (inflateInit2(&zs, 15 + 32) != Z_OK) return false;
  zs.next_in = const_cast<Bytef*>(in.data());
  zs.avail_in = uInt(in.size());
  out.clear();
  int rc = Z_OK;
  uint8_t buf[65536];
  while (rc == Z_OK) {
    zs.next_out = buf;
    zs.avail_out = sizeof buf;
    rc = inflate(&zs, Z_NO_FLUSH);
    size_t n = sizeof buf - zs.avail_out;
    // Tested before the append, so out never grows past limit however far a small input expands.
    if (out.size() + n > limit) {
      error = "embedded picture larger than 16 MiB";
      inflateEnd(&zs);
      return false;
    }
    out.insert(out.end(), buf, buf + n);
    if (rc == Z_BUF_ERROR && zs.avail_in == 0) break;  // input ran out before the end
  }
  inflateEnd(&zs);
  if (rc != Z_STREAM_END) {
    error = "embedded picture data is truncated or corrupt";
    return false;
  }
  return true;
}

// A GL enum from the file; a number no enum could be (negative, huge, not a number) gives ~0u.
unsigned enumFromFile(float v) { return v >= 0 && v <= 65535 ? unsigned(v) : ~0u; }

// If either factor is unusable, both are replaced, since a half-valid pair would blend in an
// unintended way. A file's 770 and 771 (0x0302, 0x0303) become 1 and 771, because multiplying by
// alpha a second time would darken soft edges.
BlendFunc blendFromFile(float src, float dst) {
  BlendFunc b{enumFromFile(src), enumFromFile(dst)};
  auto valid = [](unsigned f) { return f == 0 || f == 1 || (f >= 0x0300 && f <= 0x0308); };
  if (!valid(b.src) || !valid(b.dst)) return BlendFunc::premultiplied();
  // Pictures are premultiplied here: source-alpha factors become one.
  if (b.src == 0x0302 && (b.dst == 0x0303 || b.dst == 1)) b.src = 1;
  return b;
}

}  // namespace

// Returns an emitter even when loading fails. The pool size and rate are zeroed here because load
// may already have set them before the texture step failed.
ParticleSystem* ParticleSystem::create(const std::string& plistName) {
  auto* p = new ParticleSystem();
  if (!p->load(plistName)) {
    p->loaded_ = false;
    p->maxParticles_ = 0;
    p->emissionRate_ = 0;
  }
  p->scheduleUpdate();
  return autoreleased(p);
}

ParticleSystem::~ParticleSystem() {
  if (texture_) texture_->release();
}

void ParticleSystem::setTexture(Texture* t) {
  // Marked only for a different texture, as setting the same one again changes no pixel.
  if (t != texture_) FrameChanges::mark();
  // Retained before the old one is released: when both are the same object, the reverse order
  // could free it. Null is accepted and leaves nothing to draw.
  if (t) t->retain();
  if (texture_) texture_->release();
  texture_ = t;
}

bool ParticleSystem::load(const std::string& plistName) {
  std::vector<uint8_t> bytes;
  std::string path = FileUtils::shared().fullPathFor(plistName), error;
  PropertyList pl;
  if (path.empty()) error = "not found in the search paths";
  else if (!FileUtils::shared().readFile(path, bytes)) error = "cannot be read";
  else pl.parse(reinterpret_cast<const char*>(bytes.data()), bytes.size(), error);
  // The error string is the only failure flag here, so each check runs only while it is still
  // empty.
  if (error.empty() && !pl.has("maxParticles")) error = "no maxParticles";
  if (!error.empty()) {
    logLine("ParticleSystem", "cannot load particles %s: %s", plistName.c_str(), error.c_str());
    return false;
  }
  auto n = [&](const char* k) { return pl.number(k); };
  duration_ = pl.number("duration", -1);
  // Every negative duration becomes exactly -1, because update compares with that value to
  // recognise an endless emitter.
  if (duration_ < 0) duration_ = -1;
  if (n("maxParticles") > float(kMaxParticlesCap))
    logLine("ParticleSystem", "particles %s: maxParticles %g capped at %d", plistName.c_str(), double(n("maxParticles")),
            kMaxParticlesCap);
  maxParticles_ = int(std::clamp(n("maxParticles"), 0.f, float(kMaxParticlesCap)));
  emitterType_ = n("emitterType") == 1 ? 1 : 0;  // 1 radial, anything else gravity
  setPosition(n("sourcePositionx"), n("sourcePositiony"));  // the game's setPosition moves it after
  sourceVar_ = {n("sourcePositionVariancex"), n("sourcePositionVariancey")};
  gravity_ = {n("gravityx"), n("gravityy")};
  angle_ = n("angle"); angleVar_ = n("angleVariance");
  speed_ = n("speed"); speedVar_ = n("speedVariance");
  life_ = n("particleLifespan"); lifeVar_ = n("particleLifespanVariance");
  radialAccel_ = n("radialAcceleration"); radialAccelVar_ = n("radialAccelVariance");
  tangentialAccel_ = n("tangentialAcceleration"); tangentialAccelVar_ = n("tangentialAccelVariance");
  maxRadius_ = n("maxRadius"); maxRadiusVar_ = n("maxRadiusVariance");
  minRadius_ = n("minRadius"); minRadiusVar_ = n("minRadiusVariance");
  rotatePerSec_ = n("rotatePerSecond"); rotatePerSecVar_ = n("rotatePerSecondVariance");
  startSize_ = n("startParticleSize"); startSizeVar_ = n("startParticleSizeVariance");
  endSize_ = n("finishParticleSize"); endSizeVar_ = n("finishParticleSizeVariance");
  rotStart_ = n("rotationStart"); rotStartVar_ = n("rotationStartVariance");
  rotEnd_ = n("rotationEnd"); rotEndVar_ = n("rotationEndVariance");
  const char* ch[4] = {"Red", "Green", "Blue", "Alpha"};
  for (int i = 0; i < 4; ++i) {
    startColor_[i] = clamp01(pl.number(std::string("startColor") + ch[i]));
    startColorVar_[i] = clamp01(pl.number(std::string("startColorVariance") + ch[i]));
    endColor_[i] = clamp01(pl.number(std::string("finishColor") + ch[i]));
    endColorVar_[i] = clamp01(pl.number(std::string("finishColorVariance") + ch[i]));
  }
  blend_ = blendFromFile(pl.number("blendFuncSource", 1), pl.number("blendFuncDestination", 0x0303));
  // 100 particles living 2 seconds give 50 births per second. The variance is left out, and a
  // lifespan of zero or less gives rate 0 instead of a division by zero.
  emissionRate_ = life_ > 0 ? float(maxParticles_) / life_ : 0;
  if (!loadTexture(pl, plistName, error)) {
    logLine("ParticleSystem", "cannot load particles %s: %s", plistName.c_str(), error.c_str());
    return false;
  }
  loaded_ = true;
  return true;
}

// Tries the cache, then the embedded picture, then the named file. Without a file name the key is
// built from the list's name, so emitters made from the same list share one texture. A cached
// placeholder doesn't count as a hit.
bool ParticleSystem::loadTexture(const PropertyList& pl, const std::string& plistName, std::string& error) {
  std::string file = pl.text("textureFileName"), data = pl.text("textureImageData");
  std::string key = file.empty() ? plistName + "#texture" : file;
  if (Texture* cached = TextureCache::shared().textureForKey(key); cached && !cached->isPlaceholder()) {
    setTexture(cached);
    return true;
  }
  if (data.find_first_not_of(" \t\r\n") != std::string::npos) {
    std::vector<uint8_t> packed, png;
    Image img;
    if (!base64Decode(data, packed)) error = "textureImageData is not base64";
    else if (packed.size() >= 8 && packed[0] == 0x89 && packed[1] == 'P') png = std::move(packed);
    else inflateAll(packed, png, kMaxEmbeddedPicture, error);
    if (error.empty() && Image::decodePNG(png.data(), png.size(), img, error)) {
      setTexture(TextureCache::shared().addTexture(Texture::createWithRGBA(img.width, img.height, img.pixels.data(), key), key));
      return true;
    }
    if (error.empty()) error = "embedded picture cannot be decoded";
    // Falls back only if the named file can be found; otherwise the embedded picture's error is
    // kept for load to log.
    if (file.empty() || FileUtils::shared().fullPathFor(file).empty()) return false;
    error.clear();  // the named picture stands in for the broken embedded one
  }
  if (file.empty()) {
    error = "no texture (neither textureFileName nor textureImageData)";
    return false;
  }
  setTexture(TextureCache::shared().addImage(file));
  return true;
}

// Needs the schedule check because update unschedules itself once idle. An emitter that has
// removed itself is not put back on a parent here.
void ParticleSystem::resetSystem() {
  if (!isScheduled("__update")) scheduleUpdate();
  active_ = true;
  elapsed_ = 0;
  emitCounter_ = 0;
  particles_.clear();
}

void ParticleSystem::stopSystem() {
  active_ = false;
  elapsed_ = duration_;
  emitCounter_ = 0;
}

// Each property is its base plus variance times a fresh draw: lifespan 2 with variance 1 and a
// draw of 0.5 gives 2.5 seconds. Changes over life are stored as per-second rates, so alpha going
// from 1 to 0 in 2 seconds has da = -0.5.
void ParticleSystem::emit(const Vec2& source) {
  Particle p{};
  p.life = life_ + lifeVar_ * rnd();
  // Must come before the divisions by p.life below. The caller still spends the interval, so such
  // a birth is skipped, not retried.
  if (p.life <= 0) return;
  p.origin = source;
  p.pos = {sourceVar_.x * rnd(), sourceVar_.y * rnd()};
  float start[4], end[4];
  for (int i = 0; i < 4; ++i) {
    start[i] = clamp01(startColor_[i] + startColorVar_[i] * rnd());
    end[i] = clamp01(endColor_[i] + endColorVar_[i] * rnd());
  }
  p.r = start[0]; p.g = start[1]; p.b = start[2]; p.a = start[3];
  p.dr = (end[0] - start[0]) / p.life; p.dg = (end[1] - start[1]) / p.life;
  p.db = (end[2] - start[2]) / p.life; p.da = (end[3] - start[3]) / p.life;
  p.size = std::max(0.f, startSize_ + startSizeVar_ * rnd());
  // An end size of exactly -1 means the particle keeps its start size, which makes deltaSize zero.
  float endSize = endSize_ == -1 ? p.size : std::max(0.f, endSize_ + endSizeVar_ * rnd());
  p.deltaSize = (endSize - p.size) / p.life;
  p.rotation = rotStart_ + rotStartVar_ * rnd();
  p.deltaRotation = (rotEnd_ + rotEndVar_ * rnd() - p.rotation) / p.life;
  float a = (angle_ + angleVar_ * rnd()) * kPi / 180.f;
  if (emitterType_ == 1) {
    p.radius = maxRadius_ + maxRadiusVar_ * rnd();
    p.deltaRadius = (minRadius_ + minRadiusVar_ * rnd() - p.radius) / p.life;
    p.angle = a;
    // Stored in radians per second, like p.angle, since update passes the angle straight to cos
    // and sin.
    p.degreesPerSecond = (rotatePerSec_ + rotatePerSecVar_ * rnd()) * kPi / 180.f;
  } else {
    float speed = speed_ + speedVar_ * rnd();
    p.dir = {std::cos(a) * speed, std::sin(a) * speed};
    p.radialAccel = radialAccel_ + radialAccelVar_ * rnd();
    p.tangentialAccel = tangentialAccel_ + tangentialAccelVar_ * rnd();
  }
  particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
  if (active_ && emissionRate_ > 0) {
    Vec2 source = nodeToWorldTransform().apply({0, 0});
    float every = 1.f / emissionRate_;
    // Caps the saved-up time at a full pool plus one birth. With 100 particles at 50 per second
    // that is 2.02 seconds; without the cap, a pool that stays full would gather credit without
    // end and refill in bursts.
    emitCounter_ = std::min(emitCounter_ + dt, every * float(maxParticles_) + every);
    while (int(particles_.size()) < maxParticles_ && emitCounter_ > every) {
      emit(source);
      emitCounter_ -= every;
    }
  }
  if (active_) {
    elapsed_ += dt;
    if (duration_ != -1 && elapsed_ >= duration_) stopSystem();
  }
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.life -= dt;
    if (p.life <= 0) {
      // The last particle fills the gap, which avoids shifting the rest but changes the drawing
      // order. i stays put so that the moved particle is also updated in this pass.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    if (emitterType_ == 1) {
      p.angle += p.degreesPerSecond * dt;
      p.radius += p.deltaRadius * dt;
      p.pos = {std::cos(p.angle) * p.radius, std::sin(p.angle) * p.radius};
    } else {
      float len = p.pos.length();
      // A particle exactly on its origin has no outward direction; the zero vector avoids dividing
      // by zero and leaves gravity alone to act.
      Vec2 radial = len > 0 ? p.pos * (1.f / len) : Vec2();
      Vec2 tangential(-radial.y, radial.x);
      Vec2 acc = radial * p.radialAccel + tangential * p.tangentialAccel + gravity_;
      p.dir += acc * dt;
      p.pos += p.dir * dt;
    }
    // Colours may drift slightly outside 0..1 here; draw clamps them.
    p.r += p.dr * dt; p.g += p.dg * dt; p.b += p.db * dt; p.a += p.da * dt;
    p.size = std::max(0.f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
    ++i;
  }
  // An active emitter with no rate counts as idle only if endless. One with a duration keeps
  // ticking, so that it can stop and be removed.
  bool idle = particles_.empty() && (!active_ || (emissionRate_ <= 0 && duration_ == -1));
  if (!idle) return;
  if (!active_ && autoRemove_ && parent_) {
    // Freed at the pool's drain, not under the scheduler that is calling us.
    retain();
    removeFromParentAndCleanup(true);
    autorelease();
    return;
  }
  unscheduleUpdate();  // nothing left to move: no call every frame (resetSystem starts it again)
}

// The node's transform is ignored because origin + pos is already a world position.
void ParticleSystem::draw(Renderer& r, const Affine&) {
  if (!texture_ || particles_.empty()) return;
  float tw = float(texture_->width()), th = float(texture_->height());
  // Size is the quad's width and height follows the texture: size 10 with a 64 x 32 texture gives
  // 10 x 5.
  float aspect = tw > 0 && th > 0 ? th / tw : 1.f;
  bool flip = texture_->flippedY();
  for (const Particle& p : particles_) {
    if (p.size <= 0) continue;
    float a = clamp01(p.a), hw = p.size * 0.5f, hh = p.size * 0.5f * aspect;
    float rad = -p.rotation * kPi / 180.f, cs = std::cos(rad), sn = std::sin(rad);
    Vec2 c = p.origin + p.pos;
    // Premultiplies to match the textures: colour 0.5 at alpha 0.5 gives 63.75, rounded to 64.
    auto u8 = [a](float v) { return uint8_t(clamp01(v) * a * 255.f + 0.5f); };
    uint8_t cr = u8(p.r), cg = u8(p.g), cb = u8(p.b), ca = uint8_t(a * 255.f + 0.5f);
    const float lx[4] = {-hw, hw, -hw, hw}, ly[4] = {-hh, -hh, hh, hh};
    // The corners at -hh take v = 1 and those at +hh take v = 0; a flipped texture swaps them.
    const float us[4] = {0, 1, 0, 1}, vs[4] = {1, 1, 0, 0};
    QuadVertex v[4];
    for (int i = 0; i < 4; ++i)
      v[i] = {c.x + lx[i] * cs - ly[i] * sn, c.y + lx[i] * sn + ly[i] * cs, us[i], flip ? 1 - vs[i] : vs[i], cr, cg, cb, ca};
    r.drawQuad(texture_, v, blend_);
  }
}

}  // namespace pw
