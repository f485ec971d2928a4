/*
 * Pairs each analytics call with its Java method name and JNI signature and sends it through one
 * helper, which logs a failure and returns normally, so callers never need to check.
 */
#include "bridge/GoogleAnalytics.h"

#include "base/Log.h"
#include "bridge/HostClasses.h"
#include "jni/JavaBridge.h"

namespace {
constexpr const char* kTag = "GoogleAnalyticsJni";

// The signature must agree with args in order and type: "(ILjava/lang/String;)V" takes an int,
// then a string, and returns nothing.
void call(const char* method, const char* sig, const std::vector<pw::JavaArg>& args) {
  if (!pw::JavaBridge::callStatic(host::kAnalytics, method, sig, args))
    pw::logLine(kTag, "Failed to find static method of %s", method);
}

// Null becomes an empty string, since building a std::string from a null pointer is undefined
// behaviour.
std::string text(const char* s) { return s ? s : ""; }
}  // namespace

void GoogleAnalytics::setTrackerWithTrackingId(const char* id) {
  call("setTrackerWithTrackingId", "(Ljava/lang/String;)V", {text(id)});
}

void GoogleAnalytics::sendScreen(const char* name) {
  pw::logLine(kTag, "called");
  call("sendScreen", "(Ljava/lang/String;)V", {text(name)});
}

void GoogleAnalytics::setTrackUncaughtExceptions(bool on) { call("setTrackUncaughtExceptions", "(Z)V", {on}); }

void GoogleAnalytics::setDispatchInterval(int seconds) { call("setDispatchInterval", "(I)V", {seconds}); }

void GoogleAnalytics::setCustomDimension(int index, const char* value) {
  call("setCustomDimension", "(ILjava/lang/String;)V", {index, text(value)});
}

void GoogleAnalytics::sendEvent(const char* category, const char* action, const char* label, int value) {
  call("sendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
       {text(category), text(action), text(label), value});
}
