package org.pebblewick.engine;

/** The engine's activity as the test host sees it: the base of the host activity. */
public class EngineActivity {
    public static void showInterstitialAd() {
        HostLog.record("EngineActivity.showInterstitialAd()V");
    }
}
