package org.pebblewick.engine;

import java.util.ArrayList;
import java.util.List;

/** What the test host's classes were asked to do, in order: "Class.method(signature) args". */
public final class HostLog {
    private static final List<String> calls = new ArrayList<>();

    private HostLog() {}

    public static void record(String call) {
        calls.add(call);
    }

    public static List<String> calls() {
        return calls;
    }

    public static int count(String call) {
        int n = 0;
        for (String c : calls) {
            if (c.equals(call)) {
                n++;
            }
        }
        return n;
    }
}
