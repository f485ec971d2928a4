// Forwards the analytics tracker set-up, screen names and events to the host's analytics
// class. A host without the method gets a failure line in the log (tag "GoogleAnalyticsJni")
// and the game goes on; no result is looked at.
#pragma once

class GoogleAnalytics {
 public:
  static void setTrackerWithTrackingId(const char* trackingId);
  static void sendScreen(const char* screenName);
  static void setTrackUncaughtExceptions(bool on);
  static void setDispatchInterval(int seconds);
  static void setCustomDimension(int index, const char* value);
  static void sendEvent(const char* category, const char* action, const char* label, int value);
};
