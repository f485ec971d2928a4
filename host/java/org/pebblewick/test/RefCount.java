package org.pebblewick.test;

/**
 * Counts the JNI local references native code makes and deletes on this thread, by putting a
 * counting function table on the thread's JNI environment. Only for the host test.
 */
public final class RefCount {
    private RefCount() {}

    /** Puts the counting table in place (once) and starts a new count. */
    public static native void start();

    /** References made since start() and not deleted yet, strings' UTF chars included. */
    public static native int live();

    /** References made since start(). */
    public static native int made();

    /** Makes one string and keeps it, so a test can see the counter count. */
    public static native void leakOneForSelfCheck();
}
