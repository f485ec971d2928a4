// The one door every ask of the game goes through, and the asks as the Java host receives
// them (their routes, app/Host.h): every ask is reported as those calls, so a run shows what
// the Java host would have been asked whichever host answered (the script runner's "host"
// events, the tests).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/Host.h"

// One Java call of an ask, as reported.
struct HostCall {
  std::string className;
  std::string method;
  std::string signature;
  std::vector<std::string> args;  // each as text: strings as they are, ints "%d", bools "true"/"false"
  std::string detail;             // for a stand-in host: the full path of a named file
  bool instance = false;          // called on the object the call before it returned
  bool found = false;             // the host had the method (so the call was made)
};
// The Java calls of a request, in order, not yet answered.
std::vector<HostCall> javaCallsOf(const HostRequest& request);

// Asks the host the driver gave (the stand-in until one is given) and reports the calls: all
// found when the host did it, else the first one lacking and none after it.
bool askHost(const HostRequest& request);
// The driver's host; null puts the stand-in back.
void useHost(Host* host);
// Told of every call after it was asked.
void setHostCallObserver(std::function<void(const HostCall&)> observer);
