package com.tumblefox.pebblewick;

import org.pebblewick.engine.HostLog;

/** The host's analytics: records the tracker set-up, screens and events. */
public class Analytics {
    private static final String S = "(Ljava/lang/String;)V ";

    public static void setTrackerWithTrackingId(String id) {
        HostLog.record("Analytics.setTrackerWithTrackingId" + S + id);
    }

    public static void sendScreen(String name) {
        HostLog.record("Analytics.sendScreen" + S + name);
    }

    public static void setTrackUncaughtExceptions(boolean on) {
        HostLog.record("Analytics.setTrackUncaughtExceptions(Z)V " + on);
    }

    public static void setDispatchInterval(int seconds) {
        HostLog.record("Analytics.setDispatchInterval(I)V " + seconds);
    }

    public static void setCustomDimension(int index, String value) {
        HostLog.record("Analytics.setCustomDimension(ILjava/lang/String;)V " + index + " " + value);
    }

    public static void sendEvent(String category, String action, String label, int value) {
        HostLog.record("Analytics.sendEvent(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V "
                + category + " " + action + " " + label + " " + value);
    }
}
