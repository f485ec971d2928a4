package org.pebblewick.engine;

/** The engine's GL view: only its multi-touch switch is reached from native code. */
public class EngineGLView {
    public static void multitouchon() {
        HostLog.record("EngineGLView.multitouchon()V");
    }

    public static void multitouchoff() {
        HostLog.record("EngineGLView.multitouchoff()V");
    }
}
