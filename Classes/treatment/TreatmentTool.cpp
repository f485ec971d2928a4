/*
 * Holds the helpers the scene's tools share: finding the catalogue row at construction, parking a
 * new sprite, placing it on the toe and the squash on coming out, with a default way to put a tool
 * down.
 */
#include "treatment/TreatmentTool.h"

#include "action/Action.h"
#include "app/Parking.h"
#include "base/Log.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"

namespace {
const tools::ToolRow& rowOf(Tool firstMode) {
  const tools::ToolRow* r = tools::rowFor(firstMode);
  PW_ASSERT(r != nullptr, "a tool whose mode has no row in the tool catalogue");
  return *r;
}
}  // namespace

TreatmentTool::TreatmentTool(ToolContext& context, Tool firstMode) : c(context), row_(rowOf(firstMode)) {}

void TreatmentTool::putAway(bool released) {
  // Runs the lift's clean-up but drops the release it returns, so its closing delay is not acted
  // on here; a released tool has had its lift already.
  if (!released) ended(ToolLift{});
}

pw::Action* TreatmentTool::wobble() const {
  const float a = avg();
  return pw::Sequence::create({pw::ScaleTo::create(0.1f, 1.1f * a, a), pw::ScaleTo::create(0.1f, a, 1.1f * a),
                               pw::ScaleTo::create(0.1f, 1.1f * a, a), pw::ScaleTo::create(0.1f, a, 1.1f * a),
                               pw::ScaleTo::create(0.2f, a)});
}

pw::Sprite* TreatmentTool::parkedTool(const char* file, const char* name, int z) const {
  auto* s = c.addSprite(&c.layer(), file, name, z);
  parkAway(s);
  return s;
}

pw::Vec2 TreatmentTool::onToe(const treatment::ToePlaces* places, pw::Vec2 treatment::ToePlaces::*field) const {
  pw::Vec2 at = places ? places->*field : kFarAway;
  return design(at.x, at.y);
}
