package com.tumblefox.pebblewick;

import org.pebblewick.engine.EngineActivity;
import org.pebblewick.engine.HostLog;

/** The host activity of the test host: records every call the game makes. */
public class pebblewick extends EngineActivity {
    private static final pebblewick instance = new pebblewick();
    private static final String GETTER = "()Lcom/tumblefox/pebblewick/pebblewick;";

    public static pebblewick showMore() {
        HostLog.record("pebblewick.showMore" + GETTER);
        return instance;
    }

    public static pebblewick hideMore() {
        HostLog.record("pebblewick.hideMore" + GETTER);
        return instance;
    }

    public static pebblewick mainScreenTrue() {
        HostLog.record("pebblewick.mainScreenTrue" + GETTER);
        return instance;
    }

    public static pebblewick mainScreenFalse() {
        HostLog.record("pebblewick.mainScreenFalse" + GETTER);
        return instance;
    }

    public static pebblewick getInstance() {
        HostLog.record("pebblewick.getInstance" + GETTER);
        return instance;
    }

    public static pebblewick getAd() {
        HostLog.record("pebblewick.getAd" + GETTER);
        return instance;
    }

    public void adshow() {
        HostLog.record("pebblewick#adshow()V");
    }

    public void adhide() {
        HostLog.record("pebblewick#adhide()V");
    }

    public static void call_multilang(String code) {
        HostLog.record("pebblewick.call_multilang(Ljava/lang/String;)V " + code);
    }
}
