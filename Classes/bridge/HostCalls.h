// The game's asks as the Java host receives them, and the one door every ask goes through.
// Each ask has its Java route (class, static method, signature, and for the banner an instance
// method on the object the static one returns): the JNI host calls it, the stand-in answers by
// its method names, and every ask is reported as those calls, so a run shows what the Java host
// would have been asked whichever host answered (the script runner's "host" events).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/Host.h"

struct JavaRoute {
  const char* className;          // slash form, "com/tumblefox/pebblewick/pebblewick"
  const char* method;             // "showMore"
  const char* signature;          // "()Lcom/tumblefox/pebblewick/pebblewick;"
  const char* thenMethod = nullptr;  // called on the object method returned, no arguments
  const char* thenSignature = nullptr;
};
const JavaRoute& javaRouteOf(HostAsk ask);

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
