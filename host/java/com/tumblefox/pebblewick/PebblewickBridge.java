package com.tumblefox.pebblewick;

import org.pebblewick.engine.HostLog;

/** The host's JNI bridge: the game's native callbacks and the share sheet. */
public class PebblewickBridge {
    public native void ScaleMyView(String percentMinusTwo);

    public native void isAdColonyAdAvailable();

    public native void AdColonyVideoShown();

    public native void saveShareCallback();

    public static void SaveImageAndroidJNI(String fileName) {
        HostLog.record("PebblewickBridge.SaveImageAndroidJNI(Ljava/lang/String;)V " + fileName);
    }
}
