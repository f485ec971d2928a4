package org.pebblewick.test;

import com.tumblefox.pebblewick.PebblewickBridge;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import org.pebblewick.engine.EngineRenderer;
import org.pebblewick.engine.HostLog;

/**
 * Loads libpebblewick.so into this JVM and plays the host: surface creation, frames (every one
 * drawn, or only changed ones), touches, the back key, pause and resume, a second surface, and
 * the native callbacks. Checks what the game called on the host classes and that no native call leaves a local reference behind.
 * Arguments: game library, counting library, asset dir, writable dir, "full" or "lacking"
 * (a host without the analytics class). Exit status 0 when every check holds.
 */
public final class HostDriver {
    private static final String GETTER = "()Lcom/tumblefox/pebblewick/pebblewick;";
    private static final String STRING_ARG = "(Ljava/lang/String;)V ";
    private static final int W = 768;
    private static final int H = 1024;
    private static final List<String> failures = new ArrayList<>();

    private HostDriver() {}

    public static void main(String[] args) throws Exception {
        if (args.length != 5 || !(args[4].equals("full") || args[4].equals("lacking"))) {
            System.err.println("usage: java -cp CLASSES org.pebblewick.test.HostDriver"
                    + " GAME_LIB COUNT_LIB ASSET_DIR WRITABLE_DIR full|lacking");
            System.exit(2);
        }
        // System.load and the game want absolute paths; the caller's may be relative.
        String gameLib = Path.of(args[0]).toAbsolutePath().toString();
        String countLib = Path.of(args[1]).toAbsolutePath().toString();
        String assets = Path.of(args[2]).toAbsolutePath().toString();
        String writable = Path.of(args[3]).toAbsolutePath().toString();
        boolean full = args[4].equals("full");

        System.load(countLib);
        System.load(gameLib);
        // Load every host class now, so class loading does not run inside a counted call.
        String[] classes = {"com.tumblefox.pebblewick.pebblewick", "com.tumblefox.pebblewick.PebblewickBridge",
            "com.tumblefox.pebblewick.VideoAdActivity", "org.pebblewick.engine.EngineActivity",
            "org.pebblewick.engine.EngineGLView", "org.pebblewick.engine.HostLog"};
        for (String c : classes) {
            Class.forName(c);
        }
        if (full) {
            Class.forName("com.tumblefox.pebblewick.Analytics");
        }
        HostLog.calls();
        PebblewickBridge bridge = new PebblewickBridge();

        RefCount.start();
        RefCount.leakOneForSelfCheck();
        check(RefCount.live() == 1, "the reference counter counts (self check)");

        // A callback before the paths are set waits for the game instead of being lost.
        counted("isAdColonyAdAvailable before the paths", bridge::isAdColonyAdAvailable);
        EngineRenderer.nativeSetPaths(assets, writable);
        counted("nativeInit", () -> EngineRenderer.nativeInit(W, H));
        frames(3);
        String tracker = "Analytics.setTrackerWithTrackingId" + STRING_ARG;
        check(full == (calls(tracker) >= 1), "launch set up the tracker: " + tracker);
        check(HostLog.count("pebblewick.hideMore" + GETTER) == 1, "the splash hid the more button");
        String settings = Files.readString(Path.of(writable, "settings.txt"));
        check(settings.contains("f Scale_Ratio 1\n"), "launch wrote Scale_Ratio = 1.0: " + settings);
        check(settings.contains("b Ad_Gravity_Bottom false\n"), "launch wrote Ad_Gravity_Bottom = false");
        check(settings.contains("b isAdColonyAdAvailable true\n"), "the callback from before the paths reached the game");

        // Points and frame times that are no numbers are dropped (the log says so once).
        counted("nativeTouchesBegin at infinity", () -> EngineRenderer.nativeTouchesBegin(0, Float.POSITIVE_INFINITY, 5));
        counted("nativeTouchesEnd at NaN", () -> EngineRenderer.nativeTouchesEnd(0, Float.NaN, Float.NaN));
        counted("nativeRender of NaN", () -> EngineRenderer.nativeRender(Float.NaN));

        counted("nativeKeyBack", EngineRenderer::nativeKeyBack);
        frames(1);
        check(HostLog.count("pebblewick.getInstance" + GETTER) == 1, "the splash's back key asked for the instance");

        // The play picture of the splash: design (398, 236), y up; the view has y down.
        counted("nativeTouchesBegin", () -> EngineRenderer.nativeTouchesBegin(0, 398, H - 236));
        frames(1);
        counted("nativeTouchesEnd", () -> EngineRenderer.nativeTouchesEnd(0, 398, H - 236));
        frames(3);
        check(HostLog.count("pebblewick.mainScreenTrue" + GETTER) == 1, "the title screen announced itself");
        check(HostLog.count("pebblewick.showMore" + GETTER) >= 1, "the title screen showed the more button");
        check(full == (HostLog.count("Analytics.sendScreen" + STRING_ARG + "Pebblewick_HelloWorld") == 1),
                "the title screen sent its screen name");

        counted("nativeOnPause", EngineRenderer::nativeOnPause);
        frames(5);
        renderChanged();
        check(!renderChanged() && !renderChanged(), "a paused game drew no frame when asked for changes only");
        counted("nativeOnResume", EngineRenderer::nativeOnResume);
        frames(5);

        int before = HostLog.calls().size();
        counted("second nativeInit", () -> EngineRenderer.nativeInit(W, H));
        check(renderChanged(), "a new surface got its picture drawn");
        frames(2);
        check(HostLog.calls().size() == before, "a second surface made no host call (no relaunch, no rebuild)");

        counted("ScaleMyView", () -> bridge.ScaleMyView("88"));
        frames(40);
        settings = Files.readString(Path.of(writable, "settings.txt"));
        float ratio = storedFloat(settings, "Scale_Ratio");
        check(Math.abs(ratio - 0.91f) < 1e-6f, "ScaleMyView stored 0.91, not " + ratio);
        counted("ScaleMyView junk", () -> bridge.ScaleMyView("99999999999"));
        counted("isAdColonyAdAvailable", bridge::isAdColonyAdAvailable);
        counted("AdColonyVideoShown", bridge::AdColonyVideoShown);
        counted("saveShareCallback", bridge::saveShareCallback);
        settings = Files.readString(Path.of(writable, "settings.txt"));
        check(settings.contains("b isAdColonyAdAvailable false\n"), "the video left the key false");

        for (String c : HostLog.calls()) {
            System.out.println("host call: " + c);
        }
        for (String f : failures) {
            System.out.println("FAILED: " + f);
        }
        System.out.println(failures.isEmpty() ? "host test passed (" + args[4] + ")" : "host test failed");
        System.exit(failures.isEmpty() ? 0 : 1);
    }

    private static float storedFloat(String settings, String key) {
        for (String line : settings.split("\n")) {
            String[] f = line.split(" ");
            if (f.length == 3 && f[0].equals("f") && f[1].equals(key)) {
                return Float.parseFloat(f[2]);
            }
        }
        return Float.NaN;
    }

    private static int calls(String prefix) {
        int n = 0;
        for (String c : HostLog.calls()) {
            if (c.startsWith(prefix)) {
                n++;
            }
        }
        return n;
    }

    private static void frames(int n) {
        for (int i = 0; i < n; i++) {
            counted("nativeRender", () -> EngineRenderer.nativeRender(1.0f / 60.0f));
        }
    }

    private static boolean renderChanged() {
        boolean[] drew = new boolean[1];
        counted("nativeRenderChanged", () -> drew[0] = EngineRenderer.nativeRenderChanged(1.0f / 60.0f));
        return drew[0];
    }

    private static void counted(String what, Runnable call) {
        RefCount.start();
        call.run();
        int live = RefCount.live();
        check(live == 0, what + " left " + live + " local reference(s) of " + RefCount.made());
    }

    private static void check(boolean ok, String what) {
        if (!ok) {
            failures.add(what);
        }
    }
}
