#include "FrameLoop.h"

#include <algorithm>

#include "app/HostEntry.h"

bool FrameLoop::tick(double now) {
  if (hooks_.pump && !hooks_.pump()) return false;
  float dt = std::clamp(float(now - last_), 0.0f, kMaxFrameSeconds);
  last_ = now;
  // A director that draws only changes leaves the last picture up: nothing new to present.
  if (!hostEntry::frame(dt) && hostEntry::drawing() == hostEntry::Drawing::OnlyChanges) return true;
  if (hooks_.afterFrame) hooks_.afterFrame();
  if (hooks_.present) hooks_.present();
  return true;
}
