/*
 * Each operation packs its arguments, in the order given, into one HostRequest for askHost; when
 * that returns false, the Java method named in the ask's row is logged.
 */
#include "bridge/GoogleAnalytics.h"

#include "base/Log.h"
#include "bridge/HostCalls.h"

namespace {
constexpr const char* kTag = "GoogleAnalyticsJni";

void call(HostAsk ask, std::vector<HostArg> args) {
  if (!askHost({ask, std::move(args)}))
    pw::logLine(kTag, "Failed to find static method of %s", hostAskRow(ask).java.method);
}

// Constructing a std::string from a null pointer is undefined, so null becomes an empty string and
// the argument still keeps its place in the list.
std::string text(const char* s) { return s ? s : ""; }
}  // namespace

void GoogleAnalytics::setTrackerWithTrackingId(const char* id) { call(HostAsk::SetTracker, {text(id)}); }

void GoogleAnalytics::sendScreen(const char* name) {
  pw::logLine(kTag, "called");
  call(HostAsk::SendScreen, {text(name)});
}

void GoogleAnalytics::setTrackUncaughtExceptions(bool on) { call(HostAsk::TrackUncaughtExceptions, {on}); }

void GoogleAnalytics::setDispatchInterval(int seconds) { call(HostAsk::SetDispatchInterval, {seconds}); }

void GoogleAnalytics::setCustomDimension(int index, const char* value) {
  call(HostAsk::SetCustomDimension, {index, text(value)});
}

void GoogleAnalytics::sendEvent(const char* category, const char* action, const char* label, int value) {
  call(HostAsk::SendEvent, {text(category), text(action), text(label), value});
}
