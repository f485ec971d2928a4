// The game's host on a phone: each ask of the game becomes the static call (and for the banner
// the instance call after it) of its Java route, through the Java VM stored at load.
#pragma once
#include "app/Host.h"

class JavaHost : public Host {
 public:
  bool ask(const HostRequest& request) override;
};
