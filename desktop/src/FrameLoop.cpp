#include "FrameLoop.h"

#include <algorithm>

#include "jni/PebblewickEntry.h"

bool FrameLoop::tick(double now) {
  if (hooks_.pump && !hooks_.pump()) return false;
  float dt = std::clamp(float(now - last_), 0.0f, kMaxFrameSeconds);
  last_ = now;
  pebblewickFrame(dt);
  if (hooks_.afterFrame) hooks_.afterFrame();
  if (hooks_.present) hooks_.present();
  return true;
}
