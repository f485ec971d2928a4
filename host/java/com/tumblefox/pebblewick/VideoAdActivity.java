package com.tumblefox.pebblewick;

import org.pebblewick.engine.HostLog;

/** The host's video-advertisement activity. */
public class VideoAdActivity {
    public static void showAdColonyVideoAd() {
        HostLog.record("VideoAdActivity.showAdColonyVideoAd()V");
    }
}
