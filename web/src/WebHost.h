// The game's host in the browser: each ask of the game goes to the page's JavaScript host by
// its meaning, as a message with its data (`Module.pebblewickHost.ask('share', {file, path})`),
// and the page answers whether it does that; the page calls the host's callbacks back through
// the exports in WebExports.cpp.
#pragma once
#include "app/Host.h"

class WebHost : public Host {
 public:
  bool ask(const HostRequest& request) override;
};
