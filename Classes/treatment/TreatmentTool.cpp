#include "treatment/TreatmentTool.h"

#include "action/Action.h"
#include "app/GameState.h"
#include "app/Parking.h"
#include "scene/Sprite.h"
#include "treatment/Playarea1.h"
#include "treatment/TreatmentTables.h"

void TreatmentTool::putAway(bool released) {
  if (!released) ended();
}

pw::Vec2 TreatmentTool::design(float x, float y) const { return p.design(x, y); }

float TreatmentTool::avg() const { return p.avg(); }

pw::Action* TreatmentTool::wobble() const {
  const float a = avg();
  return pw::Sequence::create({pw::ScaleTo::create(0.1f, 1.1f * a, a), pw::ScaleTo::create(0.1f, a, 1.1f * a),
                               pw::ScaleTo::create(0.1f, 1.1f * a, a), pw::ScaleTo::create(0.1f, a, 1.1f * a),
                               pw::ScaleTo::create(0.2f, a)});
}

pw::Sprite* TreatmentTool::parkedTool(const char* file, const char* name, int z) const {
  auto* s = p.addSprite(&p, file, name, z);
  parkAway(s);
  return s;
}

pw::Vec2 TreatmentTool::onToe(const treatment::ToePlaces* places, pw::Vec2 treatment::ToePlaces::*field) const {
  pw::Vec2 at = places ? places->*field : kFarAway;
  return design(at.x, at.y);
}

int TreatmentTool::toeRow() const { return treatment::toeRow(p.state().toe); }
