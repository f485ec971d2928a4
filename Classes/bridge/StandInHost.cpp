/*
 * Plays a request through as its Java calls, logging each one.
 */
#include "bridge/StandInHost.h"

#include "base/Log.h"

bool StandInHost::ask(const HostRequest& request) {
  for (HostCall& c : javaCallsOf(request)) {
    c.found = answer_ ? answer_(c) : true;
    std::string args;
    for (auto& a : c.args) args += (args.empty() ? "" : ", ") + a;
    pw::logLine("HostBridge", "%s.%s%s(%s)%s%s%s", c.className.c_str(), c.method.c_str(), c.signature.c_str(),
                args.c_str(), c.detail.empty() ? "" : " ", c.detail.c_str(), c.found ? "" : " [host lacks it]");
    // The second call of a pair needs the first one's object, so it is neither logged nor put to
    // answer_.
    if (!c.found) return false;
  }
  return true;
}

StandInHost& standInHost() {
  static StandInHost h;
  return h;
}
