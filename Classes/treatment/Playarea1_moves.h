// One touch-moved step per tool of the treatment scene, shared by the gesture files. Each
// takes the scene with touchPoint already converted and the finger in legLayer space, and
// works only on the scene's members. Used by Playarea1::onTouchesMoved alone.
#pragma once
#include "base/Geometry.h"

class Playarea1;

namespace treatment {

// Loop sounds of a drag: started only while loopSoundReady is 1; stopping makes it 1 again.
void startLoop(Playarea1& p, const char* file);
void stopLoop(Playarea1& p);

void moveShower(Playarea1& p);
void moveTowel(Playarea1& p);
void moveSyringe(Playarea1& p);
void movePlunger(Playarea1& p, pw::Vec2 now, pw::Vec2 before);
void moveWaterSpray(Playarea1& p);
void moveDryer(Playarea1& p);
void moveGermRemover(Playarea1& p);
void movePusRemover(Playarea1& p);
void moveCotton(Playarea1& p, pw::Vec2 legPoint);
void moveIce(Playarea1& p);
void moveFingerSpray(Playarea1& p);
void moveBandage(Playarea1& p, pw::Vec2 legPoint);

}  // namespace treatment
