// Treatment gestures: touch began, moved and ended.
#include "treatment/Playarea1.h"

void Playarea1::onTouchesBegan(const pw::TouchSet& touches) {}

void Playarea1::onTouchesMoved(const pw::TouchSet& touches) {}

void Playarea1::onTouchesEnded(const pw::TouchSet& touches) {}

void Playarea1::hideObjectMethod() {}

void Playarea1::showParticaleMethod() {}

void Playarea1::bandage_ckeck_method() {}

void Playarea1::forkAnimation(int index) {}

float Playarea1::changingAngleAccordingToCoordinateSystem1(pw::Vec2 from, pw::Vec2 to, float angle) {
  return angle;
}
