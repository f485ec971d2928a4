package org.pebblewick.engine;

/** The natives the engine's renderer calls on its GL thread: surface, frames, input, lifecycle. */
public final class EngineRenderer {
    private EngineRenderer() {}

    public static native void nativeSetPaths(String assetDir, String writableDir);

    public static native void nativeInit(int width, int height);

    public static native void nativeRender(float dt);

    public static native void nativeTouchesBegin(int id, float x, float y);

    public static native void nativeTouchesMove(int id, float x, float y);

    public static native void nativeTouchesEnd(int id, float x, float y);

    public static native void nativeTouchesCancel(int id, float x, float y);

    public static native void nativeKeyBack();

    public static native void nativeOnPause();

    public static native void nativeOnResume();
}
