// A particle emitter node made from an XML property-list description (gravity or radial type).
// Particles live in world space: moving the emitter moves the source, not the particles
// already out. Emission keeps the pool full: maxParticles / lifespan per second. With a set
// duration the emitter stops emitting when it ends and, with auto-remove on (the default),
// takes itself off its parent once the last particle has died. A file that cannot be read
// logs one line and gives an emitter that emits nothing. Random draws: effectsRandom().
#pragma once
#include <string>
#include <vector>

#include "render/Renderer.h"
#include "scene/Node.h"

namespace pw {

struct PropertyList;
class Texture;

class ParticleSystem : public Node {
 public:
  static constexpr int kMaxParticlesCap = 2000;
  static constexpr size_t kMaxEmbeddedPicture = 16u << 20;  // inflated bytes of textureImageData

  static ParticleSystem* create(const std::string& plistName);
  ~ParticleSystem() override;

  void resetSystem();  // starts emitting afresh, particles cleared
  void stopSystem();   // stops emitting; live particles run out
  bool isActive() const { return active_; }
  unsigned particleCount() const { return unsigned(particles_.size()); }
  bool isLoaded() const { return loaded_; }  // false when the file was unreadable

  void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
  bool isAutoRemoveOnFinish() const { return autoRemove_; }
  void setDuration(float seconds) { duration_ = seconds; }  // -1: forever
  float getDuration() const { return duration_; }
  int getTotalParticles() const { return maxParticles_; }
  void setBlendFunc(BlendFunc b) { changeTo(blend_, b); }
  BlendFunc getBlendFunc() const { return blend_; }
  Texture* getTexture() const { return texture_; }
  void setTexture(Texture* t);

  void update(float dt) override;
  void draw(Renderer& r, const Affine& world) override;

 private:
  struct Particle {
    Vec2 pos, origin;  // pos relative to origin, the source's world place at birth
    Vec2 dir;          // px/s (gravity)
    float radialAccel, tangentialAccel;
    float angle, degreesPerSecond, radius, deltaRadius;  // radial mode; angle in degrees
    float r, g, b, a, dr, dg, db, da;
    float size, deltaSize, rotation, deltaRotation;
    float life;  // seconds left
  };
  bool load(const std::string& plistName);
  bool loadTexture(const PropertyList& pl, const std::string& plistName, std::string& error);
  void emit(const Vec2& sourceWorld);

  std::vector<Particle> particles_;
  Texture* texture_ = nullptr;  // retained
  bool loaded_ = false, active_ = true, autoRemove_ = true;
  float elapsed_ = 0, emitCounter_ = 0, emissionRate_ = 0;
  int maxParticles_ = 0;
  float duration_ = -1;
  BlendFunc blend_ = BlendFunc::premultiplied();

  // From the file.
  int emitterType_ = 0;
  Vec2 sourcePos_, sourceVar_, gravity_;
  float angle_ = 0, angleVar_ = 0, speed_ = 0, speedVar_ = 0;
  float life_ = 0, lifeVar_ = 0;
  float radialAccel_ = 0, radialAccelVar_ = 0, tangentialAccel_ = 0, tangentialAccelVar_ = 0;
  float maxRadius_ = 0, maxRadiusVar_ = 0, minRadius_ = 0, minRadiusVar_ = 0, rotatePerSec_ = 0, rotatePerSecVar_ = 0;
  float startSize_ = 0, startSizeVar_ = 0, endSize_ = 0, endSizeVar_ = 0;
  float rotStart_ = 0, rotStartVar_ = 0, rotEnd_ = 0, rotEndVar_ = 0;
  float startColor_[4] = {}, startColorVar_[4] = {}, endColor_[4] = {}, endColorVar_[4] = {};
};

}  // namespace pw
