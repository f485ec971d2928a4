package org.pebblewick.engine;

/** The natives the engine's renderer calls on its GL thread: surface, frames, input, lifecycle. */
public final class EngineRenderer {
    private EngineRenderer() {}

    public static native void nativeSetPaths(String assetDir, String writableDir);

    public static native void nativeInit(int width, int height);

    /** One frame, always drawn: for a host that swaps after every frame. */
    public static native void nativeRender(float dt);

    /** One frame, drawn only when something that shows changed; true when it drew (swap then). */
    public static native boolean nativeRenderChanged(float dt);

    public static native void nativeTouchesBegin(int id, float x, float y);

    public static native void nativeTouchesMove(int id, float x, float y);

    public static native void nativeTouchesEnd(int id, float x, float y);

    public static native void nativeTouchesCancel(int id, float x, float y);

    public static native void nativeKeyBack();

    public static native void nativeOnPause();

    public static native void nativeOnResume();
}
